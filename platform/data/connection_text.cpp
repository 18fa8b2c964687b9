#include "platform/data/connection_text.h"

#include <algorithm>

namespace data {

namespace {

bool is_space(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

text::Text strip(text::TextView s) {
  std::size_t b = 0, e = s.size();
  while (b < e && is_space(s[b])) ++b;
  while (e > b && is_space(s[e - 1])) --e;
  return text::Text(s.substr(b, e - b));
}

char16_t fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// Keys that name a password or key in the connection texts we know.
const text::TextView secret_keys[] = {u"password", u"pwd", u"jet oledb:database password", u"key"};

}  // namespace

bool same_key(text::TextView a, text::TextView b) {
  const text::Text x = strip(a), y = strip(b);
  return x.size() == y.size() &&
         std::equal(x.begin(), x.end(), y.begin(), [](char16_t p, char16_t q) { return fold(p) == fold(q); });
}

ConnectionText::ConnectionText(text::TextView s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t semi = s.find(u';', i);
    const std::size_t eq = s.find(u'=', i);
    if (eq == text::TextView::npos || (semi != text::TextView::npos && semi < eq)) {
      // A part without '=' carries nothing; skip it.
      if (semi == text::TextView::npos) break;
      i = semi + 1;
      continue;
    }
    ConnectionPart part;
    part.key = strip(s.substr(i, eq - i));
    std::size_t v = eq + 1;
    while (v < s.size() && is_space(s[v])) ++v;
    if (v < s.size() && s[v] == u'{') {
      // Braced value: up to the closing brace ("}}" stands for one brace).
      text::Text value;
      std::size_t k = v + 1;
      while (k < s.size()) {
        if (s[k] == u'}') {
          if (k + 1 < s.size() && s[k + 1] == u'}') {
            value.push_back(u'}');
            k += 2;
            continue;
          }
          ++k;
          break;
        }
        value.push_back(s[k++]);
      }
      part.value = std::move(value);
      const std::size_t next = s.find(u';', k);
      i = next == text::TextView::npos ? s.size() : next + 1;
    } else {
      const std::size_t end = semi == text::TextView::npos ? s.size() : semi;
      part.value = strip(s.substr(eq + 1, end - eq - 1));
      i = end + 1;
    }
    if (!part.key.empty()) parts_.push_back(std::move(part));
  }
}

std::optional<text::Text> ConnectionText::value(std::initializer_list<text::TextView> keys) const {
  for (const ConnectionPart& p : parts_)
    for (text::TextView k : keys)
      if (same_key(p.key, k)) return p.value;
  return std::nullopt;
}

std::vector<text::Text> ConnectionText::secrets() const {
  std::vector<text::Text> out;
  for (const ConnectionPart& p : parts_)
    for (text::TextView k : secret_keys)
      if (same_key(p.key, k) && !p.value.empty()) out.push_back(p.value);
  return out;
}

text::Text scrub(text::TextView message, const std::vector<text::Text>& secrets) {
  text::Text out(message);
  // Longest first, so a secret that contains another is removed whole.
  std::vector<text::Text> sorted = secrets;
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  for (const text::Text& s : sorted)
    if (!s.empty()) out = text::replace_all(out, s, u"***");
  return out;
}

}  // namespace data
