#pragma once
// Complex fields as Word writes them: a run holding <w:fldChar
// w:fldCharType="begin"/> (a legacy form field carries its w:ffData there),
// the field code in w:instrText runs, an optional "separate" run followed by
// the field's result, and an "end" run. Fields nest; their characters pair
// up like brackets.
//
// A write into a range must never leave half a field behind. FieldsInRange
// says which fields a range touches and where new text may go: a text form
// field (FORMTEXT) keeps its field and takes the text as its result; any
// other field with a field character inside the range but not all of them
// (a FORMCHECKBOX, a field the range starts or ends in) stays whole and the
// text goes after its end; fields wholly inside the range go with the text
// they stand in, except form fields, which always stay.

#include <string>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "platform/document/wordml.h"

namespace document {

struct Field {
  // The runs holding the field characters; `separate` is null for a field
  // without a result, `end` for a damaged field that never ends.
  pugi::xml_node begin, separate, end;
  std::string code;  // its own field code, without the codes of nested fields
  bool has_form_data = false;  // w:ffData on the begin character

  std::string type() const;  // first word of the code, upper case: "FORMTEXT"
  bool is_text_form_field() const;
  bool is_form_field() const;
};

// Every field of a story in the order of their begin characters.
std::vector<Field> fields_of(const wordml::Names& n, pugi::xml_node root);

// Whether the story holds a field character at all (a quick test before the
// full pairing).
bool has_field_characters(const wordml::Names& n, pugi::xml_node from, pugi::xml_node to);

class FieldsInRange {
 public:
  // The fields of `root`'s story that the range between the marks `start`
  // and `end` touches. Leaves everything empty when it touches none.
  FieldsInRange(const wordml::Names& n, pugi::xml_node root, pugi::xml_node start,
                pugi::xml_node end);

  bool any() const { return !kept_.empty(); }
  // A node to keep: it lies inside a field that stays whole.
  bool keeps(const pugi::xml_node& node) const;
  // A node that holds kept content somewhere inside (so it is not removed
  // whole but looked into).
  bool holds_kept(const pugi::xml_node& node) const;

  // The text form field that takes the written text as its result, if any.
  const Field* result_field() const { return result_field_; }
  // The run after which the new text goes when no form field takes it: the
  // end of the last kept field that ends in the range; null means right
  // after the start mark.
  pugi::xml_node insert_after() const { return insert_after_; }
  // Why the range cannot be written without breaking a field; empty when it can.
  const char* problem() const { return problem_; }

 private:
  struct Span {
    int first, last;  // document-order numbers, inclusive
  };
  int order(const pugi::xml_node& node) const;
  int last_inside(const pugi::xml_node& node) const;

  std::unordered_map<const void*, std::pair<int, int>> order_;  // node -> (number, last descendant)
  std::vector<Field> fields_;
  std::vector<Span> kept_;
  const Field* result_field_ = nullptr;
  pugi::xml_node insert_after_;
  const char* problem_ = "";
};

}  // namespace document
