#include "platform/ui/qt/item_list_model.h"

namespace ui::qt {

ItemListModel::ItemListModel(const ItemList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), rows_(list.list_count()) {}

void ItemListModel::items_changed() {
  beginResetModel();
  rows_ = list_.list_count();
  endResetModel();
}

int ItemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  if (!index.isValid() || index.row() >= std::min(rows_, list_.list_count())) return {};
  const Text& item = list_.items()[static_cast<std::size_t>(index.row())];
  return QString::fromUtf16(item.data(), static_cast<qsizetype>(item.size()));
}

}  // namespace ui::qt
