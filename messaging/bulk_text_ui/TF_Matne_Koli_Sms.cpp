/*
 * Builds the bulk-text dialog and passes its result on through the program state. askBulkText
 * reports only whether the user confirmed; the text itself is then found with BulkText::last. An
 * asker that was set replaces the dialog entirely, so nothing is kept unless that routine keeps
 * it.
 */
#include "messaging/bulk_text_ui/TF_Matne_Koli_Sms.h"
#include "messaging/bulk_text/BulkText.h"
#include "core/state/AppState.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace clinic::messaging {

namespace {
// Built on first use, so it can be set at any moment of start-up. An empty function stands for the
// real dialog.
std::function<bool(AppState&)>& asker() {
    static std::function<bool(AppState&)> a;
    return a;
}
}  // namespace

TF_Matne_Koli_Sms::TF_Matne_Koli_Sms(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Matne_Koli_Sms");
    setWindowTitle(QStringLiteral("متن مورد نظر براي ارسال كلي پيامك ?"));
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("متن کلی :"), this));
    Memo_Matne_Koli = new QPlainTextEdit(this);
    Memo_Matne_Koli->setObjectName("Memo_Matne_Koli");
    layout->addWidget(Memo_Matne_Koli);
    layout->addWidget(new QLabel(QStringLiteral("پيشوند ثابت :"), this));
    Edit_Pishvande_Sabet = new QLineEdit(this);
    Edit_Pishvande_Sabet->setObjectName("Edit_Pishvande_Sabet");
    layout->addWidget(Edit_Pishvande_Sabet);
    auto* box = new QGroupBox(QStringLiteral("[ پيشوند نام و نام خانوادگي    ]"), this);
    box->setObjectName("RadioGroup_SMS");
    auto* boxLayout = new QVBoxLayout(box);
    RadioGroup_SMS = new QButtonGroup(this);
    const QStringList items = {QStringLiteral("بدون پيشوند"), QStringLiteral("با نام و نام خانوادگي"),
                               QStringLiteral("پيشوند(جناب آقاي / سركار خانم) با نام")};
    // The loop index becomes the button's id and later the stored prefix kind, so the order of
    // items carries meaning: the third entry is stored as 2.
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], box);
        RadioGroup_SMS->addButton(r, i);
        boxLayout->addWidget(r);
    }
    RadioGroup_SMS->button(0)->setChecked(true);
    layout->addWidget(box);
    BB_Taeid = new QPushButton(QStringLiteral("تاييد"), this);
    BB_Taeid->setObjectName("BB_Taeid");
    layout->addWidget(BB_Taeid);
    connect(BB_Taeid, &QPushButton::clicked, this, &TF_Matne_Koli_Sms::confirm);
}

void TF_Matne_Koli_Sms::confirm() {
    messaging::sms::BulkText t;
    t.Matn_SMS_Koli = Memo_Matne_Koli->toPlainText();
    t.Pishvand_SMS_Sabet = Edit_Pishvande_Sabet->text().trimmed();
    // checkedId() is -1 when no button is checked; that is stored as 0, no prefix.
    t.Pishvand_SMS_Entekhabi = std::max(0, RadioGroup_SMS->checkedId());
    // Kept before accept(), so the state already holds the new values when exec() returns.
    t.keep(m_state);
    accept();
}

bool askBulkText(AppState& state, QWidget* parent) {
    if (asker()) return asker()(state);
    TF_Matne_Koli_Sms dialog(state, parent);
    return dialog.exec() == QDialog::Accepted;
}

void setBulkTextAsker(std::function<bool(AppState&)> a) { asker() = std::move(a); }

}  // namespace clinic::messaging
