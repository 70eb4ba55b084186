/*
 * Checks the commands and functions that recompute patients' stored figures: debts, last visit,
 * visit count, age, main insured, dependants, doctor and insurance number. A test stores patients
 * and visit rows, then either runs a registry command by its item name through a RegistryView
 * whose callbacks record what happens, or calls the listupd functions directly. It then reads the
 * rows back from the database and compares them. The recorded messages, questions and the preset
 * answer live in the fixture, so a test that runs several commands clears them in between.
 */
#include "core/db/Schema.h"
#include "patients/PatientSearch.h"
#include "patients/list_updates/FamilyColumns.h"
#include "patients/list_updates/InsuranceNumberPush.h"
#include "patients/list_updates/ListRefresh.h"
#include "patients/tests/PatientFixture.h"
#include "patients/registry_ui/RegistryMenu.h"

using namespace clinic;
using namespace clinic::patients;

namespace {

// Holds the recorders that the view's callbacks write to. They are members, so the lambdas made in
// view() capture `this` and must not outlive the test.
class ListUpdatesTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
    }
    // Stores one visit row. r_bed is the amount payable and r_bes the amount paid, so 100 and 30
    // leave a debt of 70. Amounts are given as decimal text and go through Money, which keeps
    // fractions such as 0.1 out of binary floating point. The bound values follow the column list,
    // where the doctor comes before the amounts, not the order of the arguments.
    void line(qint64 code, const QString& tarikh, const QString& bed, const QString& bes = "0", int pezeshk = 0) {
        db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, tarikh, code_pezeshk, r_bed, r_bes) VALUES (?,?,?,?,?,?)",
                {nextVisitCode(), code, tarikh, pezeshk, Money::parse(bed).toSqlText(), Money::parse(bes).toSqlText()});
    }
    // Reads the row afresh on each call, so an expectation sees what is stored now and not an
    // earlier copy.
    Row patient(qint64 code) { return db.first("SELECT * FROM bimaran WHERE code_bimar=?", {code}); }
    // A fixed list of patients ordered by code. The order matters where a test compares collected
    // names or numbers entry by entry.
    static PatientFilter codes(const QVariantList& list) {
        PatientFilter f;
        f.where.in("code_bimar", list);
        f.order = PatientOrder::Code;
        return f;
    }

    // The registry as a tool sees it: messages recorded, every question answered `yes`.
    QStringList said, asked;
    // Read when the question is asked, not when the view is built, so a test may change it between
    // two runs of one view.
    bool yes = true;
    int reloads = 0;
    // Only these callbacks are filled in. A test whose command shows a list, moves to the first
    // row or touches edit boxes sets those callbacks itself, and may replace `inform` to record
    // the order of steps.
    RegistryView view(const PatientFilter& scope) {
        RegistryView v{db, state};
        v.listScope = scope;
        v.inform = [this](const QString& t) { said << t; };
        v.ask = [this](const QString& q) { asked << q; return yes; };
        v.reloadList = [this] { ++reloads; };
        return v;
    }
    // ASSERT_NE returns from this helper only. After an unknown item name the calling test goes
    // on, with the failure recorded.
    void run(const QString& item, RegistryView& v) {
        const RegistryItem* it = findRegistryItem(item);
        ASSERT_NE(it, nullptr) << item.toStdString();
        it->run(v);
    }
};
CLINIC_ON_ENGINES(ListUpdatesTest);

// Seven patients with stale figures; the list shows five of them (a search by family name,
// then a fixed list of two). Each list command refreshes exactly the listed rows; a closed
// list or a No changes none.
TEST_P(ListUpdatesTest, ListCommandsRefreshOnlyTheListedPatients) {
    // The date is built by putting the code after a single "0", which gives a valid day only for
    // codes up to 9.
    for (qint64 c = 1; c <= 7; ++c) {
        put(c, {{"famil", c <= 5 ? QString::fromUtf8("رضايي") : QString::fromUtf8("كريمي")}, {"tarikh", "1401/01/01"},
                {"bedehi", 999}, {"s_r_bed", 999}, {"s_r_bes", 999}, {"tedad_morajeat", 99}, {"last_tarikh", "1300/01/01"}});
        line(c, "1402/01/0" + QString::number(c), "100", "30");
    }
    // This list comes from the search builder, so it is a condition on the family name and not a
    // set of codes. The second list below is a plain set of codes, and the commands must respect
    // both.
    SearchCriteria byFamily;
    byFamily.famil = QString::fromUtf8("رضايي");
    const PatientFilter five = buildFilter(db, byFamily);
    // Names all seven patients but is marked impossible, so unchanged rows prove that the mark
    // outweighs the codes.
    PatientFilter closed = codes({1, 2, 3, 4, 5, 6, 7});
    closed.impossible = true;

    // Fresh values follow from patient 1's single line: 100 payable less 30 paid is 70, with one
    // visit on 1402/01/01. The debt command appears twice because it writes more than one column.
    const struct {
        const char* item;
        const char* column;
        QVariant fresh;   // what patient 1 holds after the refresh
    } items[] = {
        {"N_Mohasebe_Bedehi", "bedehi", 70},
        {"N_Mohasebe_Bedehi", "s_r_bes", 30},
        {"N_Find_Last_Tarikh_Bimar", "last_tarikh", "1402/01/01"},
        {"N_Update_Tedad_Morajeat", "tedad_morajeat", 1},
    };
    for (const auto& c : items) {
        SCOPED_TRACE(c.item);
        // Numbers count as stale from 99 up, which covers both seeds, 99 and 999, while the fresh
        // 70, 30 and 1 fall below. A fresh s_r_bed would be 100 and still look stale here, so that
        // column is not in the table.
        auto stale = [&](qint64 code) {
            const QVariant v = patient(code)[c.column];
            return QString(c.column) == "last_tarikh" ? v.toString() == "1300/01/01"
                                                      : Money::fromVariant(v) >= Money::whole(99);
        };
        // The runs that must change nothing come first, since a successful refresh would leave no
        // stale value for them to preserve.
        yes = false;
        RegistryView no = view(five);
        run(c.item, no);
        EXPECT_TRUE(stale(1)) << "No changes nothing";
        // Yes again before the closed list is tried, so that only the filter can be what stops the
        // update.
        yes = true;
        RegistryView none = view(closed);
        run(c.item, none);
        for (qint64 code = 1; code <= 7; ++code) EXPECT_TRUE(stale(code)) << code;

        RegistryView v = view(five);
        said.clear();
        run(c.item, v);
        EXPECT_EQ(said.size(), 1);
        EXPECT_GT(reloads, 0);
        for (qint64 code = 1; code <= 5; ++code) EXPECT_FALSE(stale(code)) << code;
        for (qint64 code = 6; code <= 7; ++code) EXPECT_TRUE(stale(code)) << code;
        // The date literal makes a QVariant holding a QString and is compared as text. The other
        // values are integers and are compared as Money, whatever numeric type the column is read
        // back as.
        if (c.fresh.typeId() == QMetaType::QString) { EXPECT_EQ(patient(1).text(c.column), c.fresh.toString()); }
        else EXPECT_EQ(Money::fromVariant(patient(1)[c.column]), Money::whole(c.fresh.toLongLong()));

        // Patient 6 was outside the family list and is still stale here, so only this run can have
        // refreshed it.
        RegistryView fixed = view(codes({6}));
        run(c.item, fixed);
        EXPECT_FALSE(stale(6));
        EXPECT_TRUE(stale(7));
        // Back to stale for the next command.
        db.exec("UPDATE bimaran SET bedehi=999, s_r_bed=999, s_r_bes=999, tedad_morajeat=99, last_tarikh='1300/01/01'");
    }
}

// The figures of one patient: no lines, two lines of one day, fractions and a refund.
TEST_P(ListUpdatesTest, FiguresFollowTheVisitLines) {
    // Patient 1 has no visit lines but holds old figures. The refresh must reset them to zero, and
    // must replace the last visit date with the patient's own tarikh, 1399/05/05, instead of
    // keeping 1400/01/01.
    put(1, {{"tarikh", "1399/05/05"}, {"bedehi", 5}, {"tedad_morajeat", 3}, {"last_tarikh", "1400/01/01"}});
    put(2, {{"tarikh", "1399/05/05"}});
    // Three times 0.1 is a sum that binary floating point does not give exactly. With 1234567.8901
    // the payable total must come to exactly 1234568.1901.
    line(2, "1402/03/01", "0.1");
    line(2, "1402/03/01", "0.1");
    line(2, "1402/03/01", "0.1");
    line(2, "1402/04/09", "1234567.8901", "1000000.3");
    line(2, "1402/04/10", "0", "250000.0001");   // a refund day: paid more than payable
    const PatientFilter both = codes({1, 2});
    listupd::refreshDebts(db, both);
    listupd::refreshLastVisit(db, both);
    listupd::refreshVisitCount(db, both);

    const Row none = patient(1);
    EXPECT_EQ(Money::fromVariant(none["bedehi"]), Money());
    EXPECT_EQ(Money::fromVariant(none["s_r_bed"]), Money());
    EXPECT_EQ(Money::fromVariant(none["s_r_bes"]), Money());
    EXPECT_EQ(none.integer("tedad_morajeat"), 0);
    EXPECT_EQ(none.text("last_tarikh"), "1399/05/05");

    const Row two = patient(2);
    EXPECT_EQ(Money::fromVariant(two["s_r_bed"]), Money::parse("1234568.1901"));
    EXPECT_EQ(Money::fromVariant(two["s_r_bes"]), Money::parse("1250000.3001"));
    // 1234568.1901 payable less 1250000.3001 paid is -15432.11: a patient who paid too much keeps
    // a negative debt, not zero.
    EXPECT_EQ(Money::fromVariant(two["bedehi"]), Money::parse("-15432.11"));
    EXPECT_EQ(listupd::debtOf(db, 2), Money::parse("-15432.11"));
    // Five lines fall on three different dates, so the count is of visit days and not of rows.
    EXPECT_EQ(two.integer("tedad_morajeat"), 3);
    EXPECT_EQ(two.text("last_tarikh"), "1402/04/10");
}

// The age update names the listed patients whose birth date gives no age.
TEST_P(ListUpdatesTest, AgeUpdateNamesTheBirthDatesThatGiveNoAge) {
    put(1, {{"name", "Ali"}, {"famil", "Amini"}, {"tavalod", "1370/01/01"}});
    put(2, {{"name", "Bahar"}, {"famil", "Bayat"}, {"tavalod", "1370/1/1/"}});
    put(3, {{"name", "Cyrus"}, {"famil", "Cheraghi"}, {"tavalod", "137"}});
    QStringList bad;
    // The last argument collects one text per patient without a usable birth date, in list order.
    // It is optional; another test here leaves it out.
    listupd::refreshAges(db, codes({1, 2, 3}), "1402/05/10", &bad);
    // ASSERT rather than EXPECT, because the next lines index both entries.
    ASSERT_EQ(bad.size(), 2) << bad.join(" | ").toStdString();
    EXPECT_TRUE(bad[0].startsWith("2") && bad[0].contains("Bahar Bayat") && bad[0].contains("1370/1/1/"));
    EXPECT_TRUE(bad[1].startsWith("3") && bad[1].contains("Cyrus Cheraghi"));
    EXPECT_EQ(patient(2).integer("sen"), 1) << "the age rule's 1";
    EXPECT_EQ(patient(1).integer("sen"), 32);
}

TEST_P(ListUpdatesTest, UnfinishedAgesAndDoctorFromVisits) {
    // Patient 1 starts unmarked but gets an unfinished visit, while patient 2 starts marked with
    // none. The refresh therefore has to set one flag and clear the other.
    put(1, {{"tavalod", "1370/01/01"}, {"code_pezeshk", 0}});
    put(2, {{"tavalod", "1402/01/01"}, {"code_pezeshk", 4}, {"not_finished", 1}});
    put(3, {{"tavalod", "1370/01/01"}});
    line(1, "1402/01/01", "10", "0", 9);
    line(2, "1402/01/01", "10", "0", 9);
    line(3, "1402/01/01", "10", "0", 8);
    db.exec("UPDATE morajeat SET not_finished=1 WHERE code_bimar=1");
    listupd::refreshUnfinished(db, codes({1, 2}));
    EXPECT_EQ(patient(1).integer("not_finished"), 1);
    EXPECT_EQ(patient(2).integer("not_finished"), 0);

    listupd::refreshAges(db, codes({1, 2}), "1402/05/10");
    EXPECT_EQ(patient(1).integer("sen"), 32);
    // Born 1402/01/01 and only months old on 1402/05/10, yet the age is 1, not 0.
    EXPECT_EQ(patient(2).integer("sen"), 1);
    EXPECT_EQ(patient(3).integer("sen"), 0) << "not listed";

    // A doctor already set stays; a doctor without visit lines finds nobody.
    EXPECT_EQ(listupd::patientsOfDoctorInVisits(db, 9), 2);
    // Doctor 9 has visits from patients 1 and 2, but only patient 1 has no doctor yet. The result
    // counts the patients written, so it is 1 where the search before it found 2.
    EXPECT_EQ(listupd::doctorFromVisits(db, 9), 1);
    EXPECT_EQ(patient(1).integer("code_pezeshk"), 9);
    EXPECT_EQ(patient(2).integer("code_pezeshk"), 4);
    EXPECT_EQ(patient(3).integer("code_pezeshk"), 0);
    EXPECT_EQ(listupd::patientsOfDoctorInVisits(db, 77), 0);
    EXPECT_EQ(listupd::doctorFromVisits(db, 77), 0);
}

// Families: insurer and personnel number; relation 1 is the main person, above 1 dependants.
TEST_P(ListUpdatesTest, FamiliesGiveMainInsuredAndDependants) {
    // Surname, shsh and code_meli are derived from the code, so each expected text shows which
    // member it came from and in which order the fields are joined.
    auto member = [&](qint64 code, qint64 bimeh, const QString& sh, int nesbat, const QString& name, int active = 1) {
        put(code, {{"code_bimeh", bimeh}, {"sh_kargozini", sh}, {"code_nesbat", nesbat}, {"name", name},
                   {"famil", "F" + QString::number(code)}, {"shsh", "S" + QString::number(code)},
                   {"code_meli", "M" + QString::number(code)}, {"Active", active}});
    };
    member(1, 5, "100", 1, "Head");
    member(2, 5, "100", 3, "Son");
    member(3, 5, "100", 2, "Wife");
    member(4, 6, "100", 2, "OtherInsurer");
    member(5, 5, "", 2, "NoNumberA");
    member(6, 5, "", 1, "NoNumberHead");
    member(7, 5, "200", 1, "HeadOne");
    member(8, 5, "200", 1, "HeadTwo");
    member(9, 5, "300", 1, "Gone", 0);
    member(10, 5, "300", 2, "Orphan");

    // The dependants' entries are ordered by relation and not by code: Wife (relation 2, code 3)
    // comes before Son (relation 3, code 2). Every listed member of a family gets the same text,
    // the head and the dependants alike.
    const struct {
        qint64 code;
        const char* main;
        const char* dependants;
    } cases[] = {
        {1, "Head F1", "2 - Wife F3 S3 M3   3 - Son F2 S2 M2"},
        {2, "Head F1", "2 - Wife F3 S3 M3   3 - Son F2 S2 M2"},
        {4, "", "2 - OtherInsurer F4 S4 M4"},   // another insurer: a family of its own, no main person
        {5, "", ""},                 // no personnel number: no family at all
        {7, "", ""},                 // two main persons
        {10, "", "2 - Orphan F10 S10 M10"},     // the only main person is inactive
    };
    // Patient 3 is left out on purpose. The list decides whose row is written, while the family
    // itself is read beyond it, so Wife still appears in the texts of patients 1 and 2.
    const PatientFilter listed = codes({1, 2, 4, 5, 7, 8, 10});
    const listupd::MainInsuredResult r = listupd::refreshMainInsured(db, listed);
    listupd::refreshDependants(db, listed);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(patient(c.code).text("name_bimeh_shodeh_asli"), QString(c.main));
        EXPECT_EQ(patient(c.code).text("Afrad_Tahte_Takafol"), QString(c.dependants));
    }
    EXPECT_EQ(patient(3).text("Afrad_Tahte_Takafol"), "") << "not listed";
    // Once per listed member whose family has no or several active main persons, in list
    // order; the patient without a number is no family and no error.
    EXPECT_EQ(r.unresolved, (QStringList{"100", "200", "200", "300"}));
    EXPECT_EQ(listupd::mainInsuredError("200"), QString::fromUtf8(" خطا در بروز رساني بيمه شده اصلي شمار كار گزيني  200"));
}

TEST_P(ListUpdatesTest, DependantsTextStopsAtAWholeEntry) {
    const QString entry = QString(60, QChar('x'));   // 60 characters, 63 with the separator
    const QStringList four{entry, entry, entry, entry}, five = four + QStringList{entry};
    // A fifth entry would bring the text to 249 + 3 + 60 = 312 characters. It is dropped whole, so
    // the result equals that of four entries and no entry is cut in the middle.
    EXPECT_EQ(listupd::joinDependants(four).size(), 4 * 60 + 3 * 3);   // 249 fits
    EXPECT_EQ(listupd::joinDependants(five), listupd::joinDependants(four));
    // The limit holds for the first entry too: one that is too long alone gives an empty text, not
    // a shortened one.
    EXPECT_EQ(listupd::joinDependants({QString(256, QChar('y'))}), "");
    EXPECT_EQ(listupd::joinDependants({}), "");
}

TEST_P(ListUpdatesTest, InsuranceNumberPushIsOneStepAndNeedsTheRight) {
    // The surrounding spaces are part of the stored number. They let the test tell a number copied
    // as it is from a trimmed one.
    put(1, {{"sh_bimeh", " 77-A "}});
    put(2, {{"sh_bimeh", "  "}});
    line(1, "1402/01/01", "1");
    line(1, "1402/01/02", "1");
    line(2, "1402/01/02", "1");
    db.exec("INSERT INTO noskhehha (code_noskheh, code_bimar, sh_bimeh) VALUES (1, 1, 'old'), (2, 2, 'old')");
    // Counts the matching rows in visits and prescriptions together. Patient 1 has two visits and
    // one prescription, so a complete push gives 3.
    auto numbersOf = [&](qint64 code) {
        return db.scalar("SELECT COUNT(*) FROM morajeat WHERE code_bimar=? AND sh_bimeh=?", {code, " 77-A "}).toInt() +
               db.scalar("SELECT COUNT(*) FROM noskhehha WHERE code_bimar=? AND sh_bimeh=?", {code, " 77-A "}).toInt();
    };

    RegistryView v = view({});
    // The command works on the view's current patient, so the list scope is left empty.
    v.current = PatientRecord::fromRow(patient(1));
    run("B_Update_Nosakh_estebah", v);
    EXPECT_EQ(said, QStringList{"No Permission  ab_edit_noskheh "});
    EXPECT_EQ(numbersOf(1), 0);

    // The same view is run again after the right is added to the fixture's state, so the command
    // must look the right up at each run.
    state.rights.insert("ab_edit_noskheh", 1);
    said.clear();
    run("B_Update_Nosakh_estebah", v);
    EXPECT_EQ(said, QStringList{listupd::pushedMessage(3)});
    EXPECT_EQ(numbersOf(1), 3) << "stored untrimmed";
    EXPECT_EQ(db.scalar("SELECT sh_bimeh FROM noskhehha WHERE code_bimar=2").toString(), "old");

    // A blank number: nothing changes and nothing is said after the question.
    said.clear();
    asked.clear();
    RegistryView blank = view({});
    blank.current = PatientRecord::fromRow(patient(2));
    run("B_Update_Nosakh_estebah", blank);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(said.isEmpty());
    // A blank number returns -1, which keeps "nothing to push" apart from a push that found 0
    // rows.
    EXPECT_EQ(listupd::pushInsuranceNumber(db, 2, "   "), -1);
}

// The balance label: a browsed patient's row is written; one under edit gets the figure in
// its box only, until Save.
TEST_P(ListUpdatesTest, BalanceLabelWritesBrowsedRowAndFillsTheBoxUnderEdit) {
    put(1, {{"bedehi", 0}});
    line(1, "1402/01/01", "1500.25", "500");
    // The edit boxes are a plain hash. Only code_bimar is filled and the view gets no current
    // record, so the command has to take the patient from the box.
    QHash<QString, QVariant> boxes{{"code_bimar", 1}};
    RegistryView edit = view({});
    edit.rowState = RowState::Editing;
    edit.field = [&](const QString& c) { return boxes.value(c); };
    edit.setField = [&](const QString& c, const QVariant& value) { boxes[c] = value; };
    run("Label35", edit);
    // 1500.25 payable less 500 paid. The stored row must still hold 0 after this, because a row
    // under edit is written by Save.
    EXPECT_EQ(Money::parse(boxes.value("bedehi").toString()), Money::parse("1000.25"));
    EXPECT_EQ(Money::fromVariant(patient(1)["bedehi"]), Money());

    RegistryView browse = view({});
    browse.current = PatientRecord::fromRow(patient(1));
    run("Label35", browse);
    EXPECT_EQ(Money::fromVariant(patient(1)["bedehi"]), Money::parse("1000.25"));
}

// What the doctor update and the dependants' update say, and when they refuse.
TEST_P(ListUpdatesTest, DoctorUpdateRefusesWithoutRightOrDoctorAndDependantsAlwaysClose) {
    schema::ensureColumns(db, "setting", {"code_pezeshk INTEGER DEFAULT 0"});
    put(1, {{"code_pezeshk", 0}});
    line(1, "1402/01/01", "1", "0", 9);
    int lists = 0;
    // Clears the messages and returns a copy of them, so each result holds one run only. The admin
    // flag and the doctor setting stay in place until the next call changes them.
    auto doctorRun = [&](bool admin, int doctor) {
        state.Program_admin = admin;
        setting("setting", "code_pezeshk", doctor);
        said.clear();
        RegistryView v = view(codes({1}));
        // The command shows a list without conditions even though its own scope was patient 1
        // alone.
        v.showList = [&](const PatientFilter& f, const QString&) {
            ++lists;
            EXPECT_TRUE(f.where.isEmpty()) << "every patient";
        };
        run("N_", v);
        return said;
    };
    const QString refused = QString::fromUtf8(" عدم مجوز ");
    EXPECT_EQ(doctorRun(false, 9), QStringList{refused});
    // An admin is still refused when the doctor setting is 0, with the same message as a user
    // without the right.
    EXPECT_EQ(doctorRun(true, 0), QStringList{refused});
    EXPECT_EQ(patient(1).integer("code_pezeshk"), 0);
    // A doctor without visits is no refusal: the count 0 and the closing message are told, but no
    // list is shown.
    EXPECT_EQ(doctorRun(true, 77), (QStringList{QString::fromUtf8("  تعداد بيماران پيدا شده در مراجعات : 0"),
                                                QString::fromUtf8(" .تغييرات انجام شد ")}));
    EXPECT_EQ(lists, 0);
    // Doctor 9 comes last because this run writes patient 1, whose doctor had to be 0 for the
    // checks above.
    EXPECT_EQ(doctorRun(true, 9).first(), QString::fromUtf8("  تعداد بيماران پيدا شده در مراجعات : 1"));
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(patient(1).integer("code_pezeshk"), 9);

    // Even after a No, the dependants' command gives both its advice and its closing message.
    yes = false;
    said.clear();
    RegistryView v = view(codes({1}));
    run("N_Update_Tahte_Takafol", v);
    EXPECT_EQ(said, (QStringList{QString::fromUtf8(". لطفا\" جستجو با بيمه و فرد اصلي انجام شده باشد  "),
                                 QString::fromUtf8(". بروزرساني انجام شد  ")}));
}

// Every command that writes listed patients marks the patients changed, as a save does, so
// closing the registry rereads the shared patient list; a No marks nothing. The dependants'
// update leaves the list on its first row before its closing message, whatever the answer.
TEST_P(ListUpdatesTest, UpdatesThatWritePatientsMarkThemChanged) {
    schema::ensureColumns(db, "setting", {"code_pezeshk INTEGER DEFAULT 0"});
    // The doctor setting and the admin flag are needed by "N_" only, which would otherwise refuse
    // and leave the patients unmarked.
    setting("setting", "code_pezeshk", 9);
    state.Program_admin = true;
    put(1, {{"code_pezeshk", 0}, {"tarikh", "1401/01/01"}});
    line(1, "1402/01/01", "100", "0", 9);
    for (const char* item : {"N_Beroz_Rezani_Darmanhay_Natamam", "N3", "N_Update_Tedad_Morajeat", "N_Mohasebe_Bedehi",
                             "N_Find_Last_Tarikh_Bimar", "N_Update_Bimeh_Shodeh_Asli", "N_Update_Tahte_Takafol", "N_",
                             "Label35"}) {
        SCOPED_TRACE(item);
        const bool asks = QString(item) != "Label35";
        // No is tried before Yes because a Yes writes the row: once "N_" has set the doctor, it
        // would find no patient without one.
        for (const bool answer : {false, true}) {
            if (!answer && !asks) continue;
            yes = answer;
            state.Taghir_Bimaran = false;
            QStringList steps;
            RegistryView v = view(codes({1}));
            // Label35 works on the current patient while the other commands use the list, so the
            // shared loop supplies both.
            v.current = PatientRecord::fromRow(patient(1));
            // Both callbacks add to the same list, which makes the order of the move and the
            // messages visible.
            v.firstRow = [&] { steps << "first row"; };
            v.inform = [&](const QString& t) { steps << t; };
            run(item, v);
            EXPECT_EQ(state.Taghir_Bimaran, answer) << steps.join(" | ").toStdString();
            if (QString(item) == "N_Update_Tahte_Takafol") {
                ASSERT_GE(steps.size(), 2);
                EXPECT_EQ(steps[steps.size() - 2], "first row");
                EXPECT_EQ(steps.last(), QString::fromUtf8(". بروزرساني انجام شد  "));
            }
        }
    }
}

// The "M" buttons: the next personnel number of the insurer is always told, and offered
// only to a row being typed.
TEST_P(ListUpdatesTest, NextPersonnelNumberIsOfferedToARowBeingTyped) {
    // As text "99" sorts above "100" and would lead to 100. The expected 101 shows that the
    // highest number is found by numeric value.
    put(1, {{"code_bimeh", 5}, {"sh_kargozini", "100"}});
    put(2, {{"code_bimeh", 5}, {"sh_kargozini", "99"}});
    const struct {
        RowState state;
        qint64 insurer;
        bool answer;
        int questions;
        const char* written;
    } cases[] = {
        {RowState::Browsing, 5, true, 0, ""},
        {RowState::Editing, 5, true, 1, "101"},
        {RowState::Adding, 5, false, 1, ""},
        {RowState::Editing, 0, true, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state) * 10 + int(c.insurer));
        QHash<QString, QVariant> boxes{{"code_bimeh", c.insurer}};
        said.clear();
        asked.clear();
        yes = c.answer;
        RegistryView v = view({});
        v.rowState = c.state;
        v.current = PatientRecord::fromRow(patient(1));
        // The insurer is put in the current record as well as in the box, so browsing and editing
        // rows see the same one. With insurer 0 the command neither tells nor asks anything.
        v.current.set("code_bimeh", c.insurer);
        v.field = [&](const QString& col) { return boxes.value(col); };
        v.setField = [&](const QString& col, const QVariant& value) { boxes[col] = value; };
        run("BB_Max_Code_Bimeh", v);
        EXPECT_EQ(said.size(), c.insurer ? 1 : 0);
        if (c.insurer) {
            EXPECT_TRUE(said.first().contains("101")) << said.first().toStdString();
        }
        EXPECT_EQ(asked.size(), c.questions);
        // A box that was never written is missing from the hash and reads as an empty text, which
        // is what the cases without an accepted offer expect.
        EXPECT_EQ(boxes.value("sh_kargozini").toString(), QString(c.written));
    }
}

// Doctors' patient counts: every doctor, distinct patients in the settings' dates (none:
// all visits); the column comes with the first count.
TEST_P(ListUpdatesTest, DoctorsPatientCountsCoverEveryDoctor) {
    schema::ensureTable(db, "pezeshkan", {"code_pezeshk INTEGER", "name_pezeshk VARCHAR(50)"});
    db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk) VALUES (8, 'A'), (9, 'B'), (10, 'C')");
    // Doctor 9 has three lines but two patients, so the count is 2. Doctor 10 has no visits and
    // must get 0.
    line(1, "1402/01/01", "1", "0", 9);
    line(1, "1402/01/02", "1", "0", 9);
    line(2, "1402/02/01", "1", "0", 9);
    line(3, "1402/01/01", "1", "0", 8);
    // Reads the counts in code order, so the positions stand for doctors 8, 9 and 10.
    auto counts = [&] {
        QList<int> out;
        for (const Row& r : db.rows("SELECT Tedad_Bimar_Jadid FROM pezeshkan ORDER BY code_pezeshk"))
            out << int(r.integer("Tedad_Bimar_Jadid"));
        return out;
    };
    RegistryView v = view({});
    run("N_Mohasebe_Tedad_Bimaran_Pezeshkan", v);
    EXPECT_EQ(counts(), (QList<int>{1, 2, 0}));
    EXPECT_EQ(said, QStringList{QString::fromUtf8(" . محاسبه تعداد بيمار پزشكان انجام شد   ")});
    // The range leaves out patient 2's visit on 1402/02/01, so doctor 9 drops from 2 to 1. This
    // also shows that a later count replaces the earlier one.
    listupd::countDoctorsPatients(db, "1402/01/01", "1402/01/31");
    EXPECT_EQ(counts(), (QList<int>{1, 1, 0}));
}

}  // namespace
