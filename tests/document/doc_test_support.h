#pragma once
// Shared by the document tests: a scratch folder, a fixture written into it
// and opened, and the main part's XML as text for structural checks.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/error.h"
#include "platform/document/document.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/error_of.h"
#include "tests/fixtures/scratch_dir.h"

namespace doctest {

inline std::shared_ptr<document::Document> open_fixture(const fixtures::ScratchDir& dir,
                                                        const fixtures::DocxBuilder& b,
                                                        const std::string& name = "form.docx") {
  b.write(dir / name);
  return document::Document::open(dir / name);
}

// Saves, then opens the file afresh: what another program would see.
inline std::shared_ptr<document::Document> reopen(const std::shared_ptr<document::Document>& doc) {
  doc->save();
  return document::Document::open(doc->full_name());
}

inline std::string main_xml_text(const document::Document& doc) {
  struct Writer : pugi::xml_writer {
    std::string out;
    void write(const void* d, std::size_t n) override { out.append(static_cast<const char*>(d), n); }
  } w;
  doc.main_xml().save(w, "", pugi::format_raw);
  return w.out;
}

// Whether every field character pairs up in document order: begin, at most
// one separate, end, nested like brackets. Empty when they do, else what is wrong.
inline std::string field_characters_problem(const pugi::xml_node& root) {
  std::vector<bool> open;  // one per open field: whether it has had its separate
  for (pugi::xpath_node x : root.select_nodes("//*[local-name()='fldChar']")) {
    const std::string type = x.node().attribute("w:fldCharType").value();
    if (type == "begin") {
      open.push_back(false);
    } else if (type == "separate") {
      if (open.empty() || open.back()) return "a separate outside a field or twice";
      open.back() = true;
    } else if (type == "end") {
      if (open.empty()) return "an end without a begin";
      open.pop_back();
    }
  }
  return open.empty() ? std::string() : std::to_string(open.size()) + " field(s) never end";
}

using fixtures::error_of;

}  // namespace doctest
