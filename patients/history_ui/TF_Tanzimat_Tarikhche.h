#pragma once
// The question editor: a department's medical-history questions, typed into the grid.
#include <QDialog>

class QComboBox;

namespace clinic {
struct AppState;
class Database;
}

namespace clinic::patients::history {

class PostingGrid;

class TF_Tanzimat_Tarikhche : public QDialog {
public:
    explicit TF_Tanzimat_Tarikhche(AppState& state, QWidget* parent = nullptr);
    // Reads the chosen department's questions (a message when none is chosen).
    void Load_Tarikhche();
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool postRow(int row);
    AppState& m_state;
    Database& m_db;
    QComboBox* m_department;
    PostingGrid* m_grid;
};

}  // namespace clinic::patients::history
