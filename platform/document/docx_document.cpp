#include "platform/document/docx_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "platform/automation/error.h"
#include "platform/document/bookmarks.h"
#include "platform/document/content_controls.h"
#include "platform/document/observer_list.h"
#include "platform/document/data_store.h"
#include "platform/document/document_tree.h"
#include "platform/document/part_tracker.h"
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

// How a document was opened: locked for editing by this process, or
// read-only and why, or editable without a lock and why.
struct Access {
  std::shared_ptr<EditLock> lock;
  std::optional<ReadOnlyReason> read_only;
  std::optional<Text> unlocked;
};

Text no_lock_made(const std::filesystem::path& file, int error) {
  return text::from_utf8("没能为文件“" + file.filename().string() + "”建立锁文件（" + ooxml::system_reason(error) +
                         "），其他程序不会知道它正在编辑");
}

// Why `file` cannot be saved in place, or nothing when it can. The mode
// bits count even for a user the system lets write anyway, as saving
// counts them. A save through a symbolic link writes into the folder of
// the file it names.
std::optional<ReadOnlyReason> why_not_writable(const std::filesystem::path& file) {
  const std::filesystem::path target = ooxml::follow_links(file);
  const std::string name = "“" + file.filename().string() + "”";
  const auto not_writable = [&](int error, const char* otherwise) {
    const std::string what = error == EROFS ? "所在的文件系统是只读的" : otherwise;
    return ReadOnlyReason{ReadOnlyReason::Kind::not_writable, std::nullopt, text::from_utf8("文件" + name + what)};
  };
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (::access(target.c_str(), W_OK) != 0) return not_writable(errno, "是只读的");
    if ((st.st_mode & 0222) == 0) return not_writable(0, "是只读的");
  }
  if (::access(target.parent_path().c_str(), W_OK) != 0) return not_writable(errno, "所在的文件夹不能写入");
  return std::nullopt;
}

bool opened_through_a_link(const std::filesystem::path& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

ReadOnlyReason locked_by(const std::filesystem::path& file, const std::optional<LockHolder>& holder) {
  return ReadOnlyReason{ReadOnlyReason::Kind::locked, holder, locked_message(file, holder)};
}

// Locks a file that can be written for editing by this process; anything
// else opens read-only.
Access access_for(const std::filesystem::path& file) {
  Access access;
  if ((access.read_only = why_not_writable(file))) return access;
  struct stat st {};
  // What is no regular file yet is refused by the package, or created by a
  // save under a new name, without a lock beside it meanwhile.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return access;
  EditLock::Attempt attempt = EditLock::acquire(file);
  if (attempt.held_by_other) {
    access.read_only = locked_by(file, attempt.holder);
  } else if (attempt.error == EACCES || attempt.error == EPERM || attempt.error == EROFS) {
    access.read_only = ReadOnlyReason{ReadOnlyReason::Kind::not_writable, std::nullopt,
                                      text::from_utf8("文件“" + file.filename().string() + "”所在的文件夹不能写入")};
  }
  // Any other failure to make the lock file (a full disk) leaves the
  // document unlocked, and says so; its saves still never overwrite a
  // newer file.
  else if (attempt.error != 0) access.unlocked = no_lock_made(file, attempt.error);
  access.lock = std::move(attempt.lock);
  return access;
}

// An XML part of the package, parsed when the document opens.
struct XmlPart {
  std::string entry;  // zip entry name, also while the part does not exist
  pugi::xml_document xml;
  PartTracker tracker{&xml, false};
};

class DocxDocument;

// A copy just made of a saved document's file, whose next open takes the
// parts from that document (offer_parts_to_copy). One at a time: the
// document layer runs on the automation thread only.
struct OfferedCopy {
  std::filesystem::path copy;
  ooxml::FileStamp stamp;
  std::shared_ptr<const DocxDocument> source;
};
std::optional<OfferedCopy>& offered_copy() {
  static std::optional<OfferedCopy> offered;
  return offered;
}

class DocxDocument final : public Document, public std::enable_shared_from_this<DocxDocument> {
 public:
  DocxDocument(std::filesystem::path file, ooxml::ZipPackage package, Access access)
      : file_(std::move(file)), package_(std::move(package)), lock_(std::move(access.lock)),
        on_disk_(package_.stamp()), read_only_(std::move(access.read_only)),
        unlocked_(std::move(access.unlocked)), links_(opened_through_a_link(file_) ? ooxml::Links::follow : ooxml::Links::refuse) {}

  // Reads the parts from the package; those `source` holds (the document
  // this one's file was copied from, as it saved it) are taken from there.
  void load(const DocxDocument* source = nullptr);

  const ooxml::FileStamp& package_stamp() const { return package_.stamp(); }
  std::filesystem::path full_name() const override { return file_; }
  Text name() const override { return text::from_utf8(file_.filename().string()); }
  Text folder() const override { return text::from_utf8(file_.parent_path().string()); }

  bool has_bookmark(TextView name) const override {
    check_open();
    return find_bookmark(name).marks != nullptr;
  }
  Text bookmark_text(TextView name) const override {
    const FoundBookmark found = bookmark(name);
    return read_bookmark(*found.tree, *found.marks);
  }
  void set_bookmark_text(TextView name, TextView value) override {
    const FoundBookmark found = bookmark(name);
    if (protection_type() != no_protection && !bookmark_inside_control(*found.tree, *found.marks))
      raise_protected();
    (found.story ? found.story->tracker : main_).before_change();
    write_bookmark(*found.tree, *found.marks, value, name);
    // A bookmark inside a data-bound control changes what the control
    // shows: its store item follows, as after a caption write.
    for (pugi::xml_node sdt : controls_holding(*found.tree, *found.marks)) write_bound_item(*found.tree, sdt);
    changed(DocumentEvent::Kind::bookmark_written, Text(name), Text(value));
  }
  bool bookmark_hidden(TextView name) const override {
    const FoundBookmark found = bookmark(name);
    return document::bookmark_hidden(*found.tree, *found.marks);
  }
  bool hide_bookmark(TextView name) override {
    const FoundBookmark found = bookmark(name);
    PartTracker& tracker = found.story ? found.story->tracker : main_;
    tracker.before_change();
    return document::hide_bookmark(*found.tree, *found.marks);
  }
  std::vector<Text> bookmark_names() const override {
    check_open();
    std::vector<Text> names = tree_.bookmark_names();
    for (const auto& story : stories_)
      for (Text& name : story->tree.bookmark_names())
        if (find_bookmark(name).tree == &story->tree) names.push_back(std::move(name));
    return names;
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
    main_.before_change();
    write_cell(tree_, tc, value);
    changed(DocumentEvent::Kind::cell_written,
            text::number(table) + u"," + text::number(row) + u"," + text::number(cell), Text(value));
  }

  bool has_control(TextView name) const override {
    check_open();
    return static_cast<bool>(tree_.find_control(name));
  }
  ControlKind control_kind(TextView name) const override { return kind_of(control(name)); }
  Text control_caption(TextView name) const override {
    return document::control_caption(tree_, control(name));
  }
  void set_control_caption(TextView name, TextView caption) override {
    pugi::xml_node sdt = control(name);
    if (kind_of(sdt) != ControlKind::label)
      raise(error::member_not_found, "对象不支持该属性或方法。（控件" + quote_name(name) + "不是标签）");
    main_.before_change();
    document::set_control_caption(tree_, sdt, caption);
    write_bound_item(tree_, sdt);
    changed(DocumentEvent::Kind::caption_written, Text(name), Text(caption));
  }
  bool checkbox_value(TextView name) const override {
    return document::checkbox_value(tree_, checkbox(name));
  }
  void set_checkbox_value(TextView name, bool ticked) override {
    const pugi::xml_node sdt = checkbox(name);
    main_.before_change();
    document::set_checkbox_value(tree_, sdt, ticked);
    changed(DocumentEvent::Kind::checkbox_written, Text(name), ticked ? u"True" : u"False");
  }
  void remove_control(TextView name) override {
    const pugi::xml_node sdt = control(name);
    main_.before_change();
    document::remove_control(tree_, sdt);
  }
  bool join_label_pieces(TextView name) override {
    const pugi::xml_node sdt = control(name);
    if (kind_of(sdt) != ControlKind::label || label_pieces(tree_, sdt).size() < 2) return false;
    main_.before_change();
    document::set_control_caption(tree_, sdt, document::control_caption(tree_, sdt));
    return true;
  }
  std::vector<Text> control_names() const override {
    check_open();
    return tree_.control_names();
  }

  int protection_type() const override {
    check_open();
    return settings_.tracker.exists() ? document::protection_type(settings_.xml) : no_protection;
  }
  void protect(int type, bool no_reset, TextView password) override {
    if (type < allow_only_revisions || type > allow_only_reading)
      raise(error::bad_argument, "无效的过程调用或参数。（保护类型 " + std::to_string(type) + "）");
    if (protection_type() != no_protection)
      raise(error::protected_document, "文档已受保护，不能再次保护。");
    ensure_settings();
    settings_.tracker.before_change();
    // The protection just lifted, put back as it was: the same settings
    // part, to the byte, so lifting and restoring it changes nothing.
    if (lifted_ && protection_is(*lifted_, type, password)) settings_.xml.reset(*lifted_);
    else write_protection(settings_.xml, type, password);
    lifted_.reset();
    changed(DocumentEvent::Kind::protected_, {}, text::number(type));
  }
  void unprotect(TextView password) override {
    if (protection_type() == no_protection) return;
    if (!password_matches(settings_.xml, password))
      raise(error::wrong_password, "密码不正确。");
    settings_.tracker.before_change();
    lifted_ = std::make_unique<pugi::xml_document>();
    lifted_->reset(settings_.xml);
    remove_protection(settings_.xml);
    changed(DocumentEvent::Kind::unprotected, {}, {});
  }

  void save() override;
  void save_as() override { save(); }
  void save_as(const std::filesystem::path& file) override;
  const std::optional<ReadOnlyReason>& read_only() const override { return read_only_; }
  const std::optional<Text>& unlocked() const override { return unlocked_; }
  void keep_saves_in_memory_when_read_only(bool keep) override { keep_saves_in_memory_ = keep; }
  UnsavedChanges unsaved() const override;
  void write_copy(const std::filesystem::path& target) override {
    check_open();
    put_parts_into_package();
    package_.save(target);
  }
  void offer_parts_to_copy(const std::filesystem::path& copy, const ooxml::FileStamp& copy_stamp) override;

  PartsVersion parts() const override;
  void restore(const PartsVersion& version) override;

  void close() override {
    if (closed_) return;
    closed_ = true;
    lock_.reset();
    notify({DocumentEvent::Kind::closed, name(), {}});
  }
  bool closed() const override { return closed_; }

  int add_observer(Observer observer) override { return observers_.add(std::move(observer)); }
  void remove_observer(int id) override { observers_.remove(id); }

  const pugi::xml_document& main_xml() const override { return tree_.xml; }
  std::string custom_part(const std::string& part_name) const override {
    check_open();
    const std::string entry = ooxml::entry_for(part_name);
    if (package_.has_entry(entry)) return package_.read(entry);
    auto restored = restored_parts_.find(entry);
    return restored == restored_parts_.end() ? std::string() : restored->second.bytes;
  }
  void set_custom_part(const std::string& part_name, const std::string& content_type,
                       const std::string& bytes) override;
  void restore_custom_part(const std::string& part_name, const std::string& content_type,
                           const std::string& relationship_type, const std::string& bytes) override;
  std::optional<Text> custom_property(TextView name) const override;

 private:
  void check_open() const {
    if (closed_)
      raise(error_object_deleted, "对象已被删除。（文档" + quote_name(name()) + "已关闭）");
  }
  [[noreturn]] void raise_protected() const {
    raise(error::protected_document, "由于文档受保护，不允许进行此修改。");
  }
  // A story outside the main text: a header, a footer, the footnotes or
  // the endnotes.
  struct Story {
    std::string entry;
    DocumentTree tree;
    PartTracker tracker{&tree.xml, true};
  };
  struct FoundBookmark {
    DocumentTree* tree = nullptr;
    const BookmarkMarks* marks = nullptr;
    Story* story = nullptr;  // null: the main text
  };
  // As Word's Bookmarks collection finds a name: the main text first, then
  // the footnotes, the endnotes, the headers and footers.
  FoundBookmark find_bookmark(TextView name) const {
    if (const BookmarkMarks* marks = tree_.find_bookmark(name)) return {&tree_, marks, nullptr};
    for (const auto& story : stories_)
      if (const BookmarkMarks* marks = story->tree.find_bookmark(name)) return {&story->tree, marks, story.get()};
    return {};
  }
  FoundBookmark bookmark(TextView name) const {
    check_open();
    const FoundBookmark found = find_bookmark(name);
    if (!found.marks) missing("书签" + quote_name(name));
    return found;
  }
  // A data-bound control shows its store item's node: that is written with
  // the control's text, so other programs show the new text too.
  void write_bound_item(const DocumentTree& tree, pugi::xml_node sdt) {
    if (pugi::xml_node binding = sdt.child(tree.names.sdtPr.c_str()).child(tree.names.dataBinding.c_str()))
      if (auto item = data_store_.write(package_, tree.names, binding, document::control_caption(tree, sdt))) {
        remember_custom_on_disk(item->entry);
        package_.write(item->entry, std::move(item->bytes));
      }
  }
  void load_story(const ooxml::Relationship& r);
  void find_placeholder_style();
  void put_custom_part(const std::string& part_name, const std::string& content_type,
                       const std::string& relationship_type, const std::string& bytes);
  // Before a custom part first changes after opening or saving: what the
  // file holds of it, so unsaved() can tell.
  void remember_custom_on_disk(const std::string& entry) {
    if (!custom_on_disk_.count(entry))
      custom_on_disk_[entry] =
          package_.has_entry(entry) ? std::optional<std::string>(package_.read(entry)) : std::nullopt;
  }
  pugi::xml_node control(TextView name) const {
    check_open();
    pugi::xml_node sdt = tree_.find_control(name);
    if (!sdt) missing("控件" + quote_name(name));
    return sdt;
  }
  // What a named control is; a wrapper LibreOffice put around check boxes
  // is the one box it holds, or nothing a name can mean when it holds more.
  ControlKind kind_of(pugi::xml_node sdt) const {
    const std::size_t boxes = boxes_in_wrapper(tree_, sdt).size();
    if (boxes == 1) return ControlKind::checkbox;
    if (boxes > 1) return ControlKind::other;
    return document::control_kind(tree_, sdt);
  }
  pugi::xml_node checkbox(TextView name) const {
    pugi::xml_node sdt = control(name);
    const std::vector<pugi::xml_node> boxes = boxes_in_wrapper(tree_, sdt);
    if (boxes.size() > 1)
      raise(error::member_not_found, "对象不支持该属性或方法。（控件" + quote_name(name) + "包含 " +
                                         std::to_string(boxes.size()) + " 个复选框，不能确定是哪一个）");
    if (boxes.size() == 1) sdt = boxes.front();
    if (document::control_kind(tree_, sdt) != ControlKind::checkbox)
      raise(error::member_not_found, "对象不支持该属性或方法。（控件" + quote_name(name) + "不是复选框）");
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
    notify({kind, std::move(name), std::move(value)});
  }
  void notify(const DocumentEvent& e) { observers_.notify(e); }
  void parse_part(XmlPart& part, const std::string& entry) {
    part.entry = entry;
    read_xml(part.xml, entry);
    part.tracker = PartTracker(&part.xml, true);
  }
  // A part's XML: parsed from the package, or copied from the source's tree
  // while loading a copy of its file (load()).
  void read_xml(pugi::xml_document& xml, const std::string& entry) {
    if (const pugi::xml_document* parsed = loading_from_ ? loading_from_->parsed(entry) : nullptr)
      xml.reset(*parsed);
    else
      ooxml::parse_xml_part(xml, package_.read(entry), file_, entry);
  }
  // The part of `entry` as this document holds it, with its tracker.
  struct HeldPart {
    const pugi::xml_document* xml = nullptr;
    const PartTracker* tracker = nullptr;
  };
  HeldPart held(const std::string& entry) const {
    if (entry == main_entry_) return {&tree_.xml, &main_};
    for (const auto& story : stories_)
      if (story->entry == entry) return {&story->tree.xml, &story->tracker};
    for (const XmlPart* part : other_parts())
      if (part->entry == entry && part->tracker.exists()) return {&part->xml, &part->tracker};
    return {};
  }
  const pugi::xml_document* parsed(const std::string& entry) const { return held(entry).xml; }
  // Whether the file holds every part as this document does.
  bool parts_as_saved() const {
    if (main_.needs_writing() || !restored_parts_.empty() || !custom_on_disk_.empty()) return false;
    for (const auto& story : stories_)
      if (story->tracker.needs_writing()) return false;
    for (const XmlPart* part : other_parts())
      if (part->tracker.needs_writing()) return false;
    return true;
  }
  void ensure_settings();
  void put_parts_into_package();
  // The parts other than the main part, in the order they are written.
  std::vector<XmlPart*> other_parts() { return {&settings_, &main_rels_, &root_rels_, &content_types_}; }
  std::vector<const XmlPart*> other_parts() const {
    return {&settings_, &main_rels_, &root_rels_, &content_types_};
  }
  // The entries the model reads and writes back, each with what it is to
  // the document. Each role needs a part of its own: two roles on one part
  // would each save their own tree over the other.
  std::vector<std::pair<std::string, const char*>> part_roles() const;
  void refuse_shared_parts() const;

  std::filesystem::path file_;
  ooxml::ZipPackage package_;
  const DocxDocument* loading_from_ = nullptr;  // only while load() runs
  std::shared_ptr<EditLock> lock_;  // held while open for editing
  std::optional<ooxml::FileStamp> on_disk_;  // the file as last read or written
  std::string main_entry_;
  std::string settings_target_;  // where the relationships put settings.xml
  // Mutable because the table list is rebuilt lazily after edits.
  mutable DocumentTree tree_;
  PartTracker main_{&tree_.xml, true};
  std::vector<std::unique_ptr<Story>> stories_;
  DataStore data_store_;
  XmlPart settings_, main_rels_, root_rels_, content_types_;
  // The settings as they were before the last unprotect, until protected again.
  std::unique_ptr<pugi::xml_document> lifted_;
  // Custom parts set since last saved, with what the file holds of them
  // (nothing: not there).
  std::map<std::string, std::optional<std::string>> custom_on_disk_;
  // Parts put back for the next save (restore_custom_part), by entry.
  struct RestoredPart {
    std::string name, content_type, relationship_type, bytes;
  };
  std::map<std::string, RestoredPart> restored_parts_;
  std::optional<ReadOnlyReason> read_only_;
  std::optional<Text> unlocked_;
  // Only a document opened through a symbolic link is saved into the file
  // it points to; a link that appears later is refused (atomic_file.h).
  ooxml::Links links_;
  bool keep_saves_in_memory_ = false;
  bool closed_ = false;
  ObserverList<DocumentEvent> observers_;
};

void DocxDocument::load(const DocxDocument* source) {
  loading_from_ = source;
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
  read_xml(tree_.xml, main_entry_);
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
  {
    namespace type = ooxml::relationship_type;
    ooxml::Relationships rels(&main_rels_.xml);
    for (const auto& r : rels.all_of_type(type::footnotes)) load_story(r);
    for (const auto& r : rels.all_of_type(type::endnotes)) load_story(r);
    for (const auto& r : rels.all())
      if (!r.external && (r.type == type::header || r.type == type::footer)) load_story(r);
  }
  // Where the settings go should the document get them: where the
  // relationships put them, else beside the main part.
  if (settings_.entry.empty())
    settings_.entry = settings_target_.empty() ? main_entry_.substr(0, main_entry_.rfind('/') + 1) + "settings.xml"
                                               : settings_target_;
  refuse_shared_parts();
  tree_.build_indexes();
  data_store_.find_items(package_, main_entry_, main_rels_.xml, root_rels_.xml);
  find_placeholder_style();
  loading_from_ = nullptr;
  // What the source knows its parts serialize to is what this copy's parts
  // serialize to: the first change here need not serialize them again.
  if (!source) return;
  const auto known = [&](const std::string& entry) {
    const PartTracker* tracker = source->held(entry).tracker;
    return tracker ? tracker->known_bytes() : nullptr;
  };
  main_.loaded_as(known(main_entry_));
  for (const auto& story : stories_) story->tracker.loaded_as(known(story->entry));
  for (XmlPart* part : other_parts())
    if (part->tracker.exists()) part->tracker.loaded_as(known(part->entry));
}

void DocxDocument::offer_parts_to_copy(const std::filesystem::path& copy, const ooxml::FileStamp& copy_stamp) {
  offered_copy().reset();
  if (!parts_as_saved() || !on_disk_) return;
  // The copy was made of what this document saved only when its file is
  // still that save.
  struct stat st {};
  if (::stat(file_.c_str(), &st) != 0 || ooxml::stamp_of(st) != *on_disk_) return;
  offered_copy() = OfferedCopy{std::filesystem::absolute(copy).lexically_normal(), copy_stamp, shared_from_this()};
}

void DocxDocument::find_placeholder_style() {
  const auto rel = ooxml::Relationships(&main_rels_.xml).first_of_type(ooxml::relationship_type::styles);
  if (!rel) return;
  const auto entry = package_.find_entry(ooxml::entry_for(ooxml::resolve_target("/" + main_entry_, rel->target)));
  pugi::xml_document styles;
  if (!entry || !ooxml::try_parse_xml_part(styles, package_.read(*entry))) return;
  // Word names its built-in styles in English whatever its language.
  const pugi::xml_node root = styles.document_element();
  const wordml::Names n(&root);
  for (pugi::xml_node style : root.children(n.style.c_str()))
    if (std::strcmp(style.child(n.name.c_str()).attribute(n.val.c_str()).value(), "Placeholder Text") == 0) {
      tree_.placeholder_style = style.attribute(n.styleId.c_str()).value();
      return;
    }
}

void DocxDocument::load_story(const ooxml::Relationship& r) {
  const std::string entry = ooxml::entry_for(ooxml::resolve_target("/" + main_entry_, r.target));
  const auto found = package_.find_entry(entry);
  if (!found) return;  // a relationship to nothing: Word opens such a file too
  // A part is one story only (two headers may share a part), and never one
  // of the parts the document reads otherwise.
  for (const std::string& taken : {main_entry_, content_types_.entry, root_rels_.entry, main_rels_.entry, settings_target_})
    if (package_.find_entry(taken).value_or(taken) == *found) return;
  for (const auto& story : stories_)
    if (story->entry == *found) return;
  auto story = std::make_unique<Story>();
  story->entry = *found;
  read_xml(story->tree.xml, story->entry);
  story->tree.build_indexes();
  stories_.push_back(std::move(story));
}

std::vector<std::pair<std::string, const char*>> DocxDocument::part_roles() const {
  std::vector<std::pair<std::string, const char*>> roles = {
      {main_entry_, "主文档"},
      {content_types_.entry, "内容类型"},
      {root_rels_.entry, "包的关系"},
      {main_rels_.entry, "主文档的关系"}};
  if (!settings_target_.empty()) roles.emplace_back(settings_target_, "文档设置");
  return roles;
}

void DocxDocument::refuse_shared_parts() const {
  const auto roles = part_roles();
  for (std::size_t i = 0; i < roles.size(); ++i)
    for (std::size_t j = i + 1; j < roles.size(); ++j)
      if (package_.find_entry(roles[i].first).value_or(roles[i].first) ==
          package_.find_entry(roles[j].first).value_or(roles[j].first))
        ooxml::raise_not_a_document(file_, roles[i].first,
                                    std::string("该部件同时用作") + roles[i].second + "和" + roles[j].second);
}

void DocxDocument::ensure_settings() {
  if (settings_.tracker.exists()) return;
  settings_.tracker.before_change();
  init_settings(settings_.xml);
  settings_.tracker.created();
  if (settings_target_.empty()) {
    main_rels_.tracker.before_change();
    ooxml::Relationships(&main_rels_.xml).add(ooxml::relationship_type::settings, "settings.xml");
    main_rels_.tracker.created();
  }
  content_types_.tracker.before_change();
  ooxml::ContentTypes(&content_types_.xml).set_override("/" + settings_.entry, settings_content_type);
}

void DocxDocument::set_custom_part(const std::string& part_name, const std::string& content_type,
                                   const std::string& bytes) {
  check_open();
  remember_custom_on_disk(ooxml::entry_for(part_name));
  put_custom_part(part_name, content_type, std::string(ooxml::relationship_type::custom_part), bytes);
}

void DocxDocument::restore_custom_part(const std::string& part_name, const std::string& content_type,
                                       const std::string& relationship_type, const std::string& bytes) {
  check_open();
  restored_parts_[ooxml::entry_for(part_name)] = RestoredPart{part_name, content_type, relationship_type, bytes};
}

void DocxDocument::put_custom_part(const std::string& part_name, const std::string& content_type,
                                   const std::string& relationship_type, const std::string& bytes) {
  const std::string entry = ooxml::entry_for(part_name);
  for (const auto& [role_entry, role] : part_roles())
    if (package_.find_entry(entry).value_or(entry) == package_.find_entry(role_entry).value_or(role_entry))
      ooxml::raise_not_a_document(file_, entry, std::string("该部件已用作") + role + "，不能另作他用");
  const bool is_new = !package_.has_entry(entry);
  package_.write(entry, bytes);
  content_types_.tracker.before_change();
  ooxml::ContentTypes(&content_types_.xml).set_override("/" + entry, content_type);
  if (is_new) {
    root_rels_.tracker.before_change();
    ooxml::Relationships(&root_rels_.xml).add(relationship_type, entry);
    root_rels_.tracker.created();
  }
}

std::optional<Text> DocxDocument::custom_property(TextView name) const {
  check_open();
  const auto rel = ooxml::Relationships(const_cast<pugi::xml_document*>(&root_rels_.xml))
                       .first_of_type(ooxml::relationship_type::custom_properties);
  if (!rel) return std::nullopt;
  const auto entry = package_.find_entry(ooxml::entry_for(ooxml::resolve_target("/", rel->target)));
  if (!entry) return std::nullopt;
  pugi::xml_document properties;
  ooxml::parse_xml_part(properties, package_.read(*entry), file_, *entry);
  const std::string wanted = text::to_utf8(name);
  for (pugi::xml_node p : properties.document_element().children()) {
    const char* colon = std::strchr(p.name(), ':');
    if (std::strcmp(colon ? colon + 1 : p.name(), "property") != 0 || wanted != p.attribute("name").value())
      continue;
    // The value is the property's one typed element (vt:lpwstr, vt:i4 ...).
    for (pugi::xml_node value : p.children())
      if (value.type() == pugi::node_element) return text::from_utf8(value.child_value());
    return Text();
  }
  return std::nullopt;
}

// The changed parts go into the package as they now are; a part that went
// away (an undone first protection) leaves it.
void DocxDocument::put_parts_into_package() {
  if (main_.needs_writing()) package_.write(main_entry_, *main_.bytes());
  for (const auto& story : stories_)
    if (story->tracker.needs_writing()) package_.write(story->entry, *story->tracker.bytes());
  for (XmlPart* part : other_parts()) {
    if (!part->tracker.needs_writing()) continue;
    if (part->tracker.exists()) package_.write(part->entry, *part->tracker.bytes());
    else package_.remove(part->entry);
  }
}

void DocxDocument::save() {
  check_open();
  if (read_only_ && keep_saves_in_memory_) {
    notify({DocumentEvent::Kind::save_withheld, name(), read_only_->message});
    return;
  }
  try {
    if (read_only_)
      raise(error::file_error,
            u"无法保存文档“" + text::from_utf8(file_.string()) + u"”：它以只读方式打开，" + read_only_->message + u"。");
    for (const auto& [entry, part] : restored_parts_)
      put_custom_part(part.name, part.content_type, part.relationship_type, part.bytes);
    put_parts_into_package();
    on_disk_ = package_.save(file_, on_disk_, links_);
  } catch (const automation::AutomationError& e) {
    notify({DocumentEvent::Kind::save_failed, name(), e.description()});
    throw;
  }
  restored_parts_.clear();
  main_.written();
  for (const auto& story : stories_) story->tracker.written();
  for (XmlPart* part : other_parts()) part->tracker.written();
  custom_on_disk_.clear();
  notify({DocumentEvent::Kind::saved, name(), {}});
}

void DocxDocument::save_as(const std::filesystem::path& file) {
  check_open();
  const std::filesystem::path target = std::filesystem::absolute(file).lexically_normal();
  // The new name is locked first: a file somebody else is editing is not
  // written over.
  Access access = access_for(target);
  if (access.read_only && access.read_only->kind == ReadOnlyReason::Kind::locked)
    raise(error::file_error, u"无法保存为“" + text::from_utf8(target.string()) + u"”：" + access.read_only->message);
  const std::filesystem::path previous = file_;
  std::optional<ReadOnlyReason> was_read_only = std::move(read_only_);
  std::optional<ooxml::FileStamp> was_on_disk = on_disk_;
  const ooxml::Links was_links = links_;
  file_ = target;
  read_only_.reset();
  on_disk_.reset();  // the user chose to replace whatever is there
  links_ = ooxml::Links::refuse;  // a new file: never written through a link
  try {
    save();
  } catch (...) {
    file_ = previous;
    read_only_ = std::move(was_read_only);
    on_disk_ = was_on_disk;
    links_ = was_links;
    throw;
  }
  // A name that was no file yet is locked now that it is one.
  if (!access.lock) {
    EditLock::Attempt attempt = EditLock::acquire(file_);
    access.lock = std::move(attempt.lock);
    if (!access.lock && attempt.error != 0) access.unlocked = no_lock_made(file_, attempt.error);
  }
  lock_ = std::move(access.lock);
  unlocked_ = std::move(access.unlocked);
}

UnsavedChanges DocxDocument::unsaved() const {
  UnsavedChanges u;
  if (closed_) return u;
  u.content = main_.differs_from_disk();
  for (const auto& story : stories_) u.content = u.content || story->tracker.differs_from_disk();
  for (const auto& [entry, on_disk] : custom_on_disk_) {
    const std::optional<std::string> now =
        package_.has_entry(entry) ? std::optional<std::string>(package_.read(entry)) : std::nullopt;
    if (now != on_disk) u.content = true;
  }
  for (const XmlPart* part : other_parts())
    if (part->tracker.differs_from_disk()) u.protection = true;
  return u;
}

PartsVersion DocxDocument::parts() const {
  check_open();
  PartsVersion version;
  version.parts[main_entry_] = main_.bytes();
  for (const auto& story : stories_) version.parts[story->entry] = story->tracker.bytes();
  for (const XmlPart* part : other_parts())
    if (part->tracker.exists()) version.parts[part->entry] = part->tracker.bytes();
  return version;
}

void DocxDocument::restore(const PartsVersion& version) {
  check_open();
  // Everything is parsed before anything changes, so a bad version leaves
  // the document as it was.
  auto bytes_of = [&](const std::string& entry) -> std::shared_ptr<const std::string> {
    const auto it = version.parts.find(entry);
    return it == version.parts.end() ? nullptr : it->second;
  };
  const auto main_bytes = bytes_of(main_entry_);
  const auto types_bytes = bytes_of(content_types_.entry);
  if (!main_bytes) ooxml::raise_not_a_document(file_, main_entry_, "缺少该部件");
  if (!types_bytes) ooxml::raise_not_a_document(file_, content_types_.entry, "缺少该部件");
  pugi::xml_document main_xml;
  ooxml::parse_xml_part(main_xml, *main_bytes, file_, main_entry_);
  std::vector<std::unique_ptr<pugi::xml_document>> parsed;
  for (XmlPart* part : other_parts()) {
    parsed.push_back(std::make_unique<pugi::xml_document>());
    if (const auto bytes = bytes_of(part->entry)) ooxml::parse_xml_part(*parsed.back(), *bytes, file_, part->entry);
  }
  std::vector<std::unique_ptr<pugi::xml_document>> stories;
  for (const auto& story : stories_) {
    stories.push_back(std::make_unique<pugi::xml_document>());
    if (const auto bytes = bytes_of(story->entry)) ooxml::parse_xml_part(*stories.back(), *bytes, file_, story->entry);
  }

  main_.before_change();
  tree_.xml = std::move(main_xml);
  tree_.build_indexes();
  main_.replaced(main_bytes);
  for (std::size_t s = 0; s < stories_.size(); ++s) {
    const auto bytes = bytes_of(stories_[s]->entry);
    if (!bytes) continue;  // a version from before the story was read: it stays
    stories_[s]->tracker.before_change();
    stories_[s]->tree.xml = std::move(*stories[s]);
    stories_[s]->tree.build_indexes();
    stories_[s]->tracker.replaced(bytes);
  }
  std::size_t i = 0;
  for (XmlPart* part : other_parts()) {
    part->tracker.before_change();
    const auto bytes = bytes_of(part->entry);
    if (bytes) part->xml = std::move(*parsed[i]);
    else if (part == &settings_) part->xml.reset();
    else ooxml::init_relationships(part->xml);  // the relationships, absent
    part->tracker.replaced(bytes);
    ++i;
  }
  lifted_.reset();
  notify({DocumentEvent::Kind::restored, name(), {}});
}

}  // namespace

std::shared_ptr<Document> open_docx(const std::filesystem::path& file) {
  const std::filesystem::path full = std::filesystem::absolute(file).lexically_normal();
  // Locked before it is read, so what we read is what the last holder saved.
  Access access = access_for(full);
  auto doc = std::make_shared<DocxDocument>(full, ooxml::ZipPackage::open(full), std::move(access));
  // A copy offered by the document it was made from, still as made, takes
  // that document's parts; any other file is read as it is.
  std::optional<OfferedCopy> offered = std::exchange(offered_copy(), std::nullopt);
  const bool as_offered = offered && offered->copy == full && offered->stamp == doc->package_stamp();
  doc->load(as_offered ? offered->source.get() : nullptr);
  return doc;
}

std::shared_ptr<Document> open_docx_bytes(std::string bytes, const std::filesystem::path& name) {
  Access in_memory;
  in_memory.read_only = ReadOnlyReason{ReadOnlyReason::Kind::not_writable, std::nullopt,
                                       text::from_utf8("“" + name.filename().string() + "”只在内存中，没有文件")};
  auto doc = std::make_shared<DocxDocument>(name, ooxml::ZipPackage::open_bytes(std::move(bytes), name),
                                            std::move(in_memory));
  doc->load();
  return doc;
}

std::shared_ptr<Document> Document::open(const std::filesystem::path& file) {
  return open_docx(file);
}

}  // namespace document
