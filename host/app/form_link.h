#pragma once
// The links the view puts on the clickable areas of a form. A link names what
// was clicked: a content control (runs its binding), a check box (toggles it)
// or a free-text area (opens an editor on its bookmark).

#include <optional>

#include <QString>
#include <QUrl>

namespace host {

struct FormLink {
  enum class Kind { control, checkbox, free_text };
  Kind kind;
  QString name;  // control name, or the bookmark of a free-text area
};

QUrl to_url(const FormLink& link);
// Anything that is not one of our links (an external hyperlink) gives nothing.
std::optional<FormLink> parse_link(const QUrl& url);

}  // namespace host
