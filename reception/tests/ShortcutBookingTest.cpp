/*
 * Checks bookings made without the full desk form: a shortcut key that books a preset for a
 * walk-in, a walk-in name typed into a desk line, and a doctor's row number that books a visit.
 * Each test goes through a DeskContext and then reads morajeat and bimaran back to see what was
 * written. Walk-in patients get negative codes, counted down from the smallest one present, and
 * their row must appear together with the line or not at all. Printing is replaced by counters, so
 * receipts can be counted without a printer.
 */
#include "AdmissionFixture.h"
#include "reception/receipt/StraightPrint.h"
#include "core/report/ReportHost.h"
#include "reception/presets/Presets.h"
#include "reception/shortcuts/ShortcutBooking.h"
#include "reception/shortcuts/WalkInPatient.h"

using namespace clinic;
using namespace clinic::reception;
using namespace clinic::reception::admission;
using namespace clinic::reception::shortcuts;

namespace {

// Keeps two print routes apart: printed is raised by the straight printer set in SetUp, dialogs by
// print() below. A receipt that took the wrong route therefore shows in the wrong counter.
struct PrintCounter : report::ReportHost {
    int printed = 0;
    void message(const QString&) override {}
    void openFolder(const QString&) override {}
    bool preview(const report::Rendered&) override { return true; }
    // The comma counts the call and still returns true, so the caller sees a successful print.
    bool print(const report::Rendered&) override { return ++dialogs, true; }
    int dialogs = 0;
    void design(const QString&, const QString&, const report::ReportData&) override {}
};

class ShortcutBookingTest : public test::AdmissionTest {
protected:
    // The base SetUp must run first, because the preset is read from and saved to its database.
    // Key 15 has to have a preset row already, since the result is dereferenced directly; its
    // fields are then set to the values the tests look for in the booked line.
    void SetUp() override {
        AdmissionTest::SetUp();
        report::setHost(&host);
        // The receipt goes straight to the workstation's printer, never through a dialog.
        reception::receipt::straightPrinter() = [this](const report::Rendered&, const QString&) {
            // Reports success, so the booking goes on as after a real print and raises the line's
            // own print count.
            ++host.printed;
            report::DirectPrint d;
            d.printed = true;
            return d;
        };
        reception::presets::ShortcutPreset p = *reception::presets::presetOfKey(db, 15);
        p.code_darman = 7;
        p.code_bimeh = 2;
        p.code_bakhsh = 1;
        p.code_pezeshk = 5;
        p.sharh_darman = "dressing";
        reception::presets::savePreset(db, p);
    }
    // The printer hook and the report host are global and point into this fixture. Both are reset
    // before the fixture goes away, or a later test would call into a destroyed object.
    void TearDown() override {
        reception::receipt::straightPrinter() = [](const report::Rendered& r, const QString& f) { return report::printDirect(r, f); };
        report::setHost(nullptr);
        AdmissionTest::TearDown();
    }
    void withPatientRows(bool on) { set("settinga", "bimar_sarpaei_with_code_bimar", on ? 1 : 0); }
    // The dialog as the receptionist fills it; remembers the description it was shown.
    WalkInAsk dialog(bool confirmed, const QString& name = QStringLiteral("Hasan Walkin"), qint64 count = 2) {
        // Name, count and the confirmation are captured by value because the lambda runs after
        // this function has returned; the fixture's members are reached through this.
        return [=, this](const QString& description) {
            shownDescription = description;
            ++dialogs;
            reception::walkin::WalkInAnswer a;
            a.confirmed = confirmed;
            a.name = name;
            a.count = count;
            return a;
        };
    }
    // A negative code marks a walk-in, so the fixture's ordinary patients are not counted.
    qint64 walkInPatients() { return count("SELECT COUNT(*) FROM bimaran WHERE code_bimar<0"); }
    PrintCounter host;
    QString shownDescription;
    int dialogs = 0;
};
CLINIC_ON_ENGINES(ShortcutBookingTest);

TEST_P(ShortcutBookingTest, AKeyBooksThePresetForTheWalkInAndPrintsItsReceipt) {
    withPatientRows(true);
    DeskContext ctx = desk();
    const Booking b = Shortcut_Key_Paziresh(ctx, 15, dialog(true));
    ASSERT_TRUE(b.booked()) << b.messages.join("|").toStdString();
    EXPECT_EQ(shownDescription, "dressing");
    EXPECT_EQ(ctx.tag, TagPerson);
    const Row l = db.first("SELECT * FROM morajeat WHERE code_morajeh=?", {b.code_morajeh});
    EXPECT_EQ(l.integer("code_darman"), 7);
    EXPECT_EQ(l.integer("code_pezeshk"), 5);
    EXPECT_EQ(l.integer("tedad_darman"), 2);
    EXPECT_EQ(l.text("bimar_sarpaei"), "Hasan Walkin");
    // No negative code exists yet, so the first walk-in gets -1.
    EXPECT_EQ(l.integer("code_bimar"), -1);
    const Row p = db.first("SELECT name, famil, Active FROM bimaran WHERE code_bimar=-1");
    // The whole typed name goes into famil, and name holds just a dash.
    EXPECT_EQ(p.text("name"), "-");
    EXPECT_EQ(p.text("famil"), "Hasan Walkin");
    EXPECT_TRUE(p.flag("Active"));
    EXPECT_EQ(host.printed, 1);
    EXPECT_EQ(host.dialogs, 0);
    // The line's stored print count must agree with the one receipt counted by the host.
    EXPECT_EQ(count("SELECT tedad_print FROM morajeat WHERE code_morajeh=?", {b.code_morajeh}), 1);
}

TEST_P(ShortcutBookingTest, AWalkInPatientRowExistsOnlyWithItsWrittenLine) {
    struct Case {
        const char* what;
        bool patientRows;
        int key;
        bool confirmed;
        qint64 ceiling;          // hade_code_morajeh: 1 refuses the line inside its transaction
        qint64 lineCode;         // the booked line's patient code; 1 = nothing booked
        qint64 walkInsAfter;
    };
    // The cases share one database and build on each other, so their order matters. Codes -1 and
    // -2 are taken by the first two; the refused line must roll its patient row back, which the
    // last case proves by getting -3 and not -4.
    const Case cases[] = {
        {"first walk-in", true, 15, true, 0, -1, 1},
        {"second walk-in", true, 15, true, 0, -2, 2},
        {"dialog cancelled", true, 15, false, 0, 1, 2},
        {"key without a preset", true, 10, true, 0, 1, 2},
        {"line refused after the patient row", true, 15, true, 1, 1, 2},
        {"without patient rows", false, 15, true, 0, 0, 2},
        {"next one after the refusal", true, 15, true, 0, -3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        withPatientRows(c.patientRows);
        set("setting", "hade_code_morajeh", c.ceiling);
        DeskContext ctx = desk();
        // Reset for each case, so the check below means one dialog per key press and not a running
        // total.
        dialogs = 0;
        const Booking b = Shortcut_Key_Paziresh(ctx, c.key, dialog(c.confirmed));
        EXPECT_EQ(dialogs, 1);   // the dialog shows even for a key without a preset
        // A lineCode of 0 still means booked: without patient rows the line is written with
        // patient code 0.
        EXPECT_EQ(b.booked(), c.lineCode != 1);
        if (b.booked()) {
            EXPECT_EQ(count("SELECT code_bimar FROM morajeat WHERE code_morajeh=?", {b.code_morajeh}), c.lineCode);
        }
        EXPECT_EQ(walkInPatients(), c.walkInsAfter);
        EXPECT_EQ(ctx.tag, TagPerson);
    }
}

TEST_P(ShortcutBookingTest, WalkInCodesGoBelowTheSmallestExistingCode) {
    withPatientRows(true);
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, Active) VALUES (-15,'-','old walk-in',1)");
    DeskContext ctx = desk();
    const Booking b = Shortcut_Key_Paziresh(ctx, 15, dialog(true));
    ASSERT_TRUE(b.booked());
    // One below the smallest code, -15, although -1 to -14 are free: gaps are not filled.
    EXPECT_EQ(count("SELECT code_bimar FROM morajeat WHERE code_morajeh=?", {b.code_morajeh}), -16);
}

TEST_P(ShortcutBookingTest, ATypedWalkInGetsItsPatientRowOnlyWhenTheLineIsSaved) {
    withPatientRows(true);
    DeskContext ctx = desk();
    reception::visit::VisitLine l = line(ctx, 100);
    // The returned 0 is the patient code for now; the real one is given at the save.
    EXPECT_EQ(applyWalkInEntry(ctx, l, QStringLiteral("Maryam Typed"), true), std::optional<qint64>(0));
    ASSERT_TRUE(needsWalkInPatient(ctx, l));

    // A save refused by its checks (no doctor) writes no patient row and keeps code 0.
    l.set("code_pezeshk", 0);
    // The same line object is saved twice, so the refused save must leave it fit for another try.
    EXPECT_FALSE(saveTypedLine(ctx, l, true).saved());
    EXPECT_EQ(walkInPatients(), 0);
    EXPECT_EQ(l.integer("code_bimar"), 0);

    l.set("code_pezeshk", 5);
    const SaveOutcome o = saveTypedLine(ctx, l, true);
    ASSERT_TRUE(o.saved()) << o.message.toStdString();
    // The new code is written back into the line in memory and into the app state as well as into
    // the stored row.
    EXPECT_EQ(l.integer("code_bimar"), -1);
    EXPECT_EQ(state.Code_Bimar_Entekhabi, -1);
    EXPECT_EQ(db.scalar("SELECT famil FROM bimaran WHERE code_bimar=-1").toString(), "Maryam Typed");
    EXPECT_EQ(count("SELECT code_bimar FROM morajeat WHERE code_morajeh=?", {o.code}), -1);
}

TEST_P(ShortcutBookingTest, EnterInTheWalkInBoxDecidesThePatientOfTheLine) {
    using E = WalkInEntry;
    struct Case {
        const char* typed;
        bool typing, rows;
        qint64 patient;
        E expected;
    };
    // Two rows show how the length is taken: " ab " is four characters with its blanks and makes a
    // new patient, while "ab" is two and changes nothing. Blanks alone are treated as no name
    // whatever their length, and then the line's patient decides: 100 gives LinePatient, 0 gives
    // NoPatient.
    const Case cases[] = {
        {"ab", true, true, 100, E::Unchanged},       // 1 to 3 characters change nothing
        {" ab ", true, true, 100, E::NewPatientOnSave},   // counted as typed, blanks included
        {"", true, true, 100, E::LinePatient},
        {"  ", true, true, 0, E::NoPatient},
        {"", true, false, 100, E::NoPatient},
        {"Reza", true, true, 100, E::NewPatientOnSave},
        {"Reza", true, false, 100, E::NoPatient},
        {"Reza", false, true, 100, E::Unchanged},    // no line being typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << "\" typing " << c.typing << " rows " << c.rows);
        EXPECT_EQ(walkInEntry(c.typed, c.typing, c.rows, c.patient), c.expected);
    }
}

TEST_P(ShortcutBookingTest, TheDoctorRowNumberBooksHisVisitForThePatientsInsurer) {
    db.exec("UPDATE pezeshkan SET radif=3 WHERE code_pezeshk=5");
    // This one visit service answers for insurer 2. The first call below asks for insurer 9 and
    // finds none, the second finds service 7.
    reception::presets::saveVisitService(db, {0, 3, 2, 1, 7});
    DeskContext ctx = desk();

    const Booking none = Visit_By_Radif_Pezeshk(ctx, 3, 100, 9);   // no visit service for insurer 9
    EXPECT_FALSE(none.booked());
    EXPECT_EQ(none.messages, QStringList{reception::presets::msg::NotOneVisitService});

    const Booking b = Visit_By_Radif_Pezeshk(ctx, 3, 100, 2);
    ASSERT_TRUE(b.booked()) << b.messages.join("|").toStdString();
    const Row l = db.first("SELECT * FROM morajeat WHERE code_morajeh=?", {b.code_morajeh});
    EXPECT_EQ(l.integer("code_bimar"), 100);
    EXPECT_EQ(l.integer("code_pezeshk"), 5);
    EXPECT_EQ(l.integer("code_darman"), 7);
    EXPECT_EQ(l.integer("tedad_darman"), 1);
    EXPECT_EQ(l.integer("code_dastyar"), 0);
    EXPECT_EQ(l.text("sharh_darman"), ".");
    EXPECT_EQ(host.printed, 1);
    // The patient's balance copy follows the booked line.
    EXPECT_EQ(Money::fromVariant(db.scalar("SELECT s_r_bed FROM bimaran WHERE code_bimar=100")), l.value("r_bed").isNull()
                  ? Money() : Money::fromVariant(l.value("r_bed")));
    // Without this the balance comparison above could pass with zero on both sides.
    EXPECT_FALSE(Money::fromVariant(l.value("r_bed")).isZero());

    // A second visit within a once-a-month restriction is not booked by the row number: the
    // acceptance word can only be typed at the desk's own line.
    db.exec("INSERT INTO darmanha_restriction (code_ertebat, days, repeat_num, description) VALUES ('R1',30,1,'once a month')");
    // The restriction is tied to services by code_ertebat. The service and the line already booked
    // both get R1, so the earlier visit counts against the new one.
    db.exec("UPDATE darmanha SET code_ertebat='R1' WHERE code_darman=7");
    db.exec("UPDATE morajeat SET code_ertebat='R1' WHERE code_morajeh=?", {b.code_morajeh});
    for (const char* d : {"1403/04/20", "1403/04/25", "1403/05/01", "1403/05/05", "1403/05/10"})
        db.exec("INSERT INTO tarikh (tarikh) VALUES (?)", {QString(d)});
    const Booking held = Visit_By_Radif_Pezeshk(ctx, 3, 100, 2);
    EXPECT_FALSE(held.booked());
    EXPECT_TRUE(held.messages.join("|").contains("once a month")) << held.messages.join("|").toStdString();
    // Still the first visit alone: the held booking left no line behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM morajeat WHERE code_bimar=100 AND code_darman=7"), 1);
}

}  // namespace
