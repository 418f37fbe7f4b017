// picpack: packs one picture text source into its picture file NAME.GRA.
//
// Usage: picpack SOURCE.txt OUTPUT.GRA
// The build runs it once per source; any fault in the source ends it with a message naming the
// picture and the fault, and a non-zero exit status that stops the build.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <variant>

#include "picture_source.hpp"

namespace {

int fail(const std::string& message) {
  std::cerr << "picpack: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: picpack SOURCE.txt OUTPUT.GRA");
  const std::filesystem::path source_path = argv[1];
  const std::filesystem::path output_path = argv[2];

  std::ifstream in(source_path, std::ios::binary);
  if (!in) return fail("cannot read the source " + source_path.string());
  std::ostringstream text;
  text << in.rdbuf();

  const auto parsed = picpack::parse_source(text.str(), source_path.string());
  if (const auto* error = std::get_if<picpack::SourceError>(&parsed)) return fail(error->message);
  const picpack::PictureSource& source = std::get<picpack::PictureSource>(parsed);
  if (source.name != source_path.stem().string()) {
    return fail(source_path.string() + ": the header names the picture " + source.name +
                " but the file is called " + source_path.filename().string());
  }

  const auto packed = picpack::pack_block(source);
  if (const auto* error = std::get_if<picpack::SourceError>(&packed)) return fail(error->message);
  const std::vector<std::uint8_t> file = picpack::memory_image(std::get<0>(packed));

  std::ofstream out(output_path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) return fail("cannot write " + output_path.string());
  return 0;
}
