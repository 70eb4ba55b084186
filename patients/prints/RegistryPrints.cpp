/*
 * Fills the registry window's pop-up with its print commands. Each command becomes a RegistryItem
 * with a caption, a place and a closure, and nothing prints until the item is chosen and the
 * closure gets the RegistryView of that moment. The editable sheets pass through sheetMenu and
 * sheetCommand and end in runSheet; the fixed forms pass through listCommand and go straight to
 * their print functions. Both roads meet in popupItem, the one place that calls
 * registerRegistryItem.
 */
#include "patients/prints/RegistryPrints.h"

#include "patients/prints/MemberCommands.h"
#include "patients/prints/SheetCommands.h"
#include "patients/registry_ui/RegistryMenu.h"

namespace clinic::patients::prints {

namespace {

// Where the menus stand in the pop-up, after the registry's own items.
constexpr int kPrintOrder = 700, kDebtorsOrder = 760, kPrintedListOrder = 780;

// One row of the tables in registerRegistryPrints. The stem gets a suffix for each command:
// N_Print_Card yields N_Print_Card_Show, N_Print_Card_Design and N_Print_Card_Target.
struct SheetMenu {
    const char* name;      // component name stem
    QString caption;       // the submenu
    Sheet sheet;
};

// path holds the submenu captions from the outside in. An empty key, the default, means the item
// has no shortcut.
void popupItem(const QStringList& path, const QString& name, const QString& caption, int order,
               std::function<void(RegistryView&)> run, const QKeySequence& key = {}) {
    RegistryItem item;
    item.path = path;
    item.name = name;
    item.caption = caption;
    item.key = key;
    item.order = order;
    item.run = std::move(run);
    registerRegistryItem(std::move(item));
}

// The closure outlives this call, so it holds the sheet and the command by value; the view comes
// in as its argument and is never stored.
void sheetCommand(const QStringList& path, const QString& name, const QString& caption, int order, Sheet s,
                  SheetCommand c, const QKeySequence& key = {}) {
    popupItem(path, name, caption, order, [s, c](RegistryView& v) { runSheet(v, s, c); }, key);
}

// Show, Design and Target of one sheet (and Print of the booklet), in that order.
void sheetMenu(const QString& top, const SheetMenu& m, int order) {
    const QStringList path{top, m.caption};
    const QString stem = QString::fromLatin1(m.name);
    sheetCommand(path, stem + "_Show", QStringLiteral("Show"), order, m.sheet, SheetCommand::Show);
    sheetCommand(path, stem + "_Design", QStringLiteral("Design"), order + 1, m.sheet, SheetCommand::Design);
    sheetCommand(path, stem + "_Target", QStringLiteral("Target"), order + 2, m.sheet, SheetCommand::Target);
    // The booklet alone has a fourth item, so one sheet takes at most four places, order to order
    // + 3.
    if (m.sheet == Sheet::Daftarche)
        sheetCommand(path, stem + "_Print", QStringLiteral("Print"), order + 3, m.sheet, SheetCommand::Print,
                     QKeySequence(Qt::ALT | Qt::Key_D));
}

void listCommand(const char* name, const QString& caption, int order, std::function<void(RegistryView&)> run,
                 const QKeySequence& key = {}) {
    popupItem({QStringLiteral("لیست چاپی")}, QString::fromLatin1(name), caption, order, std::move(run), key);
}

}  // namespace

void registerRegistryPrints() {
    const QString print = QStringLiteral("Print");
    const SheetMenu sheets[] = {{"N_Print_Card", QStringLiteral("Card"), Sheet::Card},
                                {"N_Print_File", QStringLiteral("File"), Sheet::File},
                                {"N_Print_List", QStringLiteral("List"), Sheet::List},
                                {"N_Print_Daftarche", QStringLiteral("Daftarche"), Sheet::Daftarche},
                                {"N_Print_Fingers", QStringLiteral("Fingers Print"), Sheet::Fingers},
                                {"N_Print_Medical_Records", QStringLiteral("Medical records"), Sheet::MedicalRecords}};
    int order = kPrintOrder;
    for (const SheetMenu& m : sheets) {
        sheetMenu(print, m, order);
        // A step of 5 keeps the sheets apart: Daftarche, the fourth, starts at 715 and its Print
        // stands at 718, before Fingers at 720.
        order += 5;
    }
    const QString debtors = QStringLiteral("لیست بدهکاران");
    const SheetMenu lists[] = {{"N_List_Bedehkaran1", QStringLiteral("1"), Sheet::Debtors1},
                               {"N_List_Bedehkaran2", QStringLiteral("2"), Sheet::Debtors2},
                               {"N_List_Bedehkaran3", QStringLiteral("3"), Sheet::Debtors3}};
    // The debtor lists start at 760, 765 and 770, so their last item is at 772, below the fixed
    // forms at 780. A longer table must keep that gap.
    order = kDebtorsOrder;
    for (const SheetMenu& m : lists) {
        sheetMenu(debtors, m, order);
        order += 5;
    }

    listCommand("N_Print_Kart_1", QStringLiteral("چاپ كارت 1"), kPrintedListOrder,
                [](RegistryView& v) { printCards(v, CardKind::Seal); });
    listCommand("N_Print_kart_2", QStringLiteral("چاپ كارت 2"), kPrintedListOrder + 1,
                [](RegistryView& v) { printCards(v, CardKind::Name); });
    listCommand("N_Print_Pakat", QStringLiteral("چاپ پاكت"), kPrintedListOrder + 2, printEnvelopes);
    listCommand("N_Print_Moarefi", QStringLiteral("چاپ معرفي نامه"), kPrintedListOrder + 3, printReferral,
                QKeySequence(Qt::CTRL | Qt::Key_P));
    listCommand("N_Print_List_Bimaran_with_Bedehi", QStringLiteral("چاپ ليست بيماران با مانده بدهي"),
                kPrintedListOrder + 4, printDebtList);
}

}  // namespace clinic::patients::prints
