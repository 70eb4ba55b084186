#pragma once
// The windows of the short lists. A pick list hands back the name under the cursor when
// the receptionist chooses it (Enter or a double click); Esc closes it without choosing.
// Its rows are kept with the navigator under the grid. A code list edits codes and names
// in place: Enter starts editing the current row and Enter again writes it; Esc closes,
// and closing writes a row still being typed.
#include "patients/pick_lists/PickListTables.h"
#include <QDialog>
#include <functional>
#include <optional>

class QTableWidget;
class QTableWidgetItem;

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::patients {

namespace picklists {

class TF_ShortList : public QDialog {
    Q_OBJECT
public:
    TF_ShortList(Database& db, ListKind kind, QWidget* parent = nullptr);
    // The chosen text of a pick list; nullopt when closed without choosing.
    std::optional<QString> chosen() const { return m_chosen; }

    // Navigator commands (buttons and tests).
    void addRow();
    void deleteRow();
    void editRow();
    void postRow();
    void cancelRow();
    void refresh();

    // Message boxes go through here so that tests can answer them.
    static void setDialogHooks(std::function<void(const QString&)> inform, std::function<bool(const QString&)> ask);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void choose();
    void written(QTableWidgetItem* item);
    void inform(const QString& t);
    bool ask(const QString& t);
    int nameColumn() const { return m_codeList ? 1 : 0; }

    Database& m_db;
    ListKind m_kind;
    bool m_codeList;
    bool m_loading = false;
    QTableWidget* m_grid = nullptr;
    std::optional<QString> m_chosen;
};

// Shows a pick list modally; the text chosen, or nullopt.
std::optional<QString> pickText(Database& db, ListKind kind, QWidget* parent);
// Shows a code list modally.
void editCodeList(Database& db, ListKind kind, QWidget* parent);

}  // namespace picklists

}  // namespace clinic::patients
