/*
 * Asks for a save name through the office's file picker and returns a local path that ends in
 * .docx. Title, filter, extension box and the proposed folder and name are all set before
 * execute(), which waits for the user. The file URL chosen is then turned into a system path and
 * its extension is checked, since the picker may not have added one.
 */
#include "writer/extension/save_as_picker.h"

#include <cctype>

#include <osl/file.hxx>

#include <com/sun/star/ui/dialogs/ExecutableDialogResults.hpp>
#include <com/sun/star/ui/dialogs/ExtendedFilePickerElementIds.hpp>
#include <com/sun/star/ui/dialogs/FilePicker.hpp>
#include <com/sun/star/ui/dialogs/TemplateDescription.hpp>
#include <com/sun/star/ui/dialogs/XFilePickerControlAccess.hpp>
#include <com/sun/star/ui/dialogs/XFilterManager.hpp>

#include "writer/uno_text.h"

namespace formdesk_extension {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;

bool is_docx_name(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // tolower is defined only for unsigned char values and EOF, so a negative char, as in a Chinese
  // file name, is cast first.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".docx";
}

std::optional<std::filesystem::path> name_to_save_as(const Reference<css::uno::XComponentContext>& context,
                                                     const std::filesystem::path& proposed) {
  const Reference<css::ui::dialogs::XFilePicker3> picker = css::ui::dialogs::FilePicker::createWithMode(
      context, css::ui::dialogs::TemplateDescription::FILESAVE_AUTOEXTENSION);
  // The texts formdesk's own window asks with.
  picker->setTitle(writer::to_ou(u"另存为"));
  picker->appendFilter(writer::to_ou(u"Word 文档 (*.docx)"), rtl::OUString::createFromAscii("*.docx"));
  picker->setCurrentFilter(writer::to_ou(u"Word 文档 (*.docx)"));
  if (const Reference<css::ui::dialogs::XFilePickerControlAccess> controls(picker, UNO_QUERY); controls.is()) {
    try {
      controls->setValue(css::ui::dialogs::ExtendedFilePickerElementIds::CHECKBOX_AUTOEXTENSION, 0,
                         css::uno::Any(true));
    } catch (const css::uno::Exception&) {
      // A picker without the box: .docx is added below all the same.
    }
  }
  // An empty path proposes nothing and leaves the picker its own folder and name.
  if (!proposed.empty()) {
    picker->setDisplayDirectory(writer::file_url(proposed.parent_path()));
    picker->setDefaultName(writer::to_ou(proposed.filename().string()));
  }
  if (picker->execute() != css::ui::dialogs::ExecutableDialogResults::OK) return std::nullopt;
  const css::uno::Sequence<rtl::OUString> chosen = picker->getSelectedFiles();
  rtl::OUString path;
  // A choice that has no system path, such as a remote URL, gives the same empty result as a
  // cancel.
  if (chosen.getLength() == 0 || osl::FileBase::getSystemPathFromFileURL(chosen[0], path) != osl::FileBase::E_None)
    return std::nullopt;
  std::filesystem::path file = writer::to_utf8(path);
  // += appends to the name and replaces nothing: "a" becomes "a.docx", and "a.doc" becomes
  // "a.doc.docx".
  if (!is_docx_name(file)) file += ".docx";
  return file;
}

}  // namespace formdesk_extension
