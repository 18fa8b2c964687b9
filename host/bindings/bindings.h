#pragma once
// The bindings of a form document: what each clickable control and each form
// action does, as a list of calls on automation objects. A document can only
// call members of registered classes with literal arguments and texts taken
// from itself; it never carries code of its own.
//
// Stored in the package as the part /formdesk/bindings.xml (see
// forms/BINDINGS.md for the format).

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/text.h"

namespace bindings {

using text::Text;
using text::TextView;

// Where the part lives in a .docx and how the package names it.
inline constexpr std::string_view part_name = "/formdesk/bindings.xml";
inline constexpr std::string_view content_type = "application/vnd.formdesk.bindings+xml";
inline constexpr std::string_view relationship_type = "urn:formdesk:relationships:bindings";
inline constexpr std::string_view xml_namespace = "urn:formdesk:bindings";

// Error number of a refused bindings part or binding (the description, in
// Chinese, says what and where).
inline constexpr std::int32_t invalid_bindings = 32300;

enum class Edition { special, general };

// "Brenlow." for the special edition, "Quendal." for the general one.
TextView progid_prefix(Edition edition);
TextView edition_attribute(Edition edition);  // "special" / "general"

struct Argument {
  enum class Kind {
    integer,       // <int>: a 16-bit signed integer
    text,          // <text>: literal text
    control,       // <control>: the document's control object by name
    caption,       // <caption>: a control's caption text
    bookmark,      // <bookmark>: a bookmark's text as GetBookMark returns it
    doc_fullname,  // <doc-fullname/>: the document's full path
    doc_folder,    // <doc-folder/>: its folder
    doc_name,      // <doc-name/>: its file name
  };
  Kind kind = Kind::text;
  Text value;              // text, or the control / bookmark name
  std::int16_t number = 0; // for integer
};

struct Call {
  Text object;  // id of an <object>
  Text member;
  std::vector<Argument> args;
  bool only_if_previous = false;  // run only when the previous call returned True
};

struct ObjectDecl {
  Text id;
  Text progid;
};

// The calls run when the control named `control` is clicked.
struct Binding {
  Text control;
  std::vector<Call> calls;
};

// A form action offered by the host (a toolbar button), e.g. "check".
struct Action {
  Text id;
  Text caption;
  std::vector<Call> calls;
};

// The lists are filled through add(), which keeps the look-ups indexed, so
// finding anything costs the same however many entries a form has.
struct Bindings {
  Edition edition = Edition::special;
  std::vector<ObjectDecl> objects;
  std::vector<Binding> bindings;
  std::vector<Action> actions;

  // False, and nothing added, when the id or control is already there.
  bool add(ObjectDecl object);
  bool add(Binding binding);
  bool add(Action action);

  const ObjectDecl* find_object(TextView id) const;
  const Binding* find_binding(TextView control) const;  // exact, case-sensitive
  const Action* find_action(TextView id) const;

 private:
  std::unordered_map<Text, std::size_t> object_at_, binding_at_, action_at_;
};

// Reads a bindings part. Everything not in the format (unknown element or
// attribute, a ProgID outside the edition, an object id that is not
// declared, a number out of range, a duplicate) is refused with an
// AutomationError(invalid_bindings) naming the line and what is wrong.
Bindings read_bindings(std::string_view xml);

// Writes the part (UTF-8 XML); read_bindings(write_bindings(b)) gives b back.
std::string write_bindings(const Bindings& b);

// Every control name an argument or a binding refers to, in order of
// appearance, without repeats (the template must hold each of them).
std::vector<Text> referenced_controls(const Bindings& b);

}  // namespace bindings
