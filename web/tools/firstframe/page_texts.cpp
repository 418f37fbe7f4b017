// The browser page's own words (its title, the labels of its buttons, its notices), made at build
// time from the program's text catalogue in every language, so that the page shows them in the
// pupil's language before the program itself has loaded.
//
//   wakuwaku_page_texts OUT_FILE
//
// OUT_FILE gets one JavaScript object literal (see page_texts.hpp).
#include "page_texts.hpp"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wakuwaku_page_texts OUT_FILE\n");
    return 2;
  }
  const std::string out = page_words::page_texts_json();
  std::ofstream file(argv[1], std::ios::binary);
  file << out;
  file.close();
  if (!file) {
    std::fprintf(stderr, "wakuwaku_page_texts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
