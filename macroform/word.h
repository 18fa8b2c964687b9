#pragma once
// The Word application every macro form talks to: the one instance, under
// the short name the forms' code uses.

#include "platform/document/application.h"

namespace macroform {

inline document::Application& word() { return document::Application::instance(); }

}  // namespace macroform
