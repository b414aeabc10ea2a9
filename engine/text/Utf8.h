#pragma once
// UTF-8 decoding for text layout. Malformed bytes decode as U+FFFD so a bad string still draws.

#include <string>
#include <string_view>

namespace qf {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one code point starting at pos and advances pos past it.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace qf
