// The form's commands in Writer (the toolbar of Addons.xcu, and the clicks
// on the form's controls): the protocol handler for
// org.formdesk.writer:<command>[?Area=<control>]. Each runs what formdesk
// runs, through the same session (host/script/session.h) on the form the
// frame shows:
//   check      检查, the form's action "check"
//   open       a click on the control named by Area: its binding (without
//              Area, of the control Writer's cursor stands in)
//   finalcopy  生成打印稿, the form's action "finalcopy"
//   save       Writer's own Save of the form: formdesk's save
//   saveas     Writer's own Save As of the form: formdesk's save under the
//              name of the argument URL (a file URL), else the one the user
//              picks in Writer's file picker (cancelled: nothing is saved)
// A dispatch argument Answers (a JSON array of the user's actions, as
// `formdesk script` takes a step's "user") plays the dialogs with the
// scripted toolkit instead of showing them. The work runs on Writer's main
// thread (the automation apartment), whoever dispatched the command; a
// caller that asks to be notified gets the outcome: Result (what a check
// answered), Calls, the error if any, Messages (every message shown) and,
// with Answers, the scripted toolkit's Log and UnusedAnswers.

#include <algorithm>
#include <deque>

#include <osl/file.hxx>

#include <cppuhelper/implbase1.hxx>
#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/implementationentry.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <rtl/ref.hxx>
#include <rtl/uri.hxx>

#include <com/sun/star/awt/AsyncCallback.hpp>
#include <com/sun/star/awt/XCallback.hpp>
#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/frame/DispatchResultState.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XNotifyingDispatch.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>

#include "platform/automation/error.h"
#include "platform/ui/toolkit.h"
#include "writer/extension/command_toolkit.h"
#include "writer/extension/form_clicks.h"
#include "writer/extension/form_commands.h"
#include "writer/extension/form_in_writer.h"
#include "writer/extension/form_saves.h"
#include "writer/extension/form_stamp.h"
#include "writer/extension/save_as_picker.h"
#include "writer/uno_text.h"

namespace {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using formdesk_extension::ascii;
using rtl::OUString;

constexpr const char* implementation_name = "org.formdesk.writer.FormCommands";

css::beans::NamedValue named(const char* name, Any value) { return {OUString::createFromAscii(name), std::move(value)}; }

struct Outcome {
  sal_Int16 state = css::frame::DispatchResultState::FAILURE;
  std::vector<css::beans::NamedValue> values;
  Any as_any() const { return Any(Sequence<css::beans::NamedValue>(values.data(), static_cast<sal_Int32>(values.size()))); }
};

// What was asked: the command, the control of an open, the answers.
struct Request {
  std::string command;
  text::Text area;
  std::optional<std::string> answers;
  std::optional<OUString> url;  // of a save as
  bool operator==(const Request&) const = default;
};

bool known_command(std::string_view command) {
  return command == formdesk_extension::check_command || command == formdesk_extension::open_command ||
         command == formdesk_extension::finalcopy_command || command == formdesk_extension::save_command ||
         command == formdesk_extension::save_as_command;
}

// org.formdesk.writer:<command>[?Name=value&...], then the dispatch
// arguments, which win.
std::optional<Request> request_of(const OUString& url, const Sequence<css::beans::PropertyValue>& arguments) {
  const OUString prefix = ascii(formdesk_extension::protocol);
  if (!url.startsWith(prefix)) return std::nullopt;
  const OUString rest = url.copy(prefix.getLength());
  const sal_Int32 query_at = rest.indexOf('?');
  Request request;
  request.command = writer::to_utf8(query_at < 0 ? rest : rest.copy(0, query_at));
  if (!known_command(request.command)) return std::nullopt;
  for (sal_Int32 at = query_at < 0 ? -1 : query_at + 1; at >= 0 && at < rest.getLength();) {
    const OUString pair = rest.getToken(0, '&', at);
    const sal_Int32 equals = pair.indexOf('=');
    if (equals < 0) continue;
    const OUString value = rtl::Uri::decode(pair.copy(equals + 1), rtl_UriDecodeWithCharset, RTL_TEXTENCODING_UTF8);
    if (pair.copy(0, equals) == "Area") request.area = writer::from_ou(value);
  }
  for (const css::beans::PropertyValue& argument : arguments) {
    OUString value;
    if (!(argument.Value >>= value)) continue;
    if (argument.Name == "Area") request.area = writer::from_ou(value);
    if (argument.Name == "Answers") request.answers = writer::to_utf8(value);
    if (argument.Name == "URL") request.url = value;
  }
  return request;
}

Sequence<OUString> texts(const std::vector<text::Text>& all) {
  Sequence<OUString> out(static_cast<sal_Int32>(all.size()));
  for (std::size_t i = 0; i < all.size(); ++i) out.getArray()[i] = writer::to_ou(all[i]);
  return out;
}

// The file a save as was given.
std::filesystem::path file_of_url(const OUString& url) {
  OUString path;
  if (osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None)
    automation::raise(automation::error::bad_argument, "另存为的位置不是文件：" + writer::to_utf8(url));
  return writer::to_utf8(path);
}

// The binding of the request run on the form `frame` shows; an error that
// ended it is shown, as formdesk's window shows it.
Outcome run(const Reference<css::uno::XComponentContext>& context, const Reference<css::frame::XFrame>& frame,
            const Request& request) {
  const Reference<css::frame::XController> controller = frame->getController();
  const Reference<css::frame::XModel> model = controller.is() ? controller->getModel() : nullptr;
  Outcome outcome;
  std::unique_ptr<formdesk_extension::CommandToolkit> toolkit;
  try {
    toolkit = formdesk_extension::command_toolkit(
        context, Reference<css::awt::XWindowPeer>(frame->getContainerWindow(), UNO_QUERY), controller, request.answers,
        formdesk_extension::file_of(model).parent_path());
  } catch (const automation::AutomationError& e) {
    outcome.values = {named("ErrorNumber", Any(sal_Int32(e.number()))),
                      named("ErrorDescription", Any(writer::to_ou(e.description())))};
    return outcome;
  }
  ui::ScopedToolkit scope(toolkit->toolkit());
  text::Text area = request.area;
  try {
    // Without a control named, the one Writer's cursor stands in (the
    // toolbar's 录入修改, for the keyboard).
    if (request.command == formdesk_extension::open_command && area.empty()) {
      area = formdesk_extension::control_under_view_cursor(controller);
      if (area.empty()) automation::raise(automation::error::bad_argument, "请先把光标移到表单中要录入的项目上");
    }
    formdesk_extension::FormInWriter form(context, model);
    host::Session& session = form.session();
    if (request.command == formdesk_extension::save_command) {
      session.document()->save();
      outcome.state = css::frame::DispatchResultState::SUCCESS;
      return outcome;
    }
    if (request.command == formdesk_extension::save_as_command) {
      const std::optional<std::filesystem::path> target =
          request.url ? file_of_url(*request.url)
                      : formdesk_extension::name_to_save_as(context, formdesk_extension::file_of(model));
      if (!target) return outcome;  // the user cancelled: nothing saved
      session.save_as(*target);
      outcome.state = css::frame::DispatchResultState::SUCCESS;
      return outcome;
    }
    const bindings::RunLog log = request.command == formdesk_extension::open_command ? session.click(area)
                                 : request.command == formdesk_extension::check_command
                                     ? session.run_action(u"check")
                                     : session.run_action(u"finalcopy");
    outcome.values.push_back(named("Calls", Any(writer::to_ou(log.describe()))));
    if (request.command == formdesk_extension::check_command && !log.calls.empty() &&
        log.calls.back().result.type() == automation::Variant::Type::boolean)
      outcome.values.push_back(named("Result", Any(log.calls.back().result.to_bool())));
    host::throw_if_failed(log);
    outcome.state = css::frame::DispatchResultState::SUCCESS;
  } catch (const std::exception& thrown) {
    const automation::AutomationError e = automation::error_from(thrown);
    outcome.values.push_back(named("ErrorNumber", Any(sal_Int32(e.number()))));
    outcome.values.push_back(named("ErrorDescription", Any(writer::to_ou(e.description()))));
    try {
      // As formdesk's window says a failed save as.
      if (request.command == formdesk_extension::save_as_command)
        ui::show_message(u"保存失败：" + e.description(), u"另存为");
      else
        ui::show_message(e.description());
    } catch (const css::uno::Exception&) {
      // No box to be had: the caller still hears why.
    }
  } catch (const css::uno::Exception& e) {
    // Writer itself failed (its message box among others): said to the
    // caller, not in another box.
    outcome.values.push_back(named("ErrorDescription", Any(ascii("Writer 出错：") + e.Message)));
  }
  outcome.values.push_back(named("Messages", Any(texts(toolkit->messages()))));
  if (request.answers) {
    outcome.values.push_back(named("Log", Any(writer::to_ou(toolkit->log()))));
    outcome.values.push_back(named("UnusedAnswers", Any(sal_Int32(toolkit->unused_answers()))));
  }
  return outcome;
}

OUString SAL_CALL name() { return OUString::createFromAscii(implementation_name); }
Sequence<OUString> SAL_CALL services() {
  const OUString one = ascii("com.sun.star.frame.ProtocolHandler");
  return Sequence<OUString>(&one, 1);
}

// One dispatched command, run later on Writer's main thread. One runs at a
// time: a command dispatched while another shows its dialogs (Writer's
// loop goes on under a modal dialog) waits until that one has finished, as
// formdesk's window takes no command while a dialog is up. The session,
// the toolkit and the documents the libraries opened are the running
// command's alone until then.
class PendingCommand : public cppu::WeakImplHelper1<css::awt::XCallback> {
 public:
  PendingCommand(Reference<css::uno::XComponentContext> context, Reference<css::frame::XFrame> frame, Request request,
                 Reference<css::frame::XDispatchResultListener> listener, Reference<css::uno::XInterface> source)
      : context_(std::move(context)), frame_(std::move(frame)), request_(std::move(request)),
        listener_(std::move(listener)), source_(std::move(source)) {}

  void SAL_CALL notify(const Any&) override {
    static const PendingCommand* running = nullptr;
    static std::deque<rtl::Reference<PendingCommand>> waiting;
    if (running) {
      // Writer's toolbar sends a button's command twice: the same command
      // again while it runs or waits is answered, not run a second time.
      const auto same = [this](const PendingCommand* other) {
        return request_ == other->request_ && frame_ == other->frame_;
      };
      if (same(running) || std::any_of(waiting.begin(), waiting.end(), [&](const auto& w) { return same(w.get()); }))
        return answer(Outcome{css::frame::DispatchResultState::FAILURE,
                              {named("ErrorDescription", Any(ascii("这个命令正在进行")))}});
      waiting.emplace_back(this);
      return;
    }
    struct Running {
      explicit Running(const PendingCommand* command) { running = command; }
      ~Running() { running = nullptr; }
    } now(this);
    finish();
    while (!waiting.empty()) {
      const rtl::Reference<PendingCommand> next = waiting.front();
      waiting.pop_front();
      running = next.get();
      next->finish();
    }
  }

 private:
  // Runs it and tells the caller how it ended.
  void finish() { answer(run(context_, frame_, request_)); }
  void answer(const Outcome& outcome) {
    try {
      if (listener_.is())
        listener_->dispatchFinished(css::frame::DispatchResultEvent(source_, outcome.state, outcome.as_any()));
    } catch (const css::uno::Exception&) {
      // A caller that went hears nothing; the commands waiting still run.
    }
  }

  Reference<css::uno::XComponentContext> context_;
  Reference<css::frame::XFrame> frame_;
  Request request_;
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
    if (request_of(url.Complete, {})) return this;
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
  void SAL_CALL dispatchWithNotification(const css::util::URL& url, const Sequence<css::beans::PropertyValue>& arguments,
                                         const Reference<css::frame::XDispatchResultListener>& listener) override {
    std::optional<Request> request = request_of(url.Complete, arguments);
    if (!frame_.is() || !request) return;
    const bool at_once = request->command == formdesk_extension::save_command ||
                         request->command == formdesk_extension::save_as_command;
    const Reference<css::awt::XCallback> pending(
        new PendingCommand(context_, frame_, std::move(*request), listener, *this));
    // A save runs before Writer goes on: closing the window asks for it
    // and then closes the document; a macro's save as goes on with the
    // file saved.
    if (at_once) return pending->notify(Any());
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

const cppu::ImplementationEntry entries[] = {
    {create, name, services, cppu::createSingleComponentFactory, nullptr, 0},
    {formdesk_extension::create_form_clicks, formdesk_extension::form_clicks_name, formdesk_extension::form_clicks_services,
     cppu::createSingleComponentFactory, nullptr, 0},
    {formdesk_extension::create_form_saves, formdesk_extension::form_saves_name, formdesk_extension::form_saves_services,
     cppu::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};

}  // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* implementation, void* service_manager,
                                                                    void* registry) {
  return cppu::component_getFactoryHelper(implementation, service_manager, registry, entries);
}
