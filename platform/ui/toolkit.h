#pragma once
// The toolkit shows forms and message boxes. The host installs one for the
// whole process (Qt in the window, the scripted user in tests and in
// `formdesk script`); every dialog of every edition library goes through it.

#include <optional>

#include "platform/ui/form.h"
#include "platform/ui/message.h"

namespace ui {

class Toolkit {
 public:
  virtual ~Toolkit() = default;
  // Shows a loaded form modally and returns once it has unloaded.
  virtual void run_modal(Form& form) = 0;
  // Shows a loaded form and returns at once.
  virtual void show_modeless(Form& form) = 0;
  virtual Answer message_box(const Message& message) = 0;
  // A folder chosen by the user, or nothing when cancelled. The chooser
  // opens in `start` (the folder the form proposes) when it is given.
  virtual std::optional<text::Text> browse_folder(const Form* owner, text::TextView title, text::TextView start) = 0;
  // A short note in the host's status line ("已另存为PDF：…"), shown until
  // the next one; a toolkit without a status line shows nothing.
  virtual void show_status(text::TextView text) {}
};

// The current toolkit; not owned. nullptr removes it.
void set_toolkit(Toolkit* toolkit);
Toolkit* current_toolkit();
// The current toolkit; an error when the host installed none.
Toolkit& toolkit();

// Installs a toolkit for a scope and puts the previous one back.
class ScopedToolkit {
 public:
  explicit ScopedToolkit(Toolkit& toolkit) : previous_(current_toolkit()) { set_toolkit(&toolkit); }
  ~ScopedToolkit() { set_toolkit(previous_); }
  ScopedToolkit(const ScopedToolkit&) = delete;
  ScopedToolkit& operator=(const ScopedToolkit&) = delete;

 private:
  Toolkit* previous_;
};

// A note in the current toolkit's status line; nothing without a toolkit.
void show_status(text::TextView text);

// Show vbModal: loads the form (Load runs) and, unless Load unloaded it,
// shows it until it unloads. Showing a form that is already shown is an
// error (400).
void show_modal(Form& form);
// Show without modality: loads it and, unless Load unloaded it, shows it.
void show_modeless(Form& form);

}  // namespace ui
