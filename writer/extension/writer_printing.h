#pragma once
// How the edition libraries print inside Writer: Writer itself makes the
// final copy's archival PDF (the same PDF/A-2b export, every font
// embedded, tagged, as formdesk's), shows the finished copy, and prints it
// with its own print dialog. Installed for the run of one command.

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "platform/document/print_service.h"

namespace formdesk_extension {

class WriterPrinting : public document::PrintService {
 public:
  explicit WriterPrinting(com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> context);
  ~WriterPrinting() override;  // no longer the installed one
  WriterPrinting(const WriterPrinting&) = delete;
  WriterPrinting& operator=(const WriterPrinting&) = delete;

  // The PDF is written in a fresh folder beside `pdf`, then renamed over it.
  void save_as_pdf(const std::filesystem::path& docx, const std::filesystem::path& pdf) override;
  // The finished copy opens in Writer, read-only.
  void ready_to_print(const std::filesystem::path& docx) override;
  // The copy opens in Writer, which shows its print dialog.
  void print(const std::filesystem::path& docx) override;

 private:
  com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> context_;
  com::sun::star::uno::Reference<com::sun::star::frame::XDesktop2> desktop_;
  document::PrintService* previous_;
};

}  // namespace formdesk_extension
