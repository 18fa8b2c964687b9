#pragma once
// A label: a caption the user reads. Its default member is the caption.

#include "platform/ui/captioned_control.h"

namespace ui {

// The colours the dialogs use for text: the normal window text, or the
// button-face colour that makes a label's text invisible on the form.
enum class TextColor { window_text, button_face };

class Label : public CaptionedControl {
 public:
  explicit Label(Text name, Text caption = {});

  TextColor color() const { return color_; }
  void set_color(TextColor color);
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment a) { alignment_ = a; }
  bool takes_focus() const override { return false; }

 protected:
  const automation::Dispatcher& member_table() const override;

 private:
  TextColor color_ = TextColor::window_text;
  Alignment alignment_ = Alignment::left;
};

}  // namespace ui
