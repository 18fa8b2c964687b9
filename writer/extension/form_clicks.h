#pragma once
// Clicks on the form in Writer: a single left click that leaves Writer's
// view cursor in one of the form's bound controls (Writer 7.4 shows a
// label of the form as an input field) is taken from Writer and becomes
// the command org.formdesk.writer:open?Area=<control>, which runs the
// control's binding. A click anywhere else is Writer's, as always.
//
// The service org.formdesk.writer.FormClicks, created by the form-opened
// job with the controller of a form of ours, which then holds it.

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include "platform/text/text.h"
#include "writer/extension/form_commands.h"

namespace formdesk_extension {

// The name of the form's label Writer's view cursor stands in, or empty.
text::Text control_under_view_cursor(
    const com::sun::star::uno::Reference<com::sun::star::frame::XController>& controller);

com::sun::star::uno::Reference<com::sun::star::uno::XInterface> SAL_CALL
create_form_clicks(const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& context);
rtl::OUString SAL_CALL form_clicks_name();
com::sun::star::uno::Sequence<rtl::OUString> SAL_CALL form_clicks_services();

}  // namespace formdesk_extension
