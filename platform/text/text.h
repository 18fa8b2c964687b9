#pragma once
// Text as the system stores it: UTF-16 code units, like the counted wide
// strings of the automation world. Positions and lengths are in UTF-16 units.
// Blank and trim mean the space character U+0020 only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

using Text = std::u16string;
using TextView = std::u16string_view;

// UTF-8 <-> UTF-16 at the edges (XML, SQL, files, the command line).
// Invalid UTF-8 sequences become U+FFFD; lone surrogates are written as U+FFFD.
Text from_utf8(std::string_view utf8);
std::string to_utf8(TextView utf16);

// Shorthand for literals in code and tests: u"..." is preferred, this is for
// runtime UTF-8 strings.
inline Text u(std::string_view utf8) { return from_utf8(utf8); }

// Removes leading and trailing U+0020 (never tabs, line breaks or other spaces).
Text trim(TextView s);
// True when nothing remains after trim().
bool is_blank(TextView s);

// Every occurrence of `what` removed, scanning left to right without overlap.
// An empty `what` leaves `s` unchanged.
Text remove_all(TextView s, TextView what);
// Text from outside (a lock file, a file name) made safe to show: every
// control character (C0, DEL, C1) and every bidirectional embedding,
// override or isolate becomes U+FFFD, so it can neither break a message's
// lines nor turn its words around.
Text shown_safely(TextView s);
Text replace_all(TextView s, TextView what, TextView with);

// 1-based character ranges, forgiving like the classic string functions:
// a range reaching past the end is cut at the end; start 0 is treated as 1.
Text mid(TextView s, std::size_t start, std::size_t length);
Text mid(TextView s, std::size_t start);  // to the end
Text left(TextView s, std::size_t length);
Text right(TextView s, std::size_t length);
// 1-based position of the first `what` at or after `start`; 0 when absent.
std::size_t find(TextView s, TextView what, std::size_t start = 1);
bool contains(TextView s, TextView what);

// Decimal text of a number ("42", "-7").
Text number(long long value);
// Strict decimal parse of the whole text after trim(): optional sign, digits.
std::optional<long long> parse_integer(TextView s);

// Single characters the documents use.
inline constexpr char16_t cr = u'\r';        // Chr(13), paragraph mark
inline constexpr char16_t lf = u'\n';        // Chr(10)
inline constexpr char16_t vt = u'\v';        // Chr(11), manual line break
inline constexpr char16_t cell_end = u'\a';  // Chr(7), end-of-cell mark
inline constexpr char16_t tab = u'\t';       // Chr(9)

}  // namespace text
