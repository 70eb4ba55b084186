#pragma once
// The desk's list of visit lines, shown read-only with amounts through Money's display text.
// A list of a month holds tens of thousands of lines: it is read a page at a time as the
// user scrolls (the view asks for more at its end); a patient's lines come read already.
#include "core/db/Database.h"
#include "core/db/RowPages.h"
#include <QAbstractTableModel>
#include <optional>

namespace clinic::reception::admission {

class VisitListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VisitListModel(QObject* parent = nullptr);
    // What the list reads of a line: the fields it shows and those the desk acts on (the code,
    // the patient, the version the user saw). The form re-reads a chosen line by its code.
    QStringList fields() const;
    void setRows(Rows rows);
    // A list read page by page; its first page (or `atLeast` rows, to keep the place of a
    // list read again) is read now.
    void setPages(RowPages pages, int atLeast = 0);
    const Row& rowAt(int r) const { return m_rows[size_t(r)]; }
    // The row of a line among those read so far, -1 when not (yet) read.
    int rowOfCode(qint64 code) const;
    // The row of a line, reading on until it comes or the list ends.
    int reach(qint64 code);
    // Lines of the list not read yet.
    bool hasMore() const { return m_pages && !m_pages->atEnd(); }
    // Reads the rest of the list.
    void readAll();
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && hasMore(); }
    void fetchMore(const QModelIndex& parent) override;
    int rowCount(const QModelIndex& = {}) const override { return int(m_rows.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // Column position by field name (the settings hide some columns).
    int columnOf(const QString& field) const;
    QString fieldAt(int column) const { return m_columns[size_t(column)].field; }
    // A title click: every line of the list (the rest read first) sorted by that column,
    // ascending, or descending when they already are ascending by it; the title is bold.
    void sortByColumn(int column);
    // The same sort in a given direction (a list read again keeps the title sort shown).
    void sortBy(int column, bool descending);
    int sortedColumn() const { return m_sorted; }
    bool sortedDescending() const { return m_descending; }

private:
    struct Col { QString field, title; bool money; };
    std::vector<Col> m_columns;
    // Appends up to `count` lines of the pages.
    void readMore(int count);
    Rows m_rows;
    Rows m_listed;   // while a title sort is shown: the lines in the list's own order
    std::optional<RowPages> m_pages;
    int m_sorted = -1;
    bool m_descending = false;

public:
    static constexpr int PageSize = 100;
};

}  // namespace clinic::reception::admission
