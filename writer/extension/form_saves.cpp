/*
 * Sits in the frame's chain of dispatch providers and answers for Save and Save As; every other
 * command goes on to the next provider, the slave. queryDispatch decides whether this object takes
 * a command, and dispatchWithNotification then sends it either to formdesk's command or back to
 * Writer's. Both ways out ask the slave, not this object, so a command handed on does not come
 * round again. The initialize call must come first, since it registers the object with the frame.
 * The slave and master links are shared state under one mutex.
 */
#include "writer/extension/form_saves.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <utility>

#include <osl/file.hxx>

#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/supportsservice.hxx>

#include <com/sun/star/frame/DispatchResultState.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XNotifyingDispatch.hpp>
#include <com/sun/star/frame/XDispatchProviderInterception.hpp>
#include <com/sun/star/frame/XDispatchProviderInterceptor.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/util/URLTransformer.hpp>

#include "writer/extension/form_commands.h"
#include "writer/extension/save_as_picker.h"
#include "writer/uno_properties.h"
#include "writer/uno_text.h"
#include "writer/writer_document.h"

namespace formdesk_extension {

namespace {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using rtl::OUString;

// The whole URL is compared, so a command with anything appended is not taken.
bool is_save(const css::util::URL& url) { return url.Complete == ".uno:Save"; }
bool is_save_as(const css::util::URL& url) { return url.Complete == ".uno:SaveAs"; }

// A Save As that is the form's own, and the file it names if any.
struct FormsSaveAs {
  // Unset means that no file was named and the user is to pick one.
  std::optional<OUString> url;
};

// Asked without a file (the menu, Ctrl+Shift+S: the user picks one), or
// for a .docx file under a file URL given (a macro): the form's own. Asked
// otherwise (another format, a copy, a password, a file not to be
// replaced, a place that is no file), Writer does as it was asked.
std::optional<FormsSaveAs> forms_save_as(const Sequence<css::beans::PropertyValue>& arguments) {
  // Two kinds of answer: nullopt leaves the command to Writer, while a value with no url inside
  // makes it the form's own, with the picker.
  FormsSaveAs asked;
  // Only noted in the loop, because the arguments may come in any order and the URL may not have
  // been read yet.
  bool keep_existing = false;
  for (const css::beans::PropertyValue& argument : arguments) {
    OUString text;
    bool yes = false;
    if (argument.Name == "URL" && (argument.Value >>= text)) asked.url = text;
    // Writer's .docx filter named outright is the same request as no filter at all; any other name
    // leaves the command to Writer.
    if (argument.Name == "FilterName" && (argument.Value >>= text) && text != OUString::createFromAscii(writer::docx_filter))
      return std::nullopt;
    if (argument.Name == "SaveTo" && (argument.Value >>= yes) && yes) return std::nullopt;
    if (argument.Name == "Overwrite" && (argument.Value >>= yes) && !yes) keep_existing = true;
    // Being present is enough here, whatever the value, since none of these is passed on to the
    // form's own save.
    if (argument.Name == "Password" || argument.Name == "EncryptionData" || argument.Name == "FilterOptions" ||
        argument.Name == "FilterData")
      return std::nullopt;
  }
  if (!asked.url) return asked;
  OUString path;
  if (osl::FileBase::getSystemPathFromFileURL(*asked.url, path) != osl::FileBase::E_None) return std::nullopt;
  const std::filesystem::path file = writer::to_utf8(path);
  std::error_code ec;
  // With Overwrite=false and /a/form.docx already there, Writer gets the command; if the name is
  // free, the form's own save does. symlink_status does not follow links, so a link whose target
  // is gone still counts as an existing file, and the error code keeps a failed lookup from
  // throwing.
  if (!is_docx_name(file) || (keep_existing && std::filesystem::exists(std::filesystem::symlink_status(file, ec))))
    return std::nullopt;
  return asked;
}

class FormSaves : public cppu::WeakImplHelper4<css::frame::XDispatchProviderInterceptor, css::frame::XNotifyingDispatch,
                                              css::lang::XInitialization, css::lang::XServiceInfo> {
 public:
  explicit FormSaves(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  // The controller of the form; from now on its frame's commands pass here.
  void SAL_CALL initialize(const Sequence<Any>& arguments) override {
    // Arguments that are no controller are skipped. Without a controller whose frame can be
    // intercepted nothing is registered, and no command ever passes here.
    for (const Any& a : arguments)
      if (Reference<css::frame::XController> controller(a, UNO_QUERY); controller.is())
        frame_.set(controller->getFrame(), UNO_QUERY);
    if (frame_.is()) frame_->registerDispatchProviderInterceptor(this);
  }

  Reference<css::frame::XDispatch> SAL_CALL queryDispatch(const css::util::URL& url, const OUString& target,
                                                          sal_Int32 flags) override {
    const Reference<css::frame::XDispatchProvider> next = slave();
    // Taken over only if the rest of the chain can serve formdesk's save command; otherwise the
    // query falls through and Writer's own Save and Save As keep working. The one probe decides
    // for both.
    if ((is_save(url) || is_save_as(url)) && next.is() && next->queryDispatch(command_url(save_command), OUString(), 0).is())
      return this;
    return next.is() ? next->queryDispatch(url, target, flags) : nullptr;
  }
  Sequence<Reference<css::frame::XDispatch>> SAL_CALL queryDispatches(
      const Sequence<css::frame::DispatchDescriptor>& requests) override {
    Sequence<Reference<css::frame::XDispatch>> found(requests.getLength());
    // Goes through queryDispatch so that a batch gets the same answers as single queries. Each
    // answer keeps the index of its request, null where there is none.
    for (sal_Int32 i = 0; i < requests.getLength(); ++i)
      found.getArray()[i] = queryDispatch(requests[i].FeatureURL, requests[i].FrameName, requests[i].SearchFlags);
    return found;
  }
  Reference<css::frame::XDispatchProvider> SAL_CALL getSlaveDispatchProvider() override { return slave(); }
  void SAL_CALL setSlaveDispatchProvider(const Reference<css::frame::XDispatchProvider>& next) override {
    std::lock_guard lock(mutex_);
    slave_ = next;
  }
  Reference<css::frame::XDispatchProvider> SAL_CALL getMasterDispatchProvider() override {
    std::lock_guard lock(mutex_);
    return master_;
  }
  // Kept only to be handed back by the getter; commands travel towards the slave.
  void SAL_CALL setMasterDispatchProvider(const Reference<css::frame::XDispatchProvider>& next) override {
    std::lock_guard lock(mutex_);
    master_ = next;
  }

  // The save is formdesk's; whether Save can be pressed, Writer's. Its
  // answer tells Writer, closing a changed window, that it was saved.
  void SAL_CALL dispatch(const css::util::URL& url, const Sequence<css::beans::PropertyValue>& arguments) override {
    dispatchWithNotification(url, arguments, {});
  }
  void SAL_CALL dispatchWithNotification(const css::util::URL& asked, const Sequence<css::beans::PropertyValue>& arguments,
                                         const Reference<css::frame::XDispatchResultListener>& listener) override {
    // Save's own arguments stay behind: the form is saved to the file it already has. Past this
    // line the command is a Save As, because queryDispatch gives out this object for these two
    // only.
    if (is_save(asked)) return dispatch_ours(command_url(save_command), {}, listener);
    const std::optional<FormsSaveAs> save_as = forms_save_as(arguments);
    if (!save_as) return dispatch_writers(asked, arguments, listener);
    // Only the URL goes along. The other arguments were weighed in forms_save_as and have done
    // their work; with no URL the sequence is empty and the command asks the user.
    const Sequence<css::beans::PropertyValue> to_ours =
        save_as->url ? writer::properties({writer::property("URL", Any(*save_as->url))}) : Sequence<css::beans::PropertyValue>();
    dispatch_ours(command_url(save_as_command), to_ours, listener);
  }
  void SAL_CALL addStatusListener(const Reference<css::frame::XStatusListener>& listener,
                                  const css::util::URL& url) override {
    // The listener is registered with Writer's dispatch itself, so the states it hears come from
    // there and nothing is kept here.
    if (const Reference<css::frame::XDispatch> writers = writers_dispatch(url); writers.is())
      writers->addStatusListener(listener, url);
  }
  void SAL_CALL removeStatusListener(const Reference<css::frame::XStatusListener>& listener,
                                     const css::util::URL& url) override {
    if (const Reference<css::frame::XDispatch> writers = writers_dispatch(url); writers.is())
      writers->removeStatusListener(listener, url);
  }

  OUString SAL_CALL getImplementationName() override { return form_saves_name(); }
  sal_Bool SAL_CALL supportsService(const OUString& name) override { return cppu::supportsService(this, name); }
  Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return form_saves_services(); }

 private:
  // Returns a copy so that callers use the provider after the lock is released. The mutex is not
  // recursive: a provider calling back into this object while it was held would block.
  Reference<css::frame::XDispatchProvider> slave() {
    std::lock_guard lock(mutex_);
    return slave_;
  }
  Reference<css::frame::XDispatch> writers_dispatch(const css::util::URL& url) {
    const Reference<css::frame::XDispatchProvider> next = slave();
    return next.is() ? next->queryDispatch(url, OUString(), 0) : nullptr;
  }
  // For save_as_command Complete becomes "org.formdesk.writer:saveas". parseStrict then fills in
  // the other fields, such as Protocol and Path, from Complete.
  css::util::URL command_url(const char* command) const {
    css::util::URL url;
    url.Complete = OUString::createFromAscii(protocol) + OUString::createFromAscii(command);
    css::util::URLTransformer::create(context_)->parseStrict(url);
    return url;
  }
  // The listener is passed along, so the result it hears is the command's own and not one made up
  // here.
  void dispatch_ours(const css::util::URL& url, const Sequence<css::beans::PropertyValue>& arguments,
                     const Reference<css::frame::XDispatchResultListener>& listener) {
    const Reference<css::frame::XNotifyingDispatch> ours(writers_dispatch(url), UNO_QUERY);
    if (ours.is()) ours->dispatchWithNotification(url, arguments, listener);
  }
  // Writer's own command, as it was asked; the caller hears that it ran.
  void dispatch_writers(const css::util::URL& url, const Sequence<css::beans::PropertyValue>& arguments,
                        const Reference<css::frame::XDispatchResultListener>& listener) {
    const Reference<css::frame::XDispatch> writers = writers_dispatch(url);
    // A notifying dispatch reports to the listener itself, so returning here keeps the listener
    // from being told twice.
    if (const Reference<css::frame::XNotifyingDispatch> notifying(writers, UNO_QUERY); notifying.is())
      return notifying->dispatchWithNotification(url, arguments, listener);
    if (writers.is()) writers->dispatch(url, arguments);
    // A plain dispatch gives no result, hence DONTKNOW. The listener is told even when no dispatch
    // was found, so it is not left waiting.
    if (listener.is())
      listener->dispatchFinished(
          css::frame::DispatchResultEvent(*this, css::frame::DispatchResultState::DONTKNOW, Any()));
  }

  Reference<css::uno::XComponentContext> context_;
  Reference<css::frame::XDispatchProviderInterception> frame_;
  // Guards slave_ and master_ only; context_ is set on construction and frame_ in initialize.
  std::mutex mutex_;
  Reference<css::frame::XDispatchProvider> slave_, master_;
};

}  // namespace

// The cast picks one base, because FormSaves reaches XInterface through several and a direct
// conversion would be ambiguous. The returned reference is the object's first owner.
Reference<css::uno::XInterface> SAL_CALL create_form_saves(const Reference<css::uno::XComponentContext>& context) {
  return static_cast<cppu::OWeakObject*>(new FormSaves(context));
}

// Implementation name and service name are the same string, so form_saves_services builds its list
// from this.
OUString SAL_CALL form_saves_name() { return OUString::createFromAscii(form_saves_service); }

Sequence<OUString> SAL_CALL form_saves_services() {
  const OUString one = form_saves_name();
  return Sequence<OUString>(&one, 1);
}

}  // namespace formdesk_extension
