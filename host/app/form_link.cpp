#include "host/app/form_link.h"

namespace host {

namespace {
constexpr const char* scheme = "formdesk";

const char* host_of(FormLink::Kind kind) {
  switch (kind) {
    case FormLink::Kind::control: return "control";
    case FormLink::Kind::checkbox: return "checkbox";
    case FormLink::Kind::free_text: return "text";
  }
  return "control";
}
}  // namespace

QUrl to_url(const FormLink& link) {
  QUrl url;
  url.setScheme(scheme);
  url.setHost(host_of(link.kind));
  // The name goes in the path, percent-encoded, so any control name survives.
  url.setPath(QStringLiteral("/") + link.name);
  return url;
}

std::optional<FormLink> parse_link(const QUrl& url) {
  if (url.scheme() != scheme) return std::nullopt;
  const QString host = url.host();
  FormLink link{FormLink::Kind::control, url.path().mid(1)};
  if (host == "control") link.kind = FormLink::Kind::control;
  else if (host == "checkbox") link.kind = FormLink::Kind::checkbox;
  else if (host == "text") link.kind = FormLink::Kind::free_text;
  else return std::nullopt;
  if (link.name.isEmpty()) return std::nullopt;
  return link;
}

}  // namespace host
