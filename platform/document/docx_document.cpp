#include "platform/document/docx_document.h"

#include <cstring>
#include <utility>

#include "platform/automation/error.h"
#include "platform/document/bookmarks.h"
#include "platform/document/content_controls.h"
#include "platform/document/data_store.h"
#include "platform/document/document_tree.h"
#include "platform/document/protection.h"
#include "platform/document/tables.h"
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

class DocxDocument final : public Document {
 public:
  DocxDocument(std::filesystem::path file, ooxml::ZipPackage package)
      : file_(std::move(file)), package_(std::move(package)) {}

  void load();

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
    write_bookmark(*found.tree, *found.marks, value, name);
    if (found.story) found.story->dirty = true;
    changed(DocumentEvent::Kind::bookmark_written, Text(name), Text(value), !found.story);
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
    document::set_control_caption(tree_, sdt, caption);
    // A data-bound control shows its store item's node: write that too, so
    // other programs show the new text.
    if (pugi::xml_node binding = sdt.child(tree_.names.sdtPr.c_str()).child(tree_.names.dataBinding.c_str()))
      data_store_.write(package_, tree_.names, binding, document::control_caption(tree_, sdt));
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

  void close() override {
    if (closed_) return;
    closed_ = true;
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
    bool dirty = false;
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
  void load_story(const ooxml::Relationship& r);
  void put_custom_part(const std::string& part_name, const std::string& content_type,
                       const std::string& relationship_type, const std::string& bytes);
  void find_placeholder_style();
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
  void changed(DocumentEvent::Kind kind, Text name, Text value, bool in_main_text = true) {
    saved_ = false;
    if (kind != DocumentEvent::Kind::protected_ && kind != DocumentEvent::Kind::unprotected &&
        in_main_text)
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
  std::string main_entry_;
  std::string settings_target_;  // where the relationships put settings.xml
  // Mutable because the table list is rebuilt lazily after edits.
  mutable DocumentTree tree_;
  bool main_dirty_ = false;
  std::vector<std::unique_ptr<Story>> stories_;
  DataStore data_store_;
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
    namespace type = ooxml::relationship_type;
    for (const auto& r : rels.all_of_type(type::footnotes)) load_story(r);
    for (const auto& r : rels.all_of_type(type::endnotes)) load_story(r);
    for (const auto& r : rels.all())
      if (!r.external && (r.type == type::header || r.type == type::footer)) load_story(r);
  } else {
    ooxml::init_relationships(main_rels_.xml);
    main_rels_.entry = rels_entry;
  }
  tree_.build_indexes();
  data_store_.find_items(package_, main_entry_, main_rels_.xml, root_rels_.xml);
  find_placeholder_style();
}

void DocxDocument::find_placeholder_style() {
  const auto rel = ooxml::Relationships(&main_rels_.xml).first_of_type(ooxml::relationship_type::styles);
  if (!rel) return;
  const auto entry = package_.find_entry(ooxml::entry_for(ooxml::resolve_target("/" + main_entry_, rel->target)));
  pugi::xml_document styles;
  if (!entry || !styles.load_string(package_.read(*entry).c_str())) return;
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
  auto story = std::make_unique<Story>();
  story->entry = *found;
  ooxml::parse_xml_part(story->tree.xml, package_.read(story->entry), file_, story->entry);
  story->tree.build_indexes();
  stories_.push_back(std::move(story));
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
  put_custom_part(part_name, content_type, std::string(ooxml::relationship_type::custom_part), bytes);
  saved_ = false;
}

void DocxDocument::restore_custom_part(const std::string& part_name, const std::string& content_type,
                                       const std::string& relationship_type, const std::string& bytes) {
  put_custom_part(part_name, content_type, relationship_type, bytes);
}

void DocxDocument::put_custom_part(const std::string& part_name, const std::string& content_type,
                                   const std::string& relationship_type, const std::string& bytes) {
  check_open();
  const std::string entry = ooxml::entry_for(part_name);
  const bool is_new = !package_.has_entry(entry);
  package_.write(entry, bytes);
  ooxml::ContentTypes(&content_types_.xml).set_override("/" + entry, content_type);
  content_types_.dirty = true;
  if (is_new) {
    ooxml::Relationships(&root_rels_.xml).add(relationship_type, entry);
    root_rels_.dirty = true;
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

void DocxDocument::save() {
  check_open();
  if (main_dirty_) package_.write(main_entry_, ooxml::serialize_xml_part(tree_.xml));
  data_store_.save_into(package_);
  for (const auto& story : stories_)
    if (story->dirty) package_.write(story->entry, ooxml::serialize_xml_part(story->tree.xml));
  for (XmlPart* part : {&settings_, &main_rels_, &root_rels_, &content_types_})
    if (part->dirty) package_.write(part->entry, ooxml::serialize_xml_part(part->xml));
  package_.save(file_);
  main_dirty_ = false;
  for (XmlPart* part : {&settings_, &main_rels_, &root_rels_, &content_types_}) part->dirty = false;
  for (const auto& story : stories_) story->dirty = false;
  saved_ = true;
  notify({DocumentEvent::Kind::saved, name(), {}});
}

}  // namespace

std::shared_ptr<Document> open_docx(const std::filesystem::path& file) {
  const std::filesystem::path full = std::filesystem::absolute(file).lexically_normal();
  auto doc = std::make_shared<DocxDocument>(full, ooxml::ZipPackage::open(full));
  doc->load();
  return doc;
}

std::shared_ptr<Document> Document::open(const std::filesystem::path& file) {
  return open_docx(file);
}

}  // namespace document
