// The general edition's final copy: 36 writes. Its names are spelled as
// its form spells them (label_3002, label_3006).
#include "finalcopy/conversion_steps.h"

namespace finalcopy {

std::span<const ConversionStep> conversion_steps() {
  static constexpr ConversionStep steps[] = {
      copy(u"lab_3001_1", u"S_3001_1"),
      copy(u"lab_3002_1", u"S_3002_1"),
      copy(u"lab_3004_1", u"S_3004_1"),
      copy(u"lab_3005_1", u"S_3005_1"),
      copy(u"lblUserName", u"S_1001"),
      copy(u"Label_3001", u"S_3001"),
      copy(u"label_3002", u"S_3002"),
      copy(u"Label_3004", u"S_3004"),
      copy(u"Label_3005", u"S_3005"),
      copy(u"label_3006", u"S_3006"),
      copy(u"label_1014", u"S_1014"),
      copy(u"lblName", u"S_3007"),
      copy(u"lbl_3016", u"S_3016"),
      copy(u"lbl_3018", u"S_3018"),
      copy(u"lbl_3019", u"S_3019"),
      copy(u"lblXWQK", u"S_3020"),
      copy(u"lblJL_32", u"S_3032"),
      copy(u"lblJL_36", u"S_3036"),
      copy(u"lblJL_40", u"S_3040"),
      copy(u"lblJL_44", u"S_3044"),
      copy(u"lblJL_48", u"S_3048"),
      copy(u"lblJL_52", u"S_3052"),
      copy(u"lblJL_56", u"S_3056"),
      copy(u"lblJL_60", u"S_3060"),
      copy(u"lblJL_64", u"S_3064"),
      copy(u"lblJL_68", u"S_3068"),
      copy(u"SBXM_ZN", u"S_4001"),
      rewrite(u"S_3072"),
      rewrite(u"S_5001"),
      rewrite(u"S_5002"),
      mark(u"lab_3006_1", u"S_lab_3006_1"),
      mark(u"lab_3006_2", u"S_lab_3006_2"),
      mark(u"ckbLDZ", u"S_ckbLDZ"),
      mark(u"ckbGZZ", u"S_ckbGZZ"),
      completion_code(u"SBM"),
      emptied(u"JCH"),
  };
  return steps;
}

}  // namespace finalcopy
