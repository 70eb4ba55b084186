/*
 * Exercises the bill search and the prints made from its results. A search is first turned into a
 * BillFilter, from the criteria page, a quick search box or the last hundred, and the same filter
 * then drives both the list and the totals, so the tests compare the two on the same bills. Bills
 * are mostly written through the fixture's save path, which also brings typed digits to their
 * stored form. The print tests render bills and lists and look for texts in the resulting page.
 */
#include "core/report/ReportHost.h"
#include "core/tests/PdfText.h"
#include "insurance/hospital_search/BillPrints.h"
#include "insurance/hospital_search/BillSearch.h"
#include "insurance/tests/HospitalBillFixture.h"

#include <QBuffer>
#include <QImage>

using namespace clinic;
using namespace clinic::insurance;
using namespace clinic::insurance::hospital;

namespace {

class HospitalBillSearchTest : public test::HospitalBillFixture {
protected:
    // Gives the surnames in the order the list returns them, so one comparison checks both which
    // bills were found and how they were sorted.
    QStringList familsOf(const BillFilter& f) {
        QStringList out;
        for (const Row& r : listBills(db, f)) out << r.text("famil");
        return out;
    }
};

// Typed wildcards and quotes are searched for as themselves.
TEST_P(HospitalBillSearchTest, NameSearchTakesTypedTextLiterally) {
    // The second bill is a near miss for the first: read as a wildcard, the underscore of "a_b"
    // would also accept "axb". The dates run against the entry order, so a list in entry order
    // would not pass either.
    bill({{"famil", "50%off"}, {"name", "a_b"}, {"tarikh_paziresh", "1403/01/02"}});
    bill({{"famil", "500ff"}, {"name", "axb"}, {"tarikh_paziresh", "1403/01/01"}});
    bill({{"famil", "O'Neil"}, {"name", "x\\y"}, {"tarikh_paziresh", "1403/01/03"}});
    struct Case { QString famil, name; bool begins; QStringList expected; };
    // An empty box puts no condition on its column, which is why the case with both empty lists
    // all three bills. A lone "%" or "_" must find just the bill that contains that character;
    // taken as a pattern it would match the three of them.
    const QList<Case> cases = {
        {"%", "", false, {"50%off"}},
        {"", "_", false, {"50%off"}},
        {"50", "", true, {"500ff", "50%off"}},   // ordered by admission date
        {"0%o", "", true, {}},                    // begins-with: not at the start
        {"'", "", false, {"O'Neil"}},
        {"", "\\", false, {"O'Neil"}},
        {"", "", false, {"500ff", "50%off", "O'Neil"}},
        // A text far past any column's width is cut, never handed to the engine whole.
        {QString(1000000, 'a'), "", false, {}},
        {QString(1000000, '%'), "", true, {}},
        {"", QString(1000000, '_'), false, {}},
    };
    for (const Case& c : cases) {
        BillCriteria k;
        k.famil = c.famil;
        k.name = c.name;
        // One flag sets both boxes, since the cases fill at most one of them. The failure text is
        // cut to 20 characters so that a million-character case stays readable.
        k.familBeginsWith = k.nameBeginsWith = c.begins;
        EXPECT_EQ(familsOf(criteriaFilter(k)), c.expected) << c.famil.left(20).toStdString() << "|" << c.name.left(20).toStdString();
    }
}

TEST_P(HospitalBillSearchTest, CriteriaAndTotalsSelectTheSameBills) {
    // The F_1_5 amounts 100, 20 and 3 add up differently for every combination of bills, so a
    // wrong total tells which bills were counted: 103 is A and C, 120 is A and B.
    bill({{"famil", "A"}, {"zir_6_saat", 1}, {"tarikh_paziresh", "1403/01/05"}, {"code_bimeh", 3}, {"F_1_5", 100},
          {"code_pezeshk_0_0", "77"}});
    bill({{"famil", "B"}, {"zir_6_saat", 0}, {"tarikh_paziresh", "1403/01/06"}, {"code_bimeh", 3}, {"F_1_5", 20}});
    bill({{"famil", "C"}, {"zir_6_saat", 1}, {"tarikh_paziresh", "1403/02/01"}, {"code_bimeh", 4}, {"F_1_5", 3}});
    struct Case { const char* what; BillCriteria c; QStringList expected; qint64 total; };
    // Builds a criteria object from its defaults with just the named fields changed, so each case
    // shows only what it searches by.
    auto with = [](auto set) { BillCriteria c; set(c); return c; };
    // Two rules are easy to miss here. The zir6 value counts only when zir6Enabled is set, so
    // ticking it alone still lists all three bills. A from-date without a to-date means that
    // single day, not an open period: 1403/01/06 finds B but not C, admitted on 1403/02/01.
    const QList<Case> cases = {
        {"zir6 ticked", with([](BillCriteria& c) { c.zir6Enabled = true; c.zir6 = true; }), {"A", "C"}, 103},
        {"zir6 unticked", with([](BillCriteria& c) { c.zir6Enabled = true; }), {"B"}, 20},
        {"zir6 not enabled", with([](BillCriteria& c) { c.zir6 = true; }), {"A", "B", "C"}, 123},
        {"one date", with([](BillCriteria& c) { c.admissionFrom = "1403/01/06"; }), {"B"}, 20},
        {"period", with([](BillCriteria& c) { c.admissionFrom = "1403/01/01"; c.admissionTo = "1403/01/31"; }),
         {"A", "B"}, 120},
        {"insurer", with([](BillCriteria& c) { c.code_bimeh = 4; }), {"C"}, 3},
        {"doctor", with([](BillCriteria& c) { c.code_pezeshk_0_0 = " 77 "; }), {"A"}, 100},
    };
    for (const Case& c : cases) {
        const BillFilter f = criteriaFilter(c.c);
        EXPECT_EQ(familsOf(f), c.expected) << c.what;
        // Both sides are compared as Money, so the type in which an engine returns the sum does
        // not matter.
        EXPECT_EQ(Money::fromVariant(billTotals(db, f).value("F_1_5")), Money::whole(c.total)) << c.what;
    }
    // The quotes must stay part of the searched value. If they ended the SQL string, the condition
    // would be true for every bill and the list would not be empty.
    EXPECT_EQ(familsOf(quickFilter(QuickField::NationalCode, "x' OR '1'='1")), QStringList{});
}

// The bill's numbers and days typed in any digits are kept in Latin ones, and the quick
// searches and the date bounds typed in any digits find the bill.
TEST_P(HospitalBillSearchTest, NumbersAndDaysTypedInAnyDigitsAreKeptAndFoundInLatinOnes) {
    struct Typed { const char* digits; const char* meli; const char* file; const char* referral; const char* day; };
    // Four spellings of the same values. The Persian and Arabic-Indic digits are separate Unicode
    // characters even where they look alike, so both sets need converting, and the last row adds
    // blanks that have to be trimmed.
    const Typed typed[] = {
        {"Latin", "0012345678", "4521", "77", "1403/01/05"},
        {"Persian", "۰۰۱۲۳۴۵۶۷۸", "۴۵۲۱", "۷۷", "۱۴۰۳/۰۱/۰۵"},
        {"Arabic-Indic", "٠٠١٢٣٤٥٦٧٨", "٤٥٢١", "٧٧", "١٤٠٣/٠١/٠٥"},
        {"with blanks", " 0012345678 ", " 4521", "77 ", " 1403/01/05 "},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.digits);
        // Each round saves its own bill "A". Without clearing the table, the searches from the
        // second round on would list "A" more than once.
        db.exec("DELETE FROM sorat_hesabe_bimarestan");
        const qint64 id = bill({{"famil", "A"}, {"code_meli", QString::fromUtf8(t.meli)},
                                {"shomare_parvandeh", QString::fromUtf8(t.file)},
                                {"shomare_morefi", QString::fromUtf8(t.referral)},
                                {"shomareh_bimeh", QString::fromUtf8(t.file)},
                                {"tarikh_paziresh", QString::fromUtf8(t.day)}});
        const Row r = db.first("SELECT code_meli, shomare_parvandeh, shomare_morefi, shomareh_bimeh, tarikh_paziresh "
                               "FROM sorat_hesabe_bimarestan WHERE id=?", {id});
        EXPECT_EQ(r.text("code_meli"), "0012345678");
        EXPECT_EQ(r.text("shomare_parvandeh"), "4521");
        EXPECT_EQ(r.text("shomare_morefi"), "77");
        EXPECT_EQ(r.text("shomareh_bimeh"), "4521");
        EXPECT_EQ(r.text("tarikh_paziresh"), "1403/01/05");
        // Each stored spelling is searched with each typed one, 4 x 4 pairs, so a bill typed in
        // Persian digits must also be found by Arabic-Indic ones and the reverse.
        for (const Typed& search : typed) {
            EXPECT_EQ(familsOf(quickFilter(QuickField::NationalCode, QString::fromUtf8(search.meli))), QStringList{"A"});
            EXPECT_EQ(familsOf(quickFilter(QuickField::FileNumber, QString::fromUtf8(search.file))), QStringList{"A"});
            EXPECT_EQ(familsOf(quickFilter(QuickField::ReferralNumber, QString::fromUtf8(search.referral))), QStringList{"A"});
            BillCriteria c;
            c.admissionFrom = QString::fromUtf8(search.day);
            EXPECT_EQ(familsOf(criteriaFilter(c)), QStringList{"A"}) << search.digits;
        }
    }
}

// Each search lists in its own order: the criteria by admission date, a quick search in entry
// order, the last hundred newest first; the totals follow the same bills.
TEST_P(HospitalBillSearchTest, EachSearchListsInItsOrder) {
    // Entry order and admission order differ on purpose: by date the bills come as B, C, A, by
    // entry as A, B, C. The last hundred must give C, B, A, which is entry order reversed and not
    // date order reversed.
    bill({{"famil", "A"}, {"tarikh_paziresh", "1403/01/03"}, {"code_meli", "1"}, {"F_1_5", 1}});
    bill({{"famil", "B"}, {"tarikh_paziresh", "1403/01/01"}, {"code_meli", "1"}, {"F_1_5", 10}});
    bill({{"famil", "C"}, {"tarikh_paziresh", "1403/01/02"}, {"code_meli", "2"}, {"F_1_5", 100}});
    struct Case { const char* what; BillFilter f; QStringList famils; qint64 total; };
    const Case cases[] = {
        {"criteria", criteriaFilter({}), {"B", "C", "A"}, 111},
        {"quick", quickFilter(QuickField::NationalCode, "1"), {"A", "B"}, 11},
        {"last hundred", lastHundredFilter(), {"C", "B", "A"}, 111},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(familsOf(c.f), c.famils) << c.what;
        EXPECT_EQ(Money::fromVariant(billTotals(db, c.f).value("F_1_5")), Money::whole(c.total)) << c.what;
    }
}

// Only the listed bills change; without the right none does.
TEST_P(HospitalBillSearchTest, BulkPrintableChangesTheListedBillsWhole) {
    const qint64 a = bill({{"famil", "A"}}), b = bill({{"famil", "B"}}), c = bill({{"famil", "C"}});
    auto printable = [&](qint64 id) { return stored(id).integer("printable"); };
    // The rights table is changed in the middle of the test, so setPrintable has to look at the
    // right on each call. A refusal comes back as the message text and leaves the stored value at
    // 1; an empty text means the change was made.
    state.rights["ab_edit_sorat_hesabe_bi"] = 0;
    EXPECT_EQ(setPrintable(db, state, {a, b}, false), noRightMessage());
    EXPECT_EQ(printable(a), 1);
    state.rights["ab_edit_sorat_hesabe_bi"] = 1;
    EXPECT_TRUE(setPrintable(db, state, {a, b}, false).isEmpty());
    EXPECT_EQ(printable(a), 0);
    EXPECT_EQ(printable(b), 0);
    EXPECT_EQ(printable(c), 1);
}

// Makes a real JPEG in memory, so the logo test needs no picture file but does need Qt's JPEG
// support.
QByteArray jpegBytes() {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

// The bill prints the text of its own insurer's row, not the first row of the table; a
// stored logo without a JPEG in it prints none.
TEST_P(HospitalBillSearchTest, BillPrintTakesItsInsurersRow) {
    // The table is emptied so that insurer 1 is entered first and the bill's insurer 5 second. A
    // lookup that ignored the code could then print FirstInsurerText.
    db.exec("DELETE FROM bimeh_print");
    db.exec("INSERT INTO bimeh_print (code_bimeh, matne_bimeh, arme_bimeh) VALUES (?, ?, ?)",
            {1, "FirstInsurerText", jpegBytes()});
    db.exec("INSERT INTO bimeh_print (code_bimeh, matne_bimeh, arme_bimeh) VALUES (?, ?, ?)",
            {5, "OwnInsurerText", QByteArray("no picture here")});
    const qint64 id = bill({{"famil", "Karimi"}, {"code_bimeh", 5}, {"F_4_5", 4321}});
    const Row b = stored(id);
    for (bool logo : {false, true}) {
        const QString text = test::pageText(renderBill(db, b, logo));
        EXPECT_TRUE(text.contains("OwnInsurerText")) << logo;
        EXPECT_FALSE(text.contains("FirstInsurerText")) << logo;
        EXPECT_TRUE(text.contains("Karimi")) << logo;
        // Insurer 5 has bytes in its logo column, but they are plain text, so no image may appear
        // even when the logo is asked for.
        EXPECT_FALSE(renderBill(db, b, logo).html.contains("data:image")) << logo;
    }
    EXPECT_TRUE(test::pageText(renderBill(db, b, false)).contains("4,321"));
    // An insurer without a row gives an empty text.
    EXPECT_TRUE(insurerPrintOf(db, 9).text.isEmpty());
    EXPECT_FALSE(insurerPrintOf(db, 1).jpeg.isEmpty());
    // The change goes straight to the table, so the bill is read again with stored(); the row in b
    // still carries insurer 5.
    db.exec("UPDATE sorat_hesabe_bimarestan SET code_bimeh = ? WHERE id = ?", {1, id});
    EXPECT_TRUE(renderBill(db, stored(id), true).html.contains("data:image/jpeg"));
}

TEST_P(HospitalBillSearchTest, ListsSumTheListedBills) {
    bill({{"famil", "A"}, {"F_1_2", 1000}, {"F_6_2", 5}});
    bill({{"famil", "B"}, {"F_1_2", 234}});
    const Rows rows = listBills(db, criteriaFilter({}));
    const ListHeading h = listHeading(db, "", "1403/02/10", "1403/01/01", "");
    const QString fees = test::pageText(renderBillList(db, rows, BillList::DoctorFees, h));
    // 1000 + 234 gives 1,234 for F_1_2. The 5 in F_6_2 must stay out of that figure.
    EXPECT_TRUE(fees.contains("1,234")) << fees.toStdString();
    EXPECT_TRUE(fees.contains("1403/01/01"));
    // Neither bill sets zir_6_saat here, yet B is expected in the under-six-hours lists too.
    for (BillList which : {BillList::General1, BillList::General2, BillList::Archive, BillList::UnderSixHours1,
                           BillList::UnderSixHours2})
        EXPECT_TRUE(test::pageText(renderBillList(db, rows, which, h)).contains("B")) << int(which);
    // The treating doctor's code typed in Persian digits names the doctor in the heading.
    db.execute("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (?, ?, ?)", {7, "Dr Sadeghi", 1});
    EXPECT_EQ(listHeading(db, QStringLiteral("۷"), "1403/02/10", "", "").doctorName, "Dr Sadeghi");
}

CLINIC_ON_ENGINES(HospitalBillSearchTest);

}  // namespace
