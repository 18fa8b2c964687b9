#pragma once
// The request state of Module1: what the next picker opening lists and where
// its choice goes, and what the final-copy dialog copies. One set per edition
// library, alive while it is loaded; nothing clears it after use, a field
// keeps its last value until it is set again (the picker's search resets
// PickUnitType alone).

#include <cstdint>

#include "platform/automation/object.h"
#include "platform/text/text.h"

namespace picker {

struct Module1 {
  // Kind of record the picker lists: 1 unit, 2 ethnic group, 3 country,
  // 4 post, 5 first-level discipline, 6 second-level discipline, 7 region.
  std::int16_t PickInfoType = 0;
  automation::Ref<automation::Object> PickTarget;       // receives the name
  automation::Ref<automation::Object> PickTargetId;     // receives the code (may be PickTarget)
  automation::Ref<automation::Object> PickSubTarget;    // second-level discipline's name control
  automation::Ref<automation::Object> PickSubTargetId;  // and its code control
  text::Text PickFsid;                                  // first-level discipline kind 6 lists under
  std::int16_t PickUnitType = 0;                        // kind 1 filter: 0 all, 2 or 3 that kind
  text::Text CopySourcePath;
  text::Text CopyFileName;
  text::Text CopyQvdName;
  text::Text CopyQvdPdid;
};

Module1& module1();

}  // namespace picker
