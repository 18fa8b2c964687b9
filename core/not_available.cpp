// Members whose behaviour is not built yet. Each raises error::not_available
// so the dispatch tables are complete and a call says plainly what is
// missing. One block per method: whoever defines a method elsewhere deletes
// its block here.
#include "core/sys_conndb.h"
#include "core/tavrin.h"

namespace core {

namespace {

[[maybe_unused]] [[noreturn]] void not_available(const char16_t* member) {
  automation::raise(automation::error::not_available, text::Text(member) + u" 尚未提供");
}

using Text = text::Text;
using ObjectRef = automation::Ref<automation::Object>;

}  // namespace

// (Every member of both editions is built: no block is left.)

}  // namespace core
