#pragma once
// The windows a Writer with windows shows, as a screen reader sees them
// through Writer's accessibility tree: found by role and name, pressed by
// their buttons' accessible actions. For tests that act as the user.

#include <optional>
#include <string>
#include <vector>

#include <com/sun/star/accessibility/XAccessibleContext.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace writer_test {

namespace css = com::sun::star;
using Accessible = css::uno::Reference<css::accessibility::XAccessibleContext>;

// A top window of `role` (AccessibleRole) Writer shows now, named `name`
// when one is given; none when there is no such window.
Accessible top_window(const css::uno::Reference<css::uno::XComponentContext>& context, sal_Int16 role,
                      const std::string& name = {});
// What lies in `window`, a few levels down (a list's rows no deeper), in
// the tree's order.
std::vector<Accessible> contents(const Accessible& window);
// The first of `contents` of `role` named `name`, or none.
Accessible find_in(const Accessible& window, sal_Int16 role, const std::string& name);
std::string name_of(const Accessible& accessible);

// Presses a push button (the one called `button`, else the first) of the
// top window of `role` Writer shows now; the names in that window, or
// nothing when no such window is up.
std::optional<std::vector<std::string>> press_in_top_window(
    const css::uno::Reference<css::uno::XComponentContext>& context, sal_Int16 role, const char* button = nullptr);

}  // namespace writer_test
