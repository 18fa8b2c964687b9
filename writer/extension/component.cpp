// The component's entry point: Writer finds each implementation by name.

#include <cppuhelper/implementationentry.hxx>

#include "writer/extension/components.h"

namespace {

using namespace formdesk_extension;

// The all-null last row ends the table: the lookup gets no count and would read past the array
// without it. A new implementation needs its row above that one.
const cppu::ImplementationEntry entries[] = {
    {create_form_opened_job, form_opened_job_name, form_opened_job_services, cppu::createSingleComponentFactory,
     nullptr, 0},
    {create_form_commands, form_commands_name, form_commands_services, cppu::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0}};

}  // namespace

extern "C" SAL_DLLPUBLIC_EXPORT void* SAL_CALL component_getFactory(const char* implementation, void* service_manager,
                                                                    void* registry) {
  // Gives null when no row has the name; a factory comes back already acquired, for the caller to
  // release.
  return cppu::component_getFactoryHelper(implementation, service_manager, registry, entries);
}
