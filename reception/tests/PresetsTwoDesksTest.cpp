// Two workstations keeping the admission presets at once: a doctor's visit service and a
// shortcut key's preset (whose 21 rows are never deleted).
#include "core/db/RowVersion.h"
#include "core/testing/AtOnce.h"
#include "core/testing/TestDatabase.h"
#include "core/testing/TwoDesks.h"
#include "reception/presets/Presets.h"

#include <memory>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::presets;

namespace {

class PresetsTwoDesksTest : public test::DbTest {};
CLINIC_ON_ENGINES(PresetsTwoDesksTest);

// The visit service's service code stands for the text the harness types.
qint64 serviceFor(const QString& v) { return v == "first" ? 31 : v == "second" ? 32 : 33; }

// Builds one case per kind of preset: a label, a step that prepares the row, a step that reads it
// as a desk would and returns that desk's save and delete actions, and a reader of what is stored.
// Each lambda works on the connection it is handed, which lets the harness play both desks with
// the same case.
std::vector<test::DeskCase> desks() {
    return {
        {"visit service",
         [](Database& db) {
             // The table is emptied so that the row saved next is the one visitServices(db).at(0)
             // finds.
             db.exec("DELETE FROM visite_pezeshkan");
             saveVisitService(db, {0, 7, 10, 2, 30});
         },
         [](Database& db) {
             // Held by shared_ptr because both returned actions outlive this lambda and need the
             // row as it was read.
             auto row = std::make_shared<VisitService>(visitServices(db).at(0));
             return test::DeskCopy{[&db, row](const QString& v) {
                                       // Saves an edited copy, so *row stays as read for another
                                       // save or the delete.
                                       VisitService edited = *row;
                                       edited.code_darman = serviceFor(v);
                                       saveVisitService(db, edited);
                                   },
                                   [&db, row] { deleteVisitService(db, *row); }};
         },
         [](Database& db) {
             const QString s = test::storedOrGone(db, "SELECT code_darman FROM visite_pezeshkan WHERE radif_pezeshk=7");
             // The column holds serviceFor's number, so 31 is turned back into "first"; any other
             // text, such as "32", is passed on unchanged.
             return s == "31" ? QStringLiteral("first") : s;
         }},
        {"shortcut key",
         [](Database& db) {
             ShortcutPreset p = *presetOfKey(db, 15);
             p.sharh_darman = "visit";
             savePreset(db, p);
         },
         [](Database& db) {
             auto p = std::make_shared<ShortcutPreset>(*presetOfKey(db, 15));
             // The shared preset itself is edited here, not a copy. The empty braces stand for no
             // delete action.
             return test::DeskCopy{[&db, p](const QString& v) { p->sharh_darman = v; savePreset(db, *p); }, {}};
         },
         [](Database& db) { return test::storedOrGone(db, "SELECT sharh_darman FROM short_cut_key WHERE code_key=15"); }},
    };
}

TEST_P(PresetsTwoDesksTest, TheSecondChangeOverAChangedPresetIsRefused) {
    auto second = openSecond();
    for (const test::DeskCase& d : desks()) test::expectSecondChangeRefused(db, *second, d);
}

TEST_P(PresetsTwoDesksTest, AKeySavedTwiceFromOneWindowIsNotRefused) {
    // The window keeps the preset it saved: its next cell edit goes through.
    ShortcutPreset p = *presetOfKey(db, 3);
    p.code_darman = 7;
    savePreset(db, p);
    // p is not read again, so savePreset must have left the newly stored version in it; with the
    // old one this save would count as stale.
    p.code_pezeshk = 5;
    savePreset(db, p);
    EXPECT_EQ(presetOfKey(db, 3)->code_darman, 7);
    EXPECT_EQ(presetOfKey(db, 3)->code_pezeshk, 5);
}

TEST_P(PresetsTwoDesksTest, OfTenDesksSavingOneKeyReadAtOneVersionOneWins) {
    // Read once before the desks start, so all ten saves carry the same row_version.
    const ShortcutPreset read = *presetOfKey(db, 4);
    const std::vector<std::string> errors = test::atOnce(params, state, 10, [&](Database& conn, AppState&, int desk) {
        ShortcutPreset p = read;
        p.sharh_darman = QStringLiteral("desk %1").arg(desk);
        savePreset(conn, p);
    });
    int saved = 0;
    for (const std::string& e : errors) {
        // An empty text means that desk's save went through; the others must have failed for
        // staleness and nothing else.
        if (e.empty()) ++saved;
        else EXPECT_EQ(QString::fromStdString(e), rowversion::staleMessage());
    }
    EXPECT_EQ(saved, 1);
    // One step up, not ten: a refused save must not touch the version.
    EXPECT_EQ(presetOfKey(db, 4)->row_version, read.row_version + 1);
}

}  // namespace
