// The form's commands in Writer (the toolbar of Addons.xcu): the protocol
// handler for org.formdesk.writer:<command>. 检查 (check) runs the edition
// library's Check_data on the form the frame shows, as formdesk runs it: the
// library is created through the class registry by the edition's ProgID,
// the form is the active document (the UNO document over Writer's model),
// and the library's message boxes are Writer's. The work runs on Writer's
// main thread (the automation apartment), whoever dispatched the command;
// a caller that asks to be notified gets Check_data's answer and every
// message shown.

#include <cppuhelper/implbase1.hxx>
#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/implementationentry.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <osl/file.hxx>

#include <com/sun/star/awt/AsyncCallback.hpp>
#include <com/sun/star/awt/XCallback.hpp>
#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/DispatchResultState.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XNotifyingDispatch.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/automation/registry.h"
#include "platform/document/application.h"
#include "writer/extension/form_stamp.h"
#include "writer/awt/writer_toolkit.h"
#include "writer/uno_text.h"
#include "writer/writer_document.h"

namespace {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using formdesk_extension::ascii;
using rtl::OUString;

constexpr const char* implementation_name = "org.formdesk.writer.FormCommands";
constexpr const char* protocol = "org.formdesk.writer:";
constexpr const char* check_command = "check";

css::beans::NamedValue named(const char* name, Any value) { return {OUString::createFromAscii(name), std::move(value)}; }

struct Outcome {
  sal_Int16 state = css::frame::DispatchResultState::FAILURE;
  std::vector<css::beans::NamedValue> values;
  Any as_any() const { return Any(Sequence<css::beans::NamedValue>(values.data(), static_cast<sal_Int32>(values.size()))); }
};

// Check_data on the form `frame` shows, its messages in Writer's boxes.
Outcome check(const Reference<css::uno::XComponentContext>& context, const Reference<css::frame::XFrame>& frame) {
  const Reference<css::frame::XController> controller = frame->getController();
  const Reference<css::frame::XModel> model = controller.is() ? controller->getModel() : nullptr;
  writer::awt::WriterToolkit boxes(context, Reference<css::awt::XWindowPeer>(frame->getContainerWindow(),
                                                                                        UNO_QUERY));
  ui::ScopedToolkit scope(boxes);
  Outcome outcome;
  std::shared_ptr<document::Document> doc;
  auto& app = document::Application::instance();
  try {
    const OUString progid = formdesk_extension::tavrin_progid(formdesk_extension::edition_of(model));
    if (progid.isEmpty()) automation::raise(automation::error::not_a_document, "这个文档不是 formdesk 表单");
    OUString path;
    if (model->getURL().isEmpty() ||
        osl::FileBase::getSystemPathFromFileURL(model->getURL(), path) != osl::FileBase::E_None)
      automation::raise(automation::error::file_error, "请先把表单保存为文件");
    automation::enter_apartment();
    doc = writer::adopt_writer_document(css::frame::Desktop::create(context),
                                        Reference<css::text::XTextDocument>(model, UNO_QUERY),
                                        writer::to_utf8(path));
    app.add(doc);
    std::vector<automation::Variant> no_arguments;
    const automation::Variant answer = automation::create_object(writer::from_ou(progid))
                                           ->invoke(u"Check_data", automation::invoke_method, no_arguments);
    outcome.state = css::frame::DispatchResultState::SUCCESS;
    outcome.values = {named("Result", Any(answer.to_bool()))};
  } catch (const std::exception& thrown) {
    const automation::AutomationError e = automation::error_from(thrown);
    outcome.values = {named("ErrorNumber", Any(sal_Int32(e.number()))),
                      named("ErrorDescription", Any(writer::to_ou(e.description())))};
    try {
      ui::show_message(e.description());
    } catch (const css::uno::Exception&) {
      // No box to be had: the caller still hears why.
    }
  } catch (const css::uno::Exception& e) {
    // Writer itself failed (its message box among others): said to the
    // caller, not in another box.
    outcome.values = {named("ErrorDescription", Any(ascii("Writer 出错：") + e.Message))};
  }
  if (doc) app.close(doc);  // Writer's document stays open: it was only adopted
  Sequence<OUString> shown(static_cast<sal_Int32>(boxes.shown().size()));
  for (std::size_t i = 0; i < boxes.shown().size(); ++i) shown.getArray()[i] = writer::to_ou(boxes.shown()[i]);
  outcome.values.push_back(named("Messages", Any(shown)));
  return outcome;
}

OUString SAL_CALL name() { return OUString::createFromAscii(implementation_name); }
Sequence<OUString> SAL_CALL services() {
  const OUString one = ascii("com.sun.star.frame.ProtocolHandler");
  return Sequence<OUString>(&one, 1);
}

// One dispatched command, run later on Writer's main thread.
class PendingCommand : public cppu::WeakImplHelper1<css::awt::XCallback> {
 public:
  PendingCommand(Reference<css::uno::XComponentContext> context, Reference<css::frame::XFrame> frame,
                 Reference<css::frame::XDispatchResultListener> listener, Reference<css::uno::XInterface> source)
      : context_(std::move(context)), frame_(std::move(frame)), listener_(std::move(listener)), source_(std::move(source)) {}

  void SAL_CALL notify(const Any&) override {
    const Outcome outcome = check(context_, frame_);
    if (listener_.is()) listener_->dispatchFinished(css::frame::DispatchResultEvent(source_, outcome.state, outcome.as_any()));
  }

 private:
  Reference<css::uno::XComponentContext> context_;
  Reference<css::frame::XFrame> frame_;
  Reference<css::frame::XDispatchResultListener> listener_;
  Reference<css::uno::XInterface> source_;
};

class FormCommands : public cppu::WeakImplHelper4<css::frame::XDispatchProvider, css::frame::XNotifyingDispatch,
                                                 css::lang::XInitialization, css::lang::XServiceInfo> {
 public:
  explicit FormCommands(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  // The frame the handler is made for.
  void SAL_CALL initialize(const Sequence<Any>& arguments) override {
    for (const Any& a : arguments)
      if (Reference<css::frame::XFrame> frame(a, UNO_QUERY); frame.is()) frame_ = frame;
  }

  Reference<css::frame::XDispatch> SAL_CALL queryDispatch(const css::util::URL& url, const OUString&, sal_Int32) override {
    if (url.Complete == ascii(protocol) + ascii(check_command)) return this;
    return {};
  }
  Sequence<Reference<css::frame::XDispatch>> SAL_CALL queryDispatches(
      const Sequence<css::frame::DispatchDescriptor>& requests) override {
    Sequence<Reference<css::frame::XDispatch>> found(requests.getLength());
    for (sal_Int32 i = 0; i < requests.getLength(); ++i)
      found.getArray()[i] = queryDispatch(requests[i].FeatureURL, requests[i].FrameName, requests[i].SearchFlags);
    return found;
  }

  void SAL_CALL dispatch(const css::util::URL& url, const Sequence<css::beans::PropertyValue>& arguments) override {
    dispatchWithNotification(url, arguments, {});
  }
  void SAL_CALL dispatchWithNotification(const css::util::URL&, const Sequence<css::beans::PropertyValue>&,
                                         const Reference<css::frame::XDispatchResultListener>& listener) override {
    if (!frame_.is()) return;
    const Reference<css::awt::XCallback> pending(new PendingCommand(context_, frame_, listener, *this));
    css::awt::AsyncCallback::create(context_)->addCallback(pending, Any());
  }
  void SAL_CALL addStatusListener(const Reference<css::frame::XStatusListener>&, const css::util::URL&) override {}
  void SAL_CALL removeStatusListener(const Reference<css::frame::XStatusListener>&, const css::util::URL&) override {}

  OUString SAL_CALL getImplementationName() override { return name(); }
  sal_Bool SAL_CALL supportsService(const OUString& name) override { return cppu::supportsService(this, name); }
  Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return services(); }

 private:
  Reference<css::uno::XComponentContext> context_;
  Reference<css::frame::XFrame> frame_;
};

Reference<css::uno::XInterface> SAL_CALL create(const Reference<css::uno::XComponentContext>& context) {
  return static_cast<cppu::OWeakObject*>(new FormCommands(context));
}

const cppu::ImplementationEntry entries[] = {{create, name, services, cppu::createSingleComponentFactory, nullptr, 0},
                                             {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};

}  // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* implementation, void* service_manager,
                                                                    void* registry) {
  return cppu::component_getFactoryHelper(implementation, service_manager, registry, entries);
}
