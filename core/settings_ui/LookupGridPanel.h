#pragma once
// One lookup table of the settings window as a grid: no editing by typing; Enter starts
// editing the current row and Enter again saves it; a click on a column title sorts the
// rows in memory, ascending first. Tables with buttons get add, edit, delete, save and
// cancel with their questions; the others add with Insert and delete with Ctrl+Delete.
#include "core/db/Database.h"
#include "core/lookup_tables/LookupCatalogue.h"

#include <QVariantMap>
#include <optional>
#include <QWidget>

class QTableWidget;
class QPushButton;

namespace clinic::settingswindow {

class LookupGridPanel : public QWidget {
    Q_OBJECT
public:
    LookupGridPanel(Database& db, const lookups::LookupTableDef& def, QWidget* parent = nullptr);

    const lookups::LookupTableDef& def() const { return m_def; }
    QTableWidget* grid() const { return m_grid; }

    void reload();
    void showRows(const Rows& rows);                  // a search result in place of the list
    void setParentKey(const QVariant& key);           // detail lists follow their master
    QVariant currentKey() const;
    QVariant currentValue(const QString& column) const;
    bool isEditing() const { return m_editRow >= 0; }

    // The commands, as the buttons and keys run them.
    void addRow();
    void appendRow();
    void editRow();        // the edit question and the reference check (tables with buttons)
    void startEditing();   // editing of the current row, no question
    void deleteRow();
    bool saveRow();
    void cancelEdit();
    void flipAt(int row, int column);   // the double click

signals:
    void currentKeyChanged(const QVariant& key);
    void rowSaved();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct GridColumn {
        QString name;          // table column, or the looked-up name
        bool derived = false;  // looked-up name: shown, never written
        const lookups::LookupColumn* column = nullptr;
    };
    // The open row gives way to a new one, as a data grid posts before it inserts: saved
    // when something was typed, else simply closed. False when its save was refused.
    bool leaveOpenRow();
    void fill(const Rows& rows);
    void setRowEditable(int row, bool editable);
    void sortBy(int column);
    void selectKey(const QVariant& key);
    QVariantMap rowValues(int row) const;
    std::optional<qint64> readVersion(int row) const;   // the row_version the row was listed with
    QString display(const GridColumn& c, const QVariant& v) const;
    void guarded(const std::function<void()>& fn);

    Database& m_db;
    const lookups::LookupTableDef& m_def;
    QTableWidget* m_grid = nullptr;
    std::vector<GridColumn> m_cols;
    std::vector<QVariantMap> m_original;   // values as listed, per grid row
    QVariant m_parentKey;
    int m_editRow = -1;
    bool m_inserting = false;
    bool m_typed = false;    // a cell of the open row was changed since it opened
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};

}  // namespace clinic::settingswindow
