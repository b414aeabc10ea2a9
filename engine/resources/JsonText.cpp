#include "engine/resources/JsonText.h"

namespace qf {

std::size_t JsonNesting(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) return limit + 1;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

nlohmann::json ParseJsonText(std::string_view text) {
  if (JsonNesting(text) > kMaxJsonNesting) {
    throw nlohmann::json::parse_error::create(
        101, 0, "objects and arrays nest deeper than " + std::to_string(kMaxJsonNesting) + " levels", nullptr);
  }
  return nlohmann::json::parse(text);
}

namespace {

// The length of the longest prefix of at most `limit` bytes that ends at a UTF-8 character boundary.
std::size_t CharacterBoundary(std::string_view text, std::size_t limit) {
  std::size_t end = std::min(limit, text.size());
  while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

}  // namespace

std::string ShortenQuotedTokens(std::string_view message) {
  std::string out;
  out.reserve(std::min<std::size_t>(message.size(), 512));
  std::size_t i = 0;
  while (i < message.size()) {
    const char quote = message[i];
    if (quote != '\'' && quote != '"') {
      out += quote;
      ++i;
      continue;
    }
    // The token runs to the last matching quote before the next one of the same kind; an
    // unterminated token runs to the end of the message.
    const std::size_t close = message.find(quote, i + 1);
    const std::size_t end = close == std::string_view::npos ? message.size() : close;
    const std::string_view token = message.substr(i + 1, end - i - 1);
    out += quote;
    if (token.size() > kMaxQuotedBytes) {
      out += token.substr(0, CharacterBoundary(token, kMaxQuotedBytes));
      out += "…(" + std::to_string(token.size()) + " bytes)";
    } else {
      out += token;
    }
    if (close != std::string_view::npos) out += quote;
    i = end == message.size() ? end : end + 1;
  }
  return out;
}

}  // namespace qf
