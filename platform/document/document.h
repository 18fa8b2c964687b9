#pragma once
// A word-processor document: a .docx file opened for reading and editing
// through the operations the form needs. Everything the model does not
// understand is preserved exactly when the document is saved.
//
// Every failure is an automation::AutomationError with a Chinese description
// that names what is wrong (the bookmark, table, cell, control or file).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/document/lock_file.h"
#include "platform/document/parts_version.h"
#include "platform/ooxml/atomic_file.h"
#include "platform/text/text.h"

namespace pugi {
class xml_document;
}

namespace document {

using text::Text;
using text::TextView;

// Word's protection types.
inline constexpr int no_protection = -1;      // wdNoProtection
inline constexpr int allow_only_revisions = 0;
inline constexpr int allow_only_comments = 1;  // wdAllowOnlyComments
inline constexpr int allow_only_form_fields = 2;  // wdAllowOnlyFormFields
inline constexpr int allow_only_reading = 3;

enum class ControlKind { label, checkbox, other };

// Error number for a document (or one of its controls) used after it was
// closed: Word's "object has been deleted".
inline constexpr std::int32_t error_object_deleted = 5825;

// What happened to a document, in the order it happened. Tests use it to
// check the order of a dialog's steps; the host uses it to redraw.
struct DocumentEvent {
  enum class Kind {
    bookmark_written, cell_written, caption_written, checkbox_written,
    protected_, unprotected, saved, closed,
    save_failed,    // value: why; the document keeps its changes
    save_withheld,  // a read-only document kept a save in memory; value: why
    restored,       // an earlier version of its parts was put back
  };
  Kind kind;
  Text name;   // bookmark or control name; for cells "table,row,cell"
  Text value;  // the text written, the protection type as text, the reason, or empty
};

// How a document in memory differs from its file as last written. Parts are
// compared by content: an edit that puts back what was there is no change.
struct UnsavedChanges {
  bool content = false;     // text, captions, check boxes, cells, custom parts
  bool protection = false;  // the settings part (the protection) and the
                            // relationships and content types naming it
  bool any() const { return content || protection; }
};

// Why a document was opened read-only.
struct ReadOnlyReason {
  enum class Kind {
    not_writable,  // the file, its folder or its file system cannot be written
    locked,        // another program, or another formdesk, has it open for editing
  };
  Kind kind;
  // For `locked`: who holds the lock and since when, as its lock file says
  // (nothing when the lock file cannot be read).
  std::optional<LockHolder> holder;
  // The user's text: names the file and, for a lock, who holds it since when.
  Text message;
};

class Document {
 public:
  // Opens a .docx file. The file on disk is never changed by opening.
  //
  // A document that can be written is locked for editing by this process
  // while it is open (lock_file.h): LibreOffice and other formdesk
  // processes see it, and see it released on close. A document somebody
  // else holds locked, or that cannot be written, opens read-only: see
  // read_only().
  static std::shared_ptr<Document> open(const std::filesystem::path& file);
  virtual ~Document() = default;

  // --- identity (FullName, Name, Path) ---
  virtual std::filesystem::path full_name() const = 0;
  virtual Text name() const = 0;    // file name with extension
  virtual Text folder() const = 0;  // containing folder, no trailing separator

  // While the document is protected, bookmark and cell writes raise
  // error::protected_document unless they lie inside a content control;
  // control captions and check boxes stay writable, as in a form.

  // --- bookmarks: Bookmarks(name).Range.Text ---
  // Found by name in the main text first, then in the footnotes, the
  // endnotes, the headers and the footers; read and written where they are.
  virtual bool has_bookmark(TextView name) const = 0;
  virtual Text bookmark_text(TextView name) const = 0;
  virtual void set_bookmark_text(TextView name, TextView value) = 0;
  virtual std::vector<Text> bookmark_names() const = 0;
  // Whether the bookmark's text is hidden (held but not printed), and
  // making it hidden again (see bookmarks.h); for the repairs of a form
  // another program saved. Hiding returns whether anything changed.
  virtual bool bookmark_hidden(TextView name) const = 0;
  virtual bool hide_bookmark(TextView name) = 0;

  // --- top-level tables: Tables(i).Rows(r).Cells(c).Range.Text, 1-based ---
  virtual int table_count() const = 0;
  virtual Text cell_text(int table, int row, int cell) const = 0;
  virtual void set_cell_text(int table, int row, int cell, TextView value) = 0;

  // --- named controls (content controls; name = w:tag, else w:alias) ---
  virtual bool has_control(TextView name) const = 0;
  virtual ControlKind control_kind(TextView name) const = 0;
  virtual Text control_caption(TextView name) const = 0;  // label text
  virtual void set_control_caption(TextView name, TextView caption) = 0;
  virtual bool checkbox_value(TextView name) const = 0;
  virtual void set_checkbox_value(TextView name, bool ticked) = 0;
  // Takes the control with its text out of the document (the final copy's
  // converted controls); bookmarks that lay in it stay.
  virtual void remove_control(TextView name) = 0;
  virtual std::vector<Text> control_names() const = 0;
  // A label LibreOffice split into pieces (content_controls.h) becomes one
  // control again, showing what it showed; returns whether it was split.
  virtual bool join_label_pieces(TextView name) = 0;

  // --- protection ---
  virtual int protection_type() const = 0;
  // Protect with a Word-compatible password hash. Protecting a document that
  // is already protected raises an error, as Word does.
  virtual void protect(int type, bool no_reset, TextView password) = 0;
  // Unprotect; a wrong password raises error::wrong_password and leaves the
  // protection in place. On an unprotected document it does nothing.
  virtual void unprotect(TextView password) = 0;

  // --- saving ---
  // Atomic (write beside, flush, rename; ooxml/atomic_file.h). A failure
  // fires save_failed and raises error::file_error; the document keeps its
  // changes and its file stays as it was. Refused, with a file error that
  // says why, when the document is read-only or when the file on disk is no
  // longer the one read (another program saved it meanwhile): nobody's work
  // is silently overwritten.
  virtual void save() = 0;
  virtual void save_as() = 0;  // every argument omitted: same as save()
  // Saves under another name, which the document then has (no longer
  // read-only, and locked under its new name; a name somebody else holds
  // locked is refused).
  virtual void save_as(const std::filesystem::path& file) = 0;
  // Set when the document was opened read-only, with the reason; nothing
  // when it can be saved. A read-only document changes in memory as any
  // other; save() is refused with a file error saying why.
  virtual const std::optional<ReadOnlyReason>& read_only() const = 0;
  // Set when the document can be saved but no lock file could be made
  // beside it (a full disk): other programs do not see that it is being
  // edited. The user's text says why.
  virtual const std::optional<Text>& unlocked() const = 0;
  // For a host that lets a read-only form be filled in: save() then keeps
  // the changes in memory and fires save_withheld instead of raising, so a
  // dialog's save-then-protect sequence still runs to its end. The changes
  // stay unsaved until saved under another name.
  virtual void keep_saves_in_memory_when_read_only(bool keep) = 0;
  virtual UnsavedChanges unsaved() const = 0;
  bool saved() const { return !unsaved().any(); }
  // Writes the document as it is in memory to `target`, atomically, and
  // leaves its own file and what counts as saved as they are.
  virtual void write_copy(const std::filesystem::path& target) = 0;
  // `copy` was just made byte for byte from this document's file, as it
  // last saved it (`copy_stamp`: the copy as made; the final copy closes
  // the form, copies its file, then opens the copy). When the next file
  // opened is `copy`, still the file stamped so, and this document's file
  // is still the one it saved, that open takes the parts as this document
  // holds them instead of inflating and parsing them again; any other open
  // withdraws the offer. Does nothing when the document has changes it did
  // not save. Also after close().
  virtual void offer_parts_to_copy(const std::filesystem::path& copy, const ooxml::FileStamp& copy_stamp) = 0;

  // --- versions, for undo and recovery ---
  virtual PartsVersion parts() const = 0;
  // Puts `version` back exactly (the parts' bytes as they were), whatever
  // the protection; fires `restored`. A version whose parts do not parse
  // raises error::not_a_document and changes nothing.
  virtual void restore(const PartsVersion& version) = 0;

  // Document.Close without saving: fires `closed`; later reads and changes
  // of its content raise error_object_deleted. Application::close calls it.
  virtual void close() = 0;
  virtual bool closed() const = 0;

  // --- observation ---
  using Observer = std::function<void(const DocumentEvent&)>;
  virtual int add_observer(Observer observer) = 0;
  virtual void remove_observer(int id) = 0;

  // --- for the host's renderer: the main part as parsed XML, read-only ---
  virtual const pugi::xml_document& main_xml() const = 0;
  // A custom part of the package by its part name ("/formdesk/bindings.xml"),
  // empty when absent. Custom parts are kept through saves.
  virtual std::string custom_part(const std::string& part_name) const = 0;
  virtual void set_custom_part(const std::string& part_name, const std::string& content_type,
                               const std::string& bytes) = 0;
  // Puts back a part the file should have had (related from the package
  // root with `relationship_type`), to be written with the next save: the
  // document does not count as changed for it.
  virtual void restore_custom_part(const std::string& part_name, const std::string& content_type,
                                   const std::string& relationship_type, const std::string& bytes) = 0;
  // The text of a custom document property (docProps/custom.xml), or
  // nothing when the document has no such property.
  virtual std::optional<Text> custom_property(TextView name) const = 0;
};

}  // namespace document
