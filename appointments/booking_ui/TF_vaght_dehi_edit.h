#pragma once
// The booking dialog (caption "درج و ويرايش وقت"): one slot of the book created, booked,
// edited or only shown. It holds the slot as the book read it and the values typed over
// it; the checks while typing and the save are the booking routines', the dialog shows
// their messages and puts the focus where they say.
#include "appointments/book_ui/BookCommands.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace clinic::appointments {

class TF_vaght_dehi_edit : public QDialog {
    Q_OBJECT
public:
    TF_vaght_dehi_edit(AppState& state, BookingDraft draft, const BookView& view, QWidget* parent = nullptr);

    BookingDialogOutcome outcome() const { return m_outcome; }
    const BookingDraft& draft() const { return m_draft; }

    // The commands, also reached by their buttons, menu keys and the Enter chain.
    void save();
    bool codesReadable();               // BB_Save, F8
    void cancelChanges();      // BB_Cancel, F9
    void leaveTime();          // the time box lost the focus
    void leavePatient();       // the patient code box lost the focus
    void reloadPatients();     // BitBtn5
    void selectPatient(bool quick);
    void selectService();
    void setLength(int minutes);
    void navigate(int to);     // DBN_Vaght_Dehi in show mode: 0 first, 1 prior, 2 next, 3 last

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildUi();
    void fillBoxes();
    void readBoxes();
    void showNames();
    void enterFrom(QObject* box);
    bool editing() const { return m_draft.mode != BookingMode::Show; }
    QString modeCaption() const;

    AppState& m_state;
    Database& m_db;
    BookingDraft m_draft;
    BookView m_view;
    BookingSettings m_settings;
    BookingDialogOutcome m_outcome;
    bool m_checking = false;
    bool m_shown = false;

    QLineEdit *DBE_tarikh = nullptr, *DBE_saat = nullptr, *DBE_meghdar = nullptr;
    QLineEdit *DBE_code_bimar = nullptr, *DBE_name_bimar = nullptr, *DBE_tel_bimar = nullptr;
    QLineEdit *DBE_code_darman = nullptr, *DBE_name_darman = nullptr, *DBE_name_bimeh = nullptr, *DBE_name_bakhsh = nullptr;
    QLineEdit *DBE_sharh = nullptr, *DBE_code_unit = nullptr;
    QComboBox* DBLCB_name_unit = nullptr;
    QLineEdit *DBE_code_pezeshk = nullptr, *DBE_name_pezeshk = nullptr;
    QLineEdit *DBE_time_come = nullptr, *DBE_time_out = nullptr, *DBE_code_morajeh = nullptr;
    QCheckBox *DBCB_not_come = nullptr, *DBCB_takhir = nullptr, *DBCB_done = nullptr, *DBCB_entezar = nullptr,
              *DBCB_canceli = nullptr;
    QLabel* L_Stamps = nullptr;
    QPushButton *BB_Select_Bimar = nullptr, *BB_Select_Bimar_Fast = nullptr, *BB_Select_Darman = nullptr;
    QPushButton *BitBtn5 = nullptr, *BB_Save = nullptr, *BB_Cancel = nullptr;
    QWidget* DBN_Vaght_Dehi = nullptr;
};

}  // namespace clinic::appointments
