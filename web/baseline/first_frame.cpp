// The bare page the browser version's start is measured against: the least an Emscripten program
// does to show one 640 x 400 frame on a canvas (bench/web_page.sh).
#include <emscripten.h>

#include <cstdint>
#include <vector>

// clang-format off
EM_JS(void, draw_frame, (const std::uint8_t* rgba), {
  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d', { alpha: false });
  var image = context.createImageData(640, 400);
  image.data.set(HEAPU8.subarray(rgba, rgba + 640 * 400 * 4));
  context.putImageData(image, 0, 0);
  document.documentElement.setAttribute('data-first-frame', String(performance.now()));
});
// clang-format on

int main() {
  std::vector<std::uint8_t> frame(640 * 400 * 4, 255);
  draw_frame(frame.data());
}
