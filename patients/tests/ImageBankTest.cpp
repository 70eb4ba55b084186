/*
 * Tests the picture bank below its windows: turning search boxes into SQL conditions, listing and
 * ticking pictures, adding, editing and deleting them, and linking them to visits. The filter
 * tests need no database; the others work on an ImageBank over the fixture's `db` and `state`. The
 * bank follows later changes to `state`, so tests switch user or rights between calls without
 * building a new one. Refusals come back as a result with a message, while saving over a row
 * changed by someone else throws.
 */
#include "patients/tests/ImageBankTest.h"
#include "core/db/RowVersion.h"
#include "core/time/Clock.h"
#include "patients/camera/StoredPicture.h"
#include "patients/image_bank/ImageBank.h"
#include "patients/image_bank/ImageBankTexts.h"

#include <QTemporaryDir>
#include <functional>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::imagebank;

namespace {

// Reduces a list to its ids in the order given, so one comparison checks both the content and the
// sorting.
QList<qint64> ids(const ImageList& l) {
    QList<qint64> out;
    for (const ListRow& r : l) out << r.id;
    return out;
}

// The boxes' conditions, without a database.
TEST(ImageBankFilter, BoxesBecomeBoundConditions) {
    struct Case {
        SearchBoxes boxes;
        QString where;
        QVariantList params;
    };
    // The boxes stand in a fixed order: insurance, department, doctor, note, patient, first date,
    // last date. Empty ones add no condition, and one date alone means that exact day, whichever
    // of the two boxes holds it. The quoted text shows that input is bound as a value and never
    // becomes part of the SQL.
    const Case cases[] = {
        {{}, "", {}},
        {{" 7 ", "", "", "", "", "", ""}, " AND i.code_bimeh=?", {7}},
        {{"", "9", "5", "", "", "", ""}, " AND i.code_bakhsh=? AND i.code_pezeshk=?", {9, 5}},
        {{"", "", "", "x' OR 1=1 --", "", "", ""}, " AND i.sharh LIKE ?", {"%x' OR 1=1 --%"}},
        {{"", "", "", "", "12", "1402/05/01", ""}, " AND i.code_bimar=? AND i.tarikh=?", {12, "1402/05/01"}},
        {{"", "", "", "", "", "", "1402/05/09"}, " AND i.tarikh=?", {"1402/05/09"}},
        {{"", "", "", "", "", "1402/05/01", "1402/05/09"}, " AND i.tarikh BETWEEN ? AND ?", {"1402/05/01", "1402/05/09"}},
    };
    for (const Case& c : cases) {
        const auto f = buildFilter(c.boxes);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->andClause(), c.where);
        EXPECT_EQ(f->values().size(), c.params.size()) << c.where.toStdString();
        // Bounded by both sizes, because the size check above is only an EXPECT and the loop still
        // runs after a mismatch.
        for (int i = 0; i < c.params.size() && i < f->values().size(); ++i)
            EXPECT_EQ(f->values()[i].toString(), c.params[i].toString());
    }
}

// One bad code box makes the whole filter fail instead of being left out, which would widen the
// search without a word.
TEST(ImageBankFilter, CodeBoxWithoutNumberGivesMessage) {
    for (const SearchBoxes& b : {SearchBoxes{"abc", "", "", "", "", "", ""}, SearchBoxes{"", "", "", "", "12a", "", ""},
                                 SearchBoxes{"", "", "1;DROP", "", "", "", ""}}) {
        QString message;
        EXPECT_FALSE(buildFilter(b, &message));
        EXPECT_TRUE(message.startsWith(texts::CodeNotNumber));
    }
}

// The second argument is today's date. Today itself passes and the day after is refused. An empty
// box counts as a wrong date, and so does one without leading zeros.
TEST(ImageBankFilter, DateCheckOnLeavingTheBox) {
    const std::pair<const char*, QString> cases[] = {
        {"1402/05/11", texts::DateAfterToday}, {"1402/05/10", ""}, {"1401/12/29", ""},
        {"1402/5/9", texts::DateWrong},         {"", texts::DateWrong}, {"1402/05/100", ""},
    };
    for (const auto& [typed, said] : cases) EXPECT_EQ(dateCheck(typed, "1402/05/10"), said) << typed;
}

class ImageBankDomainTest : public test::ImageBankTest {
protected:
    void TearDown() override {
        // The clock is global, so a time set by one test would otherwise carry over into the next.
        Clock::reset();
        ImageBankTest::TearDown();
    }
};
CLINIC_ON_ENGINES(ImageBankDomainTest);

TEST_P(ImageBankDomainTest, OpeningListsTwentyNewestOfTheDayOrThePatient) {
    // The loop alternates between patients 1 and 2, giving 11 pictures each on the same day. The
    // older picture added afterwards brings patient 1 to 12.
    for (int i = 0; i < 22; ++i) pic(1 + i % 2, "1402/05/10");
    const qint64 other = pic(1, "1402/05/09");
    ImageBank bank(db, state);
    QStringList seen;
    db.setStatementHook([&](const QString& sql, const QVariantList&) { seen << sql; });
    const ImageList day = bank.opening(0);
    ASSERT_EQ(day.size(), 20);
    // Ids run upward, so the one just below `other` is the last picture of the day. The list of 20
    // thus drops the two oldest of 22.
    EXPECT_EQ(day.first().id, other - 1);   // newest first
    for (const ListRow& r : day) EXPECT_EQ(r.tarikh, "1402/05/10");
    const ImageList mine = bank.opening(1);
    EXPECT_EQ(mine.size(), 12);
    // `other` has the earlier date but the highest id and still comes first, so newest means last
    // added and not latest date.
    EXPECT_EQ(mine.first().id, other);
    for (const ListRow& r : mine) EXPECT_EQ(r.code_bimar, 1);
    // The lists never read the pictures themselves.
    db.setStatementHook({});
    // The hook saw the statements of both openings. Naming the picture column in either would mean
    // loading every image just to fill a list.
    for (const QString& s : seen) EXPECT_FALSE(s.contains("image_bimar")) << s.toStdString();
}

TEST_P(ImageBankDomainTest, SearchNeedsRightWarnsAboveHundredAndKeepsListing) {
    // Odd numbers get "knee" and even ones "tooth", so of 101 pictures 50 match the partial word
    // "kne" in the search below.
    for (int i = 0; i < 101; ++i) pic(2, "1402/05/08", {{"sharh", i % 2 ? "knee" : "tooth"}});
    ImageBank bank(db, state);
    const Listing many = bank.searchList({"", "", "", "", "2", "", ""});
    EXPECT_TRUE(many.result.ok);
    // The warning comes along with the rows and does not cut them: all 101 are still returned.
    EXPECT_EQ(many.notes, QStringList{texts::ManyRows});
    EXPECT_EQ(many.rows.size(), 101);
    const Listing knees = bank.searchList({"", "", "", "kne", "2", "1402/05/01", "1402/05/08"});
    EXPECT_TRUE(knees.notes.isEmpty());
    EXPECT_EQ(knees.rows.size(), 50);
    EXPECT_FALSE(bank.searchList({"", "", "", "", "x", "", ""}).result.ok);
    state.rights.remove("ab_report_image");
    const Listing refused = bank.searchList({});
    EXPECT_EQ(refused.result.message, texts::NoRight);
    EXPECT_TRUE(refused.rows.isEmpty());
}

TEST_P(ImageBankDomainTest, TicksBelongToTheUserAndPrintInDateOrder) {
    const qint64 a = pic(1, "1402/05/09"), b = pic(1, "1402/05/07"), c = pic(2, "1402/05/09");
    ImageBank bank(db, state);
    EXPECT_TRUE(bank.toggleTick(a));
    EXPECT_TRUE(bank.toggleTick(b));
    EXPECT_TRUE(bank.toggleTick(c));
    // Toggling returns the new state of the tick, so the second call on c gives false and leaves
    // only a and b ticked.
    EXPECT_FALSE(bank.toggleTick(c));
    // b is dated 05/07 and a 05/09, so b comes first although it was ticked second.
    EXPECT_EQ(ids(bank.tickedList({}).rows), (QList<qint64>{b, a}));
    EXPECT_EQ(ids(bank.tickedList({"", "", "", "", "1", "1402/05/09", ""}).rows), QList<qint64>{a});
    EXPECT_TRUE(bank.record(a).value("selected").toBool());
    // Another user at another desk sees none of them and ticks his own.
    AppState other = state;
    other.Program_Code_User = 4;
    ImageBank theirs(db, other);
    const Listing none = theirs.tickedList({});
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.notes, QStringList{texts::NothingTicked});
    // The first picture of patient 1 is b, which the first user has ticked. The second user must
    // see it unticked.
    EXPECT_FALSE(theirs.opening(1).first().ticked);
    theirs.toggleTick(c);
    EXPECT_EQ(ids(bank.tickedList({}).rows), (QList<qint64>{b, a}));
    // Deleting a picture takes every user's tick with it.
    ASSERT_TRUE(bank.remove(c).ok);
    // The only tick left on c was the second user's, and the picture was deleted by the first, so
    // zero rows proves that the deletion reaches other users' ticks.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image_Tick WHERE id=?", {c}).toInt(), 0);
}

TEST_P(ImageBankDomainTest, AddStoresJpegWithInsertStampsAndEditReplaces) {
    // Fixes today as 1402/05/10 in the Persian calendar, which is the date a new draft is expected
    // to carry below.
    Clock::setNow(QDateTime(QDate(2023, 8, 1), QTime(10, 30)));
    QTemporaryDir dir;
    const QString png = dir.filePath("shot.PNG");
    {
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::blue);
        ASSERT_TRUE(img.save(png, "PNG"));
    }
    ImageBank bank(db, state);
    Draft d;
    ASSERT_TRUE(bank.beginAdd(&d).ok);
    EXPECT_EQ(d.tarikh, "1402/05/10");
    QString message;
    d.picture = ImageBank::storedFromFile(png, &message);
    ASSERT_TRUE(d.picture) << message.toStdString();
    d.code_bimar = 1;
    d.code_pezeshk = 5;
    d.code_bimeh = 7;
    d.code_bakhsh = 9;
    d.sharh = "first";
    qint64 id = 0;
    ASSERT_TRUE(bank.save(d, &id).ok);
    // FF D8 are the opening bytes of a JPEG file, so the PNG was converted on the way in. The size
    // check that follows shows that its dimensions survived.
    EXPECT_TRUE(bank.storedBytes(id).startsWith("\xFF\xD8"));
    EXPECT_EQ(bank.picture(id).size(), QSize(20, 10));
    QVariantMap r = bank.record(id);
    EXPECT_EQ(r.value("name_bimar").toString(), "Ali Karimi");
    EXPECT_EQ(r.value("name_pezeshk").toString(), "Dr Nouri");
    EXPECT_EQ(r.value("name_bimeh").toString(), "Tamin");
    EXPECT_EQ(r.value("name_bakhsh").toString(), "Radiology");
    EXPECT_EQ(r.value("code_user_insert").toLongLong(), 3);
    EXPECT_TRUE(r.value("code_morajeh").isNull());
    EXPECT_FALSE(r.value("insert_time").isNull());
    // Only the insert stamps are filled at this stage; the edit time stays null until the save
    // further down.
    EXPECT_TRUE(r.value("edit_time").isNull());

    Clock::setNow(QDateTime(QDate(2023, 8, 2), QTime(9, 0)));
    // A different user and a later clock keep the edit stamps apart from the insert stamps.
    state.Program_Code_User = 4;
    ASSERT_TRUE(bank.beginEdit(id, &d).ok);
    d.sharh = "second";
    d.picture = jpeg(Qt::green, {30, 30});
    ASSERT_TRUE(bank.save(d).ok);
    r = bank.record(id);
    EXPECT_EQ(r.value("sharh").toString(), "second");
    EXPECT_EQ(r.value("code_user_edit").toLongLong(), 4);
    EXPECT_FALSE(r.value("edit_time").isNull());
    // The new picture has another size than the first, so 30 by 30 proves that the stored image
    // was replaced along with the note.
    EXPECT_EQ(bank.picture(id).size(), QSize(30, 30));

    // A file that holds no picture is refused before anything is written.
    const QString bogus = dir.filePath("notes.jpg");
    QFile f(bogus);
    f.open(QIODevice::WriteOnly);
    f.write("not a picture");
    f.close();
    EXPECT_FALSE(ImageBank::storedFromFile(bogus, &message));
    EXPECT_TRUE(message.startsWith(texts::NotAPicture));
}

TEST_P(ImageBankDomainTest, EditOverAnotherWorkstationsChangeIsRefused) {
    const qint64 id = pic(1, "1402/05/10");
    ImageBank bank(db, state);
    Draft mine, theirs;
    // Both drafts must be read before either is saved. That way the second save starts from a
    // version of the row that no longer exists.
    ASSERT_TRUE(bank.beginEdit(id, &mine).ok);
    ASSERT_TRUE(bank.beginEdit(id, &theirs).ok);
    theirs.sharh = "theirs";
    ASSERT_TRUE(bank.save(theirs).ok);
    mine.sharh = "mine";
    EXPECT_THROW(bank.save(mine), StaleRowError);
    // The refused save must not write part of its draft; the first saved note stays.
    EXPECT_EQ(bank.record(id).value("sharh").toString(), "theirs");
}

TEST_P(ImageBankDomainTest, RightsAndDateGuardEveryWrite) {
    const qint64 id = pic(1, "1402/05/10");
    ImageBank bank(db, state);
    Draft d;
    struct Case {
        const char* right;
        std::function<Result()> act;
    };
    // Each action is paired with the one right it needs, so taking that right away must be enough
    // to refuse it while the others are still held.
    const Case cases[] = {
        {"ab_insert_image", [&] { return bank.beginAdd(&d); }},
        {"ab_edit_image", [&] { return bank.beginEdit(id, &d); }},
        {"ab_del_image", [&] { return bank.remove(id); }},
    };
    for (const Case& c : cases) {
        // take() removes the right and returns its value, which is put back after the checks so
        // the next case starts with the full set.
        const QVariant saved = state.rights.take(c.right);
        const Result r = c.act();
        EXPECT_FALSE(r.ok) << c.right;
        EXPECT_EQ(r.message, texts::NoRight);
        state.rights.insert(c.right, saved);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image").toInt(), 1);
    ASSERT_TRUE(bank.beginAdd(&d).ok);
    // One day after the fixture's today. The date is checked in save(), so the draft opens
    // normally and is refused only when it is to be written.
    d.tarikh = "1402/05/11";
    EXPECT_EQ(bank.save(d).message, texts::DateAfterToday);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image").toInt(), 1);
    ASSERT_TRUE(bank.remove(id).ok);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Bimaran_Image").toInt(), 0);
    // Deleted meanwhile by another workstation: said so, not passed off as this delete.
    EXPECT_EQ(bank.remove(id).message, rowversion::staleMessage());
}

TEST_P(ImageBankDomainTest, VisitLinkRules) {
    // Visit 11 is of service 40 and visit 12 of service 41, both for patient 1. Visit 13 belongs
    // to patient 2 and must not appear among patient 1's visits.
    db.exec("INSERT INTO morajeat (code_morajeh, code_bimar, code_darman, tarikh) VALUES "
            "(11, 1, 40, '1402/05/01'), (12, 1, 41, '1402/05/03'), (13, 2, 40, '1402/05/03')");
    const qint64 free = pic(1, "1402/05/10"), linked = pic(1, "1402/05/10", {{"code_morajeh", 11}}),
                 orphan = pic(0, "1402/05/10");
    ImageBank bank(db, state);
    struct Case {
        QStringList rights;
        qint64 id;
        QString refusal;
    };
    // A picture without a visit can be linked with the insert right, but changing an existing link
    // takes the edit right. A picture without a patient is refused even when both rights are held.
    const Case cases[] = {
        {{"ab_insert_image", "ab_edit_image"}, free, ""},
        {{"ab_insert_image", "ab_edit_image"}, orphan, texts::NoVisitRight},
        {{}, free, texts::NoVisitRight},
        {{"ab_insert_image"}, free, ""},
        {{"ab_insert_image"}, linked, texts::NoVisitEditRight},
        {{"ab_edit_image"}, linked, ""},
    };
    for (const Case& c : cases) {
        // Both rights are removed first because the cases run on the same `state` and would
        // otherwise inherit rights from the one before.
        state.rights.remove("ab_insert_image");
        state.rights.remove("ab_edit_image");
        for (const QString& r : c.rights) state.rights.insert(r, 1);
        EXPECT_EQ(bank.visitLinkRefusal(c.id), c.refusal) << c.rights.join(",").toStdString() << " " << c.id;
    }
    const QList<VisitChoice> visits = bank.visitsOf(1);
    ASSERT_EQ(visits.size(), 2);
    // The later visit comes first: 12 on 05/03, then 11 on 05/01.
    EXPECT_EQ(visits[0].code_morajeh, 12);
    EXPECT_EQ(visits[1].name_darman, "Scaling");
    EXPECT_EQ(visits[0].name_darman, "") << "a service the catalogue lacks";
    // The code is kept even though no name was found for it, so the visit can still be told apart.
    EXPECT_EQ(visits[0].code_darman, 41);
    // The names of every visit's service come from one question to the catalogue.
    ASSERT_EQ(servicesAsked.size(), 1);
    // Compared as sets, since the order in which the service codes are asked for does not matter.
    EXPECT_EQ(QSet<qint64>(servicesAsked[0].begin(), servicesAsked[0].end()), (QSet<qint64>{40, 41}));
    EXPECT_TRUE(bank.visitsOf(5).isEmpty());
    EXPECT_EQ(servicesAsked.size(), 1) << "no question without visits";
    const QVariant editorBefore = bank.record(free).value("code_user_edit");
    const QVariant editedBefore = bank.record(free).value("edit_time");
    // No earlier step used user 8, so a stamp written by the link would differ from the values
    // read just before.
    state.Program_Code_User = 8;
    ASSERT_TRUE(bank.linkVisit(free, 12).ok);
    EXPECT_EQ(bank.record(free).value("code_morajeh").toLongLong(), 12);
    EXPECT_EQ(bank.record(free).value("code_user_edit"), editorBefore) << "a link writes no edit stamps";
    EXPECT_EQ(bank.record(free).value("edit_time"), editedBefore);
    EXPECT_FALSE(bank.linkVisit(orphan, 12).ok);
    // Admission's visit lists its own pictures, or the patient's when it has none.
    EXPECT_EQ(ids(bank.ofVisit(12, 1)), QList<qint64>{free});
    // Visit 13 has no pictures, so the list falls back to patient 1, last added first. The picture
    // without a patient stays out.
    EXPECT_EQ(ids(bank.ofVisit(13, 1)), (QList<qint64>{linked, free}));
}

}  // namespace
