#pragma once
// The argument lists Writer's loading, storing and dispatching take: named
// values, written out as {property("Hidden", Any(true)), …}.

#include <vector>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/uno/Sequence.hxx>

namespace writer {

inline com::sun::star::beans::PropertyValue property(const char* name, com::sun::star::uno::Any value) {
  return com::sun::star::beans::PropertyValue(rtl::OUString::createFromAscii(name), 0, std::move(value),
                                              com::sun::star::beans::PropertyState_DIRECT_VALUE);
}

inline com::sun::star::uno::Sequence<com::sun::star::beans::PropertyValue> properties(
    const std::vector<com::sun::star::beans::PropertyValue>& all) {
  return com::sun::star::uno::Sequence<com::sun::star::beans::PropertyValue>(all.data(),
                                                                             static_cast<sal_Int32>(all.size()));
}

}  // namespace writer
