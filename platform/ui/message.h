#pragma once
// Message boxes: a title, a text, OK alone or Yes and No.

#include "platform/text/text.h"

namespace ui {

enum class Buttons { ok, yes_no };
enum class Answer { ok, yes, no };

struct Message {
  text::Text title;
  text::Text text;
  Buttons buttons = Buttons::ok;
};

// The title of every check message and confirmation of the dialogs.
inline constexpr char16_t notice_title[] = u"提示";

// Through the current toolkit: an OK box, and a Yes/No question that is
// true only when the answer is Yes.
void show_message(text::TextView text, text::TextView title = notice_title);
bool ask_yes_no(text::TextView text, text::TextView title = notice_title);

}  // namespace ui
