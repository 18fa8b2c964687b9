#include "platform/document/docx_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/automation/error.h"
#include "platform/document/bookmarks.h"
#include "platform/document/content_controls.h"
#include "platform/document/document_tree.h"
#include "platform/document/protection.h"
#include "platform/document/tables.h"
#include "platform/ooxml/atomic_file.h"
#include "platform/ooxml/content_types.h"
#include "platform/ooxml/ooxml_error.h"
#include "platform/ooxml/relationships.h"
#include "platform/ooxml/xml_part.h"
#include "platform/ooxml/zip_package.h"

namespace document {
namespace {

using automation::raise;
using text::Text;
using text::TextView;
namespace error = automation::error;

constexpr const char* settings_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";

[[noreturn]] void missing(std::string_view what) {
  raise(error::collection_member_missing, "集合所要求的成员不存在。（" + std::string(what) + "）");
}

std::string quote_name(TextView name) { return "“" + text::to_utf8(name) + "”"; }

// An XML part of the package, parsed when the document opens.
struct XmlPart {
  std::string entry;  // zip entry name; empty when the part does not exist yet
  pugi::xml_document xml;
  bool dirty = false;
};

// How a document was opened: locked by us, or read-only and why.
struct Access {
  std::shared_ptr<EditLock> lock;
  std::optional<ReadOnlyReason> read_only;
  std::string read_only_why;  // for the refusal of a save
};

class DocxDocument final : public Document {
 public:
  DocxDocument(std::filesystem::path file, ooxml::ZipPackage package, Access access)
      : file_(std::move(file)), package_(std::move(package)), access_(std::move(access)),
        on_disk_(package_.stamp()) {}

  void load();

  std::filesystem::path full_name() const override { return file_; }
  Text name() const override { return text::from_utf8(file_.filename().string()); }
  Text folder() const override { return text::from_utf8(file_.parent_path().string()); }

  bool has_bookmark(TextView name) const override {
    check_open();
    return tree_.find_bookmark(name) != nullptr;
  }
  Text bookmark_text(TextView name) const override {
    return read_bookmark(tree_, bookmark(name));
  }
  void set_bookmark_text(TextView name, TextView value) override {
    const BookmarkMarks& marks = bookmark(name);
    if (protection_type() != no_protection && !bookmark_inside_control(tree_, marks))
      raise_protected();
    write_bookmark(tree_, marks, value, name);
    changed(DocumentEvent::Kind::bookmark_written, Text(name), Text(value));
  }
  std::vector<Text> bookmark_names() const override {
    check_open();
    return tree_.bookmark_names();
  }

  int table_count() const override {
    check_open();
    return static_cast<int>(tree_.tables().size());
  }
  Text cell_text(int table, int row, int cell) const override {
    return read_cell(tree_, find(table, row, cell));
  }
  void set_cell_text(int table, int row, int cell, TextView value) override {
    pugi::xml_node tc = find(table, row, cell);
    if (protection_type() != no_protection && !wordml::ancestor(tc, tree_.names.sdtContent))
      raise_protected();
    write_cell(tree_, tc, value);
    changed(DocumentEvent::Kind::cell_written,
            text::number(table) + u"," + text::number(row) + u"," + text::number(cell), Text(value));
  }

  bool has_control(TextView name) const override {
    check_open();
    return static_cast<bool>(tree_.find_control(name));
  }
  ControlKind control_kind(TextView name) const override {
    return document::control_kind(tree_, named_checkbox(control(name)));
  }
  Text control_caption(TextView name) const override {
    return document::control_caption(tree_, control(name));
  }
  void set_control_caption(TextView name, TextView caption) override {
    pugi::xml_node sdt = control(name);
    const ControlKind kind = document::control_kind(tree_, sdt);
    if (kind != ControlKind::label)
      raise(error::member_not_found, "对象不支持该属性或方法。（控件" + quote_name(name) + "不是标签）");
    document::set_control_caption(tree_, sdt, caption);
    changed(DocumentEvent::Kind::caption_written, Text(name), Text(caption));
  }
  bool checkbox_value(TextView name) const override {
    return document::checkbox_value(tree_, checkbox(name));
  }
  void set_checkbox_value(TextView name, bool ticked) override {
    document::set_checkbox_value(tree_, checkbox(name), ticked);
    changed(DocumentEvent::Kind::checkbox_written, Text(name), ticked ? u"True" : u"False");
  }
  std::vector<Text> control_names() const override {
    check_open();
    return tree_.control_names();
  }

  int protection_type() const override {
    check_open();
    return settings_.entry.empty() ? no_protection : document::protection_type(settings_.xml);
  }
  void protect(int type, bool no_reset, TextView password) override {
    if (type < allow_only_revisions || type > allow_only_reading)
      raise(error::bad_argument, "无效的过程调用或参数。（保护类型 " + std::to_string(type) + "）");
    if (protection_type() != no_protection)
      raise(error::protected_document, "文档已受保护，不能再次保护。");
    ensure_settings();
    write_protection(settings_.xml, type, password);
    settings_.dirty = true;
    changed(DocumentEvent::Kind::protected_, {}, text::number(type));
  }
  void unprotect(TextView password) override {
    if (protection_type() == no_protection) return;
    if (!password_matches(settings_.xml, password))
      raise(error::wrong_password, "密码不正确。");
    remove_protection(settings_.xml);
    settings_.dirty = true;
    changed(DocumentEvent::Kind::unprotected, {}, {});
  }

  void save() override;
  void save_as() override { save(); }
  bool saved() const override { return saved_; }
  const std::optional<ReadOnlyReason>& read_only() const override { return access_.read_only; }

  void close() override {
    if (closed_) return;
    closed_ = true;
    access_.lock.reset();
    notify({DocumentEvent::Kind::closed, name(), {}});
  }
  bool closed() const override { return closed_; }

  int add_observer(Observer observer) override {
    observers_.emplace_back(next_observer_, std::move(observer));
    return next_observer_++;
  }
  void remove_observer(int id) override {
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
  }

  const pugi::xml_document& main_xml() const override { return tree_.xml; }
  std::string custom_part(const std::string& part_name) const override {
    check_open();
    const std::string entry = ooxml::entry_for(part_name);
    return package_.has_entry(entry) ? package_.read(entry) : std::string();
  }
  void set_custom_part(const std::string& part_name, const std::string& content_type,
                       const std::string& bytes) override;

 private:
  void check_open() const {
    if (closed_)
      raise(error_object_deleted, "对象已被删除。（文档" + quote_name(name()) + "已关闭）");
  }
  [[noreturn]] void raise_protected() const {
    raise(error::protected_document, "由于文档受保护，不允许进行此修改。");
  }
  const BookmarkMarks& bookmark(TextView name) const {
    check_open();
    const BookmarkMarks* marks = tree_.find_bookmark(name);
    if (!marks) missing("书签" + quote_name(name));
    return *marks;
  }
  pugi::xml_node control(TextView name) const {
    check_open();
    pugi::xml_node sdt = tree_.find_control(name);
    if (!sdt) missing("控件" + quote_name(name));
    return sdt;
  }
  pugi::xml_node checkbox(TextView name) const {
    pugi::xml_node sdt = named_checkbox(control(name));
    if (document::control_kind(tree_, sdt) != ControlKind::checkbox)
      raise(error::member_not_found, "对象不支持该属性或方法。（控件" + quote_name(name) + "不是复选框）");
    return sdt;
  }
  // LibreOffice 7.4 saves a named check box as an untyped control that
  // carries the name and holds the check box itself: the name means the box.
  pugi::xml_node named_checkbox(pugi::xml_node sdt) const {
    const wordml::Names& n = tree_.names;
    const pugi::xml_node pr = sdt.child(n.sdtPr.c_str());
    if (document::control_kind(tree_, sdt) != ControlKind::label || pr.child(n.text.c_str()))
      return sdt;
    for (pugi::xpath_node inner : sdt.child(n.sdtContent.c_str()).select_nodes(
             (".//" + n.sdt + "[" + n.sdtPr + "/" + n.checkbox + "]").c_str()))
      return inner.node();
    return sdt;
  }
  pugi::xml_node find(int table, int row, int cell) const {
    check_open();
    if (table < 1 || table > static_cast<int>(tree_.tables().size()))
      missing("表格 " + std::to_string(table));
    pugi::xml_node tc = find_cell(tree_, table, row, cell);
    if (!tc)
      missing("表格 " + std::to_string(table) + " 第 " + std::to_string(row) + " 行第 " +
              std::to_string(cell) + " 个单元格");
    return tc;
  }
  void changed(DocumentEvent::Kind kind, Text name, Text value) {
    saved_ = false;
    if (kind != DocumentEvent::Kind::protected_ && kind != DocumentEvent::Kind::unprotected)
      main_dirty_ = true;
    notify({kind, std::move(name), std::move(value)});
  }
  void notify(const DocumentEvent& e) {
    // A copy: an observer may remove itself.
    const auto observers = observers_;
    for (const auto& [id, o] : observers) o(e);
  }
  void parse_part(XmlPart& part, const std::string& entry) {
    part.entry = entry;
    ooxml::parse_xml_part(part.xml, package_.read(entry), file_, entry);
  }
  void ensure_settings();

  std::filesystem::path file_;
  ooxml::ZipPackage package_;
  Access access_;
  ooxml::FileStamp on_disk_;  // the file as we last read or wrote it
  std::string main_entry_;
  std::string settings_target_;  // where the relationships put settings.xml
  // Mutable because the table list is rebuilt lazily after edits.
  mutable DocumentTree tree_;
  bool main_dirty_ = false;
  XmlPart settings_, main_rels_, root_rels_, content_types_;
  bool saved_ = true;
  bool closed_ = false;
  std::vector<std::pair<int, Observer>> observers_;
  int next_observer_ = 1;
};

void DocxDocument::load() {
  // The package's relationships name the main part; word/document.xml is
  // where every word processor puts it.
  std::string main_part = "/word/document.xml";
  if (package_.has_entry("_rels/.rels")) {
    parse_part(root_rels_, *package_.find_entry("_rels/.rels"));
    ooxml::Relationships rels(&root_rels_.xml);
    if (auto r = rels.first_of_type(ooxml::relationship_type::office_document))
      main_part = ooxml::resolve_target("/", r->target);
  } else {
    ooxml::init_relationships(root_rels_.xml);
    root_rels_.entry = "_rels/.rels";
  }
  const auto main_entry = package_.find_entry(ooxml::entry_for(main_part));
  if (!main_entry) ooxml::raise_not_a_document(file_, ooxml::entry_for(main_part), "缺少该部件");
  main_entry_ = *main_entry;
  ooxml::parse_xml_part(tree_.xml, package_.read(main_entry_), file_, main_entry_);
  const pugi::xml_node root = tree_.xml.document_element();
  const std::string_view root_name = root.name();
  if (root_name != "document" && (root_name.size() < 9 || root_name.substr(root_name.size() - 9) != ":document"))
    ooxml::raise_not_a_document(file_, main_entry_, "根元素不是 document");

  const auto types = package_.find_entry(ooxml::content_types_entry);
  if (!types) ooxml::raise_not_a_document(file_, ooxml::content_types_entry, "缺少该部件");
  parse_part(content_types_, *types);

  const std::string rels_entry = ooxml::rels_entry_for("/" + main_entry_);
  if (auto found = package_.find_entry(rels_entry)) {
    parse_part(main_rels_, *found);
    ooxml::Relationships rels(&main_rels_.xml);
    if (auto r = rels.first_of_type(ooxml::relationship_type::settings)) {
      settings_target_ = ooxml::entry_for(ooxml::resolve_target("/" + main_entry_, r->target));
      if (auto settings = package_.find_entry(settings_target_)) parse_part(settings_, *settings);
    }
  } else {
    ooxml::init_relationships(main_rels_.xml);
    main_rels_.entry = rels_entry;
  }
  tree_.build_indexes();
}

void DocxDocument::ensure_settings() {
  if (!settings_.entry.empty()) return;
  init_settings(settings_.xml);
  if (!settings_target_.empty()) {
    settings_.entry = settings_target_;  // named by the relationships, but missing
  } else {
    const std::string folder = main_entry_.substr(0, main_entry_.rfind('/') + 1);
    settings_.entry = folder + "settings.xml";
    ooxml::Relationships(&main_rels_.xml).add(ooxml::relationship_type::settings, "settings.xml");
    main_rels_.dirty = true;
  }
  ooxml::ContentTypes(&content_types_.xml).set_override("/" + settings_.entry, settings_content_type);
  content_types_.dirty = true;
  settings_.dirty = true;
}

void DocxDocument::set_custom_part(const std::string& part_name, const std::string& content_type,
                                   const std::string& bytes) {
  check_open();
  const std::string entry = ooxml::entry_for(part_name);
  const bool is_new = !package_.has_entry(entry);
  package_.write(entry, bytes);
  ooxml::ContentTypes(&content_types_.xml).set_override("/" + entry, content_type);
  content_types_.dirty = true;
  if (is_new) {
    ooxml::Relationships(&root_rels_.xml).add(ooxml::relationship_type::custom_part, entry);
    root_rels_.dirty = true;
  }
  saved_ = false;
}

void DocxDocument::save() {
  check_open();
  if (access_.read_only)
    raise(error::file_error, "无法保存文档“" + file_.string() + "”：它以只读方式打开（" + access_.read_only_why + "）。");
  if (main_dirty_) package_.write(main_entry_, ooxml::serialize_xml_part(tree_.xml));
  for (XmlPart* part : {&settings_, &main_rels_, &root_rels_, &content_types_})
    if (part->dirty) package_.write(part->entry, ooxml::serialize_xml_part(part->xml));
  on_disk_ = package_.save(file_, on_disk_);
  main_dirty_ = false;
  for (XmlPart* part : {&settings_, &main_rels_, &root_rels_, &content_types_}) part->dirty = false;
  saved_ = true;
  notify({DocumentEvent::Kind::saved, name(), {}});
}

// Why the file (or the folder a save writes into) cannot be written, or
// nothing.
std::optional<std::string> not_writable_because(const std::filesystem::path& file) {
  const std::filesystem::path target = ooxml::follow_links(file);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return std::nullopt;
  if ((st.st_mode & 0222) == 0) return "文件是只读的";
  if (::access(target.c_str(), W_OK) != 0) return errno == EROFS ? "文件位于只读位置" : "文件是只读的";
  if (::access(target.parent_path().c_str(), W_OK) != 0)
    return errno == EROFS ? "文件位于只读位置" : "所在文件夹不可写";
  return std::nullopt;
}

Access not_writable(const std::filesystem::path& file, const std::string& why) {
  Access a;
  a.read_only_why = why;
  a.read_only = ReadOnlyReason{ReadOnlyReason::Kind::not_writable, std::nullopt,
                               text::from_utf8("文档“" + file.filename().string() + "”是只读的（" + why +
                                               "），现以只读方式打开。")};
  return a;
}

Access locked(const std::filesystem::path& file, const std::optional<LockHolder>& holder) {
  Access a;
  a.read_only_why = holder ? "正由 " + text::to_utf8(holder->who()) + "（" + text::to_utf8(holder->user) + "@" +
                                 text::to_utf8(holder->host) + "）自 " + text::to_utf8(holder->since) + " 起编辑"
                           : std::string("已被其他程序锁定编辑");
  const std::string message = "文档“" + file.filename().string() + "”" + a.read_only_why +
                              "，现以只读方式打开。若确认没有程序在编辑它，可删除锁文件“" +
                              lock_file_for(file).string() + "”。";
  a.read_only = ReadOnlyReason{ReadOnlyReason::Kind::locked, holder, text::from_utf8(message)};
  return a;
}

// Locks a writable file for editing; opens anything else read-only.
Access access_for(const std::filesystem::path& file) {
  struct stat st {};
  // What is no regular file is refused by the package before a lock is made.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  if (auto why = not_writable_because(file)) return not_writable(file, *why);
  EditLock::Attempt attempt = EditLock::acquire(file);
  if (attempt.held_by_other) return locked(file, attempt.holder);
  if (attempt.error == EACCES || attempt.error == EPERM || attempt.error == EROFS)
    return not_writable(file, "所在文件夹不可写");
  // Any other failure to make the lock file (a full disk) leaves the
  // document unlocked; its saves still never overwrite a newer file.
  Access a;
  a.lock = std::move(attempt.lock);
  return a;
}

}  // namespace

std::shared_ptr<Document> open_docx(const std::filesystem::path& file) {
  const std::filesystem::path full = std::filesystem::absolute(file).lexically_normal();
  // Locked before it is read, so what we read is what the last holder saved.
  Access access = access_for(full);
  auto doc = std::make_shared<DocxDocument>(full, ooxml::ZipPackage::open(full), std::move(access));
  doc->load();
  return doc;
}

std::shared_ptr<Document> open_docx_bytes(std::string bytes, const std::filesystem::path& name) {
  auto doc = std::make_shared<DocxDocument>(name, ooxml::ZipPackage::open_bytes(std::move(bytes), name),
                                            not_writable(name, "它只在内存中，没有文件"));
  doc->load();
  return doc;
}

std::shared_ptr<Document> Document::open(const std::filesystem::path& file) {
  return open_docx(file);
}

}  // namespace document
