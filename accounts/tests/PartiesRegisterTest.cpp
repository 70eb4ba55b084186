/*
 * Checks the party register beneath its window: adding, editing, deleting, searching and reading
 * parties, and the hooks through which the staff desk reads them. A write starts from newParty or
 * editedParty, which gives a row that the test fills in and passes to store; store checks it,
 * writes it and returns the code it was stored under. Refusals of input arrive as InputError, a
 * duplicate typed code as DbError and an edit over a changed row as StaleRowError. After a refusal
 * the tests read the table again, because a refused write must leave it as it was. Each test is
 * parameterised over the database engines.
 */
#include "PartiesFixture.h"
#include "accounts/parties/Parties.h"
#include "accounts/parties/PartyRegister.h"
#include "accounts/parties/StaffReaders.h"
#include "core/db/CodeSlices.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/errors/InputError.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/money/Money.h"
#include "core/text/TextChecks.h"
#include "core/time/Clock.h"

using namespace clinic;
using namespace clinic::accounts;
using namespace clinic::accounts::parties;

namespace {

using test::PartiesTest;
CLINIC_ON_ENGINES(PartiesTest);

// Turns a refusal into its message and success into an empty text, so both can be compared in one
// line. Other exceptions, such as DbError, pass through and fail the test.
QString refusalOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const InputError& e) {
        return e.message();
    }
    return {};
}

TEST_P(PartiesTest, EachActionNeedsItsOwnRightAndWritesNothingWithout) {
    party(5, "Supplier");
    struct Case {
        const char* right;
        QString refusal;
        std::function<void()> act;
    };
    // The actions are functions, not rows prepared in advance, so that newParty and editedParty
    // also run while the right is missing.
    const std::vector<Case> cases{
        {"AB_insert_moshtari", texts::NoAddRight,
         [&] {
             PartyRow row = newParty(db, state);
             row.insert("name_moshtari", "New");
             store(db, state, row);
         }},
        {"AB_edit_moshtari", texts::NoEditRight,
         [&] {
             PartyRow row = editedParty(state, rowByCode(db, 5));
             row.insert("name_moshtari", "Renamed");
             store(db, state, row);
         }},
        {"AB_del_moshtari", texts::NoDeleteRight, [&] { remove(db, state, 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        // Only the right under test is withdrawn and it is given back afterwards, so each refusal
        // can come from that right alone.
        grant({c.right}, false);
        EXPECT_EQ(refusalOf(c.act), c.refusal);
        grant({c.right}, true);
    }
    // One party with its old name covers all three actions: nothing added, nothing deleted,
    // nothing renamed.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM moshtari").toInt(), 1);
    EXPECT_EQ(byCode(db, 5).name_moshtari, "Supplier");
}

// A text longer than its column is refused alike on both engines, naming the box, and
// nothing is written (SQLite would keep it whole; PostgreSQL would answer in its own words).
TEST_P(PartiesTest, TextsLongerThanTheirColumnsAreRefusedAlikeOnBothEngines) {
    party(5, "Supplier");
    // 51 letters, one more than the column holds. The letter takes two bytes in UTF-8, so the 50
    // letters accepted further down (100 bytes) show that the limit counts characters, not bytes.
    const QString longName(51, QChar(0x0645));
    const struct {
        const char* name;
        std::function<PartyRow()> row;
    } cases[] = {
        {"added", [&] { return newParty(db, state); }},
        {"edited", [&] { return editedParty(state, rowByCode(db, 5)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PartyRow row = c.row();
        row.insert("name_moshtari", longName);
        EXPECT_EQ(refusalOf([&] { store(db, state, row); }), text::tooLongText(QStringLiteral("نام"), 50));
        // The name now fits exactly and the telephone is one character over, so the message must
        // change to the other box.
        row.insert("name_moshtari", longName.left(50));
        row.insert("tel", QString(51, '1'));
        EXPECT_EQ(refusalOf([&] { store(db, state, row); }), text::tooLongText(QStringLiteral("تلفن"), 50));
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM moshtari").toInt(), 1);
    EXPECT_EQ(byCode(db, 5).name_moshtari, "Supplier");
    PartyRow fits = newParty(db, state);
    fits.insert("name_moshtari", longName.left(50));
    // Exactly 50 letters are stored. This bounds the limit from the other side: 51 is refused, 50
    // is not.
    EXPECT_EQ(refusalOf([&] { store(db, state, fits); }), QString());
}

// Phones, codes and the bar code typed in any digits are kept in Latin ones, and the register's
// search typed in any digits finds the party.
TEST_P(PartiesTest, NumbersTypedInAnyDigitsAreKeptAndFoundInLatinOnes) {
    // Latin, Persian and Arabic digits, each in order from 0 to 9, so the digit's value is its
    // place in the text.
    const char* const sets[] = {"0123456789", "۰۱۲۳۴۵۶۷۸۹", "٠١٢٣٤٥٦٧٨٩"};
    // Rewrites a Latin number in the given digits: '9' has the digit value 9 and is replaced by
    // the set's character at place 9. Characters that are no digits stay.
    const auto in = [](const char* set, const char* latin) {
        const QString d = QString::fromUtf8(set);
        QString t = QString::fromUtf8(latin);
        for (QChar& c : t)
            if (c.isDigit()) c = d.at(c.digitValue());
        return t;
    };
    const char* const columns[] = {"tel", "mobil", "code_meli", "code_tafzil", "barcode"};
    for (const char* set : sets) {
        SCOPED_TRACE(in(set, "0123456789").toStdString());
        // The same number is stored for every set, so the previous set's party has to go or the
        // searches below would find more than one.
        db.exec("DELETE FROM moshtari");
        PartyRow row = newParty(db, state);
        row.insert("code_moshtari", 0);
        row.insert("name_moshtari", "Lab A");
        for (const char* c : columns) row.insert(c, in(set, "0912123456"));
        // The row carries code 0, so the code it was really stored under is known only from the
        // return value.
        const qint64 code = store(db, state, row);
        const Row back = rowByCode(db, code);
        for (const char* c : columns) EXPECT_EQ(back.text(c), "0912123456") << c;
        // Each way of storing is searched in each way of typing, nine pairs in all. Both parts
        // occur in "0912123456": "0912123" at its start and "3456" at its end.
        for (const char* search : sets) {
            RegisterSearch s;
            s.mobil = in(search, "0912123");
            s.codeMeli = in(search, "3456");
            EXPECT_EQ(parties::search(db, registerClause(s)).size(), 1u) << search;
        }
    }
}

TEST_P(PartiesTest, AnAdditionTakesTheDefaultsAndItsCodeFromTheAllocatorOnEitherWorkstation) {
    // This day is 1403/05/20 in the Persian calendar, the same as Program_Tarikh in the fixture,
    // so clock and state agree.
    Clock::setNow(QDateTime(QDate(2024, 8, 10), QTime(9, 30)));
    auto second = openSecond();
    // A copy of the state keeps the same user, day and rights; only the connection differs, as on
    // a second workstation.
    AppState other = state;
    other.db = second.get();
    // Both workstations are offered code 1 and the detail code that goes with it.
    PartyRow mine = newParty(db, state);
    // Both rows are made before either is stored. That is what gives both the same offered code
    // and sets up the collision.
    PartyRow theirs = newParty(*second, other);
    ASSERT_EQ(mine.value("code_moshtari").toLongLong(), 1);
    ASSERT_EQ(theirs.value("code_moshtari").toLongLong(), 1);
    mine.insert("name_moshtari", "Lab A");
    mine.insert("code_tafzil", tafzilOnEntry("", 1));
    theirs.insert("name_moshtari", "Lab B");
    theirs.insert("code_tafzil", tafzilOnEntry("", 1));
    EXPECT_EQ(store(db, state, mine), 1);
    // Code 1 is taken by now. An offered code is only a proposal, so the second party moves on to
    // 2 instead of failing.
    EXPECT_EQ(store(*second, other, theirs), 2);

    const Row b = rowByCode(db, 2);
    EXPECT_EQ(b.text("name_moshtari"), "Lab B");
    // Its detail code was filled as "1" from the offered code. Left at that, both parties would
    // book to the same account.
    EXPECT_EQ(b.text("code_tafzil"), "2") << "the detail code follows the code stored";
    EXPECT_EQ(b.integer("foroshande_kala"), 1);
    EXPECT_EQ(b.integer("tahvil_girandeh_kala"), 1);
    EXPECT_EQ(b.integer("shift_shab"), 0);
    EXPECT_EQ(b.text("saat_vord"), "08:00");
    EXPECT_EQ(b.text("saat_khoroj"), "14:00");
    EXPECT_EQ(b.text("time_karkerd_rozaneh"), "08:00");
    EXPECT_EQ(Money::fromVariant(b.value("hoghogh_payeh")), Money());
    EXPECT_EQ(b.text("tarikh"), "1403/05/20");
    EXPECT_EQ(b.integer("code_user"), 3);

    // A detail code typed by hand, and a code typed by hand, are kept.
    PartyRow typed = newParty(db, state);
    // Code 40 is far from the next free one, which shows that a typed code is stored as it stands.
    // The detail code "3001" differs from it and must not be replaced either.
    typed.insert("code_moshtari", 40);
    typed.insert("code_tafzil", "3001");
    typed.insert("name_moshtari", "Lab D");
    EXPECT_EQ(store(db, state, typed), 40);
    EXPECT_EQ(byCode(db, 40).code_tafzil, "3001");
    PartyRow duplicate = newParty(db, state);
    duplicate.insert("code_moshtari", 40);
    duplicate.insert("name_moshtari", "Lab E");
    // Unlike an offered code, a typed one that is taken is not moved on to the next free code: the
    // database refuses the duplicate.
    EXPECT_THROW(store(db, state, duplicate), DbError);
    // A party saved without ever entering the detail-code box still gets one to book to.
    PartyRow untouched = newParty(db, state);
    untouched.insert("name_moshtari", "Lab C");
    const qint64 c = store(db, state, untouched);
    EXPECT_EQ(byCode(db, c).code_tafzil, QString::number(c));
    // The time is set through a static call, so without this it would stay fixed for the tests
    // that follow.
    Clock::reset();
}

// A party needs a name, on an addition and on an edit; nothing is written without one.
TEST_P(PartiesTest, AnEmptyNameIsRefusedNamingTheBox) {
    party(5, "Supplier");
    PartyRow added = newParty(db, state);
    PartyRow edited = editedParty(state, rowByCode(db, 5));
    // Pointers, so that the loop changes the two rows themselves, one for an addition and one for
    // an edit.
    for (PartyRow* row : {&added, &edited}) {
        // Spaces alone count as no name; a test for an empty text would let them through.
        row->insert("name_moshtari", "   ");
        try {
            store(db, state, *row);
            ADD_FAILURE() << "stored without a name";
        } catch (const InputError& e) {
            EXPECT_EQ(e.message(), texts::EmptyName);
            // The field name comes with the refusal, so a caller can tell which box is meant
            // without reading the message.
            EXPECT_EQ(e.field(), "name_moshtari");
        }
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM moshtari").toInt(), 1);
    EXPECT_EQ(byCode(db, 5).name_moshtari, "Supplier");
}

// The second case shows that a box holding only spaces counts as empty. A code already typed,
// "3001", is kept.
TEST_P(PartiesTest, TheDetailBoxTakesTheCodeOnlyWhenEmpty) {
    EXPECT_EQ(tafzilOnEntry("", 7), "7");
    EXPECT_EQ(tafzilOnEntry("  ", 7), "7");
    EXPECT_EQ(tafzilOnEntry("3001", 7), "3001");
}

TEST_P(PartiesTest, AnEditOverAPartyChangedElsewhereIsRefused) {
    party(5, "Supplier");
    // Both copies must be read before either is stored. Read later, the second would carry the new
    // version and its edit would rightly go through.
    PartyRow mine = editedParty(state, rowByCode(db, 5));
    PartyRow theirs = editedParty(state, rowByCode(db, 5));
    theirs.insert("tel", "021-1");
    store(db, state, theirs);
    mine.insert("name_moshtari", "Overwritten");
    // The two edits touch different columns, name and telephone, and the later one is still
    // refused: the version belongs to the whole row, and edits are not merged.
    EXPECT_THROW(store(db, state, mine), StaleRowError);
    const Row now = rowByCode(db, 5);
    EXPECT_EQ(now.text("name_moshtari"), "Supplier");
    EXPECT_EQ(now.text("Tel"), "021-1");
    // A stored edit leaves its time in the row; the party was inserted without one.
    EXPECT_TRUE(now.value("edit_time").isValid());
}

TEST_P(PartiesTest, APartyOthersReferToIsNotDeleted) {
    // The tables of other desks, as far as the check reads them. The warehouse is not built
    // here: its documents come as its hook hands over their count for the detail code (the
    // warehouse's tests count them in its table).
    schema::ensureTable(db, "hesab", {"id {ID}", "Code_Tafzil VARCHAR(10)"});
    schema::ensureTable(db, "Anbar_Hdr", {"ID_Anbar_Hdr {ID}", "Code_Tafzil VARCHAR(10)"});
    schema::ensureTable(db, "In_Out_Person", {"id {ID}", "Code_Person INTEGER"});
    schema::ensureTable(db, "Karkerd_Personel", {"id {ID}", "code_moshtari INTEGER"});
    // Ties the hook to this scope. The hook keeps a reference to the test's database, and the
    // destructor removes it however the test ends, so no later test calls into a database that is
    // gone.
    struct Warehouse {
        explicit Warehouse(Database& db) {
            modules::setHook(modules::hooknames::PartyWarehouseDocuments, [&db](AppState&, const QVariantList& a) {
                return db.scalar("SELECT COUNT(*) FROM Anbar_Hdr WHERE Code_Tafzil=?", {a.value(0)});
            });
        }
        ~Warehouse() { modules::setHook(modules::hooknames::PartyWarehouseDocuments, nullptr); }
    } warehouse(db);
    struct Case {
        const char* sql;
        QVariant value;
    };
    // Accounts and warehouse refer to a party by the detail code "3005", the other tables by the
    // party code 5. The two differ on purpose, so a check that looks for the wrong one finds
    // nothing and the case fails.
    const std::vector<Case> cases{
        {"INSERT INTO hesab (Code_Tafzil) VALUES (?)", "3005"},
        {"INSERT INTO Anbar_Hdr (Code_Tafzil) VALUES (?)", "3005"},
        {"INSERT INTO In_Out_Person (Code_Person) VALUES (?)", 5},
        {"INSERT INTO Karkerd_Personel (code_moshtari) VALUES (?)", 5},
        {"INSERT INTO Cheque (code_moshtary) VALUES (?)", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // Inserted in each pass, since the pass before ended with this party deleted.
        party(5, "Staff", {}, {}, "3005", Staff);
        db.exec(c.sql, {c.value});
        EXPECT_EQ(remove(db, state, 5), DeleteOutcome::InUse);
        EXPECT_TRUE(byCode(db, 5).found());
        // The tables are emptied and the same delete tried again. That it now succeeds shows the
        // one reference was all that held the party.
        for (const char* t : {"hesab", "Anbar_Hdr", "In_Out_Person", "Karkerd_Personel", "Cheque"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(t));
        EXPECT_EQ(remove(db, state, 5), DeleteOutcome::Deleted);
        EXPECT_FALSE(byCode(db, 5).found());
    }
    // The last pass has already deleted the party. A missing one is reported as an outcome of its
    // own, not as deleted and not as an exception.
    EXPECT_EQ(remove(db, state, 5), DeleteOutcome::Missing);
}

TEST_P(PartiesTest, TheSearchBindsEveryBoxInOrder) {
    // The three parties overlap on purpose: 1 and 3 share "555" in the telephone, 2 and 3 a birth
    // date, 1 and 2 the start of the mobile number. A condition that is dropped therefore changes
    // the expected list.
    party(1, "Zahra Dental Lab", "09120000001", "021-555", {}, DentalLaboratory, "1360/02/01");
    party(2, "Ali 50%_off", "09120000002", "021-777", {}, 0, "1365/07/15");
    party(3, "Behnam O'Neil", "09350000003", "026-555", {}, Staff, "1365/07/15");
    struct Case {
        const char* what;
        RegisterSearch s;
        QList<qint64> expected;
    };
    // Builds a search with only the named boxes filled, so each case shows just what it sets.
    auto s = [](auto set) { RegisterSearch r; set(r); return r; };
    // Results come by name, Ali, Behnam, Zahra, hence 2, 3, 1. The case "%_" finds only "Ali
    // 50%_off"; read as wildcards it would match all three names.
    const std::vector<Case> cases{
        {"no conditions: everyone by name", {}, {2, 3, 1}},
        {"only the 'to' birth date is that date", s([](auto& r) { r.birthTo = "1365/07/15"; }), {2, 3}},
        {"both dates: the closed range", s([](auto& r) { r.birthFrom = "1360/01/01"; r.birthTo = "1360/12/29"; }), {1}},
        {"a quote is a letter", s([](auto& r) { r.name = "O'Neil"; }), {3}},
        {"wildcards are letters", s([](auto& r) { r.name = "%_"; }), {2}},
        {"trimmed text, two boxes", s([](auto& r) { r.tel = " 555 "; r.mobil = "0912"; }), {1}},
        {"kind", s([](auto& r) { r.daraje = "1"; }), {3}},
        {"code", s([](auto& r) { r.code = "2"; }), {2}},
        {"registration date", s([](auto& r) { r.tarikhFrom = "1403/01/01"; }), {2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const accounts::registers::Clause where = registerClause(c.s);
        EXPECT_EQ(codes(search(db, where)), c.expected);
        // Each bound value, with its percent signs taken off, must not occur in the SQL text.
        for (const QVariant& v : where.params)
            EXPECT_FALSE(where.sql.contains(v.toString().remove('%'))) << "bound, not pasted: " << where.sql.toStdString();
    }
    // A code or kind that is no number is refused naming its box, before any statement.
    for (auto bad : {s([](auto& r) { r.code = "12a"; }), s([](auto& r) { r.daraje = "x"; })})
        EXPECT_THROW(registerClause(bad), InputError);
}

TEST_P(PartiesTest, ReadingPartiesByCodeDetailCodeNameAndKind) {
    party(1, "Lab Two", {}, {}, "3002", DentalLaboratory);
    party(2, "Lab One", {}, {}, "3001", DentalLaboratory);
    party(3, "Nurse", {}, {}, "4001", Staff);
    EXPECT_EQ(byCode(db, 3).name_moshtari, "Nurse");
    // The spaces around the typed detail code are ignored.
    EXPECT_EQ(byTafzil(db, " 3001 ").code_moshtari, 2);
    EXPECT_EQ(nameByTafzil(db, "4001"), "Nurse");
    EXPECT_EQ(nameByTafzil(db, QStringLiteral("۴۰۰۱")), "Nurse") << "typed in Persian digits";
    EXPECT_FALSE(byTafzil(db, "").found());
    EXPECT_EQ(byName(db, "Lab Two").code_tafzil, "3002");
    EXPECT_FALSE(byCode(db, 99).found());
    QList<qint64> labs;
    for (const Party& p : laboratories(db)) labs << p.code_moshtari;
    // "Lab One" has code 2 and "Lab Two" code 1, so this order cannot come from the party codes.
    EXPECT_EQ(labs, (QList<qint64>{2, 1}));
    EXPECT_EQ(ofKind(db, Staff).size(), 1u);
}

// The staff desk reads its people through the accounts' hooks, on the connection it asks on:
// staff alone in either order, and any party of the codes it names with pay and hours.
TEST_P(PartiesTest, TheStaffDeskReadsItsPeopleThroughTheHooks) {
    // Inserted as 5 and then 3, so a list in the order of insertion fails both orders asked for
    // below.
    party(5, "Zahra", {}, {}, "5", Staff);
    party(3, "Ali", {}, {}, "3", Staff);
    party(4, "Supplier", {}, {}, "4", 0);
    party(6, "Lab", {}, {}, "6", DentalLaboratory);
    db.exec("UPDATE moshtari SET hoghogh_payeh=?, saat_vord='07:30', saat_khoroj='15:00', saat_vord_5='08:00',"
            " saat_khoroj_5='12:00' WHERE code_moshtari=5", {"1234.5678"});
    auto codesOf = [](const modules::StaffPartyList& l) {
        QList<qint64> out;
        for (const modules::StaffParty& p : l) out << p.code_moshtari;
        return out;
    };
    // An unregistered hook would give an empty list just like one that finds nobody; the found
    // flag tells the two apart.
    auto asked = [&](const char* hook, const QVariant& arg) {
        bool found = false;
        const auto v = modules::callHookOn(db, hook, {arg}, &found).value<modules::StaffPartyList>();
        EXPECT_TRUE(found) << hook;
        return v;
    };
    EXPECT_EQ(codesOf(asked(modules::hooknames::StaffParties, int(modules::StaffOrder::ByName))), (QList<qint64>{3, 5}));
    EXPECT_EQ(codesOf(asked(modules::hooknames::StaffParties, int(modules::StaffOrder::ByCode))), (QList<qint64>{3, 5}));
    // With Ali 3 and Zahra 5 both orders give the same list. Reza with code 1 separates them: by
    // name he stands between the two, by code he comes first.
    party(1, "Reza", {}, {}, "1", Staff);
    EXPECT_EQ(codesOf(asked(modules::hooknames::StaffParties, int(modules::StaffOrder::ByName))), (QList<qint64>{3, 1, 5}));
    EXPECT_EQ(codesOf(asked(modules::hooknames::StaffParties, int(modules::StaffOrder::ByCode))), (QList<qint64>{1, 3, 5}));

    // A code asked twice is read once; a code without a party finds nothing.
    const modules::StaffPartyList some =
        asked(modules::hooknames::PartiesOfCodes, codesArgument({6, 5, 99, 0, 4, 5}));
    EXPECT_EQ(codesOf(some), (QList<qint64>{4, 5, 6}));
    // The list comes back by code, not in the order asked, so place 1 is party 5 and place 2 is
    // party 6.
    const modules::StaffParty& zahra = some[1];
    EXPECT_EQ(zahra.name_moshtari, "Zahra");
    EXPECT_EQ(zahra.daraje, int(Staff));
    // Pay keeps its four decimals from the column to the staff desk's structure.
    EXPECT_EQ(zahra.hoghogh_payeh, Money::parse("1234.5678"));
    EXPECT_EQ(QStringList({zahra.saat_vord, zahra.saat_khoroj, zahra.saat_vord_5, zahra.saat_khoroj_5}),
              QStringList({"07:30", "15:00", "08:00", "12:00"}));
    EXPECT_EQ(some[2].daraje, int(DentalLaboratory));
    // Naming no codes gives no parties; the lack of a condition must not mean everyone.
    EXPECT_TRUE(partiesOfCodes(db, {}).isEmpty());
}

}  // namespace
