#include "tests/writer/writer_windows.h"

#include <algorithm>
#include <functional>

#include <com/sun/star/accessibility/AccessibleRole.hpp>
#include <com/sun/star/accessibility/XAccessible.hpp>
#include <com/sun/star/accessibility/XAccessibleAction.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XExtendedToolkit.hpp>

#include "writer/uno_text.h"

namespace writer_test {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
namespace a11y = css::accessibility;

std::string name_of(const Accessible& accessible) { return writer::to_utf8(accessible->getAccessibleName()); }

Accessible top_window(const Reference<css::uno::XComponentContext>& context, sal_Int16 role, const std::string& name) {
  const Reference<css::awt::XExtendedToolkit> toolkit(css::awt::Toolkit::create(context), UNO_QUERY_THROW);
  for (sal_Int32 i = 0; i < toolkit->getTopWindowCount(); ++i) {
    const Reference<a11y::XAccessible> window(toolkit->getTopWindow(i), UNO_QUERY);
    const Accessible top = window.is() ? window->getAccessibleContext() : nullptr;
    if (top.is() && top->getAccessibleRole() == role && (name.empty() || name_of(top) == name)) return top;
  }
  return nullptr;
}

std::vector<Accessible> contents(const Accessible& window) {
  std::vector<Accessible> found;
  std::function<void(const Accessible&, int)> walk = [&](const Accessible& c, int depth) {
    if (depth > 8) return;
    for (sal_Int32 k = 0; k < std::min<sal_Int32>(c->getAccessibleChildCount(), 100); ++k) {
      const Reference<a11y::XAccessible> each = c->getAccessibleChild(k);
      const Accessible child = each.is() ? each->getAccessibleContext() : nullptr;
      if (!child.is()) continue;
      found.push_back(child);
      walk(child, depth + 1);
    }
  };
  walk(window, 0);
  return found;
}

Accessible find_in(const Accessible& window, sal_Int16 role, const std::string& name) {
  for (const Accessible& a : contents(window))
    if (a->getAccessibleRole() == role && name_of(a) == name) return a;
  return nullptr;
}

std::optional<std::vector<std::string>> press_in_top_window(const Reference<css::uno::XComponentContext>& context,
                                                            sal_Int16 role, const char* button) {
  const Accessible top = top_window(context, role);
  if (!top.is()) return std::nullopt;
  std::vector<std::string> names{name_of(top)};
  Reference<a11y::XAccessibleAction> pressed;
  for (const Accessible& a : contents(top)) {
    const std::string name = name_of(a);
    if (a->getAccessibleRole() == a11y::AccessibleRole::PUSH_BUTTON && !pressed.is() && (!button || name == button))
      pressed.set(a, UNO_QUERY);
    names.push_back(name);
  }
  if (!pressed.is()) return std::nullopt;
  pressed->doAccessibleAction(0);
  return names;
}

}  // namespace writer_test
