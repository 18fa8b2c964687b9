/*
 * Serves the toolkit's requests from inside Writer: a message is recorded, shown in an office
 * message box over the parent window, and the button pressed is mapped to a ui::Answer. Requests
 * for a form or a folder end in a raised not_available error, so no answer comes back from them.
 */
#include "writer/extension/writer_message_boxes.h"

#include <com/sun/star/awt/MessageBoxButtons.hpp>
#include <com/sun/star/awt/MessageBoxResults.hpp>
#include <com/sun/star/awt/MessageBoxType.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XMessageBox.hpp>

#include "platform/automation/error.h"
#include "writer/uno_text.h"

namespace formdesk_extension {

WriterMessageBoxes::WriterMessageBoxes(css::uno::Reference<css::uno::XComponentContext> context,
                                       css::uno::Reference<css::awt::XWindowPeer> parent)
    : context_(std::move(context)), parent_(std::move(parent)) {}

void WriterMessageBoxes::run_modal(ui::Form&) {
  automation::raise(automation::error::not_available, "Writer 中还不能显示录入对话框");
}

void WriterMessageBoxes::show_modeless(ui::Form&) {
  automation::raise(automation::error::not_available, "Writer 中还不能显示录入对话框");
}

std::optional<text::Text> WriterMessageBoxes::browse_folder(const ui::Form*, text::TextView, text::TextView) {
  automation::raise(automation::error::not_available, "Writer 中还不能选择文件夹");
}

ui::Answer WriterMessageBoxes::message_box(const ui::Message& message) {
  // Recorded before the box is made, so shown() holds the text even if creating or running the box
  // throws.
  shown_.push_back(message.text);
  // Any button set other than yes_no becomes an information box with a single OK.
  const bool question = message.buttons == ui::Buttons::yes_no;
  const auto box = css::awt::Toolkit::create(context_)->createMessageBox(
      parent_, question ? css::awt::MessageBoxType_QUERYBOX : css::awt::MessageBoxType_INFOBOX,
      question ? css::awt::MessageBoxButtons::BUTTONS_YES_NO : css::awt::MessageBoxButtons::BUTTONS_OK,
      writer::to_ou(message.title), writer::to_ou(message.text));
  const sal_Int16 answer = box->execute();
  // With OK alone there is nothing to decide, so closing the box by Esc counts as ok too.
  if (!question) return ui::Answer::ok;
  // A box closed without an answer (Esc, or a Writer that shows none) is a No.
  return answer == css::awt::MessageBoxResults::YES ? ui::Answer::yes : ui::Answer::no;
}

}  // namespace formdesk_extension
