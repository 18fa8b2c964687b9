#pragma once
// The URLs of the form's commands (form_commands.cpp handles them; the
// toolbar and the clicks on the form dispatch them).

namespace formdesk_extension {

inline constexpr const char* protocol = "org.formdesk.writer:";
inline constexpr const char* check_command = "check";          // 检查
inline constexpr const char* open_command = "open";            // a click on a control: ?Area=<control>
inline constexpr const char* finalcopy_command = "finalcopy";  // 生成打印稿
inline constexpr const char* save_command = "save";            // Writer's own Save of a form (form_saves.h)
inline constexpr const char* save_as_command = "saveas";       // its Save As: argument URL, else the user picks

// The form's toolbar (Addons.xcu), as the frame's layout manager names it.
inline constexpr const char* toolbar_resource = "private:resource/toolbar/addon_org.formdesk.writer.toolbar";

// The clicks on a form (form_clicks.h), a service the form-opened job
// creates for the form's view.
inline constexpr const char* form_clicks_service = "org.formdesk.writer.FormClicks";
// Writer's own Save of a form (form_saves.h), the same way.
inline constexpr const char* form_saves_service = "org.formdesk.writer.FormSaves";

}  // namespace formdesk_extension
