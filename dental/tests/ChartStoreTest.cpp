// The chart's rows as stored: creation in one go (and once, across workstations), loading
// with only the note row ever created, saves under the row version, the permanent record,
// deletion by key, and the list tab's lists and search.
#include "dental/chart/ChartStore.h"
#include "core/db/RowVersion.h"
#include "core/testing/TestDatabase.h"

using namespace clinic;
using namespace clinic::dental;
using namespace clinic::dental::chart;

namespace {

// Runs ChartStore against a test database and checks each result two ways: through load, and by
// raw SQL counts that don't pass through the store. The tests build a store from the fixture's
// connection and state, put a chart in place with create or a plain INSERT, then act on it. Saving
// and locking take a chart read earlier, so these tests hold on to older copies to play the
// workstation that comes too late. The caption test at the end needs no database and stands
// outside the fixture.
class ChartStoreTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The stamp checks below expect this user code; the two-workstation test copies the state
        // and changes the code to 8 to tell the creators apart.
        state.Program_Code_User = 7;
        state.Program_Tarikh = "1403/05/10";
    }
    // Goes straight to the table, so it also sees rows that load would not report. A null result
    // counts as 0.
    qint64 count(const QString& sql, const QVariantList& p = {}) { return db.scalar(sql, p).toLongLong(); }
    ChartKey key{100, 5, "1403/05/10"};
};
CLINIC_ON_ENGINES(ChartStoreTest);

TEST_P(ChartStoreTest, CreateWritesNoteRowZeroAndOneRowPerKindAllNotPlanned) {
    ChartStore store(db, state);
    // The totals below rest on this number: a chart is row 0 plus one row for each of the 6 kinds,
    // 7 in tarhe_dandan, with a single note row beside them.
    ASSERT_EQ(store.kinds().size(), 6u);
    // A stray note row (no rows) is replaced, not doubled.
    db.exec("INSERT INTO tarhe_dandan_sharh (code_bimar, code_pezeshk, tarikh, sharh) VALUES (?, ?, ?, ?)",
            {key.patient, key.doctor, key.date, "stray"});
    ASSERT_TRUE(store.create(key, false));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_dandan_sharh"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_dandan"), 7);

    // The callback is load's question for a missing note row, so reaching it here is a failure. If
    // it were used, its true would also contradict the adult check on the next line.
    const Chart c = store.load(key, [] { ADD_FAILURE() << "the note exists"; return true; });
    EXPECT_FALSE(c.note.adult);
    EXPECT_TRUE(c.note.sharh.isEmpty());
    EXPECT_EQ(c.note.stamps.insertUser, 7);
    for (const ChartRow& r : c.rows) {
        EXPECT_TRUE(r.exists);
        EXPECT_TRUE(r.editable);
        EXPECT_EQ(r.stamps.insertUser, 7);
        EXPECT_FALSE(r.stamps.editTime.isValid()) << "creation sets no edit stamp";
        for (Cell cell : r.cells) EXPECT_EQ(cell, Cell::NotPlanned);
        for (bool p : r.primary) EXPECT_TRUE(p) << "a child's chart shows letters";
    }
    // The other adult flag is passed on purpose: the refusal depends on the key alone, not on what
    // the chart would contain.
    EXPECT_FALSE(store.create(key, true)) << "an existing chart is never written again";
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_dandan"), 7);
}

TEST_P(ChartStoreTest, SecondWorkstationCreatingTheSameChartGetsTheExistingOne) {
    auto second = openSecond();
    AppState other = state;
    other.Program_Code_User = 8;
    ChartStore mine(db, state), theirs(*second, other);
    ASSERT_TRUE(theirs.create(key, true));
    EXPECT_FALSE(mine.create(key, true));
    // The unique keys hold even when the existence check is bypassed.
    EXPECT_ANY_THROW(db.exec("INSERT INTO tarhe_dandan (code_bimar, code_pezeshk, tarikh, code_tarhe_dandan) "
                             "VALUES (?, ?, ?, ?)",
                             {key.patient, key.doctor, key.date, 3}));
    EXPECT_ANY_THROW(db.exec("INSERT INTO tarhe_dandan_sharh (code_bimar, code_pezeshk, tarikh) VALUES (?, ?, ?)",
                             {key.patient, key.doctor, key.date}));
    // Stamp 8 shows that the losing workstation reads the winner's chart. The empty callback will
    // do because the note row exists.
    EXPECT_EQ(mine.load(key, {}).note.stamps.insertUser, 8);
}

TEST_P(ChartStoreTest, LoadCreatesOnlyAMissingNoteRowAndShowsMissingRowsDone) {
    ChartStore store(db, state);
    // Sets up a chart with a kind row but no note. The three values cover the stored forms: 1 is
    // planned, NULL is done, and 1 in d14c marks a primary tooth.
    db.exec("INSERT INTO tarhe_dandan (code_bimar, code_pezeshk, tarikh, code_tarhe_dandan, d16, d21, d14c) "
            "VALUES (?, ?, ?, 2, 1, NULL, 1)",
            {key.patient, key.doctor, key.date});
    int asked = 0;
    const Chart c = store.load(key, [&] { ++asked; return false; });
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(c.note.adult);
    // A note row made by load carries an edit time, whereas the kind rows made by create have
    // none.
    EXPECT_TRUE(c.note.stamps.editTime.isValid());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_dandan"), 1) << "loading never writes rows";
    EXPECT_EQ(c.rows[2].cell(16), Cell::Planned);
    EXPECT_EQ(c.rows[2].cell(21), Cell::Done);
    // d11 was left out of the INSERT, so it holds the column's default and reads as not planned;
    // only the explicit NULL in d21 reads as done.
    EXPECT_EQ(c.rows[2].cell(11), Cell::NotPlanned);
    EXPECT_TRUE(c.rows[2].isPrimary(14));
    EXPECT_FALSE(c.rows[1].exists);
    // A row that isn't stored reads as done in its cells, just like NULL, so exists must be
    // checked to tell the two apart.
    EXPECT_EQ(c.rows[1].cell(11), Cell::Done);
    store.load(key, [&] { ++asked; return true; });
    EXPECT_EQ(asked, 1) << "the note row is written once";
}

TEST_P(ChartStoreTest, SaveWritesChangesAndStampsAndRefusesAStaleRow) {
    ChartStore store(db, state);
    ASSERT_TRUE(store.create(key, true));
    // Kept unchanged as the state before editing: it is the first argument of both saves, and
    // later serves as the outdated row.
    Chart read = store.load(key, {});
    Chart mine = read;
    mine.rows[1].setCell(16, Cell::Planned);
    mine.rows[1].setCell(21, Cell::Done);
    mine.rows[1].extra[2] = 39;
    mine.rows[1].setPrimary(14, true);
    store.saveRow(key, read.rows[1], mine.rows[1]);
    mine.note.sharh = "note";
    store.saveNote(read.note, mine.note);

    const Chart back = store.load(key, {});
    EXPECT_EQ(back.rows[1].cell(16), Cell::Planned);
    EXPECT_EQ(back.rows[1].cell(21), Cell::Done);
    EXPECT_EQ(back.rows[1].extra[2], 39);
    EXPECT_FALSE(back.rows[1].extra[0].has_value());
    EXPECT_TRUE(back.rows[1].isPrimary(14));
    EXPECT_EQ(back.rows[1].stamps.editUser, 7);
    EXPECT_EQ(back.note.sharh, "note");
    EXPECT_FALSE(back.rows[2].stamps.editTime.isValid()) << "an unchanged row is not written";

    // A second workstation saves the same row from what it read before our save.
    auto second = openSecond();
    ChartStore theirs(*second, state);
    // Changes tooth 17, which the first save didn't touch. It is refused all the same, because the
    // version covers the whole row and not single cells.
    ChartRow stale = read.rows[1];
    stale.setCell(17, Cell::Planned);
    EXPECT_THROW(theirs.saveRow(key, read.rows[1], stale), StaleRowError);
    EXPECT_EQ(store.load(key, {}).rows[1].cell(17), Cell::NotPlanned);
}

TEST_P(ChartStoreTest, PermanentRecordLocksNoteAndRowsTogetherAndUndoReopens) {
    ChartStore store(db, state);
    ASSERT_TRUE(store.create(key, true));
    Chart c = store.load(key, {});
    const Chart before = c;
    // Locking changes the row versions, and c is brought up to date with them: the undo below
    // succeeds with the same c without another load, while the copy in before is refused.
    store.setEditable(c, false);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_dandan WHERE editable=0"), 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_dandan_sharh WHERE editable=0"), 1);
    EXPECT_FALSE(store.load(key, {}).editable());

    Chart stale = before;   // read before the lock: undoing from it is refused
    EXPECT_THROW(store.setEditable(stale, true), StaleRowError);
    store.setEditable(c, true);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_dandan WHERE editable=1"), 7);
    EXPECT_TRUE(store.load(key, {}).editable());
}

TEST_P(ChartStoreTest, DeleteRemovesOnlyTheChartOfItsKey) {
    ChartStore store(db, state);
    // Each differs from key in one part only, the date or the doctor, so a delete that ignored
    // either part would take a neighbour with it.
    const ChartKey otherDate{100, 5, "1403/05/09"}, otherDoctor{100, 6, "1403/05/10"};
    for (const ChartKey& k : {key, otherDate, otherDoctor}) ASSERT_TRUE(store.create(k, true));
    // The result counts charts, not table rows: 1 is returned although 7 kind rows and a note go.
    // Of 3 × 7 = 21 rows, 14 remain.
    EXPECT_EQ(store.remove(key), 1);
    EXPECT_FALSE(store.exists(key));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_dandan_sharh WHERE code_bimar=?", {key.patient}), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tarhe_dandan"), 14);
    EXPECT_EQ(store.remove(key), 0);
}

TEST_P(ChartStoreTest, ListsAndSearchBindTheirValuesAndCheckThem) {
    ChartStore store(db, state);
    for (const ChartKey& k : {ChartKey{100, 5, "1403/05/10"}, ChartKey{100, 5, "1403/04/01"},
                              ChartKey{100, 6, "1403/06/01"}, ChartKey{200, 5, "1403/05/12"}})
        ASSERT_TRUE(store.create(k, true));
    EXPECT_EQ(store.patientsWithCharts(100), std::vector<qint64>{100});
    EXPECT_EQ(store.doctorsOf(100), (std::vector<qint64>{5, 6}));
    // Newest first across both doctors; naming doctor 5 on the next line drops 1403/06/01, which
    // belongs to doctor 6.
    EXPECT_EQ(store.datesOf(100), (QStringList{"1403/06/01", "1403/05/10", "1403/04/01"}));
    EXPECT_EQ(store.datesOf(100, 5), (QStringList{"1403/05/10", "1403/04/01"}));

    struct Case {
        ChartSearch s;
        std::vector<qint64> found;
    };
    // The fields are from date, to date, doctor and patient. A single date matches that day only:
    // from 1403/05/10 finds 100 but not 200, whose chart is two days later. Two dates make a
    // range, so doctor 6 finds nothing in month 05, his chart being of 1403/06/01. The spaces
    // around 6 are accepted.
    const Case cases[] = {
        {{"", "", "", ""}, {200, 100}},
        {{"1403/05/10", "", "", ""}, {100}},
        {{"", "1403/05/12", "", ""}, {200}},
        {{"1403/05/01", "1403/05/31", "", ""}, {200, 100}},
        {{"1403/05/01", "1403/05/31", " 6 ", ""}, {}},
        {{"", "", "5", "200"}, {200}},
        {{"", "", "", "100' OR '1'='1"}, {}},   // refused below, never pasted
    };
    // Stops one short of the end, since the last case throws instead of returning a list; the loop
    // below covers it.
    for (size_t i = 0; i + 1 < std::size(cases); ++i) EXPECT_EQ(store.search(cases[i].s), cases[i].found) << i;
    // One fault each: a patient code that isn't a number, month 13, a date without leading zeros,
    // and a letter as doctor code.
    for (const ChartSearch& bad : {ChartSearch{"", "", "", "100' OR '1'='1"}, ChartSearch{"1403/13/01", "", "", ""},
                                   ChartSearch{"1403/5/1", "", "", ""}, ChartSearch{"", "", "x", ""}})
        EXPECT_THROW(store.search(bad), SearchRefused) << bad.patient.toStdString() << bad.dateFrom.toStdString();
}

TEST(ChartCaptionsTest, AdultTestAndCaptions) {
    // The callback asks whether the chart is for a child, and only below the limit: 9 of 9 is
    // adult unasked, while 5 of 9 is adult only if the answer is no. With 0 and 0 the limit is
    // met, so an empty callback is never called.
    EXPECT_TRUE(isAdult(9, 9, [] { ADD_FAILURE() << "no question at the limit"; return true; }));
    EXPECT_FALSE(isAdult(5, 9, [] { return true; }));
    EXPECT_TRUE(isAdult(5, 9, [] { return false; }));
    EXPECT_TRUE(isAdult(0, 0, {}));
    const auto child = chartCaptions(false), adult = chartCaptions(true);
    // On a child's chart the last digits 1 to 5 become A to E, so 43 gives C, while 6 to 8 stay
    // digits, so 48 gives 8.
    const std::pair<int, const char*> childCases[] = {{11, "A"}, {15, "E"}, {16, "6"}, {43, "C"}, {48, "8"}};
    for (const auto& [t, caption] : childCases) EXPECT_EQ(child[toothIndex(t)], caption) << t;
    // Captions follow the order of teeth(), and an adult's is the last digit of the tooth number:
    // 48 gives 8.
    for (int i = 0; i < ToothCount; ++i) EXPECT_EQ(adult[i], QString::number(teeth()[i] % 10));
}

}  // namespace
