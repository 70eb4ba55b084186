/*
 * Checks the preset functions beneath the windows: the shortcut key rows, the visit service kept
 * for a doctor's row number and insurer, and the desk's lookup that joins that number to an active
 * doctor. These cases run on a test database. Two further cases need none: one maps key
 * combinations to preset codes, the other copies the picked service from the session state into a
 * preset or a visit service. Together they fix which fields a pick replaces and which it must
 * leave alone.
 */
#include "core/errors/InputError.h"
#include "core/testing/TestDatabase.h"
#include "reception/presets/Presets.h"
#include "reception/presets/PresetsSchema.h"

#include <QKeySequence>

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::presets;

namespace {

class PresetsTest : public test::DbTest {
protected:
    // Shows that a refused save neither added nor removed a row.
    qint64 countVisitRows() { return db.scalar("SELECT COUNT(*) FROM visite_pezeshkan", {}, 0).toLongLong(); }
};
CLINIC_ON_ENGINES(PresetsTest);

TEST_P(PresetsTest, TheTwentyOneKeysAreSeededOnceAndKeepTheirPresets) {
    std::vector<int> keys;
    for (const ShortcutPreset& p : shortcutPresets(db)) keys.push_back(p.code_key);
    // Codes 1 to 9 and 11 to 22 make 21 keys, with 10 left out. The vectors are compared in order,
    // so the presets must also come back sorted by code.
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));

    // Running the step again (a database that lost a key row) adds only what is missing.
    ShortcutPreset p = *presetOfKey(db, 15);
    p.code_darman = 7;
    p.sharh_darman = "visit";
    savePreset(db, p);
    db.exec("DELETE FROM short_cut_key WHERE code_key=22");
    // Key 15 was changed and key 22 removed beforehand. A step that rewrote every row would lose
    // service 7, and one that did nothing would leave 20 rows.
    shortcutKeyTable(db);
    EXPECT_EQ(shortcutPresets(db).size(), 21u);
    EXPECT_EQ(presetOfKey(db, 15)->code_darman, 7);
    EXPECT_EQ(presetOfKey(db, 15)->sharh_darman, "visit");
    // Code 10 has no row at all, so the lookup gives no value instead of an empty preset.
    EXPECT_FALSE(presetOfKey(db, 10).has_value());
}

TEST_P(PresetsTest, ASecondRowForOneDoctorRowAndInsurerIsRefused) {
    // The values are id, doctor row number, insurer, department and service. Id 0 asks for a new
    // row, and the call returns the id it got.
    const qint64 first = saveVisitService(db, {0, 5, 10, 1, 3});
    const qint64 otherInsurer = saveVisitService(db, {0, 5, 11, 1, 4});
    try {
        // Department and service differ from the first row, yet it is refused: only the doctor row
        // number and the insurer make the pair.
        saveVisitService(db, {0, 5, 10, 2, 8});
        FAIL() << "second row stored";
    } catch (const InputError& e) {
        EXPECT_EQ(e.message(), msg::duplicateVisitService(5, 10));
    }
    // Moving another row onto the pair is refused the same way and changes nothing.
    EXPECT_THROW(saveVisitService(db, {otherInsurer, 5, 10, 1, 4}), InputError);
    EXPECT_EQ(countVisitRows(), 2);
    // The refused move wanted insurer 10; the stored row must still say 11.
    EXPECT_EQ(db.scalar("SELECT code_bimeh FROM visite_pezeshkan WHERE id=?", {otherInsurer}, 0).toLongLong(), 11);
    // A row saved over itself is no duplicate.
    EXPECT_EQ(saveVisitService(db, {first, 5, 10, 2, 9}), first);
    // The key refuses it below the program too (another workstation, a hand-written insert).
    EXPECT_THROW(db.exec("INSERT INTO visite_pezeshkan (radif_pezeshk, code_bimeh, code_bakhsh, code_darman) "
                         "VALUES (5, 10, 1, 1)"),
                 DbError);
}

TEST_P(PresetsTest, TheDeskFindsTheVisitOfADoctorRowForTheInsurer) {
    // Number 7 is carried by inactive doctor 100 and active doctor 101. A lookup that ignored the
    // active flag could answer with 100 or find two doctors.
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active, radif) VALUES "
            "(100, 'retired', 0, 7), (101, 'current', 1, 7), (102, 'no visits', 1, 8), (103, 'only retired', 0, 6)");
    saveVisitService(db, {0, 6, 10, 2, 33});   // the number of a retired doctor only
    saveVisitService(db, {0, 7, 10, 2, 30});
    saveVisitService(db, {0, 7, 11, 3, 31});
    saveVisitService(db, {0, 9, 10, 2, 32});   // a row number no doctor carries

    // Each case expects either a visit or a refusal text; the one not expected stays empty.
    struct Case {
        qint64 radif, insurer;
        std::optional<QuickVisit> visit;
        QString refusal;
    };
    // For example, number 7 with insurer 11 leads to active doctor 101 and the row saved with
    // department 3 and service 31.
    const Case cases[] = {
        {7, 10, QuickVisit{101, 10, 2, 30}, {}},
        {7, 11, QuickVisit{101, 11, 3, 31}, {}},
        {7, 12, std::nullopt, msg::NotOneVisitService},   // no row for this insurer
        {8, 10, std::nullopt, msg::NotOneVisitService},   // a doctor without visit services
        {9, 10, std::nullopt, msg::NoDoctorWithRow},
        {0, 10, std::nullopt, msg::NoDoctorWithRow},
        {6, 10, std::nullopt, msg::NoDoctorWithRow},      // only an inactive doctor has it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radif " << c.radif << " insurer " << c.insurer);
        const QuickVisitLookup got = visitByDoctorRow(db, c.radif, c.insurer);
        EXPECT_EQ(got.refusal, c.refusal);
        // Stops the test on a mismatch, because the lines below read both optionals and need them
        // filled.
        ASSERT_EQ(got.visit.has_value(), c.visit.has_value());
        if (!c.visit) continue;
        EXPECT_EQ(got.visit->code_pezeshk, c.visit->code_pezeshk);
        EXPECT_EQ(got.visit->code_bimeh, c.visit->code_bimeh);
        EXPECT_EQ(got.visit->code_bakhsh, c.visit->code_bakhsh);
        EXPECT_EQ(got.visit->code_darman, c.visit->code_darman);
    }
}

// Ctrl with a digit gives that digit, and Ctrl with a function key gives 10 plus its number, so F5
// is 15 and F12 is 22. The result 0 means no preset. The keypad flag makes no difference, but an
// added Shift, or Alt in place of Ctrl, does.
TEST(PresetKeys, EachShortcutOfTheDeskNamesItsPreset) {
    const struct {
        QKeyCombination key;
        int code;
    } cases[] = {
        {Qt::CTRL | Qt::Key_1, 1},
        {Qt::CTRL | Qt::Key_9, 9},
        {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_5), 5},
        {Qt::CTRL | Qt::Key_F1, 11},
        {Qt::CTRL | Qt::Key_F5, 15},
        {Qt::CTRL | Qt::Key_F12, 22},
        {Qt::CTRL | Qt::Key_0, 0},   // Ctrl+0 is the desk's own command, no preset
        {Qt::CTRL | Qt::Key_F13, 0},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_1, 0},
        {Qt::ALT | Qt::Key_1, 0},
        {QKeyCombination(Qt::Key_F1), 0},
        {QKeyCombination(Qt::Key_1), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        EXPECT_EQ(presetKeyCode(c.key), c.code);
    }
}

TEST(PresetPick, APresetTakesThePickedLineAndKeepsWhatWasTypedInTheGrid) {
    AppState state;
    state.Code_Bimeh_Entekhabi = 10;
    state.Code_Darman_Entekhabi = 30;
    state.Code_Pezeshk_Entekhabi = 101;
    state.Name_Pezeshk_Entekhabi = "Dr";
    state.Code_Takhasos_Entekhabi = 2;
    state.Code_Dastyar_Entekhabi = 0;
    state.reception.Code_Bakhsh_Entekhabi = 3;
    state.reception.Name_Bimeh_Entekhabi = "Ins";
    state.reception.Name_Bakhsh_Entekhabi = "Dept";
    state.service.Name_Darman_Entekhabi = "Visit";
    state.reception.Name_Dastyar_Entekhabi = QString();   // no assistant chosen

    ShortcutPreset p;
    p.code_key = 11;
    p.tedad_darman = 2;
    p.code_mokammel = 4;
    p.code_yaraneh = 5;
    // The picked assistant is 0, and that must overwrite this 9: no assistant is a choice too, not
    // a value to skip.
    p.code_dastyar = 9;
    takePickedService(state, p);
    // The five names are joined in a fixed order. The empty assistant name still gets its
    // separator, hence the dash and space at the end.
    EXPECT_EQ(p.sharh_darman, "Ins - Dept - Visit - Dr - ");
    EXPECT_EQ(std::tuple(p.code_bimeh, p.code_bakhsh, p.code_darman, p.code_pezeshk, p.code_dastyar, p.code_takhasos),
              std::tuple(10, 3, 30, 101, 0, 2));
    // The key and the three values typed in the grid are no part of a pick and stay 11, 2, 4 and
    // 5.
    EXPECT_EQ(std::tuple(p.code_key, p.tedad_darman, p.code_mokammel, p.code_yaraneh), std::tuple(11, 2, 4, 5));

    // The 99s mark what the pick must replace: insurer, department and service. Id 4 and doctor
    // row number 7 say which row this is and must survive.
    VisitService v{4, 7, 99, 99, 99};
    takePickedService(state, v);
    EXPECT_EQ(std::tuple(v.id, v.radif_pezeshk, v.code_bimeh, v.code_bakhsh, v.code_darman), std::tuple(4, 7, 10, 3, 30));
}

}  // namespace
