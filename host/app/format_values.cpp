#include "host/app/format_values.h"

#include <cstring>

namespace host {

std::optional<QColor> hex_color(const char* value) {
  if (!value || std::strlen(value) != 6) return std::nullopt;
  QColor c(QStringLiteral("#") + QString::fromLatin1(value));
  if (!c.isValid()) return std::nullopt;
  return c;
}

}  // namespace host
