#pragma once
// The members lists of items share (drop-down list and list box): Text as
// the default member, ListIndex, ListCount, AddItem, Clear and List(i).

#include "platform/ui/members.h"

namespace ui::members {

inline void add_list_members(automation::InterfaceInfo& info) {
  using automation::ParamType;
  info.members.push_back(property(automation::dispid_value, u"Text", ParamType::text));
  info.members.push_back(property(list_index, u"ListIndex", ParamType::i4));
  info.members.push_back(property(list_count, u"ListCount", ParamType::i4, false));
  info.members.push_back(method(add_item, u"AddItem", {{u"Item", ParamType::text, false}}));
  info.members.push_back(method(clear, u"Clear"));
  automation::Member item = method(list, u"List", {{u"Index", ParamType::i4, false}});
  item.kinds = automation::invoke_get | automation::invoke_method;
  item.has_result = true;
  item.result = ParamType::text;
  info.members.push_back(item);
}

// Serves those members for any list type with the list interface.
template <class L>
automation::Variant dispatch_list(L& l, const automation::Member& member, unsigned kind,
                                  std::vector<automation::Variant>& args) {
  using automation::Variant;
  const bool put = kind & automation::invoke_put;
  switch (member.id) {
    case list_index:
      if (put) l.set_list_index(args.back().to_i4());
      else return Variant(static_cast<std::int32_t>(l.list_index()));
      return {};
    case list_count:
      return Variant(static_cast<std::int32_t>(l.items().size()));
    case add_item:
      l.add_item(args[0].to_text());
      return {};
    case clear:
      l.clear();
      return {};
    case list: {
      const int i = args[0].to_i4();
      if (i < 0 || i >= static_cast<int>(l.items().size())) return Variant(text::Text());
      return Variant(l.items()[static_cast<std::size_t>(i)]);
    }
    default:
      if (put) l.set_text(args.back().to_text());
      else return Variant(l.text());
      return {};
  }
}

}  // namespace ui::members
