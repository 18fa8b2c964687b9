// The extension's first part: a job Writer runs for every document it has
// loaded (Jobs.xcu binds it to OnLoad). A document with our edition stamp
// is a form of ours: Writer's title for it says so, and names the edition.
// The document itself is not touched (nothing to save, no undo step).

#include <cppuhelper/implbase2.hxx>
#include <cppuhelper/implementationentry.hxx>
#include <cppuhelper/supportsservice.hxx>

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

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

Reference<css::frame::XModel> loaded_model(const Sequence<css::beans::NamedValue>& arguments) {
  for (const auto& argument : arguments) {
    if (argument.Name != "Environment") continue;
    Sequence<css::beans::NamedValue> environment;
    argument.Value >>= environment;
    for (const auto& entry : environment)
      if (entry.Name == "Model") return Reference<css::frame::XModel>(entry.Value, UNO_QUERY);
  }
  return {};
}

OUString SAL_CALL name() { return OUString::createFromAscii(implementation_name); }
Sequence<OUString> SAL_CALL services() {
  const OUString one = name();
  return Sequence<OUString>(&one, 1);
}

class FormOpenedJob : public cppu::WeakImplHelper2<css::task::XJob, css::lang::XServiceInfo> {
 public:
  Any SAL_CALL execute(const Sequence<css::beans::NamedValue>& arguments) override {
    const Reference<css::frame::XModel> model = loaded_model(arguments);
    if (!model.is()) return {};
    const OUString edition = edition_of(model);
    if (edition.isEmpty()) return {};
    Reference<css::frame::XTitle> title(model, UNO_QUERY);
    if (title.is()) title->setTitle(title->getTitle() + ascii("（formdesk 表单，") + edition + ascii("版）"));
    return {};
  }

  OUString SAL_CALL getImplementationName() override { return name(); }
  sal_Bool SAL_CALL supportsService(const OUString& name) override { return cppu::supportsService(this, name); }
  Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return services(); }
};

Reference<css::uno::XInterface> SAL_CALL create(const Reference<css::uno::XComponentContext>&) {
  return static_cast<cppu::OWeakObject*>(new FormOpenedJob);
}

const cppu::ImplementationEntry entries[] = {{create, name, services, cppu::createSingleComponentFactory, nullptr, 0},
                                             {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};

}  // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* implementation, void* service_manager,
                                                                    void* registry) {
  return cppu::component_getFactoryHelper(implementation, service_manager, registry, entries);
}
