// Fuzz target: the picture loader. The input is written as a picture file into a folder of its
// own, then loaded and drawn by the program's own drawing operation (every placement rule in
// turn), as the challenge and the explanations draw their pictures.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app.hpp"
#include "machine/platform.hpp"
#include "machine/seam/program_end.hpp"
#include "pictures/pictures.hpp"
#include "session/headless_host.hpp"

namespace {

std::filesystem::path picture_folder() {
  static const std::filesystem::path folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "wakuwaku-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) std::abort();
    return std::filesystem::path(name);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int numbers[] = {0, 2, 10, 35};  // one of each placement rule
  const int number = numbers[size % 4];
  const std::filesystem::path file = picture_folder() / pictures::picture_file_name(number);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // One machine for every input: drawing a picture reads its file and touches nothing else.
  static platform::HeadlessHost host(
      std::get<std::vector<platform::ScriptCommand>>(platform::parse_script("wait 1000\n")),
      "/nonexistent");
  static platform::Platform machine(host);
  static App app{{}, machine};
  machine.files.set_data_folders({picture_folder()});
  try {
    pictures::draw_picture(app, number, 320.0f, 200.0f, static_cast<int>(size % 11));
    pictures::draw_picture(app, number, 320.0f, 200.0f, static_cast<int>(size % 11));
  } catch (const platform::ProgramEnd& end) {
    if (end.message.empty()) __builtin_trap();  // a refused picture always says why
  }
  return 0;
}
