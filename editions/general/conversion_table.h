#pragma once
// The general edition's final copy: 36 writes. Its names are spelled as
// its form spells them (label_3002, label_3006).
// Each step names what its bookmark holds in the form's own words (the
// caption beside it, or the table's column and row), for readers of many
// copies.
#include "finalcopy/conversion_steps.h"

namespace finalcopy::general {

inline constexpr ConversionStep conversion_table[] = {
    copy(u"lab_3001_1", u"S_3001_1", u"一级学科"),
    copy(u"lab_3002_1", u"S_3002_1", u"二级学科"),
    copy(u"lab_3004_1", u"S_3004_1", u"交叉学科（一级）"),
    copy(u"lab_3005_1", u"S_3005_1", u"交叉学科（二级）"),
    copy(u"lblUserName", u"S_1001", u"申请者"),
    copy(u"Label_3001", u"S_3001", u"一级学科代码"),
    copy(u"label_3002", u"S_3002", u"二级学科代码"),
    copy(u"Label_3004", u"S_3004", u"交叉学科（一级）代码"),
    copy(u"Label_3005", u"S_3005", u"交叉学科（二级）代码"),
    copy(u"label_3006", u"S_3006", u"所在地区"),
    copy(u"label_1014", u"S_1014", u"设站单位代码"),
    copy(u"lblName", u"S_3007", u"姓名"),
    copy(u"lbl_3016", u"S_3016", u"流动站单位"),
    copy(u"lbl_3018", u"S_3018", u"工作站单位"),
    copy(u"lbl_3019", u"S_3019", u"联合招收单位"),
    copy(u"lblXWQK", u"S_3020", u"学士学位获得年月"),
    copy(u"lblJL_32", u"S_3032", u"研究工作经历1起止年月"),
    copy(u"lblJL_36", u"S_3036", u"研究工作经历2起止年月"),
    copy(u"lblJL_40", u"S_3040", u"研究工作经历3起止年月"),
    copy(u"lblJL_44", u"S_3044", u"研究工作经历4起止年月"),
    copy(u"lblJL_48", u"S_3048", u"研究工作经历5起止年月"),
    copy(u"lblJL_52", u"S_3052", u"研究工作经历6起止年月"),
    copy(u"lblJL_56", u"S_3056", u"研究工作经历7起止年月"),
    copy(u"lblJL_60", u"S_3060", u"研究工作经历8起止年月"),
    copy(u"lblJL_64", u"S_3064", u"研究工作经历9起止年月"),
    copy(u"lblJL_68", u"S_3068", u"研究工作经历10起止年月"),
    copy(u"SBXM_ZN", u"S_4001", u"项目中文名称"),
    rewrite(u"S_3072", u"曾获得的研究成果"),
    rewrite(u"S_5001", u"合作导师的评价"),
    rewrite(u"S_5002", u"同行专家的评价"),
    mark(u"lab_3006_1", u"S_lab_3006_1", u"项目是否涉密：是"),
    mark(u"lab_3006_2", u"S_lab_3006_2", u"项目是否涉密：否"),
    mark(u"ckbLDZ", u"S_ckbLDZ", u"招收类型：流动站"),
    mark(u"ckbGZZ", u"S_ckbGZZ", u"招收类型：工作站"),
    completion_code(u"SBM", u"完成校验码"),
    emptied(u"JCH", u"宏警告"),
};

}  // namespace finalcopy::general
