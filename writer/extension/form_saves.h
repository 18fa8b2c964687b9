#pragma once
// Writer's own Save of a form of ours (Ctrl+S, the toolbar's button, the
// question on closing a changed window) is formdesk's save of it: Writer
// alone would write a .docx without what it does not keep (the form's
// bindings and its other parts, the check boxes' names), ask about the
// format, and take formdesk's last save for a change by somebody else.
// The command org.formdesk.writer:save does it (form_commands.cpp); what
// the Save button shows stays Writer's.
//
// Its Save As (File ▸ Save As…, Ctrl+Shift+S) the same: the name is asked
// with Writer's own file picker and the form is saved there as formdesk
// saves it (org.formdesk.writer:saveas). A Save As asked with a .docx file
// (a macro) saves there without asking; one asked otherwise (another
// format, a copy) stays Writer's.
//
// The service org.formdesk.writer.FormSaves, created by the form-opened
// job with the controller of a form of ours; the view's frame holds it.

#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

namespace formdesk_extension {

com::sun::star::uno::Reference<com::sun::star::uno::XInterface> SAL_CALL
create_form_saves(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& context);
rtl::OUString SAL_CALL form_saves_name();
com::sun::star::uno::Sequence<rtl::OUString> SAL_CALL form_saves_services();

}  // namespace formdesk_extension
