// Where the Writer dialogs place a form's controls, worked out from its
// rows with sizes of the test's own (no Writer needed): captions in one
// right-aligned column, a grid's cells one column per heading, wide boxes
// to the right edge, button rows centred, frames around their rows.

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "writer/awt/dialog_layout.h"

namespace {

using writer::awt::Placement;
using writer::awt::Size;

// Two units across a character, as the measure below counts.
Size measured(const ui::Control& c) {
  switch (c.kind()) {
    case ui::ControlKind::label: return {8 * static_cast<int>(static_cast<const ui::Label&>(c).caption().size()), 10};
    case ui::ControlKind::text_box: {
      const int chars = static_cast<const ui::TextBox&>(c).width_chars();
      return {chars > 0 ? 4 * chars + 8 : 120, 12};
    }
    case ui::ControlKind::button: return {40, 14};
    default: return {8 * static_cast<int>(static_cast<const ui::CaptionedControl&>(c).caption().size()), 10};
  }
}

class Degrees : public ui::Form {
 public:
  Degrees() : Form(u"frmDegrees", u"学位") {
    txtXS_NY.set_width_chars(8);
    txtSS_NY.set_width_chars(8);
    txtNote.set_width_chars(10);
    layout()
        .headings({&lblWhen, &lblWhere})
        .grid_row(&lblXS, {&txtXS_NY, &txtXS_DW})
        .grid_row(&lblSS, {&txtSS_NY, &txtSS_DW})
        .row(&lblNote, {&txtNote, &lblUnit})
        .continued({&txtMore})
        .row(nullptr, {&fraOther})
        .buttons({&btnOk, &btnClose});
    fraOther.layout().row(&lblInner, {&txtInner});
  }
  ui::Label& lblWhen = add<ui::Label>(u"lblWhen", u"获得年月");
  ui::Label& lblWhere = add<ui::Label>(u"lblWhere", u"单位");
  ui::Label& lblXS = add<ui::Label>(u"lblXS", u"学士");
  ui::TextBox& txtXS_NY = add<ui::TextBox>(u"txtXS_NY");
  ui::TextBox& txtXS_DW = add<ui::TextBox>(u"txtXS_DW");
  ui::Label& lblSS = add<ui::Label>(u"lblSS", u"硕士研究生");
  ui::TextBox& txtSS_NY = add<ui::TextBox>(u"txtSS_NY");
  ui::TextBox& txtSS_DW = add<ui::TextBox>(u"txtSS_DW");
  ui::Label& lblNote = add<ui::Label>(u"lblNote", u"备注：");
  ui::TextBox& txtNote = add<ui::TextBox>(u"txtNote");
  ui::Label& lblUnit = add<ui::Label>(u"lblUnit", u"年");
  ui::TextBox& txtMore = add<ui::TextBox>(u"txtMore");
  ui::Frame& fraOther = add<ui::Frame>(u"fraOther", u"其他");
  ui::Label& lblInner = add<ui::Label>(u"lblInner", u"说明：");
  ui::TextBox& txtInner = add<ui::TextBox>(u"txtInner");
  ui::Button& btnOk = add<ui::Button>(u"btnOk", u"确定");
  ui::Button& btnClose = add<ui::Button>(u"btnClose", u"关闭");
};

int right(const Placement& p) { return p.x + p.width; }
int bottom(const Placement& p) { return p.y + p.height; }

TEST(DialogLayout, CaptionsGridsWideBoxesAndButtonRowsStandWhereTheQtWindowPutsThem) {
  Degrees form;
  const auto plan = writer::awt::plan_dialog(form.layout(), measured);
  auto at = [&](const ui::Control& c) { return plan.at.at(&c); };

  // One caption column, right-aligned, as wide as its longest caption.
  for (const ui::Control* caption : {&form.lblXS, &form.lblSS, &form.lblNote}) {
    EXPECT_EQ(at(*caption).x, at(form.lblXS).x);
    EXPECT_EQ(at(*caption).width, 8 * 5);  // 硕士研究生
    EXPECT_EQ(plan.aligned.at(caption), ui::Alignment::right);
  }
  // A grid column holds its heading and its cells, the heading centred.
  for (const auto& [heading, cells] :
       {std::pair{&form.lblWhen, std::pair{&form.txtXS_NY, &form.txtSS_NY}},
        std::pair{&form.lblWhere, std::pair{&form.txtXS_DW, &form.txtSS_DW}}}) {
    EXPECT_EQ(at(*heading).x, at(*cells.first).x);
    EXPECT_EQ(at(*cells.first).x, at(*cells.second).x);
    EXPECT_EQ(plan.aligned.at(heading), ui::Alignment::center);
  }
  EXPECT_GT(at(form.txtXS_DW).x, right(at(form.lblWhen)));
  // A box of a given width keeps it; a wide one runs to the right edge.
  EXPECT_EQ(at(form.txtNote).width, 4 * 10 + 8);
  const int edge = plan.size.width - writer::awt::dialog_margin;
  EXPECT_EQ(right(at(form.txtMore)), edge);
  EXPECT_EQ(right(at(form.fraOther)), edge);
  // The continued row stands under the row above, after the captions.
  EXPECT_EQ(at(form.txtMore).x, at(form.txtNote).x);
  EXPECT_GT(at(form.txtMore).y, bottom(at(form.txtNote)));
  // The frame holds its own rows.
  const Placement frame = at(form.fraOther), inner = at(form.txtInner);
  EXPECT_TRUE(inner.x > frame.x && right(inner) < right(frame) && inner.y > frame.y && bottom(inner) < bottom(frame));
  // The buttons are centred, under everything else.
  const int left_room = at(form.btnOk).x - writer::awt::dialog_margin;
  const int right_room = edge - right(at(form.btnClose));
  EXPECT_LE(std::abs(left_room - right_room), 1);
  EXPECT_GT(at(form.btnOk).y, bottom(frame));
  EXPECT_EQ(plan.size.height, bottom(at(form.btnOk)) + writer::awt::dialog_margin);
}

// The designed size is the least the dialog gets; the rows share the
// width it adds.
TEST(DialogLayout, TheDesignedSizeIsTheLeastAndWideBoxesTakeWhatItAdds) {
  Degrees form;
  const auto natural = writer::awt::plan_dialog(form.layout(), measured);
  const auto designed = writer::awt::plan_dialog(form.layout(), measured,
                                                 {natural.size.width + 100, natural.size.height + 50});
  EXPECT_EQ(designed.size.width, natural.size.width + 100);
  EXPECT_EQ(designed.size.height, natural.size.height + 50);
  EXPECT_EQ(designed.at.at(&form.txtMore).width, natural.at.at(&form.txtMore).width + 100);
  EXPECT_EQ(designed.at.at(&form.txtNote).width, natural.at.at(&form.txtNote).width);
}

}  // namespace
