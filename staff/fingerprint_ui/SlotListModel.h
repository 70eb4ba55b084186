#pragma once
// The station's list of enrolled templates (SN, person "ID"), read from the template store
// rather than a second copy of the table, so a store of a million rows is listed without
// another read.
#include "staff/fingerprint/TemplateStore.h"

#include <QAbstractTableModel>

namespace clinic::staff::fingerprint {

class SlotListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    SlotListModel(const TemplateStore& store, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_store(store) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_store.size(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const TemplateSlot& s = m_store.at(index.row());
        return index.column() == 0 ? s.sn : s.codePerson;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole || o != Qt::Horizontal) return QAbstractTableModel::headerData(section, o, role);
        return section == 0 ? QStringLiteral("SN") : QStringLiteral("ID");
    }
    // The store changed under the list.
    void refresh() {
        beginResetModel();
        endResetModel();
    }

private:
    const TemplateStore& m_store;
};

}  // namespace clinic::staff::fingerprint
