#pragma once
// The special edition's final copy: 49 writes. The award row
// lblCGJLQK_3201 comes before the other award and honour rows.
// Each step names what its bookmark holds in the form's own words (the
// caption beside it, or the table's column and row), for readers of many
// copies.
#include "finalcopy/conversion_steps.h"

namespace finalcopy::special {

inline constexpr ConversionStep conversion_table[] = {
    copy(u"lab_3001_1", u"S_3001_1", u"一级学科"),
    copy(u"lab_3002_1", u"S_3002_1", u"二级学科"),
    copy(u"lab_3004_1", u"S_3004_1", u"交叉学科（一级）"),
    copy(u"lab_3005_1", u"S_3005_1", u"交叉学科（二级）"),
    rewrite(u"S_1015", u"其他需要说明的情况"),
    copy(u"lblUserName", u"S_1001", u"申请者"),
    copy(u"Label_3001", u"S_3001", u"一级学科代码"),
    copy(u"Label_3002", u"S_3002", u"二级学科代码"),
    copy(u"Label_3004", u"S_3004", u"交叉学科（一级）代码"),
    copy(u"Label_3005", u"S_3005", u"交叉学科（二级）代码"),
    copy(u"label_1014", u"S_1014", u"设站单位代码"),
    copy(u"lblName", u"S_3007", u"姓名"),
    copy(u"lblXL_3019", u"S_3019", u"学习经历1起止时间"),
    copy(u"lblXL_3024", u"S_3024", u"学习经历2起止时间"),
    copy(u"lblXL_3029", u"S_3029", u"学习经历3起止时间"),
    copy(u"lblXL_3034", u"S_3034", u"学习经历4起止时间"),
    copy(u"lblXL_3039", u"S_3039", u"学习经历5起止时间"),
    copy(u"lblGZJL_3069", u"S_3069", u"研究工作经历1起止时间"),
    copy(u"lblGZJL_3073", u"S_3073", u"研究工作经历2起止时间"),
    copy(u"lblGZJL_3077", u"S_3077", u"研究工作经历3起止时间"),
    copy(u"lblGZJL_3081", u"S_3081", u"研究工作经历4起止时间"),
    copy(u"lblGZJL_3085", u"S_3085", u"研究工作经历5起止时间"),
    copy(u"lblGZJL_3089", u"S_3089", u"研究工作经历6起止时间"),
    copy(u"lblGZJL_3093", u"S_3093", u"研究工作经历7起止时间"),
    mark(u"CheckBox141", u"S_3122_1", u"是否为在职博士后：是"),
    mark(u"CheckBox1131", u"S_3122_2", u"是否为在职博士后：否"),
    mark(u"CheckBox142", u"S_3123_1", u"是否与企业联合培养：是"),
    mark(u"CheckBox1132", u"S_3123_2", u"是否与企业联合培养：否"),
    copy(u"lblJJZZQK_3124", u"S_3124", u"基金资助1时间"),
    copy(u"lblJJZZQK_3128", u"S_3128", u"基金资助2时间"),
    copy(u"lblJJZZQK_3132", u"S_3132", u"基金资助3时间"),
    copy(u"lblJJZZQK_3136", u"S_3136", u"基金资助4时间"),
    copy(u"lblJJZZQK_3140", u"S_3140", u"基金资助5时间"),
    copy(u"lblJJZZQK_3144", u"S_3144", u"基金资助6时间"),
    copy(u"lblJJZZQK_3148", u"S_3148", u"基金资助7时间"),
    copy(u"lblJJZZQK_3193", u"S_3193", u"基金资助8时间"),
    copy(u"lblJJZZQK_3197", u"S_3197", u"基金资助9时间"),
    copy(u"lblCGJLQK_3201", u"S_3201", u"科技奖励5时间"),
    copy(u"lblCGJLQK_3160", u"S_3160", u"科技奖励1时间"),
    copy(u"lblCGJLQK_3164", u"S_3164", u"科技奖励2时间"),
    copy(u"lblCGJLQK_3168", u"S_3168", u"科技奖励3时间"),
    copy(u"lblCGJLQK_3172", u"S_3172", u"科技奖励4时间"),
    copy(u"lblCGJLQK_3176", u"S_3176", u"荣誉称号1时间"),
    copy(u"lblCGJLQK_3180", u"S_3180", u"荣誉称号2时间"),
    copy(u"lblCGJLQK_3184", u"S_3184", u"荣誉称号3时间"),
    copy(u"lblCGJLQK_3188", u"S_3188", u"荣誉称号4时间"),
    copy(u"SBXM_ZN", u"S_4001", u"项目中文名称"),
    completion_code(u"SBM", u"完成校验码"),
    emptied(u"JCH", u"宏警告"),
};

}  // namespace finalcopy::special
