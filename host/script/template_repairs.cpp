#include "host/script/template_repairs.h"

#include <vector>

#include "macroform/entry_marker.h"
#include "host/script/template_bindings.h"
#include "platform/automation/error.h"

namespace host {

using text::Text;
using text::TextView;

bool made_of_marker_pieces(TextView caption, TextView marker) {
  if (marker.empty() || caption.find(marker) == TextView::npos) return false;
  // Longest piece first: a piece is any part of the marker.
  for (std::size_t at = 0; at < caption.size();) {
    std::size_t longest = 0;
    for (std::size_t from = 0; from < marker.size(); ++from) {
      std::size_t k = 0;
      while (from + k < marker.size() && at + k < caption.size() && marker[from + k] == caption[at + k]) ++k;
      longest = std::max(longest, k);
    }
    if (longest == 0) return false;
    at += longest;
  }
  return true;
}

std::optional<Text> repair_as_installed_template(document::Document& form, const Installation& installation) {
  std::shared_ptr<document::Document> installed;
  try {
    installed = open_installed_template(form, installation);
  } catch (const automation::AutomationError&) {
    return std::nullopt;  // the bindings say why there is no template to go by
  }
  if (!installed) return std::nullopt;

  std::vector<Text> hidden;
  for (const Text& name : installed->bookmark_names())
    if (installed->bookmark_hidden(name) && form.has_bookmark(name) && form.hide_bookmark(name)) hidden.push_back(name);
  int joined = 0, markers = 0;
  const Text marker = macroform::entry_marker;
  for (const Text& name : installed->control_names()) {
    if (installed->control_kind(name) != document::ControlKind::label || !form.has_control(name) ||
        form.control_kind(name) != document::ControlKind::label)
      continue;
    if (form.join_label_pieces(name)) ++joined;
    const Text caption = form.control_caption(name);
    if (caption != marker && made_of_marker_pieces(caption, marker)) {
      form.set_control_caption(name, marker);
      ++markers;
    }
  }
  if (hidden.empty() && joined == 0 && markers == 0) return std::nullopt;

  Text note = u"此表单经其他程序保存后已按模板修复：";
  std::vector<Text> parts;
  if (!hidden.empty()) {
    Text names;
    for (const Text& name : hidden) names += (names.empty() ? u"" : u"、") + name;
    parts.push_back(u"书签 " + names + u" 重新隐藏");
  }
  if (joined) parts.push_back(text::number(joined) + u" 个被拆开的标签已合并");
  if (markers) parts.push_back(text::number(markers) + u" 个标签恢复为“" + marker + u"”");
  for (std::size_t i = 0; i < parts.size(); ++i) note += (i ? u"；" : u"") + parts[i];
  return note + u"。";
}

}  // namespace host
