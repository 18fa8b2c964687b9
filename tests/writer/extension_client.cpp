/*
 * Sends a command to the frame showing a document and blocks until the dispatch reports back
 * through a listener, whose named values are unpacked into a CommandAnswer. Two further paths need
 * no running Writer: a docx is read into a map of texts, and a list of steps is handed to formdesk
 * as a script file for a child process. Starting the Writer changes this process's environment,
 * which the child then takes over. Timeouts and failed scripts surface as std::runtime_error.
 */
#include "tests/writer/extension_client.h"

#include <condition_variable>
#include <cstdlib>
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

#include "platform/automation/object.h"
#include "platform/automation/registry.h"
#include "platform/document/docx_document.h"
#include "platform/office/child_process.h"
#include "writer/uno_text.h"

namespace writer_test {

namespace fs = std::filesystem;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace {

// What a dispatched command answered, waited for a bounded time.
class DispatchAnswer : public cppu::WeakImplHelper1<css::frame::XDispatchResultListener> {
 public:
  // May run on another thread than the one in wait(), so the event is stored under the mutex
  // before the waiter is woken.
  void SAL_CALL dispatchFinished(const css::frame::DispatchResultEvent& event) override {
    std::lock_guard lock(mutex_);
    event_ = event;
    done_.notify_all();
  }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}
  // The predicate looks at event_ itself, so an answer that came before the wait is found at once
  // and a spurious wakeup goes back to sleep. After the limit the optional is returned still
  // empty.
  std::optional<css::frame::DispatchResultEvent> wait(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    done_.wait_for(lock, limit, [&] { return event_.has_value(); });
    return event_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  std::optional<css::frame::DispatchResultEvent> event_;
};

}  // namespace

// The document must already be shown in a window, since the frame is reached through its current
// controller.
Reference<css::frame::XFrame> frame_of(const Reference<css::lang::XComponent>& doc) {
  return Reference<css::frame::XModel>(doc, UNO_QUERY_THROW)->getCurrentController()->getFrame();
}

CommandAnswer dispatch(writer::WriterProcess& writer, const Reference<css::lang::XComponent>& doc,
                       const std::string& command, const std::optional<nlohmann::json>& answers) {
  const Reference<css::frame::XFrame> frame = frame_of(doc);
  css::util::URL url;
  url.Complete = writer::to_ou(command);
  // Splits url.Complete into the protocol, path and other parts that dispatch providers match on.
  css::util::URLTransformer::create(writer.context())->parseStrict(url);
  // Both queries throw, so a command nobody offers, or one whose dispatch cannot notify, fails
  // here instead of running into the time limit.
  const Reference<css::frame::XNotifyingDispatch> target(
      Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW)->queryDispatch(url, writer::to_ou(std::string("")), 0),
      UNO_QUERY_THROW);
  const rtl::Reference<DispatchAnswer> listener(new DispatchAnswer);
  css::uno::Sequence<css::beans::PropertyValue> arguments;
  // Without answers the command gets no "Answers" argument at all, whereas an empty JSON array is
  // still sent, as the text "[]".
  if (answers) {
    css::beans::PropertyValue given(writer::to_ou(std::string("Answers")), 0,
                                    css::uno::Any(writer::to_ou(answers->dump())), css::beans::PropertyState_DIRECT_VALUE);
    arguments = css::uno::Sequence<css::beans::PropertyValue>(&given, 1);
  }
  target->dispatchWithNotification(url, arguments, Reference<css::frame::XDispatchResultListener>(listener.get()));
  const auto event = listener->wait(std::chrono::seconds(60));
  if (!event) throw std::runtime_error(command + " gave no answer within 60 s");
  CommandAnswer answer;
  answer.state = event->State;
  css::uno::Sequence<css::beans::NamedValue> values;
  // If the result is not a sequence of named values the extraction leaves `values` empty, the loop
  // does nothing and the answer carries only its state.
  event->Result >>= values;
  for (const auto& v : values) {
    // Each field needs both the right name and the right type, otherwise it keeps its default:
    // `result` stays empty, which a caller can tell from false.
    bool result = false;
    if (v.Name == "Result" && (v.Value >>= result)) answer.result = result;
    css::uno::Sequence<rtl::OUString> shown;
    if (v.Name == "Messages" && (v.Value >>= shown))
      for (const auto& m : shown) answer.messages.push_back(writer::to_utf8(m));
    rtl::OUString said;
    if (v.Name == "ErrorDescription" && (v.Value >>= said)) answer.error = writer::to_utf8(said);
    if (v.Name == "Log" && (v.Value >>= said)) answer.log = writer::to_utf8(said);
    if (v.Name == "UnusedAnswers") v.Value >>= answer.unused_answers;
    if (v.Name == "Calls" && (v.Value >>= said)) answer.calls = writer::to_utf8(said);
  }
  return answer;
}

std::map<std::string, std::string> form_texts(const fs::path& docx) {
  const auto doc = document::open_docx(docx);
  std::map<std::string, std::string> texts;
  // Filtering single bytes cannot damage a Chinese character, because every byte of a multibyte
  // UTF-8 sequence is 0x80 or above.
  auto plain = [](const text::Text& t) {
    std::string out;
    for (char c : text::to_utf8(t))
      if (c != '\r' && c != '\a') out += c;
    return out;
  };
  // The prefixes keep a bookmark and a label of the same name apart: for X the keys are "bookmark
  // X" and "caption X".
  for (const text::Text& name : doc->bookmark_names())
    texts["bookmark " + text::to_utf8(name)] = plain(doc->bookmark_text(name));
  for (const text::Text& name : doc->control_names())
    if (doc->control_kind(name) == document::ControlKind::label)
      texts["caption " + text::to_utf8(name)] = plain(doc->control_caption(name));
  doc->close();
  return texts;
}

void play_in_formdesk(const fs::path& formdesk, const fs::path& form, const nlohmann::json& steps,
                      const fs::path& scratch) {
  const fs::path script = scratch / "script.json";
  // The temporary stream is destroyed at the end of this statement, so the script is flushed and
  // closed before formdesk opens it.
  std::ofstream(script) << nlohmann::json{{"steps", steps}}.dump();
  const office::Finished played =
      office::run_and_wait(formdesk, {"script", form.string(), script.string()}, std::chrono::seconds(120));
  if (played.exit_code != 0) throw std::runtime_error("formdesk script failed: " + played.output);
}

// The variables stay set in the calling process afterwards. Each folder is named after its
// variable, for example home/XDG_DATA_HOME.
std::unique_ptr<writer::WriterProcess> start_windowed_writer_for_user(const fs::path& home, const fs::path& oxt,
                                                                      const fs::path& edition_library) {
  automation::enter_apartment();
  for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
    ::setenv(xdg, (home / xdg).c_str(), 1);  // Writer inherits them
  ::setenv("SAL_USE_VCLPLUGIN", "gen", 1);
  automation::register_server(edition_library);
  return writer::WriterProcess::start(std::chrono::seconds(120), {oxt}, writer::WriterProcess::Windows::shown);
}

}  // namespace writer_test
