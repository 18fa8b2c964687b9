#include "editions/general/sbxm.h"

namespace general {

SBXM::SBXM() {
  layout()
      .row(&Label1, {&Text_4001})
      .row(&Label2, {&Text_4002})
      .row(&Label3, {&Check_4003, &Check_4004, &Check_4005})
      .row(&Label4, {&Check_4006, &Check_4007, &Check_4008})
      .continued({&Check_4009, &Check_4010, &Check_4011})
      .continued({&Check_4012, &Check_4013})
      .row(&Label5, {&Text_4014})
      .buttons({&Command1, &Command2, &Command3});
  Text_4014.set_multi_line(3);
  describe_project(
      {&Check_4006, &Check_4007, &Check_4008, &Check_4009, &Check_4010, &Check_4011, &Check_4012, &Check_4013},
      Text_4014);
}

}  // namespace general
