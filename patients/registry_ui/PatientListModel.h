#pragma once
// The patient list of the registry and the quick search: rows of bimaran loaded a page at a
// time as the grid scrolls, so a search over a million patients shows its first rows at once.
// The grid shows the rows as read (the list columns); the whole row of a patient is read
// when a window asks for it (record()).
#include "core/grid/PagedListModel.h"
#include "patients/PatientSearch.h"
#include <QHash>
#include <functional>
#include <map>
#include <optional>

namespace clinic::patients {

class PatientListModel : public clinic::PagedListModel {
    Q_OBJECT
public:
    struct Col { QString field; QString title; };
    PatientListModel(Database& db, std::vector<Col> cols, QObject* parent = nullptr);

    // A fixed set of rows (the opening list, the quick search's results).
    void setRows(Rows rows);
    // Whole rows already read (a patient just saved): the list shows them as the database has them.
    void setRows(const std::vector<PatientRecord>& records);
    // The rows of a filter, loaded page by page.
    void setFilter(const PatientFilter& f);
    // The list is closed (after the clear command): no rows, and closing hands back 0.
    void closeList();
    bool isOpen() const { return m_open; }
    // The listed patients as criteria on bimaran (a filter's own criteria, or the codes of
    // a fixed list); impossible when the list is closed.
    PatientFilter scope() const;
    // Codes of every listed patient in the list's order, rows not yet loaded included.
    std::vector<qint64> listedCodes() const;
    void reload();
    // The list read again with the patient on it: a list of its own rows that lacks him
    // (a patient just added) takes him at its end; a search's list finds him by its criteria.
    void reloadWith(qint64 code);
    // A patient this window deleted leaves a list of its own rows (a search's list no longer
    // finds him on reload).
    void forget(qint64 code);
    // A patient's code changed: a fixed list names it by the new code (a filter's list
    // finds it by its criteria on reload).
    void renameCode(qint64 from, qint64 to);

    // A column that shows the name a code of the row stands for (the insurer's name for
    // code_bimeh), read once from the lookup table; a missing table leaves it empty.
    void addLookup(const QString& field, const QString& codeField, const QString& table, const QString& codeCol,
                   const QString& nameCol);

    // The whole row of the patient on a list row, read on first use and kept until the list
    // changes; nullptr outside the list.
    const PatientRecord* record(int row) const;
    int rowOf(qint64 code) const;
    // The row of a patient the list holds, reading on page by page to him in a search's list
    // (its first page is all a search reads); -1 when the list does not hold him.
    int reach(qint64 code);
    // The code on a list row; none outside the rows read.
    std::optional<qint64> codeAt(int row) const;

    QVariant data(const QModelIndex& index, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    static constexpr int PageSize = 200;

signals:
    // A title sort has put the rows in their new order (and left the view no current row).
    void sorted();

protected:
    QVariant displayValue(const Row& r, int at) const override;

private:
    struct Lookup { QString codeField; QHash<qint64, QString> names; };
    QString text(const Row& r, const QString& field) const;

    Database& m_db;
    QHash<QString, Lookup> m_lookups;
    std::vector<Col> m_cols;
    mutable std::map<int, PatientRecord> m_full;   // by list row; node-based, so handed-out pointers stay
    PatientFilter m_filter;
    bool m_paged = false;
    bool m_open = true;
};

}  // namespace clinic::patients
