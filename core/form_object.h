#pragma once
// The form's object, published to automation as the class "Tavrin" of each
// edition (Brenlow.Tavrin, Quendal.Tavrin): the object the form's bindings
// create to open the section dialogs, check the form and protect or
// unprotect it, and the document-access object every dialog owns (its MyQvd).
//
// One C++ class serves both editions; each edition publishes only its own
// members through its member table (editions/<folder>/form_object_members.cpp).
// The document members keep no state: each acts on the document that
// document::Application::instance().active_document() returns at that moment.
// Every failure reaches the caller as an automation::AutomationError.

#include <cstdint>

#include "platform/automation/member_table.h"
#include "platform/automation/object.h"
#include "platform/text/text.h"

namespace core {

class FormObject : public automation::Object {
 public:
  using Text = text::Text;
  using ObjectRef = automation::Ref<automation::Object>;

  FormObject();
  ~FormObject() override;

  // ---- public fields (used by the database members) ----
  Text strConn;
  ObjectRef objConn;  // a connection object
  ObjectRef objRs;    // a record set object

  // ---- database members ----
  void OpenDB();
  void CloseDB();
  ObjectRef GetRecordSet(Text& sql);

  // ---- document members ----
  // Tables(Index).Rows(Row).Cells(Cell).Range.Text = Content, unchanged.
  void SetCell(std::int16_t& Index, std::int16_t& Row, std::int16_t& Cell, Text& Content);
  // That cell's text, unchanged: the end-of-cell mark Chr(13) Chr(7) stays.
  automation::Variant GetCell(std::int16_t& Index, std::int16_t& Row, std::int16_t& Cell);
  // Bookmarks(Name).Range.Text = Value with every Chr(13) removed.
  void SetBookMark(Text& Name, Text& Value);
  // The bookmark's text trimmed of U+0020, then without Chr(13), then
  // without Chr(7).
  automation::Variant GetBookMark(Text& Name);

  // Protection with the edition's password (special edition names; the
  // general edition publishes the first two as File_UnProtect/File_Protect).
  void UnProtect();   // only when the document is protected
  void Protect();     // form fields only, only when unprotected
  void Protect_1();   // comments only, only when unprotected
  void File_UnProtect() { UnProtect(); }
  void File_Protect() { Protect(); }

  // The edition's completion code.
  automation::Variant Set_SBM();
  // The completeness check; a variant holding a Boolean.
  automation::Variant Check_data();

  // ---- dialog members ----
  void ShowForm_JBXX();
  void ShowForm_Basic();
  void ShowForm_SQZ();
  void ShowForm_SBXM();
  void ShowForm_WJBF();
  // special edition
  void ShowForm_ZYXL(std::int16_t& Num_1, ObjectRef& QZSJ_Object_1);
  void ShowForm_JJZZ(std::int16_t& Num_1, ObjectRef& SJ_Object_1);
  void ShowForm_CGJL(std::int16_t& Num_1, std::int16_t& Mtype_1, ObjectRef& SJ_Object_1);
  void ShowForm_JL(std::int16_t& Num_1, ObjectRef& QZNY_Object_1);
  // general edition
  void ShowForm_XWQK();
  void ShowForm_JL(std::int16_t& Num);  // the JL dialog's JLNum = Num as decimal text

  const automation::InterfaceInfo& interface_info() const override;

 protected:
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;
};

// The edition's published member table of the class
// (editions/<folder>/form_object_members.cpp).
const automation::MemberTable<FormObject>& form_object_members();
// The three fields and the first seven members, the same in both editions;
// each edition's table starts with them.
void add_common_form_object_members(automation::MemberTable<FormObject>& table);

}  // namespace core
