#include "picker/module1.h"

namespace picker {

Module1& module1() {
  static Module1 state;
  return state;
}

}  // namespace picker
