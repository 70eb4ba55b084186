#pragma once
// "TF_Tarif_Visit_Pezeshkan": the visit service of each doctor row number per insurer, for
// the desk's admission by doctor row number. Rows are added in the grid, where the row
// number is typed; the service, its insurer and department come from the service picker.
#include "reception/presets/Presets.h"
#include <QDialog>
#include <functional>

class QTableWidget;
class QTableWidgetItem;

namespace clinic::reception::presets {

class TF_Tarif_Visit_Pezeshkan : public QDialog {
    Q_OBJECT
public:
    explicit TF_Tarif_Visit_Pezeshkan(AppState& state, QWidget* parent = nullptr);
    // Modal: created, shown and freed here.
    static void open(AppState& state, QWidget* parent);

    // The service picker (TF_Select_Darman unless a test puts another here) and the message box.
    std::function<void(AppState&, QWidget*)> pick;
    std::function<void(const QString&)> tell;
    std::function<bool(const QString&)> ask;

    // Double-click or Enter: the picker, then the current row (a new one when the grid is
    // empty) takes what it handed back and is stored.
    void pickForCurrentRow();
    // Insert, or Down on the last row: a new row, stored once its row number is typed.
    void addRow();
    void deleteCurrentRow();
    QTableWidget* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load(qint64 currentId = 0);
    void cellEdited(QTableWidgetItem* item);
    void store(VisitService row, bool reloadLater = false);

    AppState& m_state;
    Database& m_db;
    std::vector<VisitService> m_rows;   // one per grid row; id 0 for the row being added
    QTableWidget* m_grid = nullptr;
    bool m_loading = false;
};

}  // namespace clinic::reception::presets
