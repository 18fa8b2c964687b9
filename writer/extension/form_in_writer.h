#pragma once
// What a command of the extension runs on: the form a Writer frame shows,
// adopted as the active document of a formdesk session (the same session
// the desktop program and `formdesk script` use: the form's bindings,
// checked against the edition's bindable members, or those of the
// installed template when Writer dropped them). While it lives, every
// document the libraries open is opened in this Writer, and printing and
// PDFs are Writer's. Runs on Writer's main thread.

#include <memory>

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "host/script/installation.h"
#include "host/script/session.h"
#include "writer/extension/writer_printing.h"

namespace formdesk_extension {

// formdesk's files beside the libraries this extension runs on (the build
// tree or the installed layout, see host/script/installation.h).
host::Installation extension_installation();

class FormInWriter {
 public:
  // Raises an AutomationError when `model` is no form of ours (a final copy
  // is none to fill in) or was never saved as a file.
  FormInWriter(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& context,
               const com::sun::star::uno::Reference<com::sun::star::frame::XModel>& model);
  ~FormInWriter();  // the form leaves the session; Writer keeps showing it
  FormInWriter(const FormInWriter&) = delete;
  FormInWriter& operator=(const FormInWriter&) = delete;

  host::Session& session() { return *session_; }

 private:
  WriterPrinting printing_;
  std::unique_ptr<host::Session> session_;
};

// The file Writer loaded `model` from or saved it to; empty when it has none.
std::filesystem::path file_of(const com::sun::star::uno::Reference<com::sun::star::frame::XModel>& model);

// The form `model` holds as a document of its own (adopted, not in any
// session): for looking at it, such as which controls its bindings name.
std::shared_ptr<document::Document> adopt_form(
    const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& context,
    const com::sun::star::uno::Reference<com::sun::star::frame::XModel>& model);

}  // namespace formdesk_extension
