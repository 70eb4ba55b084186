#include "core/db/RowVersion.h"
#include "core/errors/InputError.h"
#include "insurance/hospital_bill/BillCommands.h"
#include "insurance/hospital_bill/BillPatients.h"
#include "insurance/hospital_bill/CostGrid.h"
#include "insurance/hospital_bill/HospitalBills.h"
#include "insurance/hospital_bill/SideRows.h"
#include "insurance/tests/HospitalBillFixture.h"
#include "core/testing/AtOnce.h"

#include <algorithm>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::hospital;

namespace {

class HospitalBillCommandsTest : public test::HospitalBillFixture {};

// A kind of service of any length but two is told, and the line is written all the same:
// a line refused stayed on screen only, and closing the window lost it.
TEST_P(HospitalBillCommandsTest, ParaClinicalHeadOfAnotherLengthIsToldAndWritten) {
    const qint64 id = bill({{"famil", "A"}});
    struct Case { QString pc; bool ok; };
    for (const Case& c : {Case{"", false}, Case{"A", false}, Case{"ABC", false}, Case{"AB", true}}) {
        qint64 key = 0, version = 0;
        const QString warning = saveSideRow(db, "sorat_PAR_HEAD", id, key, version, {{"PA", 1}, {"PC", c.pc}, {"PE", 500}});
        EXPECT_EQ(warning, c.ok ? QString() : serviceKindMessage()) << c.pc.toStdString();
        EXPECT_NE(key, 0) << c.pc.toStdString();
    }
    const Rows rows = db.rows("SELECT id, PC FROM sorat_PAR_HEAD ORDER BY id_PAR_HEAD");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].integer("id"), id);
    EXPECT_EQ(rows[2].text("PC"), "ABC");
    EXPECT_EQ(rows[3].text("PC"), "AB");
}

// Amounts read back from the database pass as the numbers they are: PostgreSQL hands
// 10,000,000 back as a floating-point number whose text is "1e+07", and the copy read it as
// that text. Typed amounts are whole: a fraction is refused, naming the box.
TEST_P(HospitalBillCommandsTest, CopyOfLargeAmountsAndFractionsRefused) {
    const qint64 id = bill({{"F_1_5", "10000000"}, {"F_2_5", "123456789"}, {"r_pezeshk_2_1", "20000000"}});
    const BillRecord read = BillRecord::fromRow(stored(id));
    BillRecord shown = read;
    ASSERT_TRUE(copyBillToCorrections(db, state, shown, &read).isEmpty());
    Row r = stored(id);
    EXPECT_EQ(Money::fromVariant(r.value("F_1_2")), Money::whole(10000000));
    EXPECT_EQ(Money::fromVariant(r.value("F_2_2")), Money::whole(123456789));

    for (const char* column : {"F_3_5", "r_pezeshk_2_1", "takhfif"}) {
        BillRecord typed = BillRecord::fromRow(stored(id));
        const BillRecord before = typed;
        typed.set(column, "345678.6");
        try {
            saveBill(db, state, typed, &before);
            ADD_FAILURE() << column << ": a fraction was stored";
        } catch (const InputError& e) {
            EXPECT_TRUE(e.message().contains("345678.6")) << e.message().toStdString();
            EXPECT_EQ(e.field().toLower(), QString::fromLatin1(column).toLower());
        }
    }
    r = stored(id);
    EXPECT_EQ(Money::fromVariant(r.value("r_pezeshk_2_1")), Money::whole(20000000));
    EXPECT_TRUE(r.value("F_3_5").isNull() || Money::fromVariant(r.value("F_3_5")) == Money());
}

// A count typed with letters stops the save instead of being stored as 0.
TEST_P(HospitalBillCommandsTest, CountWithLettersIsRefused) {
    EXPECT_THROW(bill({{"famil", "A"}, {"F_3_6", "2x"}}), InputError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sorat_hesabe_bimarestan").toInt(), 0);
    EXPECT_EQ(stored(bill({{"F_3_6", " 3 "}})).integer("F_3_6"), 3);
    EXPECT_EQ(stored(bill({{"F_3_6", QStringLiteral("۴")}})).integer("F_3_6"), 4) << "Persian digits";
}

// A doctor's code or the medical council number typed with letters stops the save on both
// engines (SQLite stored the letters, PostgreSQL refused the row with a driver error); digits,
// Persian ones too, are stored as the number.
TEST_P(HospitalBillCommandsTest, DoctorCodesWithLettersAreRefused) {
    for (const char* column : {"code_pezeshk_2_1", "code_pezeshk_4_1", "shomareh_nezampezeshki"}) {
        EXPECT_THROW(bill({{"famil", "A"}, {column, "Dr A"}}), InputError) << column;
        EXPECT_EQ(db.scalar("SELECT count(*) FROM sorat_hesabe_bimarestan").toInt(), 0) << column;
    }
    const auto saved = stored(bill({{"code_pezeshk_2_1", " 12 "}, {"code_pezeshk_3_1", "۷"}}));
    EXPECT_EQ(saved.integer("code_pezeshk_2_1"), 12);
    EXPECT_EQ(saved.integer("code_pezeshk_3_1"), 7);
}

// Saving a bill leaves no bill-column amount empty; the form header stays one row per bill.
TEST_P(HospitalBillCommandsTest, SaveFillsEmptyAmountsAndSideRowsKeepTheirBill) {
    const qint64 id = bill({{"F_3_5", "1200"}, {"F_3_7", "x"}});
    const Row r = stored(id);
    EXPECT_EQ(Money::fromVariant(r.value("F_3_5")), Money::whole(1200));
    for (const char* c : {"F_1_5", "F_37_5", "F_38_4", "F_40_4"}) EXPECT_FALSE(r.value(c).isNull()) << c;
    EXPECT_TRUE(r.value("F_1_2").isNull());
    EXPECT_EQ(r.integer("printable"), 1);
    EXPECT_EQ(r.integer("code_user_insert"), 7);
    qint64 k1 = 0, k2 = 0, v1 = 0, v2 = 0;
    saveSideRow(db, "sorat_Form_ADS", id, k1, v1, {{"BA", 5}});
    // A second form header typed as new, over the first: refused, not written over it.
    EXPECT_THROW(saveSideRow(db, "sorat_Form_ADS", id, k2, v2, {{"BA", 6}}), StaleRowError);
    EXPECT_EQ(readSideRows(db, id).formAds.integer("BA"), 5);
    saveSideRow(db, "sorat_Form_ADS", id, k1, v1, {{"BA", 6}});
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sorat_Form_ADS WHERE id = ?", {id}).toInt(), 1);
    EXPECT_EQ(readSideRows(db, id).formAds.integer("BA"), 6);
}

// A delete names the bill as it was shown: another workstation's later save refuses it and
// the bill keeps its side rows; shown again, it goes.
TEST_P(HospitalBillCommandsTest, DeleteOverAnotherDesksLaterSaveIsRefusedAsStale) {
    const qint64 id = bill({{"famil", "A"}});
    qint64 key = 0, version = 0;
    ASSERT_TRUE(saveSideRow(db, "sorat_Form_ADS", id, key, version, {{"BA", 5}}).isEmpty());
    const BillRecord shown = BillRecord::fromRow(stored(id));
    auto second = openSecond();
    BillRecord theirs = BillRecord::fromRow(readBill(*second, id)), before = theirs;
    theirs.set("famil", "B");
    saveBill(*second, state, theirs, &before);
    EXPECT_THROW(deleteBill(db, state, id, shown.integer(rowversion::Column)), StaleRowError);
    EXPECT_EQ(stored(id).text("famil"), "B");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sorat_Form_ADS WHERE id = ?", {id}).toInt(), 1);
    EXPECT_TRUE(deleteBill(db, state, id, stored(id).integer(rowversion::Column)).isEmpty());
    EXPECT_TRUE(stored(id).isEmpty());
    // Gone meanwhile: stale too, not a silent success.
    EXPECT_THROW(deleteBill(db, state, id, shown.integer(rowversion::Column)), StaleRowError);
}

// Two workstations on one bill's side rows: an edit or a delete of a side row over the
// other's later change is refused as stale, and the bill's delete never takes a side row the
// other workstation added, changed or deleted since the bill was shown.
TEST_P(HospitalBillCommandsTest, SideRowChangeOverAnotherWorkstationsChangeIsRefused) {
    auto second = openSecond();
    struct Read {
        qint64 bill, key, version, billVersion;
        ShownSideRows sides;
    };
    const auto editOn = [](Database& d, const Read& r, int count) {
        qint64 key = r.key, version = r.version;
        saveSideRow(d, "sorat_GLOBAL", r.bill, key, version, {{"GB", count}});
    };
    const auto deleteOn = [](Database& d, const Read& r) { deleteSideRow(d, "sorat_GLOBAL", r.key, r.version); };
    const auto addOn = [](Database& d, const Read& r) {
        qint64 key = 0, version = 0;
        saveSideRow(d, "sorat_HOTELING", r.bill, key, version, {{"HA", 1}});
    };
    const auto deleteBillOn = [this](Database& d, const Read& r) { deleteBill(d, state, r.bill, r.billVersion, r.sides); };
    struct Case {
        const char* name;
        std::function<void(const Read&)> other, mine;
    };
    const std::vector<Case> cases = {
        {"edit over an edit", [&](const Read& r) { editOn(*second, r, 2); }, [&](const Read& r) { editOn(db, r, 3); }},
        {"delete over an edit", [&](const Read& r) { editOn(*second, r, 2); }, [&](const Read& r) { deleteOn(db, r); }},
        {"edit over a delete", [&](const Read& r) { deleteOn(*second, r); }, [&](const Read& r) { editOn(db, r, 3); }},
        {"delete over a delete", [&](const Read& r) { deleteOn(*second, r); }, [&](const Read& r) { deleteOn(db, r); }},
        {"bill delete over a side row added", [&](const Read& r) { addOn(*second, r); },
         [&](const Read& r) { deleteBillOn(db, r); }},
        {"bill delete over a side row edited", [&](const Read& r) { editOn(*second, r, 2); },
         [&](const Read& r) { deleteBillOn(db, r); }},
        {"side row added over a bill deleted", [&](const Read& r) { deleteBillOn(*second, r); },
         [&](const Read& r) { addOn(db, r); }},
    };
    const auto snapshot = [&](qint64 bill) {
        QStringList out{QString::number(stored(bill).isEmpty() ? 0 : 1)};
        for (const SideTable& t : sideTables())
            for (const Row& row : sideRows(db, t.table, bill)) out << t.table + ":" + row.text(t.key.isEmpty() ? "id" : t.key);
        for (const Row& row : sideRows(db, "sorat_GLOBAL", bill)) out << "GB=" + row.text("GB");
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 bill = this->bill({{"famil", "A"}});
        Read r{bill, 0, 0, stored(bill).integer(rowversion::Column), {}};
        ASSERT_TRUE(saveSideRow(db, "sorat_GLOBAL", bill, r.key, r.version, {{"GB", 1}}).isEmpty());
        r.sides = readShownSideRows(db, bill);
        c.other(r);
        const QStringList theirs = snapshot(bill);
        EXPECT_THROW(c.mine(r), StaleRowError);
        EXPECT_EQ(snapshot(bill), theirs);
    }
}

// Ten workstations at once on one bill: the form header is added once, the others are told
// it is stale (never a raw key violation); side rows added while the bill is deleted are
// either refused or go with it, never left without their bill.
TEST_P(HospitalBillCommandsTest, TenWorkstationsAtOnceOnOneBill) {
    constexpr int kDesks = 10;
    const qint64 bill = this->bill({{"famil", "A"}});
    const std::vector<std::string> header = test::atOnce(params, state, kDesks, [&](Database& conn, AppState&, int d) {
        qint64 key = 0, version = 0;
        saveSideRow(conn, "sorat_Form_ADS", bill, key, version, {{"BA", d}});
    });
    EXPECT_EQ(std::count(header.begin(), header.end(), std::string()), 1);
    EXPECT_EQ(std::count(header.begin(), header.end(), rowversion::staleMessage().toStdString()), kDesks - 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sorat_Form_ADS WHERE id = ?", {bill}).toInt(), 1);

    const qint64 other = this->bill({{"famil", "B"}});
    const qint64 asRead = stored(other).integer(rowversion::Column);
    const ShownSideRows none = readShownSideRows(db, other);
    const std::vector<std::string> mixed = test::atOnce(params, state, kDesks, [&](Database& conn, AppState& s, int d) {
        if (d == 0) {
            deleteBill(conn, s, other, asRead, none);
            return;
        }
        qint64 key = 0, version = 0;
        saveSideRow(conn, "sorat_GLOBAL", other, key, version, {{"GA", d}});
    });
    for (const std::string& e : mixed) EXPECT_TRUE(e.empty() || e == rowversion::staleMessage().toStdString()) << e;
    const int sides = db.scalar("SELECT count(*) FROM sorat_GLOBAL WHERE id = ?", {other}).toInt();
    if (stored(other).isEmpty()) {
        EXPECT_EQ(sides, 0);
    } else {
        // The delete came after a side row it had not been shown: refused, every row kept.
        EXPECT_EQ(mixed[0], rowversion::staleMessage().toStdString());
        EXPECT_EQ(sides, int(std::count(mixed.begin() + 1, mixed.end(), std::string())));
    }
}

TEST_P(HospitalBillCommandsTest, DeleteTakesTheSideRowsOfThatBillOnly) {
    const qint64 gone = bill({{"famil", "A"}}), kept = bill({{"famil", "B"}});
    for (qint64 id : {gone, kept}) {
        for (const SideTable& t : sideTables()) {
            qint64 key = 0, version = 0;
            SideValues v;
            if (t.table == "sorat_PAR_HEAD") v.insert("PC", "AB");
            ASSERT_TRUE(saveSideRow(db, t.table, id, key, version, v).isEmpty());
        }
    }
    state.rights["ab_del_sorat_hesabe_bi"] = 0;
    EXPECT_EQ(deleteBill(db, state, gone), noRightMessage());
    EXPECT_FALSE(stored(gone).isEmpty());
    state.rights["ab_del_sorat_hesabe_bi"] = 1;
    EXPECT_TRUE(deleteBill(db, state, gone).isEmpty());
    EXPECT_TRUE(stored(gone).isEmpty());
    for (const SideTable& t : sideTables()) {
        EXPECT_EQ(db.scalar("SELECT count(*) FROM " + t.table + " WHERE id = ?", {gone}).toInt(), 0) << t.table.toStdString();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM " + t.table + " WHERE id = ?", {kept}).toInt(), 1) << t.table.toStdString();
    }
}

// The totals add the cost lines only, rounded to whole; the copy overwrites every cost
// line's corrections (typed ones too) and leaves the totals rows alone.
TEST_P(HospitalBillCommandsTest, TotalsAndCopyToCorrections) {
    BillRecord b = newBill(state);
    EXPECT_EQ(costLinesTotal(b, 5), Money());
    b.set("F_1_5", "100.4");
    b.set("F_34_5", "200.2");
    b.set("F_35_5", "999999");   // a total row is not a cost line
    b.set("F_2_2", "55");
    b.set("F_35_2", "77");
    b.set("F_41_2", "88");
    EXPECT_EQ(costLinesTotal(b, 5), Money::whole(301));
    EXPECT_EQ(costLinesTotal(b, 2), Money::whole(55));

    state.rights["ab_edit_sorat_hesabe_bi"] = 0;
    EXPECT_EQ(copyBillToCorrections(db, state, b, nullptr), noRightMessage());
    EXPECT_EQ(b.id(), 0);
    state.rights["ab_edit_sorat_hesabe_bi"] = 1;
    b.set("F_1_5", "100");   // the bill's money is whole amounts
    b.set("F_34_5", "200");
    saveBill(db, state, b, nullptr);
    const BillRecord read = BillRecord::fromRow(stored(b.id()));
    BillRecord edited = read;
    edited.set("famil", "typed meanwhile");
    ASSERT_TRUE(copyBillToCorrections(db, state, edited, &read).isEmpty());
    const Row r = stored(b.id());
    EXPECT_EQ(Money::fromVariant(r.value("F_1_2")), Money::whole(100));
    EXPECT_EQ(Money::fromVariant(r.value("F_2_2")), Money());   // overwritten by the empty bill amount's 0
    EXPECT_EQ(Money::fromVariant(r.value("F_34_2")), Money::whole(200));
    EXPECT_EQ(Money::fromVariant(r.value("F_35_2")), Money::whole(77));
    EXPECT_EQ(Money::fromVariant(r.value("F_41_2")), Money::whole(88));
    EXPECT_EQ(r.text("famil"), "typed meanwhile");
}

// The bill's person becomes a patient through the patients desk: the next code, the sex
// of the bill's boxes, the bill's names; a known national code offers that patient's data.
TEST_P(HospitalBillCommandsTest, PatientFromTheBill) {
    db.exec("INSERT INTO bimaran (code_bimar, name, famil, code_meli) VALUES (?, ?, ?, ?)", {40, "Old", "One", "111"});
    struct Case { bool male, female; int gens; };
    int n = 0;
    for (const Case& c : {Case{true, false, 1}, Case{false, true, 2}, Case{false, false, 1}}) {
        BillRecord b = newBill(state);
        const QString code = QStringLiteral("00000000%1").arg(++n, 2, 10, QChar('0'));
        b.set("code_meli", code);
        b.set("name", "N");
        b.set("famil", "F");
        b.set("pedar", "P");
        b.set("shomareh_bimeh", "SB");
        b.set("mozakar", c.male ? 1 : 0);
        b.set("moanas", c.female ? 1 : 0);
        EXPECT_EQ(addPatientQuestion(b, "1360/01/01"), QStringLiteral("N F پ P ت 1360/01/01 به لیست اضافه شود ؟"));
        const NewPatientOutcome out = addPatientFromBill(db, state, b, "1360/01/01");
        ASSERT_TRUE(out.refusal.isEmpty()) << out.refusal.toStdString();
        EXPECT_EQ(out.code_bimar, 40 + n);
        const Row p = patientByNationalCode(db, code);
        EXPECT_EQ(p.integer("code_bimar"), out.code_bimar);
        EXPECT_EQ(p.integer("code_gens"), c.gens);
        EXPECT_EQ(p.text("tavalod"), "1360/01/01");
        EXPECT_EQ(p.text("sh_bimeh"), "SB");
    }
    state.rights["ab_insert_bimar"] = 0;
    BillRecord refused = newBill(state);
    refused.set("code_meli", "0000000099");
    EXPECT_FALSE(addPatientFromBill(db, state, refused, "1360/01/01").refusal.isEmpty());
    EXPECT_TRUE(patientByNationalCode(db, "0000000099").isEmpty());

    BillRecord known = newBill(state);
    takePatient(known, patientByNationalCode(db, "111"));
    EXPECT_EQ(known.text("famil"), "One");
}

TEST_P(HospitalBillCommandsTest, EmptyClaimHeaderGetsItsFirstRow) {
    const Row h = ensureClaimHeader(db);
    EXPECT_EQ(h.integer("id"), 1);
    qint64 version = h.integer(rowversion::Column);
    saveClaimHeader(db, 1, version, {{"AB", "140201"}, {"AD", "5000"}});
    EXPECT_EQ(ensureClaimHeader(db).text("AB"), "140201");
    // Saved again from the same read, as a second workstation would: refused, the first stays.
    qint64 asRead = h.integer(rowversion::Column);
    EXPECT_THROW(saveClaimHeader(*openSecond(), 1, asRead, {{"AB", "999999"}}), StaleRowError);
    EXPECT_EQ(ensureClaimHeader(db).text("AB"), "140201");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sorat_hesab_onvan").toInt(), 1);
}

CLINIC_ON_ENGINES(HospitalBillCommandsTest);

}  // namespace
