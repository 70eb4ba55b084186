#pragma once
// The bank deposit register window (caption "واريز به حساب بانكي"): the user's deposits of
// the working date, the search with its total and the printed list. The deposit admission
// hands over may have to be stored before the window can be left.
#include "accounts/registers_ui/RegisterWindow.h"

class QComboBox;
class QLineEdit;

namespace clinic::accounts {

class TF_Variz_Be_Hesab_Banki : public RegisterWindow {
    Q_OBJECT
public:
    TF_Variz_Be_Hesab_Banki(AppState& state, QWidget* parent = nullptr);
    // Admission's visit paid by card or deposit: its deposit prepared with the amount.
    void prepareVisit(qint64 codeMorajeh, const Money& amount);

protected:
    accounts::registers::Clause searchClause() override;

private:
    QLineEdit* E_Az_Tarikh;
    QLineEdit* E_Ta_Tarikh;
    QLineEdit* E_Shomareh_Kart;
    QLineEdit* E_Shomareh_Hesab;
    QLineEdit* E_Sharh;
    QComboBox* CB_Bank;
    QComboBox* CB_User;
    QComboBox* CB_Shift;
};

}  // namespace clinic::accounts
