// fd_formgen: builds an application-form template from its description.
//
//   fd_formgen <form description> <bindings part> <deployment settings> <output.docx>
//
// Reads the layout (forms/*.form) and the bindings (forms/*.bindings.xml),
// checks that every control a binding names is in the layout, writes the
// package and protects it for form filling with the edition's protection
// password from the deployment settings.

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "host/bindings/bindings.h"
#include "platform/automation/error.h"
#include "platform/document/document.h"
#include "tools/forms/form_description.h"
#include "tools/forms/package_parts.h"
#include "tools/forms/wordml_writer.h"
#include "tools/forms/zip_writer.h"

namespace {

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// key = value lines; '#' starts a comment line.
std::string setting(const std::filesystem::path& file, const std::string& key) {
  std::istringstream lines(read_file(file));
  for (std::string line; std::getline(lines, line);) {
    auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    auto strip = [](std::string s) {
      auto a = s.find_first_not_of(" \t\r");
      auto b = s.find_last_not_of(" \t\r");
      return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    if (strip(line.substr(0, eq)) == key) return strip(line.substr(eq + 1));
  }
  throw std::runtime_error(file.string() + ": no setting " + key);
}

// Every control a binding clicks must be a label of the form, every control
// an argument names a label or check box.
void check_bindings_against_form(const bindings::Bindings& b, const formgen::FormDescription& form) {
  std::set<std::string> labels, controls;
  for (auto& item : formgen::all_items(form)) {
    if (item.kind == formgen::Item::Kind::label) labels.insert(item.name);
    if (item.kind == formgen::Item::Kind::label || item.kind == formgen::Item::Kind::checkbox)
      controls.insert(item.name);
  }
  if (text::to_utf8(bindings::edition_attribute(b.edition)) != form.edition)
    throw std::runtime_error("the bindings are of another edition than the form");
  for (auto& binding : b.bindings)
    if (!labels.count(text::to_utf8(binding.control)))
      throw std::runtime_error("binding for " + text::to_utf8(binding.control) + ": no such label in the form");
  for (auto& name : bindings::referenced_controls(b))
    if (!controls.count(text::to_utf8(name)))
      throw std::runtime_error("bindings name " + text::to_utf8(name) + ", which is not in the form");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: fd_formgen <form> <bindings.xml> <deployment.ini> <output.docx>\n";
    return 2;
  }
  const std::filesystem::path form_file = argv[1], bindings_file = argv[2], settings_file = argv[3],
                              output = argv[4];
  try {
    auto form = formgen::read_form_description(form_file);
    auto bindings_xml = read_file(bindings_file);
    bindings::Bindings b;
    try {
      b = bindings::read_bindings(bindings_xml);
    } catch (const automation::AutomationError& e) {
      throw std::runtime_error(bindings_file.string() + ": " + e.what());
    }
    check_bindings_against_form(b, form);
    const std::string password = setting(settings_file, "protection_password");

    formgen::PackageInfo info{form.title, true, form.edition, form.version};
    std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml", formgen::content_types_xml(info)},
        {"_rels/.rels", formgen::root_relationships_xml(info)},
        {"docProps/core.xml", formgen::core_properties_xml(info)},
        {"docProps/app.xml", formgen::app_properties_xml()},
        {"docProps/custom.xml", formgen::custom_properties_xml(info)},
        {"word/document.xml", formgen::write_document_xml(form)},
        {"word/_rels/document.xml.rels", formgen::document_relationships_xml()},
        {"word/styles.xml", formgen::styles_xml()},
        {"word/settings.xml", formgen::settings_xml()},
        {"word/fontTable.xml", formgen::font_table_xml()},
        {std::string(bindings::part_name.substr(1)), bindings::write_bindings(b)},
    };
    // Built beside the output and renamed into place once protected, so an
    // interrupted build never leaves an unprotected template that looks done.
    std::filesystem::create_directories(output.parent_path());
    const std::filesystem::path partial = output.string() + ".part.docx";
    try {
      // The custom properties stay uncompressed, near the start of the
      // file: the desktop's MIME magic (packaging/formdesk-mime.xml) finds
      // the edition stamp in them and opens the form with formdesk, any
      // other .docx with the word processor.
      formgen::write_zip(partial, parts, {"docProps/custom.xml"});
      auto doc = document::Document::open(partial);
      doc->protect(2, true, text::from_utf8(password));
      doc->save();
      doc.reset();
      std::filesystem::rename(partial, output);
    } catch (...) {
      std::filesystem::remove(partial);
      throw;
    }
  } catch (const std::exception& e) {
    std::cerr << "fd_formgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
