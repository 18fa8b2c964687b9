#pragma once
// The extension's UNO implementations, for the component's factory
// (component.cpp): what Writer asks for by name in formdesk.components.

#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

namespace formdesk_extension {

namespace css = com::sun::star;

// Runs for every document Writer loads: names a form of ours in its title.
css::uno::Reference<css::uno::XInterface> SAL_CALL create_form_opened_job(
    const css::uno::Reference<css::uno::XComponentContext>& context);
rtl::OUString SAL_CALL form_opened_job_name();
css::uno::Sequence<rtl::OUString> SAL_CALL form_opened_job_services();

// The commands of the toolbar (org.formdesk.writer:check).
css::uno::Reference<css::uno::XInterface> SAL_CALL create_form_commands(
    const css::uno::Reference<css::uno::XComponentContext>& context);
rtl::OUString SAL_CALL form_commands_name();
css::uno::Sequence<rtl::OUString> SAL_CALL form_commands_services();

}  // namespace formdesk_extension
