#include "core/errors/InputError.h"
#include "core/log/Notice.h"
#include "core/db/RowVersion.h"
#include "core/testing/TestDatabase.h"
#include "staff/Rota.h"
#include "staff/RotaExpansion.h"
#include "staff/RotaVisits.h"
#include "staff/StaffSchema.h"
#include "staff/rota_ui/TF_Nobat_Pezeshkan.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace clinic;
using namespace clinic::staff;
using namespace clinic::staff::rota;

namespace {

// Six and a half weeks of calendar: the first two days end a week, so the first Saturday
// (weekday 0) is 1403/02/03 and the fifth is 1403/02/31, the first week of the next cycle.
QString dateAt(int i) { return i < 31 ? QString("1403/02/%1").arg(i + 1, 2, 10, QChar('0')) : QString("1403/03/%1").arg(i - 30, 2, 10, QChar('0')); }
const QString kFirstSaturday = "1403/02/03";

class RotaTest : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.Program_admin = true;
        state.Program_Tarikh = kFirstSaturday;
        state.Program_Code_Shift = 1;
        for (int i = 0; i < 45; ++i)
            db.exec("INSERT INTO tarikh (tarikh, code_week) VALUES (?,?)", {dateAt(i), (i + 5) % 7});
        for (auto [code, name] : {std::pair{12, "Karimi"}, {40, "Ahmadi"}, {77, "Safari"}})
            db.exec("INSERT INTO pezeshkan (code_pezeshk, name_pezeshk, active) VALUES (?,?,1)", {code, name});
        // First week of the cycle, Saturday morning: 40 then 12. Second week, Monday evening: 12.
        addTemplate(0, 0, 1, 40, 1);
        addTemplate(0, 0, 1, 12, 2);
        addTemplate(1, 2, 2, 12, 1);
        notice::setSink([this](const QString& t) { notices << t; });
    }
    void TearDown() override {
        notice::setSink({});
        DbTest::TearDown();
    }
    void addTemplate(int hafte, int week, int shift, qint64 doctor, int nobat) {
        db.exec("INSERT INTO nobat_pezeshkan_tarif (code_hafte, code_week, code_shift, code_pezeshk, nobat) VALUES (?,?,?,?,?)",
                {hafte, week, shift, doctor, nobat});
    }
    void addRota(const QString& tarikh, int shift, qint64 doctor, int nobat, int tedad) {
        db.exec("INSERT INTO Nobat_Pezeshkan (tarikh, code_shift, code_pezeshk, nobat, tedad) VALUES (?,?,?,?,?)",
                {tarikh, shift, doctor, nobat, tedad});
    }
    // The whole rota as "date shift doctor turn count" lines.
    QStringList rota() {
        QStringList out;
        for (const Row& r : db.rows("SELECT tarikh, code_shift, code_pezeshk, nobat, tedad FROM Nobat_Pezeshkan "
                                    "ORDER BY tarikh, code_shift, code_pezeshk"))
            out << QString("%1 %2 %3 %4 %5").arg(r.text("tarikh")).arg(r.integer("code_shift")).arg(r.integer("code_pezeshk"))
                       .arg(r.integer("nobat")).arg(r.integer("tedad"));
        return out;
    }
    static QList<qint64> doctors(const std::vector<RotaRow>& rows) {
        QList<qint64> out;
        for (const auto& r : rows) out << r.code_pezeshk;
        return out;
    }
    QStringList notices;
};
CLINIC_ON_ENGINES(RotaTest);

TEST_P(RotaTest, ExpansionFillsEveryFourthWeekAddsOnlyWhatIsMissingAndKeepsCounts) {
    addRota("1403/02/02", 1, 40, 1, 4);   // before the chosen day: untouched
    addRota(kFirstSaturday, 1, 12, 9, 5); // already there with patients given by turn
    addRota(kFirstSaturday, 1, 77, 3, 3); // not in the template: stays
    const Expansion first = expand(db, state, kFirstSaturday);
    EXPECT_EQ(first.added, 5);
    EXPECT_EQ(first.renumbered, 1);
    const QStringList expected{
        "1403/02/02 1 40 1 4",
        "1403/02/03 1 12 2 5", "1403/02/03 1 40 1 0", "1403/02/03 1 77 3 3",
        "1403/02/12 2 12 1 0",                        // Monday of the cycle's second week
        "1403/02/31 1 12 2 0", "1403/02/31 1 40 1 0", // the fifth Saturday starts the cycle again
        "1403/03/09 2 12 1 0",
    };
    EXPECT_EQ(rota(), expected);
    // Fewest patients first, ties by turn: 77 with 3 patients comes before 12 with turn 2.
    EXPECT_EQ(doctors(dayList(db, kFirstSaturday, 1)), (QList<qint64>{40, 77, 12}));

    const Expansion again = expand(db, state, kFirstSaturday);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.renumbered, 0);
    EXPECT_EQ(rota(), expected);

    // A new turn in the template reaches the day lists; the counts stay.
    db.exec("UPDATE nobat_pezeshkan_tarif SET nobat=0 WHERE code_pezeshk=12 AND code_shift=1");
    EXPECT_EQ(expand(db, state, kFirstSaturday).renumbered, 2);
    EXPECT_TRUE(rota().contains("1403/02/03 1 12 0 5"));

    // The day list holds a doctor once, whoever writes it.
    EXPECT_THROW(addRota(kFirstSaturday, 1, 40, 5, 0), DbError);
    EXPECT_THROW(saveDayRow(db, state, kFirstSaturday, 1, {0, 5, 40, 0}), InputError);
}

TEST_P(RotaTest, CommandsRefusedToOthersAndOffTheFirstDayOfAWeek) {
    addRota("1403/02/20", 1, 40, 1, 2);
    const QString noRight = QStringLiteral(" عدم مجوز ");
    const QString firstDay = QStringLiteral(" لطفا") + '"' + QStringLiteral(" روز اول هفته را انتخاب نمائيد  ");
    const struct {
        bool admin;
        QString from;
        QString message;
    } cases[] = {
        {false, kFirstSaturday, noRight},
        {true, "1403/02/04", firstDay},   // a Sunday
        {true, "1403/09/01", firstDay},   // beyond the calendar
    };
    for (const auto& c : cases) {
        state.Program_admin = c.admin;
        for (auto run : {+[](Database& d, AppState& s, const QString& f) { expand(d, s, f); },
                         +[](Database& d, AppState& s, const QString& f) { deleteFrom(d, s, f); }}) {
            try {
                run(db, state, c.from);
                ADD_FAILURE() << "ran from " << c.from.toStdString();
            } catch (const InputError& e) {
                EXPECT_EQ(e.message(), c.message) << c.from.toStdString();
            }
        }
        EXPECT_EQ(rota(), QStringList{"1403/02/20 1 40 1 2"});
    }
    state.Program_admin = true;
    EXPECT_THROW(saveTemplateRow(db, AppState{}, {0, 0, 1}, {0, 1, 40, 0}), InputError) << "others never edit";

    // Deleting removes that day and every later day of every shift, patients given or not.
    expand(db, state, kFirstSaturday);
    EXPECT_EQ(deleteFrom(db, state, "1403/02/10"), 5);
    EXPECT_EQ(rota(), (QStringList{"1403/02/03 1 12 2 0", "1403/02/03 1 40 1 0"}));
    EXPECT_EQ(deletedMessage(5), QStringLiteral(" تعداد مواد حذف شده = 5"));
}

TEST_P(RotaTest, MigrationMergesDoubledDayListRows) {
    db.exec("DROP INDEX ux_nobat_pezeshkan_key");
    addRota(kFirstSaturday, 1, 12, 4, 2);
    addRota(kFirstSaturday, 1, 12, 1, 3);
    addRota(kFirstSaturday, 2, 12, 1, 1);
    staff::tables::rotaTemplate(db);
    EXPECT_EQ(rota(), (QStringList{"1403/02/03 1 12 1 5", "1403/02/03 2 12 1 1"}));
    EXPECT_THROW(addRota(kFirstSaturday, 2, 12, 1, 0), DbError);
}

TEST_P(RotaTest, WindowShowsTheSlotExpandsAndPicks) {
    auto open = [this] { return std::make_unique<TF_Nobat_Pezeshkan>(state); };
    auto w = open();
    auto* dayGrid = w->findChild<QTableWidget*>("DBG_Nobat_Pezeshkan");
    auto* templGrid = w->findChild<QTableWidget*>("DBG_Nobat_Pezeshkan_Tarif");
    auto* dates = w->findChild<QTableWidget*>("DBG_Tarikh");
    EXPECT_EQ(w->findChild<QTabWidget*>("PageControl")->currentIndex(), 1) << "the day list comes first";
    EXPECT_EQ(w->windowTitle(), windowCaption(QStringLiteral("شنبه"), QStringLiteral("صبح"), kFirstSaturday));
    EXPECT_EQ(w->findChild<QGroupBox*>("RadioGroup_Hafte")->title(), QStringLiteral(" [ شنبه ][ صبح ] "));
    EXPECT_EQ(templGrid->rowCount(), 2);
    EXPECT_EQ(templGrid->item(0, 1)->text(), "Ahmadi");
    EXPECT_EQ(dayGrid->rowCount(), 0);
    w->findChild<QRadioButton*>("RadioGroup_Hafte_1")->click();
    EXPECT_EQ(templGrid->rowCount(), 0) << "the second week has no Saturday morning";

    // Week buttons and the date box move the calendar.
    w->findChild<QPushButton*>("BB_Next")->click();
    EXPECT_EQ(dates->item(dates->currentRow(), 0)->text(), "1403/02/10");
    auto* box = w->findChild<QLineEdit*>("E_Search_Tarikh");
    box->setText("1403/02/1");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(dates->item(dates->currentRow(), 0)->text(), "1403/02/10") << "the first date starting with the text";
    box->setText("1403/02/04");
    QTest::keyClick(box, Qt::Key_Return);
    w->repeatTemplate();
    EXPECT_EQ(notices.value(0), firstDayMessage());

    EXPECT_EQ(db.scalar("SELECT count(*) FROM Nobat_Pezeshkan").toInt(), 0);
    w->findChild<QPushButton*>("BB_Before")->click();
    EXPECT_EQ(dates->currentRow(), 0) << "a week back from the fourth day stops at the first";

    // Expanding from the first Saturday returns to the working date and shows its day list.
    dates->setCurrentCell(2, 0);
    w->findChild<QTableWidget*>("DBG_Shift")->setCurrentCell(1, 0);
    w->repeatTemplate();
    EXPECT_EQ(w->findChild<QTableWidget*>("DBG_Shift")->currentRow(), 0);
    ASSERT_EQ(dayGrid->rowCount(), 2);
    EXPECT_EQ(dayGrid->item(1, 1)->text(), "Karimi");

    // Enter picks the row under the cursor; Escape leaves the hand-back as it was.
    dayGrid->setCurrentCell(1, 0);
    QTest::keyClick(dayGrid, Qt::Key_Return);
    EXPECT_EQ(state.Code_Pezeshk_Entekhabi, 12);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    state.Code_Pezeshk_Entekhabi = 99;
    auto w2 = open();
    QTest::keyClick(w2->findChild<QTableWidget*>("DBG_Nobat_Pezeshkan"), Qt::Key_Escape);
    EXPECT_EQ(state.Code_Pezeshk_Entekhabi, 99);
    EXPECT_EQ(w2->result(), QDialog::Rejected);
}

// The date box finds the same day whether it is typed in Latin, Persian or Arabic-Indic
// digits; a beginning finds the first day that starts with it, and a text that begins no day,
// or one too short to look for, leaves the calendar where it was.
TEST_P(RotaTest, DateBoxFindsTheSameDayInAnyDigits) {
    TF_Nobat_Pezeshkan w(state);
    auto* dates = w.findChild<QTableWidget*>("DBG_Tarikh");
    auto* box = w.findChild<QLineEdit*>("E_Search_Tarikh");
    const struct {
        const char* typed;
        const char* day;
    } cases[] = {
        {"1403/03/02", "1403/03/02"}, {"۱۴۰۳/۰۳/۰۲", "1403/03/02"}, {"١٤٠٣/٠٣/٠٢", "1403/03/02"},
        {"۱۴۰۳-۰۳-۰۲", "1403/03/02"}, {"۱۴۰۳/۰۲/۱", "1403/02/10"},  {"۱۴۰۳/ab/۰۲", "1403/02/01"},
        {"۱۴۰۳/۰۳", "1403/02/01"},
    };
    for (const auto& c : cases) {
        dates->setCurrentCell(0, 0);
        box->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(dates->item(dates->currentRow(), 0)->text(), QString(c.day)) << c.typed;
    }
    EXPECT_TRUE(notices.isEmpty());
}

// Two workstations on one rota row (of the template and of a day list): an edit or a delete
// over the other's later edit or delete, or over a patient counted on the row since, is
// refused as stale and the other's change stays.
TEST_P(RotaTest, EditAndDeleteOverAnotherWorkstationsLaterChangeAreRefused) {
    auto second = openSecond();
    enum class Theirs { Edit, Delete, Count };
    const Slot slot{3, 4, 2};
    const auto save = [&](Database& d, bool day, const RotaRow& r) {
        return day ? saveDayRow(d, state, kFirstSaturday, 1, r) : saveTemplateRow(d, state, slot, r);
    };
    const auto remove = [&](Database& d, bool day, const RotaRow& r) {
        day ? deleteDayRow(d, state, r) : deleteTemplateRow(d, state, r);
    };
    for (const bool day : {false, true})
        for (const Theirs t : {Theirs::Edit, Theirs::Delete, Theirs::Count})
            for (const bool mineDeletes : {false, true}) {
                if (!day && t == Theirs::Count) continue;   // the template counts nobody
                const std::string name = std::string(day ? "day " : "template ") + std::to_string(int(t)) +
                                         (mineDeletes ? " delete" : " edit");
                db.exec("DELETE FROM Nobat_Pezeshkan");
                db.exec("DELETE FROM nobat_pezeshkan_tarif WHERE code_hafte=3");
                const RotaRow read = save(db, day, {0, 5, 77, 0});
                RotaRow theirs = read;
                theirs.nobat = 9;
                if (t == Theirs::Edit) save(*second, day, theirs);
                else if (t == Theirs::Delete) remove(*second, day, read);
                else countVisit(*second, kFirstSaturday, 1, 77, 1);

                RotaRow mine = read;
                mine.code_pezeshk = 40;
                if (mineDeletes) { EXPECT_THROW(remove(db, day, read), StaleRowError) << name; }
                else { EXPECT_THROW(save(db, day, mine), StaleRowError) << name; }

                const std::vector<RotaRow> now = day ? dayList(db, kFirstSaturday, 1) : templateRows(db, slot);
                if (t == Theirs::Delete) {
                    EXPECT_TRUE(now.empty()) << name;
                    continue;
                }
                ASSERT_EQ(now.size(), 1u) << name;
                EXPECT_EQ(now[0].code_pezeshk, 77) << name;
                EXPECT_EQ(now[0].nobat, t == Theirs::Edit ? 9 : 5) << name;
                EXPECT_EQ(now[0].tedad, t == Theirs::Count ? 1 : 0) << name;
                // Read again, the row is edited and deleted.
                mine = now[0];
                mine.nobat = 6;
                EXPECT_EQ(save(db, day, mine).nobat, 6) << name;
            }
}

// The window tells a day-list edit over another workstation's count and shows the list again.
TEST_P(RotaTest, WindowRefusesAnEditOverAnotherWorkstationsCount) {
    addRota(kFirstSaturday, 1, 40, 1, 0);
    TF_Nobat_Pezeshkan w(state);
    auto* days = w.findChild<QTableWidget*>("DBG_Nobat_Pezeshkan");
    ASSERT_EQ(days->rowCount(), 1);
    auto second = openSecond();
    countVisit(*second, kFirstSaturday, 1, 40, 1);
    days->item(0, 0)->setData(Qt::DisplayRole, 7);
    EXPECT_EQ(notices, QStringList{rowversion::staleMessage()});
    EXPECT_EQ(days->item(0, 0)->data(Qt::DisplayRole).toLongLong(), 1);
    EXPECT_EQ(days->item(0, 2)->data(Qt::DisplayRole).toLongLong(), 1);
    EXPECT_EQ(db.scalar("SELECT nobat FROM Nobat_Pezeshkan").toInt(), 1);
}

TEST_P(RotaTest, WindowEditsTheTemplateForAdministratorsOnly) {
    {
        state.Program_admin = false;
        TF_Nobat_Pezeshkan w(state);
        EXPECT_EQ(w.findChild<QTableWidget*>("DBG_Nobat_Pezeshkan_Tarif")->editTriggers(), QAbstractItemView::NoEditTriggers);
        w.repeatTemplate();
        w.deleteFromDate();
        EXPECT_EQ(notices, (QStringList{QStringLiteral(" عدم مجوز "), QStringLiteral(" عدم مجوز ")}));
        EXPECT_EQ(db.scalar("SELECT count(*) FROM Nobat_Pezeshkan").toInt(), 0);
    }
    state.Program_admin = true;
    notices.clear();
    TF_Nobat_Pezeshkan w(state);
    w.findChild<QRadioButton*>("RadioGroup_Hafte_2")->click();
    auto* grid = w.findChild<QTableWidget*>("DBG_Nobat_Pezeshkan_Tarif");
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(grid->rowCount(), 1);
    // The row is stored once it has a doctor, in the slot shown: third week, Saturday, morning.
    grid->item(0, 0)->setData(Qt::DisplayRole, 3);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM nobat_pezeshkan_tarif WHERE code_hafte=2").toInt(), 0);
    grid->item(0, 1)->setData(Qt::UserRole, 77);
    grid->item(0, 0)->setData(Qt::DisplayRole, 4);
    const Rows stored = db.rows("SELECT code_week, code_shift, code_pezeshk, nobat FROM nobat_pezeshkan_tarif WHERE code_hafte=2");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].integer("code_week"), 0);
    EXPECT_EQ(stored[0].integer("code_shift"), 1);
    EXPECT_EQ(stored[0].integer("code_pezeshk"), 77);
    EXPECT_EQ(stored[0].integer("nobat"), 4);

    // A doctor twice in one day list is refused with a message and the list shown again.
    w.repeatTemplate();
    auto* days = w.findChild<QTableWidget*>("DBG_Nobat_Pezeshkan");
    ASSERT_EQ(days->rowCount(), 2);
    days->item(1, 1)->setData(Qt::UserRole, 40);
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(days->item(1, 1)->data(Qt::UserRole).toLongLong(), 12);
}

// The turn and the count are typed into the grid as a Persian keyboard types them: «۷» is
// stored as 7, while «1.5», «7a» or «1/5» is refused naming the column and nothing is
// stored; on the template and on the day list alike.
TEST_P(RotaTest, ATurnOrCountTypedInAnyDigitsIsStoredAndOneThatIsNoWholeNumberIsRefused) {
    addRota(kFirstSaturday, 1, 40, 1, 0);
    TF_Nobat_Pezeshkan w(state);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* tabs = w.findChild<QTabWidget*>();
    auto* days = w.findChild<QTableWidget*>("DBG_Nobat_Pezeshkan");
    auto* templ = w.findChild<QTableWidget*>("DBG_Nobat_Pezeshkan_Tarif");
    ASSERT_TRUE(tabs && days && templ);
    auto stored = [&](bool dayList, int column) {
        if (dayList)
            return db.scalar(column == 2 ? "SELECT tedad FROM Nobat_Pezeshkan WHERE code_pezeshk=40"
                                         : "SELECT nobat FROM Nobat_Pezeshkan WHERE code_pezeshk=40").toLongLong();
        return db.scalar("SELECT nobat FROM nobat_pezeshkan_tarif WHERE code_hafte=0 AND code_week=0 AND "
                         "code_shift=1 AND code_pezeshk=40").toLongLong();
    };
    struct Case { bool dayList; int column; const char* typed; std::optional<qint64> value; };   // nullopt: refused
    const Case cases[] = {
        {true, 0, "۷", 7},  {true, 0, "٨", 8},  {true, 0, "1.5", {}},  {true, 0, "7a", {}},  {true, 0, "1/5", {}},
        {true, 2, "۳", 3},  {true, 2, "۱٫۵", {}},
        {false, 0, "۵", 5}, {false, 0, "1.5", {}}, {false, 0, "7a", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dayList ? "day list " : "template ") + c.typed);
        notices.clear();
        QTableWidget* g = c.dayList ? days : templ;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(g)) tabs->setCurrentIndex(i);
        int row = -1;
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 1) && g->item(r, 1)->data(Qt::UserRole).toLongLong() == 40) row = r;
        ASSERT_GE(row, 0);
        const qint64 before = stored(c.dayList, c.column);
        g->setFocus();
        g->setCurrentCell(row, c.column);
        // The first key opens the cell's editor, the rest go to it; Enter commits.
        const QString typed = QString::fromUtf8(c.typed);
        QKeyEvent first(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(typed[0]));
        QApplication::sendEvent(g, &first);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the key opened no editor";
        for (int i = 1; i < typed.size(); ++i) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(typed[i]));
            QApplication::sendEvent(editor, &key);
        }
        QTest::keyClick(editor, Qt::Key_Return);   // the view commits the editor once the key is dealt with
        if (c.value) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return stored(c.dayList, c.column) == *c.value; }, 2000));
            EXPECT_EQ(stored(c.dayList, c.column), *c.value);
            EXPECT_TRUE(w.isVisible()) << "Enter that closes the editor picks no doctor";
            QCoreApplication::processEvents();
            EXPECT_TRUE(notices.isEmpty()) << notices.join('|').toStdString();
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 2000)) << "no refusal told";
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices[0].contains(g->horizontalHeaderItem(c.column)->text())) << notices[0].toStdString();
            EXPECT_EQ(stored(c.dayList, c.column), before) << "nothing stored";
        }
    }
}

}  // namespace
