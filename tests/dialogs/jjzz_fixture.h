#pragma once
// A small funding-received section as a real .docx: two rows with their
// entry labels and bookmarks, the way-point WP_8, protected for forms with
// the sample password. Records, in order, what happens to the document and
// the selection while a test runs.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/automation/object.h"
#include "platform/document/application.h"

namespace dialogs_test {

struct RowFixture {
  std::string label = "[录入修改]";  // caption of lblJJZZQK_3124
  std::map<std::string, std::string> bookmarks = {};  // overrides of S_3125.. (UTF-8)
  std::vector<std::string> leave_out = {};       // bookmarks not in the document
  bool protect = true;
};

class JjzzDocument : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the fixture, opens it as the active document, starts recording.
  std::shared_ptr<document::Document> open(const RowFixture& row = {});
  // A copy of the special form template instead (false when it was not built).
  bool open_template();
  // The document label as the form's bindings pass it.
  automation::Ref<automation::Object> label(const char16_t* name = u"lblJJZZQK_3124");

  std::filesystem::path folder;
  std::filesystem::path file;
  std::shared_ptr<document::Document> doc;
  std::vector<std::string> happened;  // "unprotected", "bookmark S_3125=…", "saved", "goto WP_8" …
  std::string file_bytes_at_open;
  std::string read_file() const;
  void open_file();
  int selection_observer = 0;
};

}  // namespace dialogs_test
