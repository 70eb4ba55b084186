#include "core/db/RowVersion.h"
#include "core/testing/AtOnce.h"
#include "core/time/Clock.h"
#include "patients/portrait/Portrait.h"
#include "patients/portrait_ui/PortraitBox.h"
#include "patients/tests/PatientFixture.h"
#include "patients/registry_ui/TF_Bimaran.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::portrait;

namespace {

// Stamps come back as date-times from PostgreSQL and as their bound text from SQLite.
QDateTime stamp(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime()
                                              : QDateTime::fromString(v.toString(), "yyyy-MM-dd HH:mm:ss");
}

class PortraitTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        state.rights.insert("ab_insert_darman", 1);
        put(1, {{"name", "Ali"}, {"famil", "Karimi"}});
        put(2, {{"name", "Sara"}, {"famil", "Ahmadi"}});
    }
    void TearDown() override {
        Clock::reset();
        PortraitBox::setFileChooser({});
        TF_Bimaran::setDialogHooks({}, {});
        PatientTest::TearDown();
    }
    // A picture file of the given size and format in the temporary folder.
    QString picture(const QString& name, QSize size, const char* format) {
        QImage img(size, QImage::Format_ARGB32);
        img.fill(QColor(200, 40, 40, 128));
        const QString path = files.filePath(name);
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    QString textFile() {
        const QString path = files.filePath("notes.png");
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("not a picture at all");
        return path;
    }
    int rows(qint64 code) {
        return db.scalar("SELECT count(*) FROM bimaran_aks_person WHERE code_bimar = ?", {code}).toInt();
    }
    QTemporaryDir files;
};
CLINIC_ON_ENGINES(PortraitTest);

TEST_P(PortraitTest, PictureIsStoredAsJpeg) {
    EXPECT_FALSE(Has_Aks_Bimar(db, 1));
    EXPECT_TRUE(Show_Aks_Bimar(db, 1).isNull());
    for (const char* format : {"PNG", "BMP"}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(Add_Aks_Bimar(db, state, 1, shownPortrait(db, 1), picture(QString("p.") + format, {40, 30}, format)), QString());
        const QByteArray stored =
            db.scalar("SELECT aks_bimar FROM bimaran_aks_person WHERE code_bimar = 1").toByteArray();
        ASSERT_GE(stored.size(), 2);
        EXPECT_EQ(quint8(stored[0]), 0xFF);
        EXPECT_EQ(quint8(stored[1]), 0xD8);
        const QImage shown = Show_Aks_Bimar(db, 1);
        EXPECT_EQ(shown.size(), QSize(40, 30));
    }
    EXPECT_TRUE(Has_Aks_Bimar(db, 1));
    EXPECT_FALSE(Has_Aks_Bimar(db, 2));
    EXPECT_TRUE(Show_Aks_Bimar(db, 0).isNull()) << "no patient, nothing read";
}

TEST_P(PortraitTest, ReplacingKeepsInsertStampsAndUpdatesEditStamps) {
    const QDateTime first(QDate(2023, 8, 1), QTime(9, 15, 0));
    const QDateTime second(QDate(2023, 8, 2), QTime(16, 40, 0));
    Clock::setNow(first);
    ASSERT_EQ(Add_Aks_Bimar(db, state, 1, shownPortrait(db, 1), picture("a.png", {20, 20}, "PNG")), QString());
    Row r = db.first("SELECT * FROM bimaran_aks_person WHERE code_bimar = 1");
    EXPECT_EQ(r.value("code_user_insert").toLongLong(), 3);
    EXPECT_TRUE(r.value("code_user_edit").isNull());
    EXPECT_TRUE(r.value("edit_time").isNull());

    Clock::setNow(second);
    state.Program_Code_User = 7;
    state.Program_Tarikh = "1402/05/11";
    ASSERT_EQ(Add_Aks_Bimar(db, state, 1, shownPortrait(db, 1), picture("b.jpg", {64, 48}, "JPEG")), QString());
    EXPECT_EQ(rows(1), 1);
    r = db.first("SELECT * FROM bimaran_aks_person WHERE code_bimar = 1");
    EXPECT_EQ(r.value("code_user_insert").toLongLong(), 3);
    EXPECT_EQ(stamp(r.value("insert_time")), first);
    EXPECT_EQ(r.value("code_user_edit").toLongLong(), 7);
    EXPECT_EQ(stamp(r.value("edit_time")), second);
    EXPECT_EQ(r.value("tarikh").toString(), "1402/05/11");
    EXPECT_EQ(Show_Aks_Bimar(db, 1).size(), QSize(64, 48)) << "the new picture replaced the old";
}

TEST_P(PortraitTest, RefusalsStoreNothing) {
    ASSERT_EQ(Add_Aks_Bimar(db, state, 2, shownPortrait(db, 2), picture("kept.png", {10, 12}, "PNG")), QString());
    const QByteArray kept = db.scalar("SELECT aks_bimar FROM bimaran_aks_person WHERE code_bimar = 2").toByteArray();
    AppState noRight = state;
    noRight.rights.remove("ab_insert_darman");
    struct Case { const char* what; const AppState* who; QString file; QString refusal; };
    const Case cases[] = {
        {"no right", &noRight, picture("ok.png", {10, 10}, "PNG"), noRightText()},
        {"not a picture", &state, textFile(), notPictureText()},
        {"missing file", &state, files.filePath("gone.jpg"), notPictureText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Add_Aks_Bimar(db, *c.who, 1, shownPortrait(db, 1), c.file), c.refusal);
        EXPECT_EQ(rows(1), 0);
        EXPECT_EQ(Add_Aks_Bimar(db, *c.who, 2, shownPortrait(db, 2), c.file), c.refusal);
        EXPECT_EQ(db.scalar("SELECT aks_bimar FROM bimaran_aks_person WHERE code_bimar = 2").toByteArray(), kept)
            << "a refused replacement keeps the portrait";
    }
    EXPECT_EQ(noRightText(), QString::fromUtf8(" عدم مجوز "));
}

TEST_P(PortraitTest, DeleteAsksFirst) {
    ASSERT_EQ(Add_Aks_Bimar(db, state, 1, shownPortrait(db, 1), picture("a.png", {20, 20}, "PNG")), QString());
    ASSERT_EQ(Add_Aks_Bimar(db, state, 2, shownPortrait(db, 2), picture("b.png", {20, 20}, "PNG")), QString());
    QStringList asked;
    bool answer = false;
    auto ask = [&](const QString& q) { asked << q; return answer; };
    EXPECT_FALSE(Del_Aks_Bimar(db, 1, shownPortrait(db, 1), ask));
    EXPECT_EQ(asked, QStringList{portrait::deleteQuestion()});
    EXPECT_EQ(rows(1), 1) << "No keeps the portrait";
    answer = true;
    EXPECT_TRUE(Del_Aks_Bimar(db, 1, shownPortrait(db, 1), ask));
    EXPECT_EQ(rows(1), 0);
    EXPECT_EQ(rows(2), 1) << "only that patient's portrait";
    asked.clear();
    EXPECT_FALSE(Del_Aks_Bimar(db, 1, shownPortrait(db, 1), ask));
    EXPECT_TRUE(asked.isEmpty()) << "nothing to delete, nothing asked";
}

// Two workstations on one patient's portrait: a save or a delete over the portrait the
// other added, replaced or deleted since it was shown is refused with the stale-row message,
// and the other's portrait stays as it left it.
TEST_P(PortraitTest, SaveAndDeleteOverAnotherWorkstationsLaterChangeAreRefused) {
    auto second = openSecond();
    enum class Act { Add, Delete };
    struct Case {
        const char* name;
        bool existing;   // a portrait both workstations show
        Act theirs, mine;
    };
    const Case cases[] = {
        {"both add the first", false, Act::Add, Act::Add},
        {"both replace", true, Act::Add, Act::Add},
        {"delete over a replacement", true, Act::Add, Act::Delete},
        {"replace over a delete", true, Act::Delete, Act::Add},
        {"both delete", true, Act::Delete, Act::Delete},
    };
    const auto yes = [](const QString&) { return true; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec("DELETE FROM bimaran_aks_person");
        if (c.existing) { ASSERT_EQ(Add_Aks_Bimar(db, state, 1, shownPortrait(db, 1), picture("old.png", {10, 10}, "PNG")), QString()); }
        const Shown shown = shownPortrait(db, 1);
        if (c.theirs == Act::Add) {
            ASSERT_EQ(Add_Aks_Bimar(*second, state, 1, shown, picture("theirs.png", {30, 20}, "PNG")), QString());
        } else {
            ASSERT_TRUE(Del_Aks_Bimar(*second, 1, shown, yes));
        }
        if (c.mine == Act::Add) {
            EXPECT_EQ(Add_Aks_Bimar(db, state, 1, shown, picture("mine.png", {64, 48}, "PNG")), rowversion::staleMessage());
        } else {
            EXPECT_THROW(Del_Aks_Bimar(db, 1, shown, yes), StaleRowError);
        }
        const QImage now = Show_Aks_Bimar(db, 1);
        EXPECT_EQ(now.isNull(), c.theirs == Act::Delete);
        if (c.theirs == Act::Add) {
            EXPECT_EQ(now.size(), QSize(30, 20));
        }
    }
}

// Ten workstations adding the first portrait of a patient at once: one is stored, the others
// are told it changed.
TEST_P(PortraitTest, FirstPortraitAddedAtOnceIsStoredOnce) {
    const QString file = picture("a.png", {20, 20}, "PNG");
    std::atomic<int> stored{0}, stale{0};
    const auto errors = test::atOnce(params, state, 10, [&](Database& conn, AppState& s, int) {
        const QString refusal = Add_Aks_Bimar(conn, s, 1, Shown{}, file);
        if (refusal.isEmpty()) ++stored;
        else if (refusal == rowversion::staleMessage()) ++stale;
    });
    EXPECT_EQ(errors, std::vector<std::string>(10));
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(stale, 9);
    EXPECT_EQ(rows(1), 1);
}

TEST_P(PortraitTest, OneRowPerPatient) {
    ASSERT_EQ(Add_Aks_Bimar(db, state, 1, shownPortrait(db, 1), picture("a.png", {20, 20}, "PNG")), QString());
    EXPECT_THROW(db.exec("INSERT INTO bimaran_aks_person (code_bimar, tarikh) VALUES (?, ?)", {1, "1402/05/10"}),
                 DbError);
    EXPECT_EQ(rows(1), 1);
}

TEST_P(PortraitTest, RegistryReadsPortraitsOnlyOnTheDetailsPage) {
    ASSERT_EQ(Add_Aks_Bimar(db, state, 1, shownPortrait(db, 1), picture("a.png", {20, 20}, "PNG")), QString());
    int reads = 0;
    db.setTraceHook([&](const QString& sql) { reads += sql.contains("bimaran_aks_person") ? 1 : 0; });
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran::setDialogHooks([](const QString&) {}, [](const QString&) { return true; });
    TF_Bimaran w(state);
    auto* grid = w.findChild<QTableView*>("DBG_Bimar");
    auto* box = w.findChild<PortraitBox*>("aks_bimar_person");
    ASSERT_TRUE(box);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_EQ(reads, 0) << "the list alone reads no portrait";

    w.findChild<QTabWidget*>("PageControl")->setCurrentIndex(1);
    EXPECT_GT(reads, 0);
    const int patient = grid->model()->index(grid->currentIndex().row(), 0).data().toInt();
    EXPECT_EQ(box->pixmap().isNull(), patient != 1);
    db.setTraceHook({});

    // The pop-up menu on the current patient: add from the chosen file, then delete.
    PortraitBox::setFileChooser([&](QWidget*, const QString&) { return picture("c.png", {30, 20}, "PNG"); });
    box->findChild<QAction*>("N_Add_Aks")->trigger();
    EXPECT_TRUE(Has_Aks_Bimar(db, patient));
    EXPECT_FALSE(box->pixmap().isNull());
    box->findChild<QAction*>("N_Del_Aks")->trigger();
    EXPECT_FALSE(Has_Aks_Bimar(db, patient));
    EXPECT_TRUE(box->pixmap().isNull());
}

}  // namespace
