/*
 * Starts a Writer for a user folder, sends commands to a document's window and collects their
 * answers, with sending and waiting as separate steps. send() hands the dispatch a listener and
 * returns a PendingAnswer holding it; wait() on that object blocks for the event and unpacks it
 * into a CommandAnswer, and dispatch() joins the two. The listener is shared between the thread
 * that delivers the event and the one that waits, guarded by its mutex. The remaining functions
 * supply steps, run them through formdesk and read a docx back as texts.
 */
#include "tests/writer/extension_commands.h"

#include <cstdlib>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XNotifyingDispatch.hpp>
#include <com/sun/star/util/URLTransformer.hpp>

#include "platform/automation/registry.h"
#include "platform/document/docx_document.h"
#include "platform/office/child_process.h"
#include "writer/uno_properties.h"
#include "writer/uno_text.h"

namespace writer_test {

namespace fs = std::filesystem;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;


// The environment has to be in place before the Writer starts, because a child process takes its
// copy at that moment. The settings also remain in the calling process.
std::unique_ptr<writer::WriterProcess> writer_of_own_user(const fs::path& folder, writer::WriterProcess::Windows windows) {
  automation::enter_apartment();
  for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
    ::setenv(xdg, (folder / xdg).c_str(), 1);
  // For other window modes the variable is left as it was, not cleared.
  if (windows == writer::WriterProcess::Windows::shown) ::setenv("SAL_USE_VCLPLUGIN", "gen", 1);
  automation::register_server(FD_KELVANE_LIBRARY);
  return writer::WriterProcess::start(std::chrono::seconds(120), {FD_EXTENSION}, windows);
}

// Needs a document that already has a controller, and throws if `doc` is not a model.
Reference<css::frame::XFrame> frame_of(const Reference<css::lang::XComponent>& doc) {
  return Reference<css::frame::XModel>(doc, UNO_QUERY_THROW)->getCurrentController()->getFrame();
}

// What a dispatched command answered its listener, with when.
class PendingAnswer::Listener : public cppu::WeakImplHelper1<css::frame::XDispatchResultListener> {
 public:
  void SAL_CALL dispatchFinished(const css::frame::DispatchResultEvent& event) override {
    std::lock_guard lock(mutex_);
    event_ = event;
    // The time is taken on arrival, so a caller that does other work before wait() still learns
    // when the command finished. The steady clock is not moved by changes to the system time.
    at_ = std::chrono::steady_clock::now();
    done_.notify_all();
  }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}
  std::optional<std::pair<css::frame::DispatchResultEvent, std::chrono::steady_clock::time_point>> wait(
      std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    // The event is dereferenced only once the predicate has held; a timeout returns before that.
    if (!done_.wait_for(lock, limit, [&] { return event_.has_value(); })) return std::nullopt;
    return std::pair(*event_, at_);
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  std::optional<css::frame::DispatchResultEvent> event_;
  std::chrono::steady_clock::time_point at_;
};

// Packs the answers as JSON text into a single "Answers" property and passes on to the overload
// taking a sequence, which is left empty when there are none.
PendingAnswer send(writer::WriterProcess& writer, const Reference<css::lang::XComponent>& doc, const std::string& command,
                   const std::optional<nlohmann::json>& answers) {
  css::uno::Sequence<css::beans::PropertyValue> arguments;
  if (answers) arguments = writer::properties({writer::property("Answers", css::uno::Any(writer::to_ou(answers->dump())))});
  return send(writer, doc, command, arguments);
}

// Does not wait for the listener, so the caller can act on the Writer while the command is still
// open, such as on a dialog it shows.
PendingAnswer send(writer::WriterProcess& writer, const Reference<css::lang::XComponent>& doc, const std::string& command,
                   const css::uno::Sequence<css::beans::PropertyValue>& arguments) {
  const Reference<css::frame::XFrame> frame = frame_of(doc);
  css::util::URL url;
  url.Complete = writer::to_ou(command);
  css::util::URLTransformer::create(writer.context())->parseStrict(url);
  // Throws when no dispatch is offered for the command or when it cannot notify a listener,
  // without which wait() could never be answered.
  const Reference<css::frame::XNotifyingDispatch> target(
      Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW)->queryDispatch(url, writer::to_ou(std::string("")), 0),
      UNO_QUERY_THROW);
  // Made before the dispatch, so that the listener is there even if the command finishes inside
  // the call below.
  PendingAnswer pending(command);
  target->dispatchWithNotification(url, arguments, Reference<css::frame::XDispatchResultListener>(pending.listener_.get()));
  return pending;
}

PendingAnswer::PendingAnswer(std::string command) : command_(std::move(command)), listener_(new Listener) {}
// Defaulted here and not in the class, because releasing the listener needs the complete Listener
// type, which is defined above.
PendingAnswer::~PendingAnswer() = default;
PendingAnswer::PendingAnswer(PendingAnswer&&) noexcept = default;

// A timeout throws but leaves the listener in place, so a later wait() can still pick up the
// answer. With a limit of 60 s the message ends in "within 60 s".
CommandAnswer PendingAnswer::wait(std::chrono::seconds limit) {
  const auto event = listener_->wait(limit);
  if (!event) throw std::runtime_error(command_ + " gave no answer within " + std::to_string(limit.count()) + " s");
  CommandAnswer answer;
  answer.answered_at = event->second;
  answer.state = event->first.State;
  css::uno::Sequence<css::beans::NamedValue> values;
  // A result of another type leaves `values` empty; the answer then has just its state and arrival
  // time.
  event->first.Result >>= values;
  for (const auto& v : values) {
    bool result = false;
    if (v.Name == "Result" && (v.Value >>= result)) answer.result = result;
    css::uno::Sequence<rtl::OUString> shown;
    if (v.Name == "Messages" && (v.Value >>= shown))
      for (const auto& m : shown) answer.messages.push_back(writer::to_utf8(m));
    // One variable serves three fields without mixing them up, since a value has one name and so
    // passes at most one of the checks.
    rtl::OUString said;
    if (v.Name == "ErrorDescription" && (v.Value >>= said)) answer.error = writer::to_utf8(said);
    if (v.Name == "Log" && (v.Value >>= said)) answer.log = writer::to_utf8(said);
    if (v.Name == "UnusedAnswers") v.Value >>= answer.unused_answers;
    if (v.Name == "Calls" && (v.Value >>= said)) answer.calls = writer::to_utf8(said);
  }
  return answer;
}

// The limit starts once the dispatch call has returned. The temporary PendingAnswer, and with it
// the listener, lives until wait() is done.
CommandAnswer dispatch(writer::WriterProcess& writer, const Reference<css::lang::XComponent>& doc,
                       const std::string& command, const std::optional<nlohmann::json>& answers,
                       std::chrono::seconds limit) {
  return send(writer, doc, command, answers).wait(limit);
}

// The steps of the special edition's minimal complete application.
nlohmann::json minimal_steps() {
  // A file that cannot be opened fails in parse(), and one without "steps" in at(), both by
  // exception. The array is copied out before the parsed document goes away.
  std::ifstream in(FD_MINIMAL_SPECIAL);
  return nlohmann::json::parse(in).at("steps");
}

// Returns a copy of the first match; later duplicates are ignored. Steps lacking the key are
// passed over: in [{"a":"x"},{"b":"y"}], key "b" with target "y" gives the second.
nlohmann::json step_of(const nlohmann::json& steps, const std::string& key, const std::string& target) {
  for (const nlohmann::json& step : steps)
    if (step.value(key, "") == target) return step;
  throw std::runtime_error("no step " + key + " " + target);
}

// A non-zero exit code is returned with the output instead of thrown, so a test can also expect a
// script to fail. The script's name is fixed, so a second call with the same folder overwrites it.
Played play_in_formdesk(const fs::path& folder, const fs::path& form, const nlohmann::json& steps) {
  const fs::path script = folder / "script.json";
  // The stream closes at the end of this statement, before the child process reads the file.
  std::ofstream(script) << nlohmann::json{{"steps", steps}}.dump();
  const office::Finished played =
      office::run_and_wait(FD_FORMDESK, {"script", form.string(), script.string()}, std::chrono::seconds(120));
  return {played.exit_code, played.output};
}

std::map<std::string, std::string> form_texts(const fs::path& docx) {
  const auto doc = document::open_docx(docx);
  std::map<std::string, std::string> texts;
  // Both dropped characters are ASCII, so removing them byte by byte leaves multibyte UTF-8
  // characters whole.
  auto plain = [](const text::Text& t) {
    std::string out;
    for (char c : text::to_utf8(t))
      if (c != '\r' && c != '\a') out += c;
    return out;
  };
  for (const text::Text& name : doc->bookmark_names())
    texts["bookmark " + text::to_utf8(name)] = plain(doc->bookmark_text(name));
  // The kind is checked first, so that a caption is asked of labels only.
  for (const text::Text& name : doc->control_names())
    if (doc->control_kind(name) == document::ControlKind::label)
      texts["caption " + text::to_utf8(name)] = plain(doc->control_caption(name));
  // The map holds strings of its own, which outlast the closed document.
  doc->close();
  return texts;
}

}  // namespace writer_test
