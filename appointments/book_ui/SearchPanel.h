#pragma once
// The appointment book's bottom panel: the search fields, the state boxes and the visit
// code reception hands over. The department, doctor and unit codes of the filter start
// from the settings row and change for this window only.
#include "appointments/book/BookSearch.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace clinic {
struct AppState;
}

namespace clinic::appointments {

class SearchPanel : public QWidget {
    Q_OBJECT
public:
    SearchPanel(Database& db, AppState& state, QWidget* parent = nullptr);

    SearchFilter filter() const;
    bool orderByDoctor() const;
    void setDoctor(qint64 code_pezeshk);
    qint64 doctor() const { return m_codes.code_pezeshk; }
    QString doctorName() const;
    // The restricted user's doctor cannot be changed here.
    void lockDoctor(bool locked);

    QLineEdit* E_Tarikh_From = nullptr;
    QLineEdit* E_Tarikh_To = nullptr;
    QLineEdit* E_Time_F = nullptr;
    QLineEdit* E_Time_T = nullptr;
    QLineEdit* E_Code_Bimar = nullptr;
    QLineEdit* E_Sharh = nullptr;
    QLineEdit* E_Code_Morajeh = nullptr;
    QLineEdit* DBE_code_pezeshk = nullptr;
    QComboBox* DBLCB_name_bakhsh = nullptr;
    QComboBox* DBLCB_name_pezeshk = nullptr;
    QCheckBox* ChB_Vaght_Empty = nullptr;
    QCheckBox* ChB_Vaght_Not_Empty = nullptr;
    QCheckBox* ChB_Done = nullptr;
    QCheckBox* CB_Canceli = nullptr;
    QCheckBox* CB_Entezar = nullptr;
    QCheckBox* CB_Order_Pezeshk = nullptr;
    QPushButton* BB_Search_Vaght_Dehi = nullptr;

    // The calendar's current date (filled into E_Tarikh_From on entering it) and the
    // patient picker (Enter in an empty E_Code_Bimar, or a double click on it).
    std::function<QString()> calendarDate;
    std::function<qint64()> pickPatient;

signals:
    void searchRequested();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* edit(const char* name, const QString& hint);
    QLineEdit* dateBox(const char* name, const QString& hint);
    // The day a date box holds as "yyyy/mm/dd" (a text that names none as typed, for the search
    // to fold); a code in any digits, 0 for none.
    static QString dayIn(const QLineEdit* box);
    static qint64 typedCode(const QLineEdit* box);
    void markFilled(QLineEdit* e);
    void choosePatient();
    AppState& m_state;
    SearchFilter m_codes;   // department, doctor, unit
};

}  // namespace clinic::appointments
