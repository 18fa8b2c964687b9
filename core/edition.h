#pragma once
// Who this library is: which edition, its names and fixed GUIDs. Each
// edition folder defines edition() once (editions/<folder>/edition.cpp).
//
// Shared code never asks which edition it is in: what differs is data or a
// function each edition folder defines (way-points, protection steps, the
// picker's rules, member tables). `kind` is for tests and messages.

#include "platform/text/text.h"

namespace core {

struct ClassIdentity {
  text::Text name;           // "Tavrin"
  text::Text progid;         // "Brenlow.Tavrin"
  text::Text clsid;          // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
  text::Text interface_name; // "_Tavrin"
  text::Text iid;
};

enum class Edition { special, general };

struct EditionIdentity {
  Edition kind;
  text::Text library_name;  // "Kelvane": the library, its folder and its settings file
  text::Text typelib_name;  // "Brenlow": the type library and ProgID prefix
  text::Text libid;
  int major_version = 1;
  int minor_version = 0;
  ClassIdentity form_object;  // core::FormObject, published as "Tavrin"
  ClassIdentity sys_conndb;
};

const EditionIdentity& edition();

}  // namespace core
