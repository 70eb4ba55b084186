#pragma once
// "TF_Short_Cut_Key": the preset visit line behind each of the admission desk's 21
// shortcut keys. Count, supplementary insurer, subsidy (and any code) are typed in the
// grid; Edit (F7), a double-click or Enter fills the row from the service picker.
#include "reception/presets/Presets.h"
#include <QDialog>
#include <functional>

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace clinic::reception::presets {

class TF_Short_Cut_Key : public QDialog {
    Q_OBJECT
public:
    explicit TF_Short_Cut_Key(AppState& state, QWidget* parent = nullptr);
    // Modal: created, shown and freed here.
    static void open(AppState& state, QWidget* parent);

    // The service picker (TF_Select_Darman unless a test puts another here) and the message box.
    std::function<void(AppState&, QWidget*)> pick;
    std::function<void(const QString&)> tell;

    // The picker in its reception mode, then the current row takes what it handed back.
    void editCurrentRow();
    QTableWidget* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load(int currentKey = 0);
    void cellEdited(QTableWidgetItem* item);
    void showDescription();

    AppState& m_state;
    Database& m_db;
    std::vector<ShortcutPreset> m_rows;
    QTableWidget* m_grid = nullptr;
    QLabel* m_sharh = nullptr;
    bool m_loading = false;
};

}  // namespace clinic::reception::presets
