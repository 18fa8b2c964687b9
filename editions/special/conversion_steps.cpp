// The special edition's final copy: 49 writes. The award row
// lblCGJLQK_3201 comes before the other award and honour rows.
#include "finalcopy/conversion_steps.h"

namespace finalcopy {

std::span<const ConversionStep> conversion_steps() {
  static constexpr ConversionStep steps[] = {
      copy(u"lab_3001_1", u"S_3001_1"),
      copy(u"lab_3002_1", u"S_3002_1"),
      copy(u"lab_3004_1", u"S_3004_1"),
      copy(u"lab_3005_1", u"S_3005_1"),
      rewrite(u"S_1015"),
      copy(u"lblUserName", u"S_1001"),
      copy(u"Label_3001", u"S_3001"),
      copy(u"Label_3002", u"S_3002"),
      copy(u"Label_3004", u"S_3004"),
      copy(u"Label_3005", u"S_3005"),
      copy(u"label_1014", u"S_1014"),
      copy(u"lblName", u"S_3007"),
      copy(u"lblXL_3019", u"S_3019"),
      copy(u"lblXL_3024", u"S_3024"),
      copy(u"lblXL_3029", u"S_3029"),
      copy(u"lblXL_3034", u"S_3034"),
      copy(u"lblXL_3039", u"S_3039"),
      copy(u"lblGZJL_3069", u"S_3069"),
      copy(u"lblGZJL_3073", u"S_3073"),
      copy(u"lblGZJL_3077", u"S_3077"),
      copy(u"lblGZJL_3081", u"S_3081"),
      copy(u"lblGZJL_3085", u"S_3085"),
      copy(u"lblGZJL_3089", u"S_3089"),
      copy(u"lblGZJL_3093", u"S_3093"),
      mark(u"CheckBox141", u"S_3122_1"),
      mark(u"CheckBox1131", u"S_3122_2"),
      mark(u"CheckBox142", u"S_3123_1"),
      mark(u"CheckBox1132", u"S_3123_2"),
      copy(u"lblJJZZQK_3124", u"S_3124"),
      copy(u"lblJJZZQK_3128", u"S_3128"),
      copy(u"lblJJZZQK_3132", u"S_3132"),
      copy(u"lblJJZZQK_3136", u"S_3136"),
      copy(u"lblJJZZQK_3140", u"S_3140"),
      copy(u"lblJJZZQK_3144", u"S_3144"),
      copy(u"lblJJZZQK_3148", u"S_3148"),
      copy(u"lblJJZZQK_3193", u"S_3193"),
      copy(u"lblJJZZQK_3197", u"S_3197"),
      copy(u"lblCGJLQK_3201", u"S_3201"),
      copy(u"lblCGJLQK_3160", u"S_3160"),
      copy(u"lblCGJLQK_3164", u"S_3164"),
      copy(u"lblCGJLQK_3168", u"S_3168"),
      copy(u"lblCGJLQK_3172", u"S_3172"),
      copy(u"lblCGJLQK_3176", u"S_3176"),
      copy(u"lblCGJLQK_3180", u"S_3180"),
      copy(u"lblCGJLQK_3184", u"S_3184"),
      copy(u"lblCGJLQK_3188", u"S_3188"),
      copy(u"SBXM_ZN", u"S_4001"),
      completion_code(u"SBM"),
      emptied(u"JCH"),
  };
  return steps;
}

}  // namespace finalcopy
