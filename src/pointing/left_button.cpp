// The dialogs' wait for the left button; it does not wait for the release.
#include "pointing/left_button.hpp"

#include "core/app.hpp"

namespace pointing {

void wait_for_left_button(App& app) {
  int row = 0;
  int column = 0;
  int left = 0;
  int right = 0;
  do {
    app.m.mouse.read_pointer(row, column, left, right);
  } while (left == 0);
}

}  // namespace pointing
