#pragma once
// The laboratory worklist window: a range of order dates and codes, and one button per
// worklist. A button asks its question, builds the list for this workstation and previews
// its layout.
#include "lab/worklists/WorklistBuild.h"
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace clinic {
struct AppState;
}  // namespace clinic

namespace clinic::lab {

class TF_List_kar_azmayeshgah : public QDialog {
    Q_OBJECT
public:
    explicit TF_List_kar_azmayeshgah(AppState& state, QWidget* parent = nullptr);
    // The button of a list by its caption (nullptr when there is none).
    QPushButton* button(const QString& caption) const;
    // Asks, builds and previews the list; false when the question was answered No.
    bool runList(const lab::worklists::Worklist& list);

    // What the last build left for its print.
    const lab::worklists::TurnRange& turns() const { return m_turns; }
    const QString& listName() const { return m_listName; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    lab::worklists::WorklistRange range() const;

    AppState& m_state;
    Database& m_db;
    QString m_session;
    lab::worklists::TurnRange m_turns;
    QString m_listName;
    QLineEdit* E_Tarikh_From;
    QLineEdit* E_Tarikh_To;
    QLineEdit* E_Code_Noskheh_From;
    QLineEdit* E_Code_Noskheh_To;
    QList<QPushButton*> m_buttons;
};

// Makes the window available to the main menu.
void registerWorklistWindow();

}  // namespace clinic::lab
