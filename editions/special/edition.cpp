// The special edition: library Kelvane, type library Brenlow.
#include "core/edition.h"

namespace core {

const EditionIdentity& edition() {
  static const EditionIdentity identity{
      Edition::special,
      u"Kelvane",
      u"Brenlow",
      u"{5E9C5C55-6AFB-4ACB-8D0D-50E94FB88B18}",
      1,
      0,
      {u"Tavrin", u"Brenlow.Tavrin", u"{547CAD18-0A18-4658-9FF1-41C881CD710C}", u"_Tavrin",
       u"{86DA0DF9-DE75-4BD8-8626-B57EE4F82438}"},
      {u"Sys_ConnDb", u"Brenlow.Sys_ConnDb", u"{40DD1CC5-5F5F-4DB9-B19D-6026A3D13A08}", u"_Sys_ConnDb",
       u"{6EE6FBB4-5C55-4E18-A510-928AC0C1220B}"},
  };
  return identity;
}

}  // namespace core
