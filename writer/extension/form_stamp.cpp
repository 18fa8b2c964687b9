/*
 * Reads from a document whether it is a form, of which edition, and whether it is a final copy.
 * The edition is a user-defined document property, the final copy shows by the text at a bookmark,
 * and nothing is written. A null model or a missing mark gives an empty string or false, so
 * callers can ask about any document.
 */
#include "writer/extension/form_stamp.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextRange.hpp>

#include "host/bindings/template_mark.h"

namespace formdesk_extension {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using rtl::OUString;

// Decodes UTF-8, not just ASCII: the job passes Chinese title text through it.
OUString ascii(std::string_view s) { return OUString(s.data(), static_cast<sal_Int32>(s.size()), RTL_TEXTENCODING_UTF8); }

OUString edition_of(const Reference<css::frame::XModel>& model) {
  Reference<css::document::XDocumentPropertiesSupplier> supplier(model, UNO_QUERY);
  if (!supplier.is()) return {};
  Reference<css::beans::XPropertySet> properties(supplier->getDocumentProperties()->getUserDefinedProperties(),
                                                 UNO_QUERY);
  const OUString name = ascii(bindings::edition_property);
  // Asked first because getPropertyValue throws for an unknown name. A value that is no string
  // leaves the edition empty.
  if (!properties.is() || !properties->getPropertySetInfo()->hasPropertyByName(name)) return {};
  OUString edition;
  properties->getPropertyValue(name) >>= edition;
  return edition;
}

bool is_final_copy(const Reference<css::frame::XModel>& model) {
  const Reference<css::text::XBookmarksSupplier> supplier(model, UNO_QUERY);
  if (!supplier.is()) return false;
  const Reference<css::container::XNameAccess> bookmarks = supplier->getBookmarks();
  const OUString code = ascii("SBM");
  if (!bookmarks.is() || !bookmarks->hasByName(code)) return false;
  const Reference<css::text::XTextContent> bookmark(bookmarks->getByName(code), UNO_QUERY);
  const Reference<css::text::XTextRange> range = bookmark.is() ? bookmark->getAnchor() : nullptr;
  // The bookmark alone is not enough: with nothing or only blanks at it the document is still a
  // form to fill in.
  return range.is() && !range->getString().trim().isEmpty();
}

// The match is exact, so "Special" gives an empty result, and adopt_form then refuses the
// document.
OUString tavrin_progid(const OUString& edition) {
  if (edition == "special") return ascii("Brenlow.Tavrin");
  if (edition == "general") return ascii("Quendal.Tavrin");
  return {};
}

}  // namespace formdesk_extension
