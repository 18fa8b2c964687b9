#pragma once
// What a check reads, made to pass (data in its labels, its boxes ticked,
// text in its bookmarks) or to fail as on the empty form (the entry
// marker, no tick, no text).

#include "check/check_table.h"
#include "platform/document/document.h"

namespace check_test {

inline void fill(document::Document& doc, const check::Check& c) {
  for (const check::Item& item : c.items) switch (item.read) {
      case check::Item::Read::caption: doc.set_control_caption(item.name, u"已填"); break;
      case check::Item::Read::value: doc.set_checkbox_value(item.name, true); break;
      case check::Item::Read::bookmark: doc.set_bookmark_text(item.name, u"已填"); break;
    }
}

inline void empty(document::Document& doc, const check::Check& c) {
  for (const check::Item& item : c.items) switch (item.read) {
      case check::Item::Read::caption: doc.set_control_caption(item.name, u"[录入修改]"); break;
      case check::Item::Read::value: doc.set_checkbox_value(item.name, false); break;
      case check::Item::Read::bookmark: doc.set_bookmark_text(item.name, u""); break;
    }
}

}  // namespace check_test
