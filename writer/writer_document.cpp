#include "writer/writer_document.h"

#include <sys/stat.h>

#include <atomic>
#include <map>
#include <optional>
#include <set>

#include <pugixml.hpp>

#include <cppuhelper/implbase1.hxx>
#include <rtl/character.hxx>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XModifyBroadcaster.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/util/XModifyListener.hpp>

#include "platform/automation/error.h"
#include "platform/document/docx_document.h"
#include "platform/document/lock_file.h"
#include "platform/document/observer_list.h"
#include "platform/document/text_runs.h"
#include "platform/ooxml/atomic_file.h"
#include "platform/ooxml/content_types.h"
#include "platform/ooxml/regular_file.h"
#include "platform/ooxml/relationships.h"
#include "platform/ooxml/xml_part.h"
#include "platform/ooxml/zip_package.h"
#include "writer/form_controls.h"
#include "writer/private_folder.h"
#include "writer/split_bookmarks.h"
#include "writer/uno_properties.h"
#include "writer/uno_text.h"
#include "writer/writer_protection.h"

namespace writer {
namespace {

using automation::raise;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using document::ControlKind;
using document::DocumentEvent;
using text::Text;
using text::TextView;
namespace error = automation::error;
namespace fs = std::filesystem;

std::string quote_name(TextView name) { return "“" + text::to_utf8(name) + "”"; }

[[noreturn]] void missing(std::string_view what) {
  raise(error::collection_member_missing, "集合所要求的成员不存在。（" + std::string(what) + "）");
}

// The file as the docx model reads it, with the same errors.
std::string read_package_file(const fs::path& file, ooxml::FileStamp* stamp = nullptr) {
  return ooxml::read_regular_file(file, ooxml::max_package_size, stamp);
}

bool is_symbolic_link(const fs::path& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Writer tells every change of the document, ours or the user's typing in
// its window: what was exported of it before is out of date.
class StaleOnModify final : public cppu::WeakImplHelper1<css::util::XModifyListener> {
 public:
  explicit StaleOnModify(std::shared_ptr<std::atomic<bool>> stale) : stale_(std::move(stale)) {}
  void SAL_CALL modified(const css::lang::EventObject&) override { stale_->store(true); }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  std::shared_ptr<std::atomic<bool>> stale_;
};

// Writer reads paragraph marks as LF; Word's text has Chr(13).
Text word_text(const OUString& s) {
  Text out = from_ou(s);
  out = text::replace_all(out, u"\r\n", u"\r");
  return text::replace_all(out, u"\n", u"\r");
}

// Our own parts of a package (bindings and the like), which Writer drops:
// each related from the package root under a type of ours.
struct OwnPart {
  std::string content_type, relationship_type, bytes;
};
constexpr std::string_view own_relationship_prefix = "urn:formdesk:";

std::map<std::string, OwnPart> own_parts_of(const ooxml::ZipPackage& package, const fs::path& file) {
  std::map<std::string, OwnPart> parts;
  const auto rels_entry = package.find_entry("_rels/.rels");
  const auto types_entry = package.find_entry(ooxml::content_types_entry);
  if (!rels_entry || !types_entry) return parts;
  pugi::xml_document rels_xml, types_xml;
  ooxml::parse_xml_part(rels_xml, package.read(*rels_entry), file, *rels_entry);
  ooxml::parse_xml_part(types_xml, package.read(*types_entry), file, *types_entry);
  const ooxml::ContentTypes types(&types_xml);
  for (const ooxml::Relationship& r : ooxml::Relationships(&rels_xml).all()) {
    if (r.external || !r.type.starts_with(own_relationship_prefix)) continue;
    const std::string name = ooxml::resolve_target("/", r.target);
    const std::string entry = ooxml::entry_for(name);
    if (package.has_entry(entry)) parts[name] = {types.type_of(name), r.type, package.read(entry)};
  }
  return parts;
}

class WriterDocument final : public document::Document {
 public:
  WriterDocument(Reference<css::frame::XDesktop2> desktop, Reference<css::text::XTextDocument> doc, fs::path file,
                 bool opened_here)
      : desktop_(std::move(desktop)), doc_(std::move(doc)), file_(std::move(file)), opened_here_(opened_here),
        links_(is_symbolic_link(file_) ? ooxml::Links::follow : ooxml::Links::refuse) {
    ooxml::FileStamp read;
    const std::string bytes = read_package_file(file_, &read);
    on_disk_ = read;
    own_parts_ = own_parts_of(ooxml::ZipPackage::open_bytes(bytes, file_), file_);
    // The file as the docx model reads it: the check boxes' names.
    const auto as_read = document::open_docx_bytes(bytes, file_);
    for (const Text& name : as_read->control_names())
      if (as_read->control_kind(name) == ControlKind::checkbox) box_names_.push_back(name);
    // Which bookmarks lie inside a control of the form (writable while it
    // is protected), as the docx model tells by trying, protected.
    if (as_read->protection_type() == document::no_protection)
      as_read->protect(document::allow_only_form_fields, true, u"");
    for (const Text& name : as_read->bookmark_names()) {
      try {
        as_read->set_bookmark_text(name, as_read->bookmark_text(name));
        inside_controls_.insert(name);
      } catch (const automation::AutomationError&) {
      }
    }
    // Writer holds no formatting on an empty range: the bookmarks the file
    // hides are remembered, so what is written into them is hidden too.
    for (const Text& name : as_read->bookmark_names())
      if (as_read->bookmark_hidden(name)) hidden_.insert(name);
    as_read->close();
    on_disk_protection_ = read_writer_protection(doc_);
    if (Reference<css::frame::XStorable>(doc_, UNO_QUERY_THROW)->isReadonly())
      read_only_ = document::ReadOnlyReason{document::ReadOnlyReason::Kind::locked, std::nullopt,
                                            text::from_utf8("文件“" + file_.filename().string() +
                                                            "”在 Writer 中以只读方式打开")};
    modify_listener_ = new StaleOnModify(main_xml_stale_);
    Reference<css::util::XModifyBroadcaster>(doc_, UNO_QUERY_THROW)->addModifyListener(modify_listener_);
  }
  ~WriterDocument() override { close(); }

  fs::path full_name() const override { return file_; }
  Text name() const override { return text::from_utf8(file_.filename().string()); }
  Text folder() const override { return text::from_utf8(file_.parent_path().string()); }

  // --- bookmarks ---
  bool has_bookmark(TextView name) const override {
    check_open();
    return bookmarks()->hasByName(to_ou(name));
  }
  Text bookmark_text(TextView name) const override { return word_text(bookmark(name)->getAnchor()->getString()); }
  void set_bookmark_text(TextView name, TextView value) override {
    const Reference<css::text::XTextContent> mark = bookmark(name);
    if (protection_type() != document::no_protection && !inside_controls_.count(Text(name))) raise_protected();
    const Reference<css::text::XTextRange> anchor = mark->getAnchor();
    const Reference<css::text::XText> text = anchor->getText();
    const Reference<css::text::XTextCursor> cursor = text->createTextCursorByRange(anchor);
    forget_controls_if_held(Reference<css::container::XEnumerationAccess>(cursor, UNO_QUERY_THROW));
    // The character before the range stays where it is: the written text
    // starts right after it (the cursor that writes holds only the last
    // paragraph it wrote).
    const Reference<css::text::XTextCursor> before = text->createTextCursorByRange(anchor->getStart());
    const bool at_text_start = !before->goLeft(1, false);
    text->removeTextContent(mark);
    cursor->setString(writer_text(value));
    const Reference<css::text::XTextCursor> written =
        text->createTextCursorByRange(Reference<css::text::XTextRange>(before, UNO_QUERY_THROW));
    if (at_text_start) written->gotoStart(false);
    else written->goRight(1, false);
    written->gotoRange(cursor->getEnd(), true);
    if (hidden_.count(Text(name)))
      Reference<css::beans::XPropertySet>(written, UNO_QUERY_THROW)
          ->setPropertyValue(OUString::createFromAscii("CharHidden"), css::uno::Any(true));
    Reference<css::text::XTextContent> again(factory()->createInstance(OUString::createFromAscii("com.sun.star.text.Bookmark")),
                                             UNO_QUERY_THROW);
    Reference<css::container::XNamed>(again, UNO_QUERY_THROW)->setName(to_ou(name));
    text->insertTextContent(Reference<css::text::XTextRange>(written, UNO_QUERY_THROW), again, true);
    changed(DocumentEvent::Kind::bookmark_written, Text(name), Text(value));
  }
  std::vector<Text> bookmark_names() const override {
    check_open();
    std::vector<Text> names;
    for (const OUString& n : bookmarks()->getElementNames()) names.push_back(from_ou(n));
    return names;
  }
  bool bookmark_hidden(TextView name) const override {
    const Reference<css::text::XTextContent> mark = bookmark(name);
    if (hidden_.count(Text(name))) return true;
    const Reference<css::text::XTextRange> anchor = mark->getAnchor();
    if (anchor->getString().isEmpty()) return false;
    return range_hidden(anchor);
  }
  bool hide_bookmark(TextView name) override {
    const Reference<css::text::XTextRange> anchor = bookmark(name)->getAnchor();
    const bool was = bookmark_hidden(name);
    hidden_.insert(Text(name));
    if (!anchor->getString().isEmpty()) {
      const Reference<css::text::XTextCursor> cursor = anchor->getText()->createTextCursorByRange(anchor);
      Reference<css::beans::XPropertySet>(cursor, UNO_QUERY_THROW)
          ->setPropertyValue(OUString::createFromAscii("CharHidden"), css::uno::Any(true));
    }
    return !was;
  }

  // --- tables ---
  int table_count() const override {
    check_open();
    return static_cast<int>(tables().size());
  }
  Text cell_text(int table, int row, int cell) const override {
    const Reference<css::text::XText> text = find_cell(table, row, cell);
    Text out;
    const auto paragraphs = Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW)->createEnumeration();
    bool first = true;
    while (paragraphs->hasMoreElements()) {
      Reference<css::text::XTextRange> p(paragraphs->nextElement(), UNO_QUERY);
      if (!first) out += text::cr;
      first = false;
      // A CR inside a paragraph is a paragraph-wide control's own mark
      // (see label_caption); LF is a line break.
      if (p.is()) out += text::replace_all(text::remove_all(from_ou(p->getString()), u"\r"), u"\n", u"\v");
    }
    return out + u"\r\a";
  }
  void set_cell_text(int table, int row, int cell, TextView value) override {
    const Reference<css::text::XText> text = find_cell(table, row, cell);
    if (protection_type() != document::no_protection) raise_protected();
    forget_controls_if_held(Reference<css::container::XEnumerationAccess>(text, UNO_QUERY_THROW));
    text->setString(writer_text(value));
    changed(DocumentEvent::Kind::cell_written,
            text::number(table) + u"," + text::number(row) + u"," + text::number(cell), Text(value));
  }

  // --- controls ---
  bool has_control(TextView name) const override {
    check_open();
    return controls().by_name.count(Text(name)) > 0;
  }
  ControlKind control_kind(TextView name) const override { return control(name).kind; }
  Text control_caption(TextView name) const override { return label_caption(label(name)); }
  void set_control_caption(TextView name, TextView caption) override {
    set_label_caption(doc_, label(name), caption);
    changed(DocumentEvent::Kind::caption_written, Text(name), Text(caption));
  }
  bool checkbox_value(TextView name) const override { return box_checked(checkbox(name)); }
  void set_checkbox_value(TextView name, bool ticked) override {
    set_box_checked(checkbox(name), ticked);
    changed(DocumentEvent::Kind::checkbox_written, Text(name), ticked ? u"True" : u"False");
  }
  void remove_control(TextView name) override {
    const FormControl& c = control(name);
    if (c.kind == ControlKind::checkbox) {
      // The box and its glyph go; the check boxes after it keep their
      // names, which pair with Writer's boxes by order.
      remove_box(c, name);
      std::erase(box_names_, Text(name));
    } else {
      remove_label(c);
    }
    // The other controls are where they were.
    controls_->by_name.erase(Text(name));
    std::erase(controls_->names, Text(name));
    content_changed_ = true;
    main_xml_stale_->store(true);
  }
  bool join_label_pieces(TextView name) override {
    FormControl& c = control(name);
    if (c.kind != ControlKind::label || c.pieces.size() < 2) return false;
    set_label_caption(doc_, c, label_caption(c));
    content_changed_ = true;
    main_xml_stale_->store(true);
    return true;
  }
  std::vector<Text> control_names() const override {
    check_open();
    return controls().names;
  }

  // --- protection ---
  int protection_type() const override {
    check_open();
    return protection_type_of(read_writer_protection(doc_));
  }
  void protect(int type, bool, TextView password) override {
    if (type < document::allow_only_revisions || type > document::allow_only_reading)
      raise(error::bad_argument, "无效的过程调用或参数。（保护类型 " + std::to_string(type) + "）");
    if (protection_type() != document::no_protection) raise(error::protected_document, "文档已受保护，不能再次保护。");
    // The protection just lifted goes back as it was, so lifting and
    // restoring it changes nothing.
    if (lifted_ && protection_is(*lifted_, type, password)) put_writer_protection(doc_, *lifted_);
    else put_writer_protection(doc_, hashed_protection(type, password));
    lifted_.reset();
    changed(DocumentEvent::Kind::protected_, {}, text::number(type));
  }
  void unprotect(TextView password) override {
    if (protection_type() == document::no_protection) return;
    const ProtectionAttributes now = read_writer_protection(doc_);
    if (!password_matches(now, password)) raise(error::wrong_password, "密码不正确。");
    lifted_ = now;
    put_writer_protection(doc_, {});
    changed(DocumentEvent::Kind::unprotected, {}, {});
  }

  // --- saving ---
  void save() override {
    check_open();
    if (read_only_) {
      if (keep_saves_in_memory_) {
        changed(DocumentEvent::Kind::save_withheld, name(), read_only_->message);
        return;
      }
      const Text why = u"无法保存文档“" + text::from_utf8(file_.string()) + u"”：它以只读方式打开，" +
                       read_only_->message + u"。";
      notify({DocumentEvent::Kind::save_failed, name(), why});
      raise(error::file_error, why);
    }
    // A file another program saved since it was read is not written over.
    saving(file_, [&] {
      on_disk_ = ooxml::copy_file_atomically(prepared_file(), file_, ooxml::Flush::to_disk, on_disk_, links_);
    });
    saved_now();
  }
  void save_as() override { save(); }
  // The document becomes the new file, in Writer too: Writer saves it
  // there itself (its model then names it, and its lock moves), then the
  // file gets what Writer does not write. The old file stays as it was.
  void save_as(const fs::path& file) override {
    check_open();
    const fs::path target = fs::absolute(file).lexically_normal();
    if (target == file_) {
      // The user chose to replace whatever is there; a read-only document
      // is refused (or withheld) as by save().
      if (!read_only_) on_disk_.reset();
      save();
      return;
    }
    refuse_if_locked_by_others(target);
    saving(target, [&] {
      const fs::path made = prepared_file();
      std::error_code ec;
      const bool existed = fs::exists(fs::symlink_status(target, ec));
      // First ours, with every refusal of a new file (a link, a folder,
      // a read-only file): a name that cannot take it stops here.
      ooxml::copy_file_atomically(made, target);
      try {
        Reference<css::frame::XStorable>(doc_, UNO_QUERY_THROW)->storeAsURL(file_url(target), store_arguments());
      } catch (const css::uno::Exception& e) {
        // The document stays what it was; a file that was there before
        // now holds the form as it is (the user chose to replace it).
        if (!existed) fs::remove(target, ec);
        raise(error::file_error, "Writer 无法保存为“" + target.string() + "”：" + to_utf8(e.Message));
      }
      on_disk_ = ooxml::copy_file_atomically(made, target);
    });
    editable_in_writer();
    file_ = target;
    links_ = ooxml::Links::refuse;  // a new file: never written through a link
    read_only_.reset();
    saved_now();
  }
  const std::optional<document::ReadOnlyReason>& read_only() const override { return read_only_; }
  // Writer keeps its own lock file; a form it cannot lock it opens read-only.
  const std::optional<Text>& unlocked() const override { return unlocked_; }
  void keep_saves_in_memory_when_read_only(bool keep) override { keep_saves_in_memory_ = keep; }
  document::UnsavedChanges unsaved() const override {
    check_open();
    return {content_changed_, read_writer_protection(doc_) != on_disk_protection_};
  }
  void write_copy(const fs::path& target) override {
    check_open();
    saving(target, [&] { ooxml::copy_file_atomically(prepared_file(), target); });
  }
  // Writer loads every file it opens itself: it has no parts to hand on,
  // and the copy opens from its file.
  void offer_parts_to_copy(const fs::path&, const ooxml::FileStamp&) override {}

  // --- versions ---
  // Writer holds the document in its own model and writes a new .docx of
  // it on each export: a version could be taken, but never put back as it
  // was (only by loading a new model, which is no longer the document the
  // window and the extension hold). Undo is Writer's own, and so is the
  // recovery after a crash (LibreOffice's autorecovery).
  document::PartsVersion parts() const override { raise_no_versions("取出"); }
  void restore(const document::PartsVersion&) override { raise_no_versions("放回"); }

  void close() override {
    if (closed_) return;
    closed_ = true;
    try {
      Reference<css::util::XModifyBroadcaster>(doc_, UNO_QUERY_THROW)->removeModifyListener(modify_listener_);
    } catch (const css::uno::Exception&) {
      // A Writer that has gone tells nothing any more.
    }
    if (opened_here_) {
      try {
        Reference<css::util::XCloseable>(doc_, UNO_QUERY_THROW)->close(true);
      } catch (const css::uno::Exception&) {
        // A Writer that has gone has closed it.
      }
    }
    controls_.reset();
    notify({DocumentEvent::Kind::closed, name(), {}});
  }
  bool closed() const override { return closed_; }

  int add_observer(Observer observer) override { return observers_.add(std::move(observer)); }
  void remove_observer(int id) override { observers_.remove(id); }

  // The main part as Writer would write it now: exported again only once
  // the document changed since.
  const pugi::xml_document& main_xml() const override {
    check_open();
    if (!main_xml_stale_->exchange(false)) return main_xml_;
    try {
      const fs::path copy = scratch_.path() / "main.docx";
      store_to(copy);
      const ooxml::ZipPackage package = ooxml::ZipPackage::open(copy);
      ooxml::parse_xml_part(main_xml_, package.read("word/document.xml"), file_, "word/document.xml");
      fs::remove(copy);
    } catch (...) {
      main_xml_stale_->store(true);
      throw;
    }
    return main_xml_;
  }
  std::string custom_part(const std::string& part_name) const override {
    check_open();
    auto it = own_parts_.find(part_name);
    return it == own_parts_.end() ? std::string() : it->second.bytes;
  }
  void set_custom_part(const std::string& part_name, const std::string& content_type,
                       const std::string& bytes) override {
    check_open();
    OwnPart& part = own_parts_[part_name];
    if (part.relationship_type.empty()) part.relationship_type = std::string(ooxml::relationship_type::custom_part);
    part.content_type = content_type;
    if (part.bytes != bytes) content_changed_ = true;
    part.bytes = bytes;
  }
  void restore_custom_part(const std::string& part_name, const std::string& content_type,
                           const std::string& relationship_type, const std::string& bytes) override {
    check_open();
    own_parts_[part_name] = {content_type, relationship_type, bytes};
  }
  std::optional<Text> custom_property(TextView name) const override {
    check_open();
    const Reference<css::beans::XPropertySet> props(
        Reference<css::document::XDocumentPropertiesSupplier>(doc_, UNO_QUERY_THROW)
            ->getDocumentProperties()
            ->getUserDefinedProperties(),
        UNO_QUERY_THROW);
    if (!props->getPropertySetInfo()->hasPropertyByName(to_ou(name))) return std::nullopt;
    OUString value;
    props->getPropertyValue(to_ou(name)) >>= value;
    return from_ou(value);
  }

 private:
  void check_open() const {
    if (closed_) raise(document::error_object_deleted, "对象已被删除。（文档" + quote_name(name()) + "已关闭）");
  }
  [[noreturn]] void raise_protected() const { raise(error::protected_document, "由于文档受保护，不允许进行此修改。"); }
  [[noreturn]] void raise_no_versions(const char* what) const {
    check_open();
    raise(error::not_available, std::string("在 Writer 中打开的表单不能") + what +
                                    "部件的版本：Writer 只能把文档整个导出，不能原样放回一个版本。"
                                    "撤销请用 Writer 自己的撤销，意外退出后的恢复由 LibreOffice 的自动恢复完成");
  }
  Reference<css::lang::XMultiServiceFactory> factory() const {
    return Reference<css::lang::XMultiServiceFactory>(doc_, UNO_QUERY_THROW);
  }
  Reference<css::container::XNameAccess> bookmarks() const {
    return Reference<css::text::XBookmarksSupplier>(doc_, UNO_QUERY_THROW)->getBookmarks();
  }
  Reference<css::text::XTextContent> bookmark(TextView name) const {
    check_open();
    const auto all = bookmarks();
    if (!all->hasByName(to_ou(name))) missing("书签" + quote_name(name));
    return Reference<css::text::XTextContent>(all->getByName(to_ou(name)), UNO_QUERY_THROW);
  }
  // Word's text for Writer: paragraphs separated by CR, a trailing cell
  // end left out, line breaks as LF.
  static OUString writer_text(TextView value) {
    Text joined;
    for (const Text& piece : document::paragraph_pieces(value)) {
      joined += text::replace_all(piece, u"\v", u"\n");
      joined += text::cr;
    }
    joined.pop_back();
    return to_ou(joined);
  }

  // The top-level tables, in document order.
  std::vector<Reference<css::text::XTextTable>> tables() const {
    std::vector<Reference<css::text::XTextTable>> found;
    const auto body = Reference<css::container::XEnumerationAccess>(doc_->getText(), UNO_QUERY_THROW)->createEnumeration();
    while (body->hasMoreElements())
      if (Reference<css::text::XTextTable> t(body->nextElement(), UNO_QUERY); t.is()) found.push_back(t);
    return found;
  }
  Reference<css::text::XText> find_cell(int table, int row, int cell) const {
    check_open();
    const auto all = tables();
    if (table < 1 || table > static_cast<int>(all.size())) missing("表格 " + std::to_string(table));
    const auto& t = all[table - 1];
    // The cells of row r are named <column letters><r>.
    std::vector<OUString> in_row;
    for (const OUString& n : t->getCellNames()) {
      sal_Int32 digits = 0;
      while (digits < n.getLength() && !rtl::isAsciiDigit(n[digits])) ++digits;
      if (n.copy(digits) == OUString::number(row)) in_row.push_back(n);
    }
    if (row < 1 || cell < 1 || cell > static_cast<int>(in_row.size()))
      missing("表格 " + std::to_string(table) + " 第 " + std::to_string(row) + " 行第 " + std::to_string(cell) +
              " 个单元格");
    return Reference<css::text::XText>(t->getCellByName(in_row[cell - 1]), UNO_QUERY_THROW);
  }

  // Looking for the controls walks the whole text: it is done again only
  // after a write over text that may have held some.
  void forget_controls_if_held(const Reference<css::container::XEnumerationAccess>& range) {
    if (controls_ && may_hold_form_controls(range)) controls_.reset();
  }
  FormControls& controls() const {
    if (!controls_) controls_ = find_form_controls(doc_, box_names_);
    return *controls_;
  }
  FormControl& control(TextView name) const {
    check_open();
    auto& all = controls().by_name;
    auto it = all.find(Text(name));
    if (it == all.end()) missing("控件" + quote_name(name));
    return it->second;
  }
  FormControl& label(TextView name) const {
    FormControl& c = control(name);
    if (c.kind != ControlKind::label)
      raise(error::member_not_found, "对象不支持该属性或方法。（控件" + quote_name(name) + "不是标签）");
    return c;
  }
  FormControl& checkbox(TextView name) const {
    FormControl& c = control(name);
    if (c.kind != ControlKind::checkbox)
      raise(error::member_not_found, "对象不支持该属性或方法。（控件" + quote_name(name) + "不是复选框）");
    return c;
  }

  static css::uno::Sequence<css::beans::PropertyValue> store_arguments() {
    return properties({property("FilterName", css::uno::Any(OUString::createFromAscii(docx_filter))),
                       property("Overwrite", css::uno::Any(true))});
  }
  // Writer writes the .docx; nothing of the document's own state changes.
  void store_to(const fs::path& target) const {
    try {
      Reference<css::frame::XStorable>(doc_, UNO_QUERY_THROW)->storeToURL(file_url(target), store_arguments());
    } catch (const css::uno::Exception& e) {
      raise(error::file_error, "Writer 无法写入文件“" + target.string() + "”：" + to_utf8(e.Message));
    }
  }
  // The file to save, made in the document's own folder: what Writer
  // writes, with what it loses put back.
  fs::path prepared_file() {
    const fs::path made = scratch_.path() / "save.docx";
    store_to(made);
    join_split_bookmarks(made);
    auto written = document::open_docx(made);
    put_controls_back(*written);
    put_hidden_back(*written);
    // Writer 7.4 writes a form it imported protected as protected for
    // forms (without a password) even once it was unprotected.
    if (protection_type() == document::no_protection) written->unprotect(u"");
    for (const auto& [part_name, part] : own_parts_)
      written->restore_custom_part(part_name, part.content_type, part.relationship_type, part.bytes);
    written->save();
    written->close();
    return made;
  }
  // Runs a save to `target`: a failure fires save_failed and raises a file
  // error; the document keeps its changes.
  template <typename Save>
  void saving(const fs::path& target, Save save) {
    try {
      save();
    } catch (const automation::AutomationError& e) {
      notify({DocumentEvent::Kind::save_failed, name(), e.description()});
      throw;
    } catch (const fs::filesystem_error& e) {
      const Text why = text::from_utf8("无法保存文件“" + target.string() + "”：" + e.what());
      notify({DocumentEvent::Kind::save_failed, name(), why});
      raise(error::file_error, why);
    }
  }
  void saved_now() {
    Reference<css::util::XModifiable>(doc_, UNO_QUERY_THROW)->setModified(false);
    content_changed_ = false;
    on_disk_protection_ = read_writer_protection(doc_);
    notify({DocumentEvent::Kind::saved, name(), {}});
  }
  // A form Writer opened read-only stays so in its window after Writer
  // saved it under a new name; the window's own "编辑文档" lifts that. The
  // file is Writer's to write now, so Writer does not load it again (the
  // model stays the one this document holds).
  void editable_in_writer() {
    if (!Reference<css::frame::XStorable>(doc_, UNO_QUERY_THROW)->isReadonly()) return;
    css::util::URL url;
    url.Complete = url.Main = OUString::createFromAscii(".uno:EditDoc");
    url.Protocol = OUString::createFromAscii(".uno:");
    url.Path = OUString::createFromAscii("EditDoc");
    const Reference<css::frame::XController> controller =
        Reference<css::frame::XModel>(doc_, UNO_QUERY_THROW)->getCurrentController();
    if (!controller.is()) return;
    const Reference<css::frame::XDispatch> edit =
        Reference<css::frame::XDispatchProvider>(controller->getFrame(), UNO_QUERY_THROW)->queryDispatch(url, OUString(), 0);
    if (edit.is()) edit->dispatch(url, properties({property("SynchronMode", css::uno::Any(true))}));
  }
  // A name somebody else is editing is not saved over, as by the docx
  // model; a lock left by a formdesk that has gone is taken over. Writer
  // makes its own lock there when it saves.
  static void refuse_if_locked_by_others(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const document::EditLock::Attempt attempt = document::EditLock::acquire(target);
    if (attempt.held_by_other)
      raise(error::file_error, u"无法保存为“" + text::from_utf8(target.string()) + u"”：" +
                                   document::locked_message(target, attempt.holder));
  }

  // Writer 7.4 writes a label whose text mixes scripts as one control per
  // script, each holding the whole text again, and drops the names of
  // check boxes: every control is written again from what Writer shows.
  void put_controls_back(document::Document& written) {
    for (const Text& name : controls().names) {
      const FormControl& c = controls().by_name.at(name);
      if (!written.has_control(name) || written.control_kind(name) != c.kind) continue;
      if (c.kind == ControlKind::label) written.set_control_caption(name, label_caption(c));
      if (c.kind == ControlKind::checkbox) written.set_checkbox_value(name, box_checked(c));
    }
  }

  // Writer writes no hidden formatting for an empty range.
  void put_hidden_back(document::Document& written) {
    for (const Text& name : hidden_)
      if (written.has_bookmark(name)) written.hide_bookmark(name);
  }

  static bool range_hidden(const Reference<css::text::XTextRange>& range) {
    const Reference<css::text::XTextCursor> cursor = range->getText()->createTextCursorByRange(range);
    bool hidden = false;
    // Mixed formatting reads as no value: not all of it is hidden.
    return (Reference<css::beans::XPropertySet>(cursor, UNO_QUERY_THROW)
                ->getPropertyValue(OUString::createFromAscii("CharHidden")) >>= hidden) &&
           hidden;
  }

  void changed(DocumentEvent::Kind kind, Text name, Text value) {
    main_xml_stale_->store(true);
    using K = DocumentEvent::Kind;
    if (kind == K::bookmark_written || kind == K::cell_written || kind == K::caption_written ||
        kind == K::checkbox_written)
      content_changed_ = true;
    notify({kind, std::move(name), std::move(value)});
  }
  void notify(const DocumentEvent& e) { observers_.notify(e); }

  Reference<css::frame::XDesktop2> desktop_;
  Reference<css::text::XTextDocument> doc_;
  fs::path file_;
  bool opened_here_;
  ooxml::Links links_;  // a file opened through a link is saved into the file it names
  std::optional<ooxml::FileStamp> on_disk_;  // the file as last read or written
  PrivateFolder scratch_{"formdesk-writer-document"};
  std::map<std::string, OwnPart> own_parts_;
  std::vector<Text> box_names_;
  std::set<Text> inside_controls_;  // bookmarks inside the form's controls
  mutable std::optional<FormControls> controls_;
  ProtectionAttributes on_disk_protection_;
  std::optional<ProtectionAttributes> lifted_;
  std::optional<document::ReadOnlyReason> read_only_;
  std::optional<Text> unlocked_;
  std::set<Text> hidden_;  // bookmarks whose text is hidden, even when empty
  bool keep_saves_in_memory_ = false;
  bool content_changed_ = false;
  bool closed_ = false;
  mutable pugi::xml_document main_xml_;
  std::shared_ptr<std::atomic<bool>> main_xml_stale_ = std::make_shared<std::atomic<bool>>(true);
  Reference<css::util::XModifyListener> modify_listener_;
  document::ObserverList<DocumentEvent> observers_;
};

}  // namespace

std::shared_ptr<document::Document> open_in_writer(WriterProcess& writer, const fs::path& file) {
  return open_in_writer(writer.desktop(), file);
}

std::shared_ptr<document::Document> open_in_writer(const Reference<css::frame::XDesktop2>& desktop, const fs::path& file) {
  const fs::path full = fs::absolute(file).lexically_normal();
  // The docx model's errors for what is no form at all.
  document::open_docx_bytes(read_package_file(full), full)->close();
  Reference<css::text::XTextDocument> doc;
  try {
    const Reference<css::frame::XComponentLoader> loader(desktop, UNO_QUERY_THROW);
    const auto args = properties({property("Hidden", css::uno::Any(true))});
    doc.set(loader->loadComponentFromURL(file_url(full), OUString::createFromAscii("_blank"), 0, args), UNO_QUERY);
  } catch (const css::uno::Exception& e) {
    raise(error::file_error, "Writer 无法打开文件“" + full.string() + "”：" + to_utf8(e.Message));
  }
  if (!doc.is()) raise(error::file_error, "Writer 无法把文件“" + full.string() + "”作为文本文档打开");
  return std::make_shared<WriterDocument>(desktop, doc, full, true);
}

std::shared_ptr<document::Document> adopt_writer_document(Reference<css::frame::XDesktop2> desktop,
                                                          Reference<css::text::XTextDocument> doc,
                                                          const fs::path& file) {
  return std::make_shared<WriterDocument>(std::move(desktop), std::move(doc), fs::absolute(file), false);
}

}  // namespace writer
