#include "forms/inventory.h"

#include <initializer_list>
#include <string>

namespace forms {
namespace {

using text::Text;

Text s(int n) { return u"S_" + text::number(n); }

class Builder {
 public:
  Inventory result;

  void bookmarks(std::initializer_list<const char16_t*> names) {
    for (auto n : names) result.bookmarks.insert(n);
  }
  void bookmark_range(int first, int last) {  // S_first … S_last
    for (int n = first; n <= last; ++n) result.bookmarks.insert(s(n));
  }
  void labels(std::initializer_list<const char16_t*> names) {
    for (auto n : names) result.labels.insert(n);
  }
  void checkboxes(std::initializer_list<const char16_t*> names) {
    for (auto n : names) result.checkboxes.insert(n);
  }
  // Rows of a repeating section: label <prefix><n>, its final-copy bookmark
  // S_<n> and the row's fields S_<n+1> … S_<n+fields>.
  void entry_rows(const Text& prefix, std::initializer_list<int> rows, int fields) {
    for (int n : rows) {
      result.labels.insert(prefix + text::number(n));
      bookmark_range(n, n + fields);
    }
  }
};

// Discipline labels, their final-copy bookmarks and the cross-discipline
// flag written by the final copy dialog.
void discipline(Builder& b, Edition e) {
  b.bookmarks({u"WP_1", u"S_3001_1", u"S_3002_1", u"S_3004_1", u"S_3005_1", u"S_3001", u"S_3002",
               u"S_3004", u"S_3005", u"S_3003"});
  b.labels({u"lab_3001_1", u"Label_3001", u"lab_3002_1", u"lab_3004_1", u"Label_3004", u"lab_3005_1",
            u"Label_3005"});
  b.labels({e == Edition::special ? u"Label_3002" : u"label_3002"});
}

// The applicant dialog's items and the final copy of its labels.
void applicant(Builder& b, Edition e) {
  b.bookmarks({u"WP_3", u"S_1001", u"S_1014"});
  b.bookmark_range(1002, 1013);
  b.labels({u"lblUserName", u"lblName", u"label_1014"});
  if (e == Edition::special) b.bookmarks({u"S_1015"});  // rewritten by the final copy
}

void basic_information(Builder& b, Edition e) {
  b.bookmarks({u"WP_4", u"S_3007"});  // S_3007: final copy of lblName
  if (e == Edition::special) {
    b.bookmarks({u"S_3008_1", u"S_3008", u"S_3009", u"S_3012", u"S_3192", u"S_3011", u"S_3010_1",
                 u"S_3010", u"S_3013", u"S_3014", u"S_3015", u"S_3016", u"S_3017", u"S_3018"});
  } else {
    b.bookmarks({u"S_3008_1", u"S_3008", u"S_3009", u"S_3010", u"S_3011_1", u"S_3011", u"S_3012_1",
                 u"S_3012", u"S_3013", u"S_3014"});
  }
}

// Project information: state and mark bookmarks of every tick box.
void project(Builder& b, Edition e) {
  const int last_tick = e == Edition::special ? 4014 : 4013;
  b.labels({u"SBXM_ZN"});
  b.bookmarks({u"S_4001", u"S_4002"});
  for (int n = 4003; n <= last_tick; ++n) {
    b.result.bookmarks.insert(s(n));
    b.result.bookmarks.insert(s(n) + u"_1");
  }
  if (e == Edition::special) {
    b.bookmarks({u"WP_11", u"S_4015", u"S_4016"});
  } else {
    b.bookmarks({u"WP_8", u"S_4014"});
  }
}

void special_sections(Builder& b) {
  b.bookmarks({u"WP_5", u"WP_6", u"WP_8", u"WP_9", u"WP_10"});
  b.entry_rows(u"lblXL_", {3019, 3024, 3029, 3034, 3039}, 4);
  b.entry_rows(u"lblGZJL_", {3069, 3073, 3077, 3081, 3085, 3089, 3093}, 3);
  for (int n : {3069, 3073, 3077, 3081, 3085, 3089, 3093}) b.result.bookmarks.insert(s(n + 3) + u"_N");
  b.checkboxes({u"CheckBox141", u"CheckBox1131", u"CheckBox142", u"CheckBox1132"});
  b.bookmarks({u"S_3122_1", u"S_3122_2", u"S_3123_1", u"S_3123_2"});
  b.entry_rows(u"lblJJZZQK_", {3124, 3128, 3132, 3136, 3140, 3144, 3148, 3193, 3197}, 3);
  b.entry_rows(u"lblCGJLQK_", {3160, 3164, 3168, 3172, 3176, 3180, 3184, 3188, 3201}, 3);
}

void general_sections(Builder& b) {
  // secrecy choice and region
  b.bookmarks({u"WP_2", u"S_lab_3006_1", u"S_lab_3006_2", u"S_3006"});
  b.checkboxes({u"lab_3006_1", u"lab_3006_2"});
  b.labels({u"label_3006"});
  // recruitment type
  b.bookmarks({u"WP_5", u"S_ckbLDZ", u"S_ckbGZZ", u"S_3016", u"S_3018", u"S_3019"});
  b.checkboxes({u"ckbLDZ", u"ckbGZZ"});
  b.labels({u"lbl_3016", u"lbl_3018", u"lbl_3019"});
  // degree status
  b.bookmarks({u"WP_6"});
  b.labels({u"lblXWQK"});
  b.bookmark_range(3020, 3031);
  // research work history: label lblJL_<m>, bookmarks S_30<m> … S_30<m+3>
  b.bookmarks({u"WP_7"});
  for (int m = 32; m <= 68; m += 4) {
    b.result.labels.insert(u"lblJL_" + text::number(m));
    b.bookmark_range(3000 + m, 3000 + m + 3);
  }
  // free-text areas
  b.bookmarks({u"S_3072", u"S_5001", u"S_5002"});
}

}  // namespace

Inventory inventory(Edition edition) {
  Builder b;
  discipline(b, edition);
  applicant(b, edition);
  basic_information(b, edition);
  project(b, edition);
  if (edition == Edition::special) {
    special_sections(b);
  } else {
    general_sections(b);
  }
  b.bookmarks({u"JCH", u"SBM"});
  return b.result;
}

}  // namespace forms
