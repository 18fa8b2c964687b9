#include "finalcopy/macro_warning.h"

namespace finalcopy {

text::Text macro_warning_text() {
  // Each line's leading blanks are part of it; the quotation marks are
  // ASCII ones.
  static const char16_t* const lines[] = {
      u"您现在不能正常操作此文档，请根据以下三个步骤操作：",
      u" 1)如果您是Word2000或以上版本用户，请把Word宏的安全性设为:\"中\"",
      u"     方法: Word菜单->工具->宏->安全性->安全级,设置为\"中\"",
      u"     (如果您是Word97用户，继续执行以下步骤)",
      u" 2)关闭本文档，重新打开本文档",
      u" 3)点击\"启用宏\"按钮，即可开始填写本文档",
  };
  text::Text t;
  for (const char16_t* line : lines) {
    if (!t.empty()) t += text::cr;
    t += line;
  }
  return t;
}

}  // namespace finalcopy
