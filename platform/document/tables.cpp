#include "platform/document/tables.h"

#include <vector>

#include "platform/document/range_text.h"
#include "platform/document/text_runs.h"

namespace document {

pugi::xml_node find_cell(DocumentTree& tree, int table, int row, int cell) {
  const auto& tables = tree.tables();
  if (table < 1 || static_cast<std::size_t>(table) > tables.size()) return {};
  const auto rows = wordml::wrapped_children(tree.names, tables[table - 1], tree.names.tr);
  if (row < 1 || static_cast<std::size_t>(row) > rows.size()) return {};
  const auto cells = wordml::wrapped_children(tree.names, rows[row - 1], tree.names.tc);
  if (cell < 1 || static_cast<std::size_t>(cell) > cells.size()) return {};
  return cells[cell - 1];
}

text::Text read_cell(const DocumentTree& tree, pugi::xml_node cell) {
  return text_of(tree.names, cell);
}

void write_cell(DocumentTree& tree, pugi::xml_node cell, text::TextView value) {
  const wordml::Names& n = tree.names;
  const std::vector<text::Text> pieces = paragraph_pieces(value);
  DocumentTree::MarkHolder held(tree);
  pugi::xml_node rpr;
  if (pugi::xml_node run = first_run_in(n, cell); run && run.child(n.rPr.c_str()))
    rpr = held.keep_copy(run.child(n.rPr.c_str()));

  fill_with_paragraphs(tree, cell, pieces, rpr, held);
}

}  // namespace document
