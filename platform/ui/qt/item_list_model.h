#pragma once
// A list box's items as a Qt model: the view asks for the rows it draws, so
// a list of fifty thousand units is shown without making fifty thousand
// widget items first.

#include <QAbstractListModel>

#include "platform/ui/item_list.h"

namespace ui::qt {

class ItemListModel : public QAbstractListModel {
 public:
  ItemListModel(const ItemList& list, QObject* parent);

  // The list's items changed: every row is new.
  void items_changed();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const ItemList& list_;
  int rows_ = 0;  // as the view last learnt them
};

}  // namespace ui::qt
