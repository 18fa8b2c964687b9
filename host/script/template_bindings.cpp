#include "host/script/template_bindings.h"

#include <system_error>

#include "host/bindings/runner.h"
#include "host/bindings/template_mark.h"
#include "platform/automation/error.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using text::Text;

// The installed template of each edition.
const char* template_of(const Text& edition) {
  if (edition == bindings::edition_attribute(bindings::Edition::special)) return "Kelvane";
  if (edition == bindings::edition_attribute(bindings::Edition::general)) return "Tavrin";
  return nullptr;
}

struct Mark {
  Text edition, version;
};

std::optional<Mark> mark_of(const document::Document& doc) {
  auto edition = doc.custom_property(text::from_utf8(bindings::edition_property));
  auto version = doc.custom_property(text::from_utf8(bindings::form_version_property));
  if (!edition || !version) return std::nullopt;
  return Mark{*edition, *version};
}

[[noreturn]] void refuse(const std::string& why) { automation::raise(bindings::invalid_bindings, why); }

}  // namespace

std::shared_ptr<document::Document> open_installed_template(const document::Document& form,
                                                            const Installation& installation) {
  const std::optional<Mark> mark = mark_of(form);
  if (!mark) return nullptr;
  const char* edition = template_of(mark->edition);
  if (!edition) refuse("文档中没有绑定定义，其版本标记中的版别“" + text::to_utf8(mark->edition) + "”不存在");
  const fs::path file = installation.form_template(edition);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec))
    refuse("文档中没有绑定定义，也找不到已安装的表单模板 " + file.string());

  auto installed = document::Document::open(file);
  const std::optional<Mark> installed_mark = mark_of(*installed);
  if (!installed_mark || installed_mark->edition != mark->edition || installed_mark->version != mark->version)
    refuse("文档中没有绑定定义；它的表单版本 " + text::to_utf8(mark->version) + " 与已安装的模板 " +
           file.filename().string() + " 的版本 " +
           (installed_mark ? text::to_utf8(installed_mark->version) : std::string("（无）")) + " 不同");
  return installed;
}

std::optional<TemplateBindings> bindings_of_installed_template(const document::Document& form,
                                                               const Installation& installation) {
  if (!form.custom_part(std::string(bindings::part_name)).empty()) return std::nullopt;
  const auto installed = open_installed_template(form, installation);
  if (!installed) return std::nullopt;
  const fs::path file = installed->full_name();
  const Text version = mark_of(form)->version;
  TemplateBindings found;
  found.part = installed->custom_part(std::string(bindings::part_name));
  if (found.part.empty()) refuse("已安装的表单模板 " + file.string() + " 中没有绑定定义");
  found.bindings = bindings::read_bindings(found.part);
  found.note = text::from_utf8("此表单缺少操作定义，已使用已安装模板 " + file.filename().string() + "（表单版本 " +
                               text::to_utf8(version) + "）中的定义，下次保存时写回表单。");
  return found;
}

bindings::Bindings bindings_in_effect(const document::Document& form, const Installation& installation) {
  if (auto from_template = bindings_of_installed_template(form, installation)) return std::move(from_template->bindings);
  return bindings::read_document_bindings(form);
}

}  // namespace host
