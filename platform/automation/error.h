#pragma once
// The one error type that crosses a member: a number and a description, the
// description in Chinese as the user sees it.

#include <cstdint>
#include <exception>
#include <string>

#include "platform/text/text.h"

namespace automation {

class AutomationError : public std::exception {
 public:
  AutomationError(std::int32_t number, text::Text description);
  // Out of line so the type's identity lives once, in libfd_automation.so,
  // and an error thrown in a server library is caught by its type in the host.
  ~AutomationError() override;
  std::int32_t number() const noexcept { return number_; }
  const text::Text& description() const noexcept { return description_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::int32_t number_;
  text::Text description_;
  std::string utf8_;
};

// Error numbers, in the numbering the document macros know.
namespace error {
inline constexpr std::int32_t type_mismatch = 13;          // 类型不匹配
inline constexpr std::int32_t invalid_use_of_null = 94;    // 无效使用 Null
inline constexpr std::int32_t object_required = 424;       // 缺少对象
inline constexpr std::int32_t member_not_found = 438;      // 对象不支持该属性或方法
inline constexpr std::int32_t wrong_argument_count = 450;  // 错误的参数个数或无效的参数属性值
inline constexpr std::int32_t cannot_create_object = 429;  // ActiveX 部件不能创建对象
inline constexpr std::int32_t wrong_thread = -2147417842;  // 0x8001010E, called from another apartment
inline constexpr std::int32_t not_available = 32001;       // member not built yet
inline constexpr std::int32_t settings = 32002;            // deployment settings missing or malformed
inline constexpr std::int32_t no_document = 4248;          // 没有打开的文档
inline constexpr std::int32_t file_error = 5152;           // file cannot be opened or written
inline constexpr std::int32_t not_a_document = 5121;       // the file is not a valid document
inline constexpr std::int32_t collection_member_missing = 5941;  // 集合所要求的成员不存在
inline constexpr std::int32_t wrong_password = 5485;       // 密码不正确
inline constexpr std::int32_t protected_document = 6124;   // 文档受保护, the edit is not allowed
inline constexpr std::int32_t bad_argument = 5;            // 无效的过程调用或参数
inline constexpr std::int32_t out_of_memory = 7;           // 内存不足
inline constexpr std::int32_t database = 32100;            // data provider errors
}  // namespace error

// Throws AutomationError(number, description given in UTF-8).
[[noreturn]] void raise(std::int32_t number, std::string_view description_utf8);
[[noreturn]] void raise(std::int32_t number, text::Text description);

// What an entry point (formdesk call, script, the window, a dialog's
// handler) reports for any exception that reached it: an AutomationError as
// it is, a failed allocation as error::out_of_memory "内存不足", anything
// else with its own text.
AutomationError error_from(const std::exception& e);

}  // namespace automation
