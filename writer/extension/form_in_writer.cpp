/*
 * Connects a loaded Writer document to a formdesk session. The constructor adopts the model
 * through adopt_form, points the application's opener at this Writer and then starts the session;
 * the destructor takes these down again. The opener belongs to the one shared Application
 * instance, so it must be cleared on every way out, including a failed construction.
 */
#include "writer/extension/form_in_writer.h"

#include <dlfcn.h>

#include <osl/file.hxx>

#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include "platform/automation/error.h"
#include "platform/automation/registry.h"
#include "platform/document/application.h"
#include "writer/extension/form_stamp.h"
#include "writer/uno_text.h"
#include "writer/writer_document.h"

namespace formdesk_extension {

namespace css = com::sun::star;
namespace fs = std::filesystem;
using css::uno::Reference;
using css::uno::UNO_QUERY;

host::Installation extension_installation() {
  // The folder of formdesk's own libraries: <root>/lib, or <root>/lib/formdesk installed.
  Dl_info info{};
  // dladdr names the library file that holds this function. If it finds none, the zeroed dli_fname
  // stays null and the path is empty.
  dladdr(reinterpret_cast<void*>(&writer::adopt_writer_document), &info);
  fs::path libraries = info.dli_fname ? fs::path(info.dli_fname).parent_path() : fs::path();
  // Both layouts end at the same root: /opt/x/lib/formdesk/a.so and /opt/x/lib/a.so each give
  // /opt/x.
  if (libraries.filename() == "formdesk") libraries = libraries.parent_path();
  return host::Installation::at(libraries.parent_path());
}

// Empty also for a URL that is no file URL, such as a document loaded over http.
fs::path file_of(const Reference<css::frame::XModel>& model) {
  rtl::OUString path;
  if (!model.is() || model->getURL().isEmpty() ||
      osl::FileBase::getSystemPathFromFileURL(model->getURL(), path) != osl::FileBase::E_None)
    return {};
  return writer::to_utf8(path);
}

std::shared_ptr<document::Document> adopt_form(const Reference<css::uno::XComponentContext>& context,
                                               const Reference<css::frame::XModel>& model) {
  // A missing stamp and an unknown edition both give an empty ProgID, so one test refuses both.
  if (!model.is() || tavrin_progid(edition_of(model)).isEmpty())
    automation::raise(automation::error::not_a_document, "这个文档不是 formdesk 表单");
  const fs::path file = file_of(model);
  // A final copy still carries the stamp and passes the test above, hence its own refusal.
  if (is_final_copy(model))
    automation::raise(automation::error::protected_document, "打印稿只供查看和打印，不能修改。");
  if (file.empty()) automation::raise(automation::error::file_error, "请先把表单保存为文件");
  return writer::adopt_writer_document(css::frame::Desktop::create(context),
                                       Reference<css::text::XTextDocument>(model, UNO_QUERY), file);
}

FormInWriter::FormInWriter(const Reference<css::uno::XComponentContext>& context,
                           const Reference<css::frame::XModel>& model)
    : printing_(context) {
  auto doc = adopt_form(context, model);
  automation::enter_apartment();
  // As formdesk does when it starts: a class it cannot register is then
  // named by the binding that calls it.
  host::register_editions_if_needed(extension_installation());
  auto& app = document::Application::instance();
  const Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(context);
  // The lambda holds its own reference to the desktop, so it does not depend on this object.
  app.set_opener([desktop](const fs::path& file) { return writer::open_in_writer(desktop, file); });
  try {
    session_ = host::Session::adopt(std::move(doc), bindings::registry_objects(), extension_installation());
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the opener is cleared here.
    app.set_opener({});
    throw;
  }
}

FormInWriter::~FormInWriter() {
  // The opener goes last: it is still set while the session ends and its documents are closed.
  session_.reset();
  // What the libraries opened and left open (the finished copy is shown by
  // the printing) leaves the session too.
  document::Application::instance().close_all();
  document::Application::instance().set_opener({});
}

}  // namespace formdesk_extension
