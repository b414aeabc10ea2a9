#pragma once
// Where lines break: at newlines, after spaces, and between CJK characters, never before closing
// punctuation (，。！？ and the like) nor after opening punctuation (“（《 and the like). A word
// longer than the whole line breaks where it must.

#include <functional>
#include <string_view>
#include <vector>

namespace qf {

struct LineSpan {
  size_t begin = 0;  // index of the first character
  size_t end = 0;    // one past the last character drawn (trailing spaces and the newline excluded)
  float width = 0.0f;
};

bool IsCjk(char32_t c);
bool IsBreakingSpace(char32_t c);

// advance(previous, c) is the pen movement c adds after previous (0 for the first of a line).
std::vector<LineSpan> BreakLines(std::u32string_view text, float maxWidth,
                                 const std::function<float(char32_t previous, char32_t c)>& advance);

}  // namespace qf
