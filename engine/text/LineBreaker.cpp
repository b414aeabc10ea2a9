#include "engine/text/LineBreaker.h"

#include <algorithm>

namespace qf {

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF)     // radicals, punctuation, kana, unified ideographs
         || (c >= 0xAC00 && c <= 0xD7AF)  // hangul
         || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
         || (c >= 0xFE30 && c <= 0xFE4F)  // vertical forms
         || (c >= 0xFF00 && c <= 0xFFEF)  // full-width forms
         || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsBreakingSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

namespace {
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"，。、；：？！）》」』】〕〉”’…—～·,.;:?!)]}%ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool NoLineEnd(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（《「『【〔〈“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}
bool CanBreakBetween(char32_t before, char32_t after) {
  if (IsBreakingSpace(after)) return false;  // spaces stay at the end of the line
  if (NoLineStart(after) || NoLineEnd(before)) return false;
  if (IsBreakingSpace(before)) return true;
  return IsCjk(before) || IsCjk(after);
}
}  // namespace

std::vector<LineSpan> BreakLines(std::u32string_view text, float maxWidth,
                                 const std::function<float(char32_t, char32_t)>& advance) {
  std::vector<LineSpan> lines;
  size_t i = 0;
  while (i <= text.size()) {
    LineSpan line;
    line.begin = i;
    float width = 0.0f;
    float widthAtBreak = 0.0f;  // width of the line up to the last break opportunity
    size_t breakAt = 0;         // index the next line would start at (0: none yet)
    size_t endAtBreak = 0;      // end of the drawn part at that break
    float drawnWidth = 0.0f;    // width without trailing spaces
    size_t drawnEnd = i;
    char32_t previous = 0;
    bool ended = false;
    for (; i < text.size(); ++i) {
      const char32_t c = text[i];
      if (c == U'\n') {
        line.end = drawnEnd;
        line.width = drawnWidth;
        ++i;
        ended = true;
        break;
      }
      if (c == U'\r') continue;
      if (i > line.begin && previous && CanBreakBetween(previous, c)) {
        breakAt = i;
        endAtBreak = drawnEnd;
        widthAtBreak = drawnWidth;
      }
      const float step = advance(previous, c);
      if (!IsBreakingSpace(c) && width + step > maxWidth && drawnEnd > line.begin) {
        if (breakAt > line.begin) {
          line.end = endAtBreak;
          line.width = widthAtBreak;
          i = breakAt;
        } else {
          // No break opportunity: cut the word here.
          line.end = drawnEnd;
          line.width = drawnWidth;
        }
        ended = true;
        break;
      }
      width += step;
      if (!IsBreakingSpace(c)) {
        drawnEnd = i + 1;
        drawnWidth = width;
      }
      previous = c;
    }
    if (!ended) {
      line.end = drawnEnd;
      line.width = drawnWidth;
      lines.push_back(line);
      break;
    }
    lines.push_back(line);
    // A wrapped line's next line starts after the spaces it broke at.
    if (i > 0 && text[i - 1] != U'\n')
      while (i < text.size() && IsBreakingSpace(text[i])) ++i;
  }
  // An empty text has no lines.
  if (lines.size() == 1 && lines[0].begin == lines[0].end && text.empty()) lines.clear();
  return lines;
}

}  // namespace qf
