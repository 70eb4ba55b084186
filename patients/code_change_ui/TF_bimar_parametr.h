#pragma once
// "پارامتر های بیمار": the admission date and the booklet's validity of one patient, asked
// before the booklet page is printed. Closing the window by any means writes the two dates.
#include "patients/code_change/BookletDates.h"

#include <QDialog>
#include <functional>

class QLineEdit;
namespace clinic::display { class DateBox; }
class QPushButton;

namespace clinic::patients {

class TF_bimar_parametr : public QDialog {
    Q_OBJECT
public:
    // inform shows a message (tests answer it); null: a message box.
    TF_bimar_parametr(Database& db, AppState& state, qint64 code_bimar,
                      std::function<void(const QString&)> inform = {}, QWidget* parent = nullptr);

    // True when OK (or Enter in the validity box) closed the window and the dates were written.
    bool closedByOk() const { return m_byOk && m_posted; }
    bool posted() const { return m_posted; }
    // False when no patient has the code.
    bool found() const { return m_found; }

    display::DateBox* DBE_tarikh_paziresh = nullptr;
    display::DateBox* DBE_tarikh_etebar_daftar = nullptr;
    QPushButton* BB_OK = nullptr;

    void done(int r) override;

private:
    void inform(const QString& text);

    Database& m_db;
    AppState& m_state;
    patients::booklet::BookletDates m_dates;
    std::function<void(const QString&)> m_inform;
    bool m_byOk = false;
    bool m_posted = false;
    bool m_found = false;
};

namespace booklet {
// Shows the window for the patient modally. True when OK closed it and the dates were written.
bool Show_Bimar_Parametr(Database& db, AppState& state, qint64 code_bimar, QWidget* parent);
// Registers the window under its name for the desks that open it by name (the booklet print):
// arguments (parent, code_bimar; without the code, Code_Bimar_Entekhabi); the result is
// Show_Bimar_Parametr's.
void registerParametersWindow();
// Lets a test drive the shown window instead of a user; null: none.
void setWindowDriver(std::function<void(TF_bimar_parametr&)> driver);
}  // namespace booklet

}  // namespace clinic::patients
