#pragma once
// The readable description of an application form (forms/*.form): its
// title, its sections with their way-points, and tables whose cells hold
// text mixed with form items (bookmarks, labels, check boxes, free-text
// areas). Texts are UTF-8, as they go into the XML.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace formgen {

struct Item {
  enum class Kind {
    text,      // plain text
    bookmark,  // a bookmark where a value is printed
    hidden,    // a bookmark whose text is kept but not printed
    label,     // a plain-text content control (the form's labels)
    checkbox,  // a check-box content control followed by its caption
    area,      // a free-text area: a bookmark inside a rich-text control
  };
  Kind kind = Kind::text;
  std::string name;  // bookmark or control name
  std::string text;  // plain text, initial text, or the check box's caption
};
using Inline = std::vector<Item>;

struct Paragraph {
  std::string style;  // title, subtitle, note, end, or empty
  Inline content;
};

struct Cell {
  bool caption = false;  // a shaded caption cell
  int span = 1;          // grid columns it covers
  Inline content;
};

struct Row {
  bool header = false;
  std::vector<Cell> cells;
};

struct Table {
  std::vector<int> widths;  // twips per grid column
  std::vector<Row> rows;
};

struct Section {
  std::string caption;
  std::string waypoint;  // may be empty
  std::vector<std::variant<Paragraph, Table>> blocks;
};

struct FormDescription {
  std::string edition;  // "special" or "general"
  int version = 0;      // the form version, 1 or more
  std::string title;
  std::vector<std::variant<Paragraph, Section>> body;
};

// Reads and checks a description: a malformed file, an unknown element or
// item, a missing version, a table row that does not fill the grid, a check
// box outside a cell of its own, or a name used twice raises
// std::runtime_error naming the file and line.
FormDescription read_form_description(const std::filesystem::path& file);

// Every item of the form in document order (for checks and tests).
std::vector<Item> all_items(const FormDescription& form);

}  // namespace formgen
