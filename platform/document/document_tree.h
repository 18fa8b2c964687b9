#pragma once
// The parsed main part with its look-up indexes: bookmarks by name, content
// controls by tag and by alias, top-level tables in body order. The indexes
// are built once when the document opens and kept up to date by every edit,
// so no look-up scans the document.

#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "platform/document/wordml.h"
#include "platform/text/text.h"

namespace document {

struct BookmarkMarks {
  pugi::xml_node start, end;
};

class DocumentTree {
 public:
  pugi::xml_document xml;
  wordml::Names names;
  // The style Word gives a control's placeholder text ("Placeholder Text";
  // its id depends on the language Word runs in).
  std::string placeholder_style = "PlaceholderText";

  // Call once after `xml` is loaded.
  void build_indexes();

  // Bookmark names compare as Word compares them: ASCII case-insensitive.
  const BookmarkMarks* find_bookmark(text::TextView name) const;
  std::vector<text::Text> bookmark_names() const;  // in document order

  // Content control by w:tag, else by w:alias; exact and case-sensitive.
  pugi::xml_node find_control(text::TextView name) const;
  std::vector<text::Text> control_names() const;  // in document order

  const std::vector<pugi::xml_node>& tables();

  // Removes content from the tree. Bookmark marks inside it are kept: they
  // are moved into `held` (see MarkHolder) so the caller puts them back
  // around the new content; controls and tables inside leave the indexes.
  class MarkHolder;
  void remove(pugi::xml_node node, MarkHolder& held);

 private:
  void index_control(pugi::xml_node sdt);
  void forget_controls_in(pugi::xml_node node);

  std::unordered_map<std::string, BookmarkMarks> bookmarks_;  // key: lower-case UTF-8
  std::unordered_map<std::string, pugi::xml_node> by_tag_, by_alias_;
  std::vector<pugi::xml_node> tables_;
  bool tables_stale_ = true;
};

// A temporary element that keeps bookmark marks while the content around
// them is replaced; put_back() places them around the new content or beside
// it (see Place), then the holder goes away.
class DocumentTree::MarkHolder {
 public:
  explicit MarkHolder(DocumentTree& tree);
  ~MarkHolder();
  MarkHolder(const MarkHolder&) = delete;
  MarkHolder& operator=(const MarkHolder&) = delete;

  void hold(pugi::xml_node mark);
  // Keeps a copy of a run's properties to format the new text with.
  pugi::xml_node keep_copy(pugi::xml_node rpr);
  enum class Place {
    // Starts at the front, ends at the back: when a whole cell or control
    // is written, a bookmark that lay in it holds the new text.
    around,
    // At the front, except the start of a bookmark that goes on past the
    // new content, at its back: when one bookmark is written, no other
    // bookmark gains its text (one that lay inside the old text is empty).
    beside,
  };
  // The front is right after `after_start` (or the front of `start_parent`
  // when it is null), the back right before `before_end` (or the back of
  // `end_parent` when it is null).
  void put_back(pugi::xml_node start_parent, pugi::xml_node after_start,
                pugi::xml_node end_parent, pugi::xml_node before_end, Place place = Place::around);

 private:
  DocumentTree& tree_;
  pugi::xml_node holder_;
};

}  // namespace document
