#pragma once
// What the final copy of each edition's journey (docs/journey-*.json), and
// of its minimal complete application (tests/host/data/minimal-*.json),
// holds in its bookmarks: every value the applicant typed or picked, as plain
// text, the period and month texts of the rows, "√" for ticked boxes and
// the states of the project's tick boxes. Texts are compared without
// paragraph and cell marks. SBM and JCH are the test's to add.

#include <initializer_list>
#include <map>
#include <string>

namespace host_test {

struct CopyValues {
  std::map<std::string, std::string> bookmarks;  // name -> text (UTF-8)

  CopyValues& set(const std::string& name, const std::string& value) {
    bookmarks[name] = value;
    return *this;
  }
  // A row of consecutive bookmarks: S_<n>, S_<n+1>, ...
  CopyValues& row(int n, std::initializer_list<const char*> values) {
    for (const char* v : values) set("S_" + std::to_string(n++), v);
    return *this;
  }
  // The project's tick boxes first..last: state "1"/"0" in S_<n>, mark
  // "√"/"" in S_<n>_1.
  CopyValues& boxes(int first, int last, std::initializer_list<int> ticked) {
    for (int n = first; n <= last; ++n) {
      bool on = false;
      for (int t : ticked) on = on || t == n;
      set("S_" + std::to_string(n), on ? "1" : "0");
      set("S_" + std::to_string(n) + "_1", on ? "√" : "");
    }
    return *this;
  }
};

CopyValues special_journey_copy();
CopyValues general_journey_copy();
// Only the filled bookmarks: every other one of the copy is empty.
CopyValues special_minimal_copy();
CopyValues general_minimal_copy();

}  // namespace host_test
