#pragma once
// Values the view takes from the formatting markup: a colour, and how a
// style level's optional settings override the level below.

#include <optional>

#include <QColor>

namespace host {

// "FF0000" as a colour; "auto" and anything unreadable give nothing.
std::optional<QColor> hex_color(const char* value);

// Style inheritance: what the more specific level says wins, what it leaves
// unsaid stays as the level below gave it.
template <class T>
void inherit(std::optional<T>& into, const std::optional<T>& over) {
  if (over) into = over;
}

}  // namespace host
