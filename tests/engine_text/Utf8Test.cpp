/*
 * Decodes byte strings and compares the resulting code points, malformed input included, then
 * sends a mixed text through EncodeUtf8 and back. Malformed input is expected to give U+FFFD in
 * the output, not an error.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, DecodesCodePoints) {
  EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// Truncated gives one U+FFFD for each of its two bytes, while Overlong and Surrogate give a single
// one for the whole sequence.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecodeTest,
    ::testing::Values(DecodeCase{"Ascii", "abc", U"abc"}, DecodeCase{"Chinese", "青峰", U"青峰"},
                      DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      // A lone continuation byte, a truncated sequence, an overlong slash, a surrogate.
                      DecodeCase{"LoneContinuation", "a\x80z", U"a\uFFFDz"},
                      DecodeCase{"Truncated", "\xE9\x9D", U"\uFFFD\uFFFD"},
                      DecodeCase{"Overlong", "\xC0\xAF", U"\uFFFD"},
                      DecodeCase{"Surrogate", "\xED\xA0\x80", U"\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Test, EncodeRoundTripsDecode) {
  const std::u32string text = U"剑 sword ⚔ \U0001F600";
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
}

}  // namespace
}  // namespace qf
