#include "core/report_ui/TF_Radif_Parvandeh.h"
#include "core/text/TypedNumber.h"
#include "core/display/DigitBox.h"
#include "core/prompts/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace clinic::report {

TF_Radif_Parvandeh::TF_Radif_Parvandeh(QWidget* parent) : QDialog(parent) {
    setObjectName("TF_Radif_Parvandeh");
    setWindowTitle(QStringLiteral("چاپ در رديف پرونده ؟"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto* lay = new QHBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("شماره رديف پرونده :"), this));
    m_box = new QLineEdit(this);
    m_box->setObjectName("E_Radif_Parvandeh");
    // A row typed in Persian digits is the same row; a minus sign stays for the rows counted
    // from the card's end.
    display::takeDigitsOnly(m_box, 3, QStringLiteral("-"));
    lay->addWidget(m_box);
    auto* ok = new QPushButton(QStringLiteral("ok"), this);
    ok->setObjectName("BB_Taeid");
    ok->setAutoDefault(false);
    lay->addWidget(ok);
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    connect(ok, &QPushButton::clicked, this, &TF_Radif_Parvandeh::confirm);
    connect(m_box, &QLineEdit::returnPressed, this, &TF_Radif_Parvandeh::confirm);
}

void TF_Radif_Parvandeh::confirm() {
    const QString text = m_box->text().trimmed();
    bool ok = false;
    const qint64 typed = clinic::text::wholeNumber(text, &ok);
    const int row = int(typed);
    ok = ok && typed >= -999 && typed <= 999;
    if (text.isEmpty() || !ok) {
        m_row = -1;
        // A pasted or half-typed entry ("-", "12a") is refused by name, not taken for empty.
        if (tell)
            tell(text.isEmpty() ? QStringLiteral("? شماره رديف چاپ خالي مي باشد ")
                                : QStringLiteral(" شماره رديف چاپ بايد عدد صحيح باشد "));
        return;
    }
    m_row = row;
    accept();
}

int askCardRow(QWidget* parent) {
    TF_Radif_Parvandeh dlg(parent);
    dlg.exec();
    return dlg.Radif_Parvandeh_Entekhabi();
}

}  // namespace clinic::report
