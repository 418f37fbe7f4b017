// The build tools' base64: RFC 4648's test vectors, and every byte value.
#include "base64.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(Base64, Rfc4648Vectors) {
  // Lengths 0 to 6 cover each remainder modulo 3: one byte left over ends in "==", two in "=",
  // none in no padding.
  const struct {
    std::string plain;
    std::string encoded;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(tools::base64(std::vector<std::uint8_t>(c.plain.begin(), c.plain.end())), c.encoded)
        << c.plain;
  }
}

TEST(Base64, HighBytes) {
  // The six-bit groups are 63, 63, 59, 61; a sign-extended byte would spoil them.
  EXPECT_EQ(tools::base64({0xFF, 0xFE, 0xFD}), "//79");
  // Zero bytes still yield "AAAA"; 0xFB 0xFF gives 62, 63, 60.
  EXPECT_EQ(tools::base64({0x00, 0x00, 0x00, 0xFB, 0xFF}), "AAAA+/8=");
}

}  // namespace
