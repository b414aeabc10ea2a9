#pragma once
// Parsing JSON text that comes from files: a nesting limit, so that no reader of the parsed value
// (templates, behaviour trees, records) recurses deep enough to overflow the stack, and messages
// that quote the offending text only in part, so that a huge bad token cannot flood the log.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qf {

// Objects and arrays may nest this deep; the game's own files nest a dozen levels at most.
inline constexpr std::size_t kMaxJsonNesting = 256;
// A quoted token in an error message keeps this many bytes.
inline constexpr std::size_t kMaxQuotedBytes = 64;

// The deepest nesting of objects and arrays in the text (brackets inside strings do not count);
// the scan stops early once `limit` is passed and then returns limit + 1.
std::size_t JsonNesting(std::string_view text, std::size_t limit = kMaxJsonNesting);

// Parses the text; throws nlohmann::json::parse_error when it does not parse or nests deeper than
// kMaxJsonNesting.
nlohmann::json ParseJsonText(std::string_view text);

// The message with every quoted token ('...' or "...") longer than kMaxQuotedBytes cut to that
// many bytes (at a character boundary) followed by "…(N bytes)".
std::string ShortenQuotedTokens(std::string_view message);

}  // namespace qf
