// The general edition: library Tavrin, type library Quendal.
#include "core/edition.h"

namespace core {

const EditionIdentity& edition() {
  static const EditionIdentity identity{
      Edition::general,
      u"Tavrin",
      u"Quendal",
      u"{806D0889-ABBB-4894-8A7D-36ACA8C288B7}",
      1,
      0,
      {u"Tavrin", u"Quendal.Tavrin", u"{4D764159-1D14-44E0-A476-CD405723FE3B}", u"_Tavrin",
       u"{0FCBCE2B-EEEA-44F0-A2E9-659975C0B3BE}"},
      {u"Sys_ConnDb", u"Quendal.Sys_ConnDb", u"{211959A5-B774-4AD6-8120-B801BA14DA2E}", u"_Sys_ConnDb",
       u"{9723C3A8-D1C1-4501-A8B4-7E770823C636}"},
  };
  return identity;
}

}  // namespace core
