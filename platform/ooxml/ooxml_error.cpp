#include "platform/ooxml/ooxml_error.h"

#include <cerrno>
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
    case ENAMETOOLONG: return "文件名称太长";
    case EEXIST: return "同名的文件已经存在";
    case ENOTEMPTY: return "文件夹不是空的";
    case EBUSY:
    case ETXTBSY: return "文件正在被使用";
    case EMLINK: return "链接太多";
    case EXDEV: return "不能跨文件系统移动文件";
    case ENOMEM: return "内存不足";
    case EMFILE:
    case ENFILE: return "打开的文件太多";
    case EINVAL: return "参数无效";
    case EAGAIN: return "资源暂时不可用，请稍后再试";
    case EINTR: return "操作被中断";
    case ETIMEDOUT: return "操作超时";
    case ENXIO:
    case ENODEV: return "设备不存在";
    case ESTALE: return "网络文件句柄已失效";
    case EOVERFLOW: return "数值超出范围";
    case ENOTSUP: return "文件系统不支持此操作";
    // Never the system's English text: the number says what it was.
    default: return "系统错误（错误号 " + std::to_string(e) + "）";
  }
}

}  // namespace ooxml
