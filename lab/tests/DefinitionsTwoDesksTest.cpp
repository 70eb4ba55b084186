// Two laboratory desks keeping one test's definitions: a normal range, a panel line and a
// ready-made result text.
#include "core/testing/TestDatabase.h"
#include "core/testing/TwoDesks.h"
#include "lab/definitions/DefaultResults.h"
#include "lab/definitions/NormalRanges.h"
#include "lab/definitions/Panels.h"

#include <memory>

using namespace clinic;
using namespace clinic::lab;
using namespace clinic::lab::definitions;

namespace {

// Checks that when two database connections hold the same stored definition, the change that comes
// second is refused. Each case from desks() pairs a name with a step that leaves one known row, a
// step that loads it into a desk's own copy with a change and a delete, and a query for what is
// stored. The test passes both connections and each case in turn to the shared check.
class DefinitionsTwoDesksTest : public test::DbTest {};
CLINIC_ON_ENGINES(DefinitionsTwoDesksTest);

std::vector<test::DeskCase> desks() {
    return {
        {"normal range",
         [](Database& db) {
             // Emptying the table first leaves the row saved below as the only one, so at(0) in
             // the next step can pick no other.
             db.exec("DELETE FROM Normal_Azmayeshat");
             NormalRange r;
             r.radif = 40;
             r.low = 1;
             saveRange(db, r);
         },
         [](Database& db) {
             // Both returned lambdas outlive this call and share this one loaded row; db is held
             // by reference and must outlive them.
             auto r = std::make_shared<NormalRange>(rangesOfTest(db, 40).at(0));
             return test::DeskCopy{[&db, r](const QString& v) { r->sharh_normal = v; saveRange(db, *r); },
                                   [&db, r] { deleteRange(db, *r); }};
         },
         [](Database& db) { return test::storedOrGone(db, "SELECT sharh_normal FROM Normal_Azmayeshat WHERE radif=40"); }},
        {"panel line",
         [](Database& db) {
             db.exec("DELETE FROM Nataije_Azmayesh");
             PanelLine l{0, 50, 51, 1};
             savePanelLine(db, l);
         },
         [](Database& db) {
             auto l = std::make_shared<PanelLine>(panelLines(db, 50).at(0));
             // The line's text column is its item, typed as a number.
             return test::DeskCopy{[&db, l](const QString& v) {
                                       // "first" becomes 61 and other text 62, numbers the setup
                                       // row does not use.
                                       l->child = v == "first" ? 61 : 62;
                                       savePanelLine(db, *l);
                                   },
                                   [&db, l] { deletePanelLine(db, *l); }};
         },
         [](Database& db) {
             const QString child = test::storedOrGone(db, "SELECT Child_Radif FROM Nataije_Azmayesh WHERE Parent_Radif=50");
             // Turns 61 back into the text that was typed; anything else, 62 included, is returned
             // as read.
             return child == "61" ? QStringLiteral("first") : child;
         }},
        {"default result",
         [](Database& db) {
             db.exec("DELETE FROM Default_Natijeh_Azmayesh");
             DefaultResult d{0, 40, "Negative"};
             saveDefaultResult(db, d);
         },
         [](Database& db) {
             auto d = std::make_shared<DefaultResult>(defaultResults(db, 40).at(0));
             return test::DeskCopy{[&db, d](const QString& v) { d->text = v; saveDefaultResult(db, *d); },
                                   [&db, d] { deleteDefaultResult(db, *d); }};
         },
         [](Database& db) {
             // The column has the same name as its table.
             return test::storedOrGone(db, "SELECT Default_Natijeh_Azmayesh FROM Default_Natijeh_Azmayesh WHERE radif=40");
         }},
    };
}

TEST_P(DefinitionsTwoDesksTest, TheSecondChangeOverAChangedDefinitionIsRefused) {
    auto second = openSecond();
    // The cases use separate tables, so they can share one second connection.
    for (const test::DeskCase& d : desks()) test::expectSecondChangeRefused(db, *second, d);
}

}  // namespace
