// The extension's job, the one library of the .oxt that needs nothing of
// formdesk's: Writer runs it for every document it has
// loaded, for every view made of a document and for a document saved
// under another name (Jobs.xcu). A document with our edition stamp is a
// form of ours: Writer's title for it says so, and names the edition; its
// view shows the form's toolbar, and its clicks and saves go to the form
// first (a final copy made of it is titled as one, and gets neither)
// (form_clicks.h, form_saves.h, services of the commands' library, so this
// one needs nothing of formdesk's). Any other document's view
// hides the toolbar. The document itself is not touched (nothing to save,
// no undo step).

#include <cppuhelper/implbase1.hxx>
#include <cppuhelper/implbase2.hxx>
#include <cppuhelper/implementationentry.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <rtl/uri.hxx>

#include <com/sun/star/awt/AsyncCallback.hpp>
#include <com/sun/star/awt/XCallback.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "writer/extension/form_commands.h"
#include "writer/extension/form_stamp.h"

namespace {

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using rtl::OUString;
using formdesk_extension::ascii;
using formdesk_extension::edition_of;

constexpr const char* implementation_name = "org.formdesk.writer.FormOpenedJob";

// The job's environment: the document, and the event that ran the job.
struct Environment {
  Reference<css::frame::XModel> model;
  OUString event;
};

Environment environment_of(const Sequence<css::beans::NamedValue>& arguments) {
  Environment found;
  for (const auto& argument : arguments) {
    if (argument.Name != "Environment") continue;
    Sequence<css::beans::NamedValue> environment;
    argument.Value >>= environment;
    for (const auto& entry : environment) {
      if (entry.Name == "Model") found.model.set(entry.Value, UNO_QUERY);
      if (entry.Name == "EventName") entry.Value >>= found.event;
    }
  }
  return found;
}

// The name Writer's title gives a document at `url`: its file's name.
OUString file_name_of(const OUString& url) {
  return rtl::Uri::decode(url.copy(url.lastIndexOf('/') + 1), rtl_UriDecodeWithCharset, RTL_TEXTENCODING_UTF8);
}

// The form's toolbar in the view's frame, shown or hidden. Showing it
// makes it shown in the next view too (Writer keeps a toolbar's state for
// all its documents), so every other view hides it.
void show_toolbar(const Reference<css::frame::XController>& view, bool shown) {
  const Reference<css::frame::XFrame> frame = view->getFrame();
  Reference<css::beans::XPropertySet> properties(frame, UNO_QUERY);
  if (!properties.is()) return;
  Reference<css::frame::XLayoutManager> layout;
  properties->getPropertyValue(ascii("LayoutManager")) >>= layout;
  if (!layout.is()) return;
  const OUString toolbar = ascii(formdesk_extension::toolbar_resource);
  if (shown) {
    layout->createElement(toolbar);
    layout->showElement(toolbar);
  } else if (layout->getElement(toolbar).is()) {
    layout->hideElement(toolbar);
  }
}

// Once the view has made its toolbars (after the event that made the view).
class ToolbarChoice : public cppu::WeakImplHelper1<css::awt::XCallback> {
 public:
  ToolbarChoice(Reference<css::frame::XController> view, bool shown) : view_(std::move(view)), shown_(shown) {}
  void SAL_CALL notify(const Any&) override {
    try {
      show_toolbar(view_, shown_);
    } catch (const css::uno::Exception&) {
      // The view went before its toolbars came.
    }
  }

 private:
  Reference<css::frame::XController> view_;
  bool shown_;
};

// The form's clicks and Writer's own Save of it go to the form first, for
// as long as the view lives.
void take_clicks_and_saves(const Reference<css::uno::XComponentContext>& context,
                           const Reference<css::frame::XController>& view) {
  const Any argument(view);
  try {
    for (const char* service : {formdesk_extension::form_clicks_service, formdesk_extension::form_saves_service})
      context->getServiceManager()->createInstanceWithArgumentsAndContext(ascii(service), Sequence<Any>(&argument, 1),
                                                                          context);
  } catch (const css::uno::Exception&) {
    // Without the commands' library (a sanitizer build) the clicks stay Writer's.
  }
}

OUString SAL_CALL name() { return OUString::createFromAscii(implementation_name); }
Sequence<OUString> SAL_CALL services() {
  const OUString one = name();
  return Sequence<OUString>(&one, 1);
}

class FormOpenedJob : public cppu::WeakImplHelper2<css::task::XJob, css::lang::XServiceInfo> {
 public:
  explicit FormOpenedJob(Reference<css::uno::XComponentContext> context) : context_(std::move(context)) {}

  Any SAL_CALL execute(const Sequence<css::beans::NamedValue>& arguments) override {
    const Environment environment = environment_of(arguments);
    const Reference<css::frame::XModel>& model = environment.model;
    if (!model.is()) return {};
    const OUString edition = edition_of(model);
    // A final copy keeps the stamp, but is only read and printed.
    const bool form = !edition.isEmpty() && !formdesk_extension::is_final_copy(model);
    if (environment.event == "OnViewCreated") {
      const Reference<css::frame::XController> view = model->getCurrentController();
      if (!view.is()) return {};
      css::awt::AsyncCallback::create(context_)->addCallback(new ToolbarChoice(view, form), Any());
      if (form) take_clicks_and_saves(context_, view);
      return {};
    }
    if (edition.isEmpty()) return {};
    Reference<css::frame::XTitle> title(model, UNO_QUERY);
    if (!title.is()) return {};
    // The title set on loading stays as it was set: saved under another
    // name, the title is made again of the new file's name.
    const OUString named = environment.event == "OnSaveAsDone" ? file_name_of(model->getURL()) : title->getTitle();
    title->setTitle(named + ascii(form ? "（formdesk 表单，" : "（formdesk 打印稿，") + edition + ascii("版）"));
    return {};
  }

  OUString SAL_CALL getImplementationName() override { return name(); }
  sal_Bool SAL_CALL supportsService(const OUString& name) override { return cppu::supportsService(this, name); }
  Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return services(); }

 private:
  Reference<css::uno::XComponentContext> context_;
};

Reference<css::uno::XInterface> SAL_CALL create(const Reference<css::uno::XComponentContext>& context) {
  return static_cast<cppu::OWeakObject*>(new FormOpenedJob(context));
}

const cppu::ImplementationEntry entries[] = {{create, name, services, cppu::createSingleComponentFactory, nullptr, 0},
                                             {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};

}  // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* implementation, void* service_manager,
                                                                    void* registry) {
  return cppu::component_getFactoryHelper(implementation, service_manager, registry, entries);
}
