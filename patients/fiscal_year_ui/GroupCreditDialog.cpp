/*
 * Builds a right-to-left form of five text boxes, filled with the values handed in, and gives
 * their texts back as a GroupCreditInput. The caller runs the dialog and then reads input() while
 * the dialog still exists.
 */
#include "patients/fiscal_year_ui/GroupCreditDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace clinic::patients {

GroupCreditDialog::GroupCreditDialog(const GroupCreditInput& last, QWidget* parent) : QDialog(parent) {
    setObjectName("GroupCreditDialog");
    setWindowTitle(QStringLiteral("ایجاد تخفیف گروهی برای بیماران"));
    setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout(this);
    // The hint serves as row label, placeholder and tooltip; the placeholder shows only while the
    // box is empty. The dialog owns each box as its parent, so the member pointers need no delete.
    auto box = [&](const char* name, const QString& hint, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        e->setPlaceholderText(hint);
        e->setToolTip(hint);
        form->addRow(hint, e);
        return e;
    };
    E_Tarikh_From = box("E_Tarikh_From", QStringLiteral("تاریخ از"), last.tarikhFrom);
    E_Tarikh_To = box("E_Tarikh_To", QStringLiteral("تا تاریخ"), last.tarikhTo);
    E_Pardakhti_From = box("E_Pardakhti_From", QStringLiteral("پرداختی از"), last.pardakhtiFrom);
    E_Pardakhti_To = box("E_Pardakhti_To", QStringLiteral("پرداختی تا"), last.pardakhtiTo);
    E_DarSad_Etebar_Takhfif_Bimar = box("E_DarSad_Etebar_Takhfif_Bimar", QStringLiteral("درصد"), last.percent);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    // Ok closes the dialog whatever was typed; the texts are not checked here.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

GroupCreditInput GroupCreditDialog::input() const {
    GroupCreditInput in;
    in.tarikhFrom = E_Tarikh_From->text();
    in.tarikhTo = E_Tarikh_To->text();
    in.pardakhtiFrom = E_Pardakhti_From->text();
    in.pardakhtiTo = E_Pardakhti_To->text();
    in.percent = E_DarSad_Etebar_Takhfif_Bimar->text();
    return in;
}

}  // namespace clinic::patients
