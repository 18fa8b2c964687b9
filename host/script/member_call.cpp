#include "host/script/member_call.h"

#include "host/cli/call_arguments.h"
#include "platform/automation/error.h"
#include "platform/automation/registry.h"

namespace host {

automation::Variant call_member(const std::shared_ptr<document::Document>& doc, text::TextView progid,
                                text::TextView member, const std::vector<std::string>& args) {
  std::vector<automation::Variant> values;
  for (const std::string& arg : args) {
    try {
      check_call_argument(arg);
    } catch (const UsageError& e) {
      automation::raise(automation::error::bad_argument, std::string("参数 ") + arg + " 无效：" + e.what());
    }
    values.push_back(parse_call_argument(arg, doc));
  }
  automation::Ref<automation::Object> object = automation::create_object(progid);
  return object->invoke(member, automation::invoke_method | automation::invoke_get, values);
}

}  // namespace host
