/*
 * Checks where BreakLines cuts text and how wide it reports the lines to be. A fixed advance
 * stands in for a font, so each expected break can be counted by hand. The table of cases goes
 * through Break, which turns the returned spans back into strings; the last test reads the spans
 * directly for their widths.
 */
#include "engine/text/LineBreaker.h"

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

namespace qf {
namespace {

// Every character advances 10 pixels, so a width of 45 holds four characters.
std::vector<std::u32string> Break(std::u32string_view text, float maxWidth) {
  const auto spans = BreakLines(text, maxWidth, [](char32_t, char32_t) { return 10.0f; });
  std::vector<std::u32string> out;
  // A span holds offsets into text, with end one past the last character.
  for (const auto& s : spans) out.emplace_back(text.substr(s.begin, s.end - s.begin));
  return out;
}

struct BreakCase {
  const char* name;
  std::u32string text;
  float maxWidth;
  std::vector<std::u32string> lines;
};

class LineBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTest, BreaksWhereExpected) {
  EXPECT_EQ(Break(GetParam().text, GetParam().maxWidth), GetParam().lines);
}

// With no width limit, only newlines can end a line.
const float kNoWrap = std::numeric_limits<float>::infinity();

// In the closing punctuation case four characters fit in 45 pixels, but the fifth is a comma that
// may not start a line, so the character before it moves down too. The case names become test
// names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTest,
    ::testing::Values(BreakCase{"CjkBreaksBetweenAnyCharacters", U"青峰剑客行走江湖", 45, {U"青峰剑客", U"行走江湖"}},
                      BreakCase{"ClosingPunctuationNeverStartsALine", U"青峰剑客，行走", 45, {U"青峰剑", U"客，行走"}},
                      BreakCase{"OpeningPunctuationNeverEndsALine", U"青峰剑《江湖》", 45, {U"青峰剑", U"《江湖》"}},
                      BreakCase{"LatinBreaksAtSpaces", U"one two three", 75, {U"one two", U"three"}},
                      BreakCase{"SpacesAtTheBreakAreDropped", U"ab    cd", 45, {U"ab", U"cd"}},
                      BreakCase{"LongWordIsCut", U"abcdefghij", 45, {U"abcd", U"efgh", U"ij"}},
                      BreakCase{"NewlinesAlwaysBreak", U"青峰\n\n剑", kNoWrap, {U"青峰", U"", U"剑"}},
                      BreakCase{"TrailingNewlineEndsWithAnEmptyLine", U"ab\n", kNoWrap, {U"ab", U""}},
                      BreakCase{"MixedScriptBreaksAtTheCjkBoundary", U"HP生命值", 35, {U"HP生", U"命值"}},
                      BreakCase{"AtLeastOneCharacterPerLine", U"青峰", 5, {U"青", U"峰"}},
                      BreakCase{"EmptyTextHasNoLines", U"", kNoWrap, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// "ab cd" takes 50 of the 55 pixels; counting the space after it would make 60.
TEST(LineBreakerTest, LineWidthExcludesTrailingSpaces) {
  const auto spans = BreakLines(U"ab cd ef", 55, [](char32_t, char32_t) { return 10.0f; });
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_FLOAT_EQ(spans[0].width, 50.0f);  // "ab cd"
  EXPECT_FLOAT_EQ(spans[1].width, 20.0f);  // "ef"
}

}  // namespace
}  // namespace qf
