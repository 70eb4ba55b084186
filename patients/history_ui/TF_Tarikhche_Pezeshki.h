#pragma once
// A patient's medical-history checklist for a department: made from the department's
// questions when first opened, each answer with its yes mark and note.
#include "patients/history/HistoryChecklist.h"

#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;

namespace clinic {
struct AppState;
}

namespace clinic::patients::history {

class PostingGrid;

class TF_Tarikhche_Pezeshki : public QWidget {
public:
    explicit TF_Tarikhche_Pezeshki(AppState& state, QWidget* parent = nullptr);

    // Reads the checklist of the chosen patient and department, offering to create it.
    void Load_Tarikhcheha();
    // The yes mark of the current answer (N_Yes_No).
    void flipCurrent();
    qint64 patient() const { return m_patient; }

    // Tests replace the patient picker (returns the chosen code, 0 none) and the way the
    // question editor is shown; empty restores the real ones.
    using Picker = std::function<qint64(AppState&, QWidget*)>;
    using ModalRunner = std::function<void(QDialog&)>;
    static void setHooks(Picker picker, ModalRunner runner);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void takePatient(qint64 code);
    void choosePatient();
    void openQuestionEditor();
    bool postRow(int row);
    QStringList rowTexts(const Answer& a) const;
    AppState& m_state;
    Database& m_db;
    qint64 m_patient = 0;
    bool m_shown = false;
    QLineEdit* m_code;
    QLabel* m_name;
    QComboBox* m_department;
    PostingGrid* m_grid;
    QAction* m_yesNo;
    QHash<qint64, QString> m_users, m_shifts, m_questions;
};

}  // namespace clinic::patients::history
