#pragma once
// The inputs of the group discount credit: visit dates, band of the paid total and the
// percentage, with the hints of the registry's advanced search. The last typed values are
// offered again.
#include "patients/fiscal_year/GroupCredit.h"
#include <QDialog>

class QLineEdit;

namespace clinic::patients {

class GroupCreditDialog : public QDialog {
    Q_OBJECT
public:
    GroupCreditDialog(const GroupCreditInput& last, QWidget* parent = nullptr);
    GroupCreditInput input() const;
    QLineEdit* E_Tarikh_From = nullptr;
    QLineEdit* E_Tarikh_To = nullptr;
    QLineEdit* E_Pardakhti_From = nullptr;
    QLineEdit* E_Pardakhti_To = nullptr;
    QLineEdit* E_DarSad_Etebar_Takhfif_Bimar = nullptr;
};

}  // namespace clinic::patients
