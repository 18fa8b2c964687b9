#include "writer/extension/form_clicks.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#include <cppuhelper/implbase3.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <rtl/uri.hxx>

#include <com/sun/star/awt/MouseButton.hpp>
#include <com/sun/star/awt/XMouseClickHandler.hpp>
#include <com/sun/star/awt/XUserInputInterception.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/URLTransformer.hpp>

#include "host/script/template_bindings.h"
#include "platform/automation/error.h"
#include "writer/extension/form_commands.h"
#include "writer/extension/form_in_writer.h"
#include "writer/extension/form_stamp.h"
#include "writer/form_controls.h"
#include "writer/uno_text.h"

namespace formdesk_extension {

namespace {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using rtl::OUString;

// How far (in pixels) the mouse may move between press and release of a click.
constexpr sal_Int32 drag_distance = 4;

bool single_left_click(const css::awt::MouseEvent& e) {
  return e.Buttons == css::awt::MouseButton::LEFT && e.ClickCount == 1 && e.Modifiers == 0;
}

class FormClicks
    : public cppu::WeakImplHelper3<css::awt::XMouseClickHandler, css::lang::XInitialization, css::lang::XServiceInfo> {
 public:
  explicit FormClicks(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  // The controller of the form; from now on its clicks come here first.
  void SAL_CALL initialize(const Sequence<Any>& arguments) override {
    for (const Any& a : arguments)
      if (Reference<css::frame::XController> controller(a, UNO_QUERY); controller.is()) controller_ = controller;
    Reference<css::awt::XUserInputInterception> input(controller_, UNO_QUERY);
    if (input.is()) input->addMouseClickHandler(this);
  }

  // Writer places its cursor on the press; the release, where the press
  // was (not the end of a drag that selects), says where it is.
  sal_Bool SAL_CALL mousePressed(const css::awt::MouseEvent& e) override {
    pressed_at_ = {e.X, e.Y};
    return false;
  }
  sal_Bool SAL_CALL mouseReleased(const css::awt::MouseEvent& e) override {
    const std::optional<std::pair<sal_Int32, sal_Int32>> pressed = std::exchange(pressed_at_, std::nullopt);
    if (!pressed || std::abs(e.X - pressed->first) > drag_distance || std::abs(e.Y - pressed->second) > drag_distance)
      return false;
    if (!single_left_click(e) || !controller_.is()) return false;
    const text::Text control = control_under_view_cursor(controller_);
    if (control.empty() || !bound().count(control)) return false;
    open(control);
    return true;
  }

  void SAL_CALL disposing(const css::lang::EventObject&) override { controller_.clear(); }

  OUString SAL_CALL getImplementationName() override { return form_clicks_name(); }
  sal_Bool SAL_CALL supportsService(const OUString& name) override { return cppu::supportsService(this, name); }
  Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return form_clicks_services(); }

 private:
  // The controls the form's bindings name, read on the first click on a
  // control; a form whose bindings cannot be read has none.
  const std::set<text::Text>& bound() {
    if (bound_) return *bound_;
    bound_.emplace();
    try {
      const auto form = adopt_form(context_, controller_->getModel());
      for (const bindings::Binding& b : host::bindings_in_effect(*form, extension_installation()).bindings)
        bound_->insert(b.control);
      form->close();
    } catch (const automation::AutomationError&) {
      // Then no click is the form's.
    }
    return *bound_;
  }

  // As the toolbar dispatches: the command runs after this click is over.
  void open(const text::Text& control) {
    css::util::URL url;
    url.Complete = ascii(protocol) + ascii(open_command) + ascii("?Area=") +
                   rtl::Uri::encode(writer::to_ou(control), rtl_UriCharClassUnoParamValue, rtl_UriEncodeIgnoreEscapes,
                                    RTL_TEXTENCODING_UTF8);
    css::util::URLTransformer::create(context_)->parseStrict(url);
    const Reference<css::frame::XDispatchProvider> frame(controller_->getFrame(), UNO_QUERY);
    if (!frame.is()) return;
    const Reference<css::frame::XDispatch> command = frame->queryDispatch(url, OUString(), 0);
    if (command.is()) command->dispatch(url, {});
  }

  Reference<css::uno::XComponentContext> context_;
  Reference<css::frame::XController> controller_;
  std::optional<std::set<text::Text>> bound_;
  std::optional<std::pair<sal_Int32, sal_Int32>> pressed_at_;
};

}  // namespace

text::Text control_under_view_cursor(const Reference<css::frame::XController>& controller) {
  const Reference<css::text::XTextViewCursorSupplier> views(controller, UNO_QUERY);
  if (!views.is()) return {};
  const Reference<css::beans::XPropertySet> cursor(views->getViewCursor(), UNO_QUERY);
  if (!cursor.is()) return {};
  // The field the cursor stands in (an input field holds its text as a range).
  Reference<css::beans::XPropertySet> field;
  try {
    cursor->getPropertyValue(OUString::createFromAscii("TextField")) >>= field;
  } catch (const css::uno::Exception&) {
    return {};  // a cursor outside the text (in a frame, a picture)
  }
  return field.is() ? writer::label_name_of_field(field) : text::Text();
}

Reference<css::uno::XInterface> SAL_CALL create_form_clicks(const Reference<css::uno::XComponentContext>& context) {
  return static_cast<cppu::OWeakObject*>(new FormClicks(context));
}

OUString SAL_CALL form_clicks_name() { return OUString::createFromAscii(form_clicks_service); }

Sequence<OUString> SAL_CALL form_clicks_services() {
  const OUString one = form_clicks_name();
  return Sequence<OUString>(&one, 1);
}

}  // namespace formdesk_extension
