#pragma once
// The completion overview of a form: every area its edition's completeness
// check reads, in form order, each filled, missing or optional, found as
// Check_data finds it (check/area_state.h) but without a message, a jump or
// a change of protection. The window's panel and a script's
// {"overview": true} step both show this.

#include <optional>
#include <vector>

#include "check/area_state.h"
#include "platform/document/document.h"
#include "platform/text/text.h"

namespace host {

// Nothing for a form that is not of an edition (no edition stamp, or an
// unknown one): it has no completeness check.
std::optional<std::vector<check::Area>> form_overview(const document::Document& doc);

// "已填写", "未填写", "选填，未填写", "表单中缺少此项".
text::Text state_text(check::State state);
// What heads the list: "还差 3 项", or "已全部填写".
text::Text overview_heading(const std::vector<check::Area>& areas);
// The name of a state in a script's log: "filled", "missing", "optional",
// "unreadable".
const char* state_name(check::State state);

}  // namespace host
