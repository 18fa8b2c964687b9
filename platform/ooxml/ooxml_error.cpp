#include "platform/ooxml/ooxml_error.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/automation/error.h"

namespace ooxml {

void raise_file_error(const std::filesystem::path& file, std::string_view reason) {
  automation::raise(automation::error::file_error,
                    "无法访问文件“" + file.string() + "”：" + std::string(reason) + "。");
}

void raise_not_a_document(const std::filesystem::path& file, std::string_view part,
                          std::string_view reason) {
  std::string d = "文件“" + file.string() + "”不是有效的文档";
  if (!part.empty()) d += "：部件“" + std::string(part) + "”";
  d += reason.empty() ? std::string("。") : "，" + std::string(reason) + "。";
  automation::raise(automation::error::not_a_document, d);
}

std::string system_reason(int e) {
  switch (e) {
    case ENOENT: return "文件或文件夹不存在";
    case EACCES:
    case EPERM: return "没有访问权限";
    case EROFS: return "文件位于只读位置";
    case ENOSPC:
    case EDQUOT: return "磁盘空间不足";
    case EISDIR: return "这是一个文件夹";
    case ENOTDIR: return "路径中有一段不是文件夹";
    case EIO: return "输入输出错误";
    case EFBIG: return "文件过大，超过了允许的文件大小";
    case ELOOP: return "符号链接层次太多";
    default: return std::strerror(e);
  }
}

}  // namespace ooxml
