#pragma once
// A form of ours as Writer holds it: the edition its stamp names and the
// class of that edition's library (the ProgID formdesk creates too).

#include <com/sun/star/frame/XModel.hpp>
#include <rtl/ustring.hxx>

namespace formdesk_extension {

// The edition the document is stamped with ("special", "general"), empty
// when it is none of ours.
rtl::OUString edition_of(const com::sun::star::uno::Reference<com::sun::star::frame::XModel>& model);

// A final copy made of a form (it carries the completion code in bookmark
// SBM, which a form being filled leaves blank): to be read and printed,
// not filled in.
bool is_final_copy(const com::sun::star::uno::Reference<com::sun::star::frame::XModel>& model);

// "Brenlow.Tavrin" or "Quendal.Tavrin"; empty for an edition we do not know.
rtl::OUString tavrin_progid(const rtl::OUString& edition);

rtl::OUString ascii(std::string_view utf8);

}  // namespace formdesk_extension
