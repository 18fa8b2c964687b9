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

// ---- Tavrin::Check_data ----
automation::Variant Tavrin::Check_data() { not_available(u"Check_data"); }

// ---- Tavrin::ShowForm_SQZ ----
void Tavrin::ShowForm_SQZ() { not_available(u"ShowForm_SQZ"); }

// ---- Tavrin::ShowForm_WJBF ----
void Tavrin::ShowForm_WJBF() { not_available(u"ShowForm_WJBF"); }

// ---- Tavrin::ShowForm_ZYXL ----
void Tavrin::ShowForm_ZYXL(std::int16_t& Num_1, ObjectRef& QZSJ_Object_1) { not_available(u"ShowForm_ZYXL"); }

// ---- Tavrin::ShowForm_CGJL ----
void Tavrin::ShowForm_CGJL(std::int16_t& Num_1, std::int16_t& Mtype_1, ObjectRef& SJ_Object_1) { not_available(u"ShowForm_CGJL"); }

// ---- Tavrin::ShowForm_JL (special edition) ----
void Tavrin::ShowForm_JL(std::int16_t& Num_1, ObjectRef& QZNY_Object_1) { not_available(u"ShowForm_JL"); }

// ---- Tavrin::ShowForm_JL (general edition) ----
void Tavrin::ShowForm_JL(std::int16_t& Num) { not_available(u"ShowForm_JL"); }

}  // namespace core
