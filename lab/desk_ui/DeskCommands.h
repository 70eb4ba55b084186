#pragma once
// The laboratory desk's commands: the context menu's items with their keys, the same list
// the window's buttons and shortcuts act on.
#include <QKeySequence>
#include <QList>
#include <QString>

namespace clinic::lab::desk {

enum class Command {
    Add, Delete, Edit, Save, Cancel,
    AmountsOnSheet, PrintOnSheet, ReceiptA5, ReceiptShort, ReceiptFull,
    TestBrowser, Previous, Next, Calculator, InpatientTests,
};

struct CommandEntry {
    Command id;
    const char* objectName;
    QString caption;
    QKeySequence key;   // empty: none
};

// In the order of the context menu.
const QList<CommandEntry>& commands();

// The user's templates under "Print  FR": 1 to 4, each with "Show" (Alt+n), "Desgin" and
// "Target".
QString printFrCaption();
QKeySequence showTemplateKey(int n);

// The messages of the bottom bar's searches.
QString noOrderNumberMessage();     // "   براي شماره فوق ركوردي وجود ندارد  "
QString noFileNumberMessage();      // "  هيچ ركوردي براي شماره پرونده فوق پيدا نشد  "
QString noPatientMessage();         // "  هيچ ركوردي براي كد بيمار فوق پيدا نشد  "
// The tariff catalogue's refusal at this desk.
QString noTariffRightMessage();     // "         عدم مجوز        "

}  // namespace clinic::lab::desk
