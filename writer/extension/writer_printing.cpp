/*
 * Serves the application's print requests with Writer for as long as the object lives: the
 * constructor remembers the print service it finds and installs itself, and the destructor puts
 * the earlier one back. Objects that overlap must therefore go in the reverse order of their
 * making. All three operations load the .docx read-only; the PDF export loads it hidden and closes
 * it again, while the other two leave it open for the user.
 */
#include "writer/extension/writer_printing.h"

#include <string>
#include <system_error>
#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include "platform/automation/error.h"
#include "platform/document/application.h"
#include "writer/private_folder.h"
#include "writer/uno_properties.h"
#include "writer/uno_text.h"

namespace formdesk_extension {

namespace {

namespace css = com::sun::star;
namespace fs = std::filesystem;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using rtl::OUString;
using writer::properties;
using writer::property;

// The archival PDF formdesk makes too (platform/office/pdf_maker.cpp).
Sequence<css::beans::PropertyValue> pdf_export() {
  const Sequence<css::beans::PropertyValue> options = properties({
      property("SelectPdfVersion", Any(sal_Int32(2))),  // PDF/A-2b
      property("EmbedStandardFonts", Any(true)),
      property("UseTaggedPDF", Any(true)),
      property("ExportFormFields", Any(false)),
      property("ExportBookmarks", Any(false)),
  });
  // The PDF options travel nested, as the value of FilterData, beside the arguments of the store
  // itself.
  return properties({property("FilterName", Any(OUString::createFromAscii("writer_pdf_Export"))),
                   property("FilterData", Any(options)), property("Overwrite", Any(true))});
}

Reference<css::lang::XComponent> load(const Reference<css::frame::XDesktop2>& desktop, const fs::path& docx,
                                      bool hidden) {
  std::vector<css::beans::PropertyValue> args = {property("ReadOnly", Any(true))};
  if (hidden) args.push_back(property("Hidden", Any(true)));
  Reference<css::lang::XComponent> doc;
  try {
    // "_blank" asks for a new frame, so no document already open is replaced. The query sits
    // inside the try so that its failure is reported as a file_error as well.
    doc = Reference<css::frame::XComponentLoader>(desktop, UNO_QUERY_THROW)
              ->loadComponentFromURL(writer::file_url(docx), OUString::createFromAscii("_blank"), 0, properties(args));
  } catch (const css::uno::Exception& e) {
    automation::raise(automation::error::file_error,
                      "Writer 无法打开文件“" + docx.string() + "”：" + writer::to_utf8(e.Message));
  }
  // A loader can also fail by returning an empty reference without throwing; after this check
  // callers can use the result unchecked.
  if (!doc.is()) automation::raise(automation::error::file_error, "Writer 无法打开文件“" + docx.string() + "”");
  return doc;
}

void close(const Reference<css::lang::XComponent>& doc) {
  try {
    // Passing true hands ownership to whoever vetoes the close, and that party must then close the
    // document. This is why a veto can be ignored here.
    Reference<css::util::XCloseable>(doc, UNO_QUERY_THROW)->close(true);
  } catch (const css::uno::Exception&) {
    // Writer keeps a document it cannot close yet, and closes it itself.
  }
}

}  // namespace

WriterPrinting::WriterPrinting(Reference<css::uno::XComponentContext> context)
    : context_(std::move(context)), desktop_(css::frame::Desktop::create(context_)), previous_(nullptr) {
  auto& app = document::Application::instance();
  try {
    // With no earlier service this raises, previous_ keeps its nullptr, and the destructor hands
    // that nullptr back.
    previous_ = &app.print_service();
  } catch (const automation::AutomationError&) {
    // None installed before.
  }
  // Comes after the desktop has been created, so if that throws, the installed service is left as
  // it was.
  app.set_print_service(this);
}

WriterPrinting::~WriterPrinting() { document::Application::instance().set_print_service(previous_); }

void WriterPrinting::save_as_pdf(const fs::path& docx, const fs::path& pdf) {
  // Written in a folder of its own beside the PDF (no name another can
  // have put there first), then renamed: a half-written PDF never takes the
  // name of the finished one.
  const writer::PrivateFolder work(writer::try_make_private_folder(pdf.parent_path(), ".formdesk-pdf-"));
  // The work folder is removed on every way out of this function, raised errors included. On
  // success the rename has already moved the PDF out of it.
  if (work.path().empty())
    automation::raise(automation::error::file_error, "不能在文件夹“" + pdf.parent_path().string() + "”中写入PDF");
  const fs::path partial = work.path() / "copy.pdf";
  const Reference<css::lang::XComponent> doc = load(desktop_, docx, true);
  try {
    Reference<css::frame::XStorable>(doc, UNO_QUERY_THROW)->storeToURL(writer::file_url(partial), pdf_export());
  } catch (const css::uno::Exception& e) {
    // The hidden document has no window the user could close, so it is closed on failure too,
    // before the error is raised.
    close(doc);
    automation::raise(automation::error::file_error, "Writer 未能导出PDF：" + writer::to_utf8(e.Message));
  }
  close(doc);
  std::error_code ec;
  // Being in a folder beside the target, the partial file normally shares its file system, which
  // rename needs; an existing PDF of that name is replaced.
  fs::rename(partial, pdf, ec);
  if (ec) automation::raise(automation::error::file_error, "不能写入文件“" + pdf.string() + "”：" + ec.message());
}

// The returned reference is dropped on purpose: the document stays open in its own window.
void WriterPrinting::ready_to_print(const fs::path& docx) { load(desktop_, docx, false); }

void WriterPrinting::print(const fs::path& docx) {
  const Reference<css::frame::XModel> copy(load(desktop_, docx, false), UNO_QUERY_THROW);
  // The frame is taken from the copy's own controller, so the print command goes to the copy and
  // not to whichever document has the focus.
  const Reference<css::frame::XDispatchProvider> frame(copy->getCurrentController()->getFrame(), UNO_QUERY_THROW);
  css::frame::DispatchHelper::create(context_)->executeDispatch(frame, OUString::createFromAscii(".uno:Print"),
                                                                OUString(), 0, {});
}

}  // namespace formdesk_extension
