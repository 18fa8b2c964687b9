#pragma once
// What a screen reader calls each control of a form, worked out from the
// layout so that no dialog has to say it twice:
//
// - a button, a tick box or a frame by its caption, a label by its caption;
// - a tick box by the caption of its row and its own ("是否在职 是"); a row
//   that continues the one above (Layout::continued) has that row's caption;
// - a control in a grid by its row's caption and its column's heading
//   ("学士" [..] under "获得年月": "学士 获得年月"), a tick box with its own
//   caption after them;
// - a control that takes input (text box, list, drop-down list) by the
//   labels that name it on the form: the caption of its row, then the label
//   right after it in the row ("时    间：" [1960] "年" [01] "月" names the
//   year list "时间 年" and the month list "时间 月"); a label in front of
//   it in the row stands for the row's caption ("至" [2004] "年": "至 年",
//   and the end month after it "至 月"); a second caption in the row, one
//   ending in a colon, names what follows it ("申请者：" [ ] "编号：" [ ]);
//   a control in a row without a caption is named by a row above that
//   holds only a label; a label of punctuation alone ("进站时间" "：" [2005]
//   "年") names nothing, so the row's caption still does ("进站时间 年");
// - a button whose caption is symbols alone ("↑") by its row's caption and
//   its own ("设站单位 ↑"), one whose caption is an ellipsis alone ("…", it
//   opens a chooser) by what its row chooses ("选择文件路径");
// - a control that no label names by the form's caption (the picker's list
//   is called by the kind it lists).
//
// The captions are read as a person reads them: the trailing colon and the
// spaces that spread a short caption out ("时    间：") are left out.
// Renderers give these names to their widgets and make each naming label
// the buddy of its control.

#include "platform/ui/form.h"

namespace ui {

// The control `label` names on its form (its buddy), or nullptr: the first
// entry control of its row when it is the row's caption, the control right
// before it when it follows one, else the next one after it in the row, or
// the first entry of the next row when it stands alone in its row.
Control* buddy_of(const Form& form, const Label& label);

// The name a screen reader gives `control`.
Text accessible_name(const Form& form, const Control& control);

// A caption as it is read: without the trailing colon and without the
// spaces between Chinese characters.
Text spoken_caption(TextView caption);

}  // namespace ui
