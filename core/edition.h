#pragma once
// Who this library is: the edition's names and fixed GUIDs. Each edition
// folder defines edition() once (editions/<folder>/edition.cpp).

#include "platform/text/text.h"

namespace core {

struct ClassIdentity {
  text::Text name;           // "Tavrin"
  text::Text progid;         // "Brenlow.Tavrin"
  text::Text clsid;          // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
  text::Text interface_name; // "_Tavrin"
  text::Text iid;
};

struct EditionIdentity {
  text::Text library_name;  // "Kelvane": the library, its folder and its settings file
  text::Text typelib_name;  // "Brenlow": the type library and ProgID prefix
  text::Text libid;
  int major_version = 1;
  int minor_version = 0;
  ClassIdentity tavrin;
  ClassIdentity sys_conndb;
};

const EditionIdentity& edition();

}  // namespace core
