#pragma once
// A text box. Its default member is the text. A text box of several lines
// keeps line breaks as carriage return + line feed, as typed on the form.

#include "platform/ui/control.h"

namespace ui {

class TextBox : public Control {
 public:
  explicit TextBox(Text name);

  const Text& text() const { return text_; }
  // Set by code: any length, like the Text property.
  void set_text(TextView text);
  // What the user types replaces the text, cut at the maximum length.
  void type_text(TextView text);

  // 0 means no limit. The limit holds for typing, not for code.
  int max_length() const { return max_length_; }
  void set_max_length(int n);
  // Several lines with a vertical scroll bar, `lines` high; 0 = one line.
  int lines() const { return lines_; }
  bool multi_line() const { return lines_ > 0; }
  void set_multi_line(int lines) { lines_ = lines; }
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment a) { alignment_ = a; }
  // Width in characters the layout gives the box; 0 lets it stretch.
  int width_chars() const { return width_chars_; }
  void set_width_chars(int n) { width_chars_ = n; }

 protected:
  const automation::Dispatcher& member_table() const override;

 private:
  Text text_;
  int max_length_ = 0;
  int lines_ = 0;
  Alignment alignment_ = Alignment::left;
  int width_chars_ = 0;
};

}  // namespace ui
