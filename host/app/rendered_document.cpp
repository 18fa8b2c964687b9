#include "host/app/rendered_document.h"

namespace host {

const ClickableArea* RenderedDocument::find_area(FormLink::Kind kind, const QString& name) const {
  for (const ClickableArea& area : areas)
    if (area.link.kind == kind && area.link.name == name) return &area;
  return nullptr;
}

}  // namespace host
