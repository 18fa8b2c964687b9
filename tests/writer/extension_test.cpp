// The extension installed with `unopkg add` into the profile of a Writer
// the test starts (and ends): a form with our edition stamp is recognised
// when Writer loads it, other documents are left alone; its 检查 command,
// dispatched as the toolbar dispatches it, runs the edition library's
// Check_data on the form in Writer and shows its messages there.

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/DispatchResultState.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XNotifyingDispatch.hpp>
#include <com/sun/star/util/URLTransformer.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "platform/automation/object.h"
#include "platform/automation/registry.h"
#include "tests/fixtures/scratch_dir.h"
#include "writer/uno_text.h"
#include "writer/writer_process.h"

namespace {

namespace css = com::sun::star;
namespace fs = std::filesystem;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

css::uno::Sequence<css::beans::PropertyValue> hidden() {
  css::beans::PropertyValue p(writer::to_ou(std::string("Hidden")), 0, css::uno::Any(true),
                              css::beans::PropertyState_DIRECT_VALUE);
  return css::uno::Sequence<css::beans::PropertyValue>(&p, 1);
}

Reference<css::lang::XComponent> load(writer::WriterProcess& writer, const rtl::OUString& url) {
  const Reference<css::frame::XComponentLoader> loader(writer.desktop(), UNO_QUERY_THROW);
  return loader->loadComponentFromURL(url, writer::to_ou(std::string("_blank")), 0, hidden());
}

std::string title_of(const Reference<css::lang::XComponent>& doc) {
  return writer::to_utf8(Reference<css::frame::XTitle>(doc, UNO_QUERY_THROW)->getTitle());
}

void close(const Reference<css::lang::XComponent>& doc) { Reference<css::util::XCloseable>(doc, UNO_QUERY_THROW)->close(true); }

void save_as_docx(const Reference<css::lang::XComponent>& doc, const fs::path& file) {
  css::beans::PropertyValue filter(writer::to_ou(std::string("FilterName")), 0,
                                   css::uno::Any(writer::to_ou(std::string("MS Word 2007 XML"))),
                                   css::beans::PropertyState_DIRECT_VALUE);
  Reference<css::frame::XStorable>(doc, UNO_QUERY_THROW)
      ->storeToURL(writer::file_url(file), css::uno::Sequence<css::beans::PropertyValue>(&filter, 1));
}

// What a dispatched command answered, waited for a bounded time.
class DispatchAnswer : public cppu::WeakImplHelper1<css::frame::XDispatchResultListener> {
 public:
  void SAL_CALL dispatchFinished(const css::frame::DispatchResultEvent& event) override {
    std::lock_guard lock(mutex_);
    event_ = event;
    done_.notify_all();
  }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}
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

struct CommandAnswer {
  sal_Int16 state = css::frame::DispatchResultState::DONTKNOW;
  std::optional<bool> result;
  std::vector<std::string> messages;
};

// Dispatches `command` to the frame that shows `doc`, as a toolbar button
// does, and waits for its answer.
CommandAnswer dispatch(writer::WriterProcess& writer, const Reference<css::lang::XComponent>& doc,
                       const std::string& command) {
  const Reference<css::frame::XFrame> frame =
      Reference<css::frame::XModel>(doc, UNO_QUERY_THROW)->getCurrentController()->getFrame();
  css::util::URL url;
  url.Complete = writer::to_ou(command);
  css::util::URLTransformer::create(writer.context())->parseStrict(url);
  const Reference<css::frame::XNotifyingDispatch> target(
      Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW)->queryDispatch(url, writer::to_ou(std::string("")), 0),
      UNO_QUERY_THROW);
  const rtl::Reference<DispatchAnswer> listener(new DispatchAnswer);
  target->dispatchWithNotification(url, {}, Reference<css::frame::XDispatchResultListener>(listener.get()));
  const auto event = listener->wait(std::chrono::seconds(60));
  if (!event) throw std::runtime_error(command + " gave no answer within 60 s");
  CommandAnswer answer;
  answer.state = event->State;
  css::uno::Sequence<css::beans::NamedValue> values;
  event->Result >>= values;
  for (const auto& v : values) {
    bool result = false;
    if (v.Name == "Result" && (v.Value >>= result)) answer.result = result;
    css::uno::Sequence<rtl::OUString> shown;
    if (v.Name == "Messages" && (v.Value >>= shown))
      for (const auto& m : shown) answer.messages.push_back(writer::to_utf8(m));
  }
  return answer;
}

TEST(WriterExtension, AFormWithTheEditionStampIsRecognisedWhenWriterLoadsIt) {
  fixtures::ScratchDir folder;
  const auto writer = writer::WriterProcess::start(std::chrono::seconds(120), {FD_EXTENSION});
  for (const char* form : {"Kelvane", "Tavrin"}) {
    const fs::path file = folder.path() / (std::string(form) + ".docx");
    fs::copy_file(fs::path(FD_FORMS_DIR) / file.filename(), file);
    const auto doc = load(*writer, writer::file_url(file));
    const std::string edition = std::string(form) == "Kelvane" ? "special" : "general";
    EXPECT_EQ(title_of(doc), file.filename().string() + "（formdesk 表单，" + edition + "版）");
    close(doc);
  }
  // A document without the stamp keeps Writer's own title.
  const fs::path plain = folder.path() / "plain.docx";
  {
    const auto fresh = load(*writer, writer::to_ou(std::string("private:factory/swriter")));
    save_as_docx(fresh, plain);
    close(fresh);
  }
  const auto doc = load(*writer, writer::file_url(plain));
  EXPECT_EQ(title_of(doc), "plain.docx");
  close(doc);
}

// 检查 on an empty form as LibreOffice saved it: the edition library, found
// through the class registry of a scratch user, names the first area still
// missing in Writer's own message box, and the check answers False. On a
// document that is no form of ours the command says so and runs nothing.
TEST(WriterExtension, TheCheckCommandRunsTheEditionsCheckOnTheFormInWriter) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Writer's process, which has no AddressSanitizer runtime, cannot load the commands' libraries of "
                  "a sanitizer build";
#endif
  automation::enter_apartment();
  fixtures::ScratchDir folder;
  ::setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);  // Writer inherits it
  automation::register_server(FD_KELVANE_LIBRARY);
  const auto writer = writer::WriterProcess::start(std::chrono::seconds(120), {FD_EXTENSION});

  const fs::path form = folder.path() / "form.docx";
  // A copy of its own: Writer locks what it loads, and other tests open the template too.
  const fs::path template_copy = folder.path() / "Kelvane.docx";
  fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", template_copy);
  const auto original = load(*writer, writer::file_url(template_copy));
  save_as_docx(original, form);
  close(original);
  const auto doc = load(*writer, writer::file_url(form));
  const CommandAnswer checked = dispatch(*writer, doc, "org.formdesk.writer:check");
  EXPECT_EQ(checked.state, css::frame::DispatchResultState::SUCCESS);
  EXPECT_EQ(checked.result, std::optional<bool>(false));
  EXPECT_EQ(checked.messages, std::vector<std::string>{"请选择投送的一级学科！"});
  close(doc);

  const auto plain = load(*writer, writer::to_ou(std::string("private:factory/swriter")));
  const CommandAnswer refused = dispatch(*writer, plain, "org.formdesk.writer:check");
  EXPECT_EQ(refused.state, css::frame::DispatchResultState::FAILURE);
  EXPECT_EQ(refused.messages, std::vector<std::string>{"这个文档不是 formdesk 表单"});
  close(plain);
}

}  // namespace
