#include "writer/extension/form_saves.h"

#include <mutex>
#include <utility>

#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/supportsservice.hxx>

#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XNotifyingDispatch.hpp>
#include <com/sun/star/frame/XDispatchProviderInterception.hpp>
#include <com/sun/star/frame/XDispatchProviderInterceptor.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XInitialization.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/util/URLTransformer.hpp>

#include "writer/extension/form_commands.h"

namespace formdesk_extension {

namespace {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using rtl::OUString;

bool is_save(const css::util::URL& url) { return url.Complete == ".uno:Save"; }

class FormSaves : public cppu::WeakImplHelper4<css::frame::XDispatchProviderInterceptor, css::frame::XNotifyingDispatch,
                                              css::lang::XInitialization, css::lang::XServiceInfo> {
 public:
  explicit FormSaves(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  // The controller of the form; from now on its frame's commands pass here.
  void SAL_CALL initialize(const Sequence<Any>& arguments) override {
    for (const Any& a : arguments)
      if (Reference<css::frame::XController> controller(a, UNO_QUERY); controller.is())
        frame_.set(controller->getFrame(), UNO_QUERY);
    if (frame_.is()) frame_->registerDispatchProviderInterceptor(this);
  }

  Reference<css::frame::XDispatch> SAL_CALL queryDispatch(const css::util::URL& url, const OUString& target,
                                                          sal_Int32 flags) override {
    const Reference<css::frame::XDispatchProvider> next = slave();
    if (is_save(url) && next.is() && next->queryDispatch(save_url(), OUString(), 0).is()) return this;
    return next.is() ? next->queryDispatch(url, target, flags) : nullptr;
  }
  Sequence<Reference<css::frame::XDispatch>> SAL_CALL queryDispatches(
      const Sequence<css::frame::DispatchDescriptor>& requests) override {
    Sequence<Reference<css::frame::XDispatch>> found(requests.getLength());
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
  void SAL_CALL setMasterDispatchProvider(const Reference<css::frame::XDispatchProvider>& next) override {
    std::lock_guard lock(mutex_);
    master_ = next;
  }

  // The save is formdesk's; whether Save can be pressed, Writer's. Its
  // answer tells Writer, closing a changed window, that it was saved.
  void SAL_CALL dispatch(const css::util::URL& url, const Sequence<css::beans::PropertyValue>& arguments) override {
    dispatchWithNotification(url, arguments, {});
  }
  void SAL_CALL dispatchWithNotification(const css::util::URL&, const Sequence<css::beans::PropertyValue>&,
                                         const Reference<css::frame::XDispatchResultListener>& listener) override {
    const css::util::URL url = save_url();
    const Reference<css::frame::XDispatchProvider> next = slave();
    const Reference<css::frame::XNotifyingDispatch> save(next.is() ? next->queryDispatch(url, OUString(), 0) : nullptr,
                                                         UNO_QUERY);
    if (save.is()) save->dispatchWithNotification(url, {}, listener);
  }
  void SAL_CALL addStatusListener(const Reference<css::frame::XStatusListener>& listener,
                                  const css::util::URL& url) override {
    if (const Reference<css::frame::XDispatch> writers = writers_save(url); writers.is())
      writers->addStatusListener(listener, url);
  }
  void SAL_CALL removeStatusListener(const Reference<css::frame::XStatusListener>& listener,
                                     const css::util::URL& url) override {
    if (const Reference<css::frame::XDispatch> writers = writers_save(url); writers.is())
      writers->removeStatusListener(listener, url);
  }

  OUString SAL_CALL getImplementationName() override { return form_saves_name(); }
  sal_Bool SAL_CALL supportsService(const OUString& name) override { return cppu::supportsService(this, name); }
  Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return form_saves_services(); }

 private:
  Reference<css::frame::XDispatchProvider> slave() {
    std::lock_guard lock(mutex_);
    return slave_;
  }
  Reference<css::frame::XDispatch> writers_save(const css::util::URL& url) {
    const Reference<css::frame::XDispatchProvider> next = slave();
    return next.is() ? next->queryDispatch(url, OUString(), 0) : nullptr;
  }
  css::util::URL save_url() const {
    css::util::URL url;
    url.Complete = OUString::createFromAscii(protocol) + OUString::createFromAscii(save_command);
    css::util::URLTransformer::create(context_)->parseStrict(url);
    return url;
  }

  Reference<css::uno::XComponentContext> context_;
  Reference<css::frame::XDispatchProviderInterception> frame_;
  std::mutex mutex_;
  Reference<css::frame::XDispatchProvider> slave_, master_;
};

}  // namespace

Reference<css::uno::XInterface> SAL_CALL create_form_saves(const Reference<css::uno::XComponentContext>& context) {
  return static_cast<cppu::OWeakObject*>(new FormSaves(context));
}

OUString SAL_CALL form_saves_name() { return OUString::createFromAscii(form_saves_service); }

Sequence<OUString> SAL_CALL form_saves_services() {
  const OUString one = form_saves_name();
  return Sequence<OUString>(&one, 1);
}

}  // namespace formdesk_extension
