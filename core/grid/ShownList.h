#pragma once
// What a list grid shows, kept in one place: the conditions of its rows, their order (a title
// sort over the window's own order), the kind of list (a filter's rows, or one person's lines
// with a running balance), the conditions of its sums when they differ from the rows', and the
// key of the current row. A window that keeps these apart ends up acting on rows the user does
// not see: after its own write the grid shows one list while F6, the prints and the bulk
// commands read another, or the form shows a line while no row is current.
//
// How a window uses it:
//   ShownList m_list;                                       // one per grid
//   m_list.show(conditions, "m.code");                      // a new list: opening, a search
//   m_list.setKey(code);                                    // the user moved to a row, or a write
//                                                           // names the row to come back to
//   const int row = m_list.reload(rows, [&] { model->refill(m_list.conditions(), m_list.orderBy()); });
//   ui::showListRow(view, row);                             // core/display/ShownListRow.h; with
//   if (row < 0) clearForm();                               // no row the form is cleared
//   if (const auto k = m_list.key()) remove(*k);            // F6/F7: nothing without a row
//   print(m_list.conditions(), m_list.orderBy());           // prints, bulk commands, scripts
#include "core/db/Conditions.h"
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace clinic {

class ShownList {
public:
    enum class Kind {
        Filter,      // the rows of a filter (a search, the day's lines)
        OnePerson,   // one person's lines, read whole, with a running balance
    };

    // How the window finds its rows: the row of a key (reading on where the grid reads page by
    // page; -1 when the list does not hold it) and the key of a row (none past either end).
    struct Rows {
        std::function<int(qint64 key)> rowOf;
        std::function<std::optional<qint64>(int row)> keyAt;
    };

    // A new list. The sums follow the rows again and a title sort is dropped; the key is kept
    // (the next landing finds it when the new list holds it). `person` and `detail` are what
    // the window needs to read a one-person list again (the person, e.g. the first date shown).
    void show(const Conditions& where, const QString& order, Kind kind = Kind::Filter, qint64 person = 0,
              const QVariant& detail = {});
    // True when these conditions and order are the list shown (the same list read again).
    bool isShowing(const Conditions& where, const QString& order) const;

    const Conditions& conditions() const { return m_where; }
    // The window's own order, without the title sort.
    const QString& order() const { return m_order; }
    // The order the grid shows: the title sort's column first (its empty values first
    // ascending, last descending, as the grid sorts empty cells), then the window's order.
    QString orderBy() const;
    Kind kind() const { return m_kind; }
    qint64 person() const { return m_person; }
    const QVariant& detail() const { return m_detail; }

    // Sums read over other rows than the list's (kept until the next show()).
    void setSumConditions(const Conditions& c) { m_sums = c; }
    const Conditions& sumConditions() const { return m_sums ? *m_sums : m_where; }
    bool sumsDiffer() const { return m_sums.has_value(); }

    // A title click: `column` is an expression the list's statements can sort by.
    void setTitleSort(const QString& column, bool descending);
    void clearTitleSort() { m_title.clear(); m_descending = false; }
    const QString& titleColumn() const { return m_title; }
    bool titleDescending() const { return m_descending; }

    // The current row's key; none when no row is current.
    std::optional<qint64> key() const { return m_key; }
    bool hasKey() const { return m_key.has_value(); }
    void setKey(std::optional<qint64> key) { m_key = key; }
    void clearKey() { m_key.reset(); }

    // Reads the list again through `read` and returns the row to make current: the kept key's,
    // or when that row is gone the one that followed it (else the one before it), or -1 for
    // none. The key follows the row landed on (none for -1).
    int reload(const Rows& rows, const std::function<void()>& read);
    // After the window's own write of `written` (none: a plain reload): lands on the written
    // row; when the list does not hold it (written outside the list's conditions, or refused),
    // stays on the row the user was on.
    int reloadAfterWrite(std::optional<qint64> written, const Rows& rows, const std::function<void()>& read);
    // After a write that walked every listed row (a bulk change): the list read again lands
    // on its first row as shown, wherever the user was; -1 (key then none) when it is empty.
    int reloadOnFirst(const Rows& rows, const std::function<void()>& read);
    // The landing alone, for a list just read: the kept key's row or -1 (key then none).
    int land(const Rows& rows);

private:
    Conditions m_where;
    std::optional<Conditions> m_sums;
    QString m_order, m_title;
    bool m_descending = false;
    Kind m_kind = Kind::Filter;
    qint64 m_person = 0;
    QVariant m_detail;
    std::optional<qint64> m_key;
};

}  // namespace clinic
