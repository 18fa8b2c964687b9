#include "writer/awt/form_dialog.h"

#include <algorithm>

#include <cppuhelper/implbase6.hxx>

#include <com/sun/star/awt/PosSize.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XActionListener.hpp>
#include <com/sun/star/awt/XButton.hpp>
#include <com/sun/star/awt/XCheckBox.hpp>
#include <com/sun/star/awt/XControlContainer.hpp>
#include <com/sun/star/awt/XControlModel.hpp>
#include <com/sun/star/awt/XDialog.hpp>
#include <com/sun/star/awt/XFocusListener.hpp>
#include <com/sun/star/awt/XItemListener.hpp>
#include <com/sun/star/awt/XLayoutConstrains.hpp>
#include <com/sun/star/awt/XListBox.hpp>
#include <com/sun/star/awt/XStyleSettingsSupplier.hpp>
#include <com/sun/star/awt/XTextComponent.hpp>
#include <com/sun/star/awt/XTextListener.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XTopWindowListener.hpp>
#include <com/sun/star/awt/XUnitConversion.hpp>
#include <com/sun/star/awt/XVclWindowPeer.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/awt/XWindowListener.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/VerticalAlignment.hpp>
#include <com/sun/star/util/MeasureUnit.hpp>

#include "platform/automation/error.h"
#include "platform/ui/accessible_names.h"
#include "platform/ui/captioned_control.h"
#include "platform/ui/message.h"
#include "writer/uno_text.h"

namespace writer::awt {

namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

OUString ascii(const char* s) { return OUString::createFromAscii(s); }

void set(const Reference<css::beans::XPropertySet>& model, const char* name, const Any& value) {
  model->setPropertyValue(ascii(name), value);
}

// The model keeps line breaks as typed on the form (CR LF), which the
// dialog's boxes keep too; a text read from the document brings its line
// breaks as Chr(11), shown as the lines they are.
OUString to_box_lines(text::TextView s) { return to_ou(text::replace_all(s, u"\v", u"\r\n")); }

// What a list shows and a picture's image make the size they want, so
// they are in the model before the dialog is measured too.
void show_items(const Reference<css::beans::XPropertySet>& model, const ui::ItemList& list) {
  Sequence<OUString> items(list.list_count());
  for (int i = 0; i < list.list_count(); ++i) items.getArray()[i] = to_ou(list.items()[static_cast<std::size_t>(i)]);
  set(model, "StringItemList", Any(items));
}

void show_image(const Reference<css::beans::XPropertySet>& model, const ui::Picture& picture) {
  set(model, "ImageURL", Any(picture.image().empty() ? OUString() : file_url(picture.image())));
}

// The peer's AccessibleName is what Writer's accessibility tree gives a
// screen reader (the models have no such property).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void set_accessible_name(const Reference<css::awt::XVclWindowPeer>& peer, const OUString& name) {
  peer->setProperty(OUString::createFromAscii("AccessibleName"), Any(name));
}
#pragma GCC diagnostic pop

sal_Int16 awt_alignment(ui::Alignment a) {
  switch (a) {
    case ui::Alignment::center: return 1;
    case ui::Alignment::right: return 2;
    default: return 0;
  }
}

const char* model_service(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::label: return "com.sun.star.awt.UnoControlFixedTextModel";
    case ui::ControlKind::text_box: return "com.sun.star.awt.UnoControlEditModel";
    case ui::ControlKind::combo_box: return "com.sun.star.awt.UnoControlListBoxModel";
    case ui::ControlKind::list_box: return "com.sun.star.awt.UnoControlListBoxModel";
    case ui::ControlKind::tick_box: return "com.sun.star.awt.UnoControlCheckBoxModel";
    case ui::ControlKind::button: return "com.sun.star.awt.UnoControlButtonModel";
    case ui::ControlKind::frame: return "com.sun.star.awt.UnoControlGroupBoxModel";
    case ui::ControlKind::picture: return "com.sun.star.awt.UnoControlImageControlModel";
  }
  return "";
}

// An error of a listener stays in the listener: it would otherwise unwind
// through Writer's own code. The user hears it as a handler's error.
template <class F>
void guarded(F&& f) {
  try {
    f();
  } catch (const css::uno::Exception& e) {
    try {
      ui::show_message(text::Text(u"Writer 出错：") + from_ou(e.Message));
    } catch (...) {
    }
  } catch (const std::exception& e) {
    try {
      ui::show_message(automation::error_from(e).description());
    } catch (...) {
    }
  } catch (...) {
  }
}

}  // namespace

// Hears one control (or the dialog itself) and tells the dialog; silent
// once the dialog let go of its form.
class FormDialog::Listener
    : public cppu::WeakImplHelper6<css::awt::XTextListener, css::awt::XItemListener, css::awt::XActionListener,
                                  css::awt::XFocusListener, css::awt::XTopWindowListener, css::awt::XWindowListener> {
 public:
  Listener(FormDialog* dialog, ui::Control* control) : dialog_(dialog), control_(control) {}
  void forget() { dialog_ = nullptr; }

  void SAL_CALL textChanged(const css::awt::TextEvent&) override {
    guarded([&] { if (dialog_) dialog_->user_typed(*control_); });
  }
  void SAL_CALL itemStateChanged(const css::awt::ItemEvent&) override {
    guarded([&] { if (dialog_) dialog_->user_picked(*control_); });
  }
  void SAL_CALL actionPerformed(const css::awt::ActionEvent&) override {
    guarded([&] { if (dialog_) dialog_->user_pressed(*control_); });
  }
  void SAL_CALL focusGained(const css::awt::FocusEvent&) override {
    guarded([&] { if (dialog_ && control_) dialog_->user_focused(*control_); });
  }
  void SAL_CALL focusLost(const css::awt::FocusEvent&) override {}
  void SAL_CALL windowClosing(const css::lang::EventObject&) override {
    guarded([&] { if (dialog_) dialog_->user_closed(); });
  }
  void SAL_CALL windowShown(const css::lang::EventObject&) override {
    guarded([&] { if (dialog_) dialog_->dialog_shown(); });
  }
  void SAL_CALL windowOpened(const css::lang::EventObject&) override {}
  void SAL_CALL windowClosed(const css::lang::EventObject&) override {}
  void SAL_CALL windowMinimized(const css::lang::EventObject&) override {}
  void SAL_CALL windowNormalized(const css::lang::EventObject&) override {}
  void SAL_CALL windowActivated(const css::lang::EventObject&) override {}
  void SAL_CALL windowDeactivated(const css::lang::EventObject&) override {}
  void SAL_CALL windowResized(const css::awt::WindowEvent&) override {}
  void SAL_CALL windowMoved(const css::awt::WindowEvent&) override {}
  void SAL_CALL windowHidden(const css::lang::EventObject&) override {}
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  FormDialog* dialog_;
  ui::Control* control_;  // none for the dialog's own listener
};

namespace {
// Marks the dialog's own writes to its controls for as long as it lives.
struct Writing {
  explicit Writing(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~Writing() { flag_ = before_; }
  bool& flag_;
  bool before_;
};
}  // namespace

FormDialog::FormDialog(Reference<css::uno::XComponentContext> context, ui::Form& form,
                       const Reference<css::awt::XWindowPeer>& parent)
    : context_(std::move(context)), form_(&form), parent_(parent) {
  Writing writing(writing_);
  const auto services = context_->getServiceManager();
  dialog_model_.set(services->createInstanceWithContext(ascii("com.sun.star.awt.UnoControlDialogModel"), context_),
                    UNO_QUERY_THROW);
  set(dialog_model_, "Title", Any(to_ou(form.caption())));
  set(dialog_model_, "Closeable", Any(true));
  set(dialog_model_, "Moveable", Any(true));
  set(dialog_model_, "Sizeable", Any(form.border_style() == ui::BorderStyle::sizable));
  set(dialog_model_, "Decoration", Any(form.border_style() != ui::BorderStyle::none));

  // The models in row order, which is the Tab order too.
  sal_Int16 tab_index = 0;
  for (ui::Control* c : form.layout().controls_in_order()) add_model(*c, tab_index++);

  dialog_.set(services->createInstanceWithContext(ascii("com.sun.star.awt.UnoControlDialog"), context_),
              UNO_QUERY_THROW);
  try {
    build(form);
  } catch (...) {
    // Nothing of a dialog that could not be made stays in Writer.
    detach();
    try {
      Reference<css::lang::XComponent>(dialog_, UNO_QUERY_THROW)->dispose();
    } catch (const css::uno::Exception&) {
    }
    throw;
  }
}

void FormDialog::build(ui::Form& form) {
  Writing writing(writing_);
  // The dialog's window is made at its final size, its controls where
  // they go: a window Writer resizes before its loop has run again keeps
  // painting only the size it was made at (a white strip over the rest).
  lay_out(plan_layout());
  dialog_->setModel(Reference<css::awt::XControlModel>(dialog_model_, UNO_QUERY_THROW));
  dialog_->createPeer(Reference<css::awt::XToolkit>(css::awt::Toolkit::create(context_), UNO_QUERY_THROW), parent_);

  const Reference<css::awt::XControlContainer> container(dialog_, UNO_QUERY_THROW);
  for (ui::Control* c : form.layout().controls_in_order()) {
    Widget w;
    w.control = container->getControl(to_ou(c->name()));
    if (!w.control.is())
      automation::raise(automation::error::not_available, "Writer 没有建立控件“" + text::to_utf8(c->name()) + "”");
    w.model.set(w.control->getModel(), UNO_QUERY_THROW);
    widgets_[c] = w;
    for (ui::Property p : {ui::Property::items, ui::Property::selection, ui::Property::value, ui::Property::text,
                           ui::Property::color, ui::Property::enabled, ui::Property::visible})
      refresh(*c, p);
    listen(*c, w);
  }
  const rtl::Reference<Listener> own(new Listener(this, nullptr));
  listeners_.push_back(own);
  Reference<css::awt::XTopWindow>(dialog_->getPeer(), UNO_QUERY_THROW)->addTopWindowListener(own.get());
  Reference<css::awt::XWindow>(dialog_, UNO_QUERY_THROW)->addWindowListener(own.get());

  name_controls();
  centre_on_parent();
  show_enter_target();
  form.set_view(this);
}

FormDialog::~FormDialog() {
  detach();
  try {
    Reference<css::lang::XComponent>(dialog_, UNO_QUERY_THROW)->dispose();
  } catch (const css::uno::Exception&) {
    // Writer went away with its dialog.
  }
}

void FormDialog::add_model(ui::Control& control, sal_Int16 tab_index) {
  const Reference<css::beans::XPropertySet> m(
      Reference<css::lang::XMultiServiceFactory>(dialog_model_, UNO_QUERY_THROW)->createInstance(ascii(model_service(control.kind()))),
      UNO_QUERY_THROW);
  set(m, "TabIndex", Any(tab_index));
  switch (control.kind()) {
    case ui::ControlKind::label: {
      auto& label = static_cast<ui::Label&>(control);
      set(m, "Label", Any(to_ou(label.caption())));
      set(m, "Align", Any(awt_alignment(label.alignment())));
      set(m, "VerticalAlign", Any(css::style::VerticalAlignment_MIDDLE));
      set(m, "NoLabel", Any(true));  // names come from the layout, never from position
      break;
    }
    case ui::ControlKind::text_box: {
      auto& box = static_cast<ui::TextBox&>(control);
      set(m, "MultiLine", Any(box.multi_line()));
      set(m, "VScroll", Any(box.multi_line()));
      set(m, "LineEndFormat", Any(sal_Int16(2)));  // CR LF, as the model keeps them
      set(m, "Align", Any(awt_alignment(box.alignment())));
      set(m, "MaxTextLen", Any(sal_Int16(std::clamp(box.max_length(), 0, 32767))));
      break;
    }
    case ui::ControlKind::combo_box:
      set(m, "Dropdown", Any(true));
      set(m, "LineCount", Any(sal_Int16(12)));
      show_items(m, static_cast<ui::ItemList&>(control));
      break;
    case ui::ControlKind::list_box:
      set(m, "Dropdown", Any(false));
      show_items(m, static_cast<ui::ItemList&>(control));
      break;
    case ui::ControlKind::tick_box: {
      auto& box = static_cast<ui::TickBox&>(control);
      set(m, "Label", Any(to_ou(box.caption())));
      if (box.caption_left()) set(m, "Align", Any(sal_Int16(2)));
      break;
    }
    case ui::ControlKind::button:
      set(m, "Label", Any(to_ou(static_cast<ui::Button&>(control).caption())));
      set(m, "PushButtonType", Any(sal_Int16(0)));  // standard: the form decides what it does
      break;
    case ui::ControlKind::frame:
      set(m, "Label", Any(to_ou(static_cast<ui::Frame&>(control).caption())));
      break;
    case ui::ControlKind::picture: {
      auto& picture = static_cast<ui::Picture&>(control);
      set(m, "Border", Any(sal_Int16(picture.image().empty() ? 1 : 0)));
      set(m, "ScaleImage", Any(true));
      show_image(m, picture);
      break;
    }
  }
  Reference<css::container::XNameContainer>(dialog_model_, UNO_QUERY_THROW)->insertByName(to_ou(control.name()), Any(m));
}

void FormDialog::listen(ui::Control& control, const Widget& widget) {
  const rtl::Reference<Listener> l(new Listener(this, &control));
  listeners_.push_back(l);
  switch (control.kind()) {
    case ui::ControlKind::text_box:
      Reference<css::awt::XTextComponent>(widget.control, UNO_QUERY_THROW)->addTextListener(l.get());
      break;
    case ui::ControlKind::combo_box:
      Reference<css::awt::XListBox>(widget.control, UNO_QUERY_THROW)->addItemListener(l.get());
      break;
    case ui::ControlKind::list_box: {
      const Reference<css::awt::XListBox> list(widget.control, UNO_QUERY_THROW);
      list->addItemListener(l.get());
      list->addActionListener(l.get());  // a double click
      break;
    }
    case ui::ControlKind::tick_box:
      Reference<css::awt::XCheckBox>(widget.control, UNO_QUERY_THROW)->addItemListener(l.get());
      break;
    case ui::ControlKind::button:
      Reference<css::awt::XButton>(widget.control, UNO_QUERY_THROW)->addActionListener(l.get());
      break;
    default: break;
  }
  if (control.takes_focus()) Reference<css::awt::XWindow>(widget.control, UNO_QUERY_THROW)->addFocusListener(l.get());
}

namespace {
Size to_dialog_units(const Reference<css::awt::XControl>& dialog, css::awt::Size pixels) {
  const css::awt::Size s = Reference<css::awt::XUnitConversion>(dialog, UNO_QUERY_THROW)
                               ->convertSizeToLogic(pixels, css::util::MeasureUnit::APPFONT);
  return {s.Width, s.Height};
}
}  // namespace

Size FormDialog::measure(const ui::Control& control, const Reference<css::awt::XControl>& measuring) const {
  const Reference<css::awt::XControl> shown =
      Reference<css::awt::XControlContainer>(measuring, UNO_QUERY_THROW)->getControl(to_ou(control.name()));
  auto to_dialog_units = [&](css::awt::Size pixels) { return writer::awt::to_dialog_units(measuring, pixels); };
  constexpr int char_width = 4;  // dialog units across an average character
  constexpr int line_height = 8;
  auto preferred = [&] {
    if (const Reference<css::awt::XLayoutConstrains> sized(shown, UNO_QUERY); sized.is())
      return to_dialog_units(sized->getPreferredSize());
    // A frame knows no size of its own: its caption, a character of the
    // dialog's font taking two units across (a Chinese one four).
    const auto* captioned = dynamic_cast<const ui::CaptionedControl*>(&control);
    int width = 0;
    if (captioned)
      for (char16_t ch : captioned->caption()) width += ch < 0x2e80 ? char_width : 2 * char_width;
    return Size{width, line_height + 2};
  };
  switch (control.kind()) {
    case ui::ControlKind::text_box: {
      auto& box = static_cast<const ui::TextBox&>(control);
      if (box.multi_line()) return {40 * char_width, box.lines() * line_height + 6};
      return {box.width_chars() > 0 ? box.width_chars() * char_width + 8 : 30 * char_width, 12};
    }
    case ui::ControlKind::combo_box: {
      auto& combo = static_cast<const ui::ComboBox&>(control);
      const Size p = preferred();
      return {std::max(p.width, combo.width_chars() * char_width + 16), std::max(p.height, 12)};
    }
    case ui::ControlKind::list_box:
      return {30 * char_width, static_cast<const ui::ListBox&>(control).visible_rows() * line_height + 4};
    case ui::ControlKind::button: {
      // A button of one symbol ("↑", "…") is as small as the box beside it.
      if (static_cast<const ui::Button&>(control).caption().size() <= 1) return {16, 13};
      const Size p = preferred();
      return {std::max(p.width, 40), std::clamp(p.height, 14, 16)};
    }
    case ui::ControlKind::picture: {
      auto& picture = static_cast<const ui::Picture&>(control);
      if (picture.width() > 0) return to_dialog_units({picture.width(), picture.height()});
      return picture.image().empty() ? Size{40, 40} : preferred();
    }
    case ui::ControlKind::frame: {
      const Size p = preferred();  // its caption; the rows come on top
      return {p.width + 8, 0};
    }
    default: {
      const Size p = preferred();
      return {p.width + 2, std::max(p.height, 10)};
    }
  }
}

DialogPlan FormDialog::plan_layout() const {
  // What a control wants is known only to a control Writer made, in the
  // font of Writer's dialogs: an unseen copy of the dialog measures them.
  const Reference<css::awt::XControl> measuring(
      context_->getServiceManager()->createInstanceWithContext(ascii("com.sun.star.awt.UnoControlDialog"), context_),
      UNO_QUERY_THROW);
  struct Disposed {
    ~Disposed() {
      try {
        Reference<css::lang::XComponent>(control, UNO_QUERY_THROW)->dispose();
      } catch (const css::uno::Exception&) {
      }
    }
    Reference<css::awt::XControl> control;
  } disposed{measuring};
  measuring->setModel(Reference<css::awt::XControlModel>(dialog_model_, UNO_QUERY_THROW));
  measuring->createPeer(Reference<css::awt::XToolkit>(css::awt::Toolkit::create(context_), UNO_QUERY_THROW), parent_);

  // The designed client area (twips; 15 to a pixel at 96 dots per inch)
  // is the least the dialog gets.
  const Size least = form_->width_twips() > 0
                         ? to_dialog_units(measuring, {form_->width_twips() / 15, form_->height_twips() / 15})
                         : Size{};
  return plan_dialog(form_->layout(), [&](const ui::Control& c) { return measure(c, measuring); }, least);
}

void FormDialog::lay_out(const DialogPlan& plan) {
  const Reference<css::container::XNameAccess> models(dialog_model_, UNO_QUERY_THROW);
  auto model_of = [&](const ui::Control& c) {
    return Reference<css::beans::XPropertySet>(models->getByName(to_ou(c.name())), UNO_QUERY_THROW);
  };
  for (const auto& [control, at] : plan.at) {
    const auto m = model_of(*control);
    set(m, "PositionX", Any(sal_Int32(at.x)));
    set(m, "PositionY", Any(sal_Int32(at.y)));
    set(m, "Width", Any(sal_Int32(at.width)));
    set(m, "Height", Any(sal_Int32(at.height)));
  }
  for (const auto& [label, alignment] : plan.aligned) set(model_of(*label), "Align", Any(awt_alignment(alignment)));
  set(dialog_model_, "Width", Any(sal_Int32(plan.size.width)));
  set(dialog_model_, "Height", Any(sal_Int32(plan.size.height)));
}

void FormDialog::centre_on_parent() {
  const Reference<css::awt::XWindow> parent(parent_, UNO_QUERY);
  if (!parent.is()) return;
  const Reference<css::awt::XWindow> window(dialog_, UNO_QUERY_THROW);
  const css::awt::Rectangle outer = parent->getPosSize();
  const css::awt::Rectangle own = window->getPosSize();
  window->setPosSize(std::max(0, (outer.Width - own.Width) / 2), std::max(0, (outer.Height - own.Height) / 2), 0, 0,
                     css::awt::PosSize::POS);
}

css::uno::Reference<css::awt::XWindowPeer> FormDialog::peer() const { return dialog_.is() ? dialog_->getPeer() : nullptr; }

const FormDialog::Widget* FormDialog::widget_of(const ui::Control& control) const {
  auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : &it->second;
}

Reference<css::awt::XControl> FormDialog::control_of(const ui::Control& control) const {
  const Widget* w = widget_of(control);
  return w ? w->control : nullptr;
}

void FormDialog::execute() {
  modal_ = true;
  if (form_ && form_->loaded()) Reference<css::awt::XDialog>(dialog_, UNO_QUERY_THROW)->execute();
  // Ended with the form still there: by Esc or the close box, or by a
  // Writer that cancels every dialog (headless).
  if (form_ && form_->loaded()) form_->close_box();
  if (form_ && form_->loaded()) form_->unload();
}

void FormDialog::show() { Reference<css::awt::XWindow>(dialog_, UNO_QUERY_THROW)->setVisible(true); }

void FormDialog::detach() {
  for (const auto& l : listeners_) l->forget();
  if (form_ && form_->view() == this) form_->set_view(nullptr);
  form_ = nullptr;
}

void FormDialog::name_controls() {
  if (!form_) return;
  for (const auto& [control, w] : widgets_)
    if (const Reference<css::awt::XVclWindowPeer> peer(w.control->getPeer(), UNO_QUERY); peer.is())
      set_accessible_name(peer, to_ou(ui::accessible_name(*form_, *control)));
}

void FormDialog::show_enter_target() {
  if (!form_) return;
  const ui::Button* target = form_->enter_target();
  if (default_known_ && target == default_shown_) return;
  Writing writing(writing_);
  for (const auto& [control, w] : widgets_)
    if (control->kind() == ui::ControlKind::button) set(w.model, "DefaultButton", Any(control == target));
  default_shown_ = target;
  default_known_ = true;
}

void FormDialog::control_changed(ui::Control& control, ui::Property what) {
  if (!widget_of(control)) return;
  refresh(control, what);
  if (what == ui::Property::caption) name_controls();  // a label's caption names its buddy too
}

void FormDialog::refresh(ui::Control& control, ui::Property what) {
  const Widget* w = widget_of(control);
  if (!w) return;
  Writing writing(writing_);
  const auto& m = w->model;
  switch (what) {
    case ui::Property::enabled: set(m, "Enabled", Any(control.enabled())); return;
    case ui::Property::visible:
      Reference<css::awt::XWindow>(w->control, UNO_QUERY_THROW)->setVisible(control.visible());
      return;
    default: break;
  }
  switch (control.kind()) {
    case ui::ControlKind::label: {
      auto& label = static_cast<ui::Label&>(control);
      if (what == ui::Property::caption) set(m, "Label", Any(to_ou(label.caption())));
      if (what == ui::Property::color) {
        if (label.color() == ui::TextColor::button_face) {
          const auto style = Reference<css::awt::XStyleSettingsSupplier>(dialog_->getPeer(), UNO_QUERY_THROW)->getStyleSettings();
          set(m, "TextColor", Any(style->getDialogColor()));
        } else {
          set(m, "TextColor", Any());
        }
      }
      break;
    }
    case ui::ControlKind::text_box: {
      auto& box = static_cast<ui::TextBox&>(control);
      if (what == ui::Property::text) {
        const OUString shown = to_box_lines(box.text());
        if (Reference<css::awt::XTextComponent>(w->control, UNO_QUERY_THROW)->getText() != shown)
          set(m, "Text", Any(shown));
      }
      if (what == ui::Property::max_length)
        set(m, "MaxTextLen", Any(sal_Int16(std::clamp(box.max_length(), 0, 32767))));
      break;
    }
    case ui::ControlKind::combo_box:
    case ui::ControlKind::list_box: {
      auto& list = static_cast<ui::ItemList&>(control);
      if (what == ui::Property::items) show_items(m, list);
      if (what == ui::Property::items || what == ui::Property::selection) {
        const sal_Int16 index = static_cast<sal_Int16>(list.list_index());
        set(m, "SelectedItems", Any(index >= 0 ? Sequence<sal_Int16>(&index, 1) : Sequence<sal_Int16>()));
      }
      break;
    }
    case ui::ControlKind::tick_box: {
      auto& box = static_cast<ui::TickBox&>(control);
      if (what == ui::Property::caption) set(m, "Label", Any(to_ou(box.caption())));
      if (what == ui::Property::value) {
        set(m, "TriState", Any(box.value() == ui::TickBox::greyed));
        set(m, "State", Any(sal_Int16(box.value())));
      }
      break;
    }
    case ui::ControlKind::button:
      if (what == ui::Property::caption) set(m, "Label", Any(to_ou(static_cast<ui::Button&>(control).caption())));
      break;
    case ui::ControlKind::frame:
      if (what == ui::Property::caption) set(m, "Label", Any(to_ou(static_cast<ui::Frame&>(control).caption())));
      break;
    case ui::ControlKind::picture:
      if (what == ui::Property::value) show_image(m, static_cast<ui::Picture&>(control));
      break;
  }
}

void FormDialog::focus_changed(ui::Control& control) {
  if (const Widget* w = widget_of(control)) Reference<css::awt::XWindow>(w->control, UNO_QUERY_THROW)->setFocus();
}

void FormDialog::caption_changed() {
  if (!form_) return;
  set(dialog_model_, "Title", Any(to_ou(form_->caption())));
  name_controls();  // a list no label names goes by the form's caption
}

void FormDialog::form_unloaded(ui::UnloadReason) {
  // The handler that unloaded the form is still running: a modal dialog's
  // loop ends once it returns; a modeless one goes from the screen now and
  // is disposed when Writer is back in its loop.
  detach();
  if (modal_) {
    Reference<css::awt::XDialog>(dialog_, UNO_QUERY_THROW)->endExecute();
    return;
  }
  Reference<css::awt::XWindow>(dialog_, UNO_QUERY_THROW)->setVisible(false);
}

void FormDialog::user_typed(ui::Control& control) {
  if (writing_ || !form_) return;
  auto& box = static_cast<ui::TextBox&>(control);
  const text::Text typed = from_ou(Reference<css::awt::XTextComponent>(widget_of(control)->control, UNO_QUERY_THROW)->getText());
  if (typed != box.text()) box.set_text(typed);
}

void FormDialog::user_picked(ui::Control& control) {
  if (writing_ || !form_) return;
  const Widget& w = *widget_of(control);
  if (control.kind() == ui::ControlKind::tick_box) {
    auto& box = static_cast<ui::TickBox&>(control);
    if (Reference<css::awt::XCheckBox>(w.control, UNO_QUERY_THROW)->getState() == box.value()) return;
    box.user_click();
    refresh(control, ui::Property::value);  // the model decides the state
    return;
  }
  auto& list = static_cast<ui::ItemList&>(control);
  const int picked = Reference<css::awt::XListBox>(w.control, UNO_QUERY_THROW)->getSelectedItemPos();
  if (picked != list.list_index() && picked < list.list_count()) list.set_list_index(picked);
}

void FormDialog::user_pressed(ui::Control& control) {
  if (writing_ || !form_) return;
  if (control.kind() == ui::ControlKind::button) {
    static_cast<ui::Button&>(control).click();
  } else if (control.kind() == ui::ControlKind::list_box) {
    auto& list = static_cast<ui::ListBox&>(control);
    const int row = Reference<css::awt::XListBox>(widget_of(control)->control, UNO_QUERY_THROW)->getSelectedItemPos();
    if (row >= 0) list.user_double_click(row);
  }
}

void FormDialog::user_focused(ui::Control& control) {
  if (!form_) return;
  form_->note_user_focus(&control);
  show_enter_target();
}

void FormDialog::user_closed() {
  if (form_) form_->close_box();
}

void FormDialog::dialog_shown() {
  if (form_ && form_->focus()) focus_changed(*form_->focus());
}

}  // namespace writer::awt
