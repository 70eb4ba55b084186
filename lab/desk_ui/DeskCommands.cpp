/*
 * Holds the desk's command table and the fixed texts and keys that go with it. Each entry ties a
 * Command to its object name, caption and shortcut, so a key or caption is changed here in one
 * place. The entry order is the menu order.
 */
#include "lab/desk_ui/DeskCommands.h"

namespace clinic::lab::desk {

const QList<CommandEntry>& commands() {
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // or pointers to entries. An empty key sequence means the entry brings no shortcut of its own.
    static const QList<CommandEntry> list = {
        {Command::Add, "N_Add", QStringLiteral("اضافه"), QKeySequence(Qt::Key_F5)},
        {Command::Delete, "N_Del", QStringLiteral("حذف"), QKeySequence(Qt::Key_F6)},
        {Command::Edit, "N_Edit", QStringLiteral("ويرايش"), QKeySequence(Qt::Key_F7)},
        {Command::Save, "N_Save", QStringLiteral("ذخيره"), QKeySequence(Qt::Key_F8)},
        {Command::Cancel, "N_Cancel", QStringLiteral("لغو"), QKeySequence(Qt::Key_F9)},
        {Command::AmountsOnSheet, "N_Rial_On_Noskheh", QStringLiteral("چاپ مقادير ريالي بر روي نسخه"),
         QKeySequence(Qt::ALT | Qt::Key_G)},
        {Command::PrintOnSheet, "N_Print_On_Noskheh", QStringLiteral("چاپ بر روي نسخه"), QKeySequence(Qt::CTRL | Qt::Key_F12)},
        {Command::ReceiptA5, "N_Ghabz_A5", QStringLiteral("چاپ قبض A5"), QKeySequence(Qt::Key_F12)},
        {Command::ReceiptShort, "N_Ghabz_8", QStringLiteral("چاپ قبض 8 سانت"), QKeySequence(Qt::Key_F10)},
        {Command::ReceiptFull, "N_Ghabz_8_Kamel", QStringLiteral("چاپ قبض 8 سانت كامل"), QKeySequence(Qt::Key_F11)},
        {Command::TestBrowser, "N_List_Azmayeshha", QStringLiteral("ليست آزمايشها"), QKeySequence(Qt::Key_F1)},
        {Command::Previous, "N_Prior", QStringLiteral("قبلي"), QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {Command::Next, "N_Next", QStringLiteral("بعدي"), QKeySequence(Qt::CTRL | Qt::Key_Down)},
        // Its key comes from the desks' shared calculator shortcut.
        {Command::Calculator, "N_Calculator", QStringLiteral("ماشين حساب"), QKeySequence()},
        {Command::InpatientTests, "N_Azmayeshat_Bastari", QStringLiteral("چاپ آزمايشات بستري شده"), QKeySequence()},
    };
    return list;
}

QString printFrCaption() { return QStringLiteral("Print  FR"); }
// Relies on Qt's digit keys having consecutive values: n = 3 gives Key_3, hence Alt+3. Only 0 to 9
// land on a digit.
QKeySequence showTemplateKey(int n) { return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + n)); }

// These three search texts also exist word for word in clinic::labdesk, so a change of wording has
// to be made in both places.
QString noOrderNumberMessage() { return QStringLiteral("   براي شماره فوق ركوردي وجود ندارد  "); }
QString noFileNumberMessage() { return QStringLiteral("  هيچ ركوردي براي شماره پرونده فوق پيدا نشد  "); }
QString noPatientMessage() { return QStringLiteral("  هيچ ركوردي براي كد بيمار فوق پيدا نشد  "); }
QString noTariffRightMessage() { return QStringLiteral("         عدم مجوز        "); }

}  // namespace clinic::lab::desk
