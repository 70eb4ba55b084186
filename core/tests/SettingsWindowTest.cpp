#include "core/calendar/CalendarMessages.h"
#include "core/settings_ui/CalendarTab.h"
#include "core/settings_ui/LookupGridPanel.h"
#include "core/settings_ui/Prompts.h"
#include "core/settings_ui/SettingsPage.h"
#include "core/settings/SettingsSession.h"
#include "core/settings_ui/TF_Tanzimat.h"
#include "core/lookup_tables/LookupStore.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/money/Money.h"
#include "core/testing/TestDatabase.h"
#include "core/connection/Ramz_Text.h"
#include "core/time/Clock.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include "core/lookup_tables/LookupDuplicates.h"
#include <QTest>
#include <QTableWidget>
#include <QHeaderView>
#include <QRegularExpression>

using namespace clinic;
using namespace clinic::settingswindow;

namespace {

class SettingsWindowTest : public clinic::test::DbTest {
protected:
    void TearDown() override {
        Clock::reset();
        clinic::test::DbTest::TearDown();
    }
    QVariant stored(const QString& table, const QString& column) {
        return db.scalar("SELECT " + column + " FROM " + table);
    }
};
CLINIC_ON_ENGINES(SettingsWindowTest);

TEST_P(SettingsWindowTest, EveryEditedColumnExistsWithOneRow) {
    for (const SettingField& f : settingFields())
        EXPECT_TRUE(db.columns(f.table).contains(f.column.toLower())) << (f.table + "." + f.column).toStdString();
    for (const QString& t : editedTables()) EXPECT_EQ(db.scalar("SELECT count(*) FROM " + t).toInt(), 1);
    EXPECT_EQ(stored("setting", "code_week").toInt(), 8);
}

TEST_P(SettingsWindowTest, TwoAdministratorsEditingDifferentSettingsKeepBothChanges) {
    auto second = openSecond();
    SettingsSession a(db), b(*second);
    a.load();
    b.load();
    a.unlockSetting(state);
    AppState other;
    b.unlockSetting(other);
    a.setValue("setting", "onvan", QStringLiteral("مركز الف"));
    a.setValue("settinga", "code_noa_pool", 2);
    b.setValue("setting", "address", QStringLiteral("خيابان ب"));
    b.setValue("settingb", "sms_talvalod_adalt", "happy");

    Clock::setNow(QDateTime(QDate(2026, 3, 21), QTime(9, 30)));
    EXPECT_TRUE(a.save().saved);
    SaveResult rb = b.save();
    EXPECT_TRUE(rb.saved);
    EXPECT_TRUE(rb.conflicts.isEmpty());

    EXPECT_EQ(stored("setting", "onvan").toString(), QStringLiteral("مركز الف"));
    EXPECT_EQ(stored("setting", "address").toString(), QStringLiteral("خيابان ب"));
    EXPECT_EQ(stored("settinga", "code_noa_pool").toInt(), 2);
    EXPECT_EQ(stored("settingb", "sms_talvalod_adalt").toString(), "happy");
    EXPECT_TRUE(stored("setting", "Last_Edit_Time").toString().startsWith("2026-03-21"));
    // After a save the session holds what the database holds.
    EXPECT_EQ(b.value("setting", "onvan").toString(), QStringLiteral("مركز الف"));
    EXPECT_FALSE(b.hasChanges());
}

TEST_P(SettingsWindowTest, AChangeSavedElsewhereSinceOpeningIsNotOverwritten) {
    auto second = openSecond();
    SettingsSession a(db), b(*second);
    a.load();
    b.load();
    a.setValue("settinga", "code_noa_pool", 2);
    b.setValue("settinga", "code_noa_pool", 1 + 2);
    b.setValue("settinga", "sms_bedehi_after_x_dey", 5);
    ASSERT_TRUE(a.save().saved);

    const SaveResult r = b.save();
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(r.conflicts, QStringList{"settinga.code_noa_pool"});
    EXPECT_FALSE(conflictMessage(r.conflicts).isEmpty());
    // Nothing of the refused save was written; the window now shows the other value.
    EXPECT_EQ(stored("settinga", "code_noa_pool").toInt(), 2);
    EXPECT_EQ(stored("settinga", "sms_bedehi_after_x_dey").toInt(), 0);
    EXPECT_EQ(b.value("settinga", "code_noa_pool").toInt(), 2);
    // The edit that did not conflict is kept and goes in with the next save.
    EXPECT_EQ(b.value("settinga", "sms_bedehi_after_x_dey").toInt(), 5);
    EXPECT_TRUE(b.save().saved);
    EXPECT_EQ(stored("settinga", "sms_bedehi_after_x_dey").toInt(), 5);
}

TEST_P(SettingsWindowTest, SettingRowIsLockedUntilUnlockedAndClosingResetsTheFirstWeekday) {
    SettingsSession s(db);
    s.load();
    s.setValue("setting", "onvan", "ignored");
    s.setValue("settinga", "code_noa_pool", 2);   // settinga needs no unlock
    EXPECT_TRUE(s.changedColumns("setting").isEmpty());
    const QVariant before = stored("setting", "Last_Edit_Time");
    ASSERT_TRUE(s.saveOnClose().saved);
    EXPECT_EQ(stored("settinga", "code_noa_pool").toInt(), 2);
    EXPECT_EQ(stored("setting", "Last_Edit_Time"), before);   // setting itself was not edited

    EXPECT_FALSE(state.Program_Edit_Setting);
    s.unlockSetting(state);
    EXPECT_TRUE(state.Program_Edit_Setting);
    s.setValue("setting", "code_week", 3);
    EXPECT_THROW(s.setValue("setting", "sms_bedehi_after_x_dey", 1), DbError);   // a settinga column
    EXPECT_EQ(s.changedColumns("setting"), QStringList{"code_week"});
    s.saveOnClose();
    EXPECT_EQ(stored("setting", "code_week").toInt(), 8);
}

// The window on screen: one lookup row added through its grid and one setting saved at closing.
TEST_P(SettingsWindowTest, WindowAddsALookupRowAndSavesASettingOnClose) {
    QStringList told;
    Prompts saved = prompts();
    prompts() = {[](QWidget*, const QString&) { return true; },
                 [&told](QWidget*, const QString& t) { told << t; }};
    {
        state.db = &db;
        TF_Tanzimat w(state, db);
        w.show();
        LookupGridPanel* dept = w.lookupPanel("bakhshha");
        ASSERT_NE(dept, nullptr);
        dept->addRow();
        QTableWidget* g = dept->grid();
        g->item(g->currentRow(), 1)->setText(QStringLiteral("اورژانس"));
        ASSERT_TRUE(dept->saveRow());
        EXPECT_TRUE(told.contains(" تغييرات ذخيره شد "));

        auto* pool = qobject_cast<QLineEdit*>(w.settingsPage(pages::Sms)->control("code_noa_pool"));
        ASSERT_NE(pool, nullptr);
        pool->setText("2");
        emit pool->textEdited("2");
        w.reject();
    }
    prompts() = saved;
    EXPECT_EQ(db.scalar("SELECT name_bakhsh FROM bakhshha WHERE code_bakhsh = 1").toString(), QStringLiteral("اورژانس"));
    EXPECT_EQ(stored("settinga", "code_noa_pool").toInt(), 2);
}

// A terminal row saved in the settings window is listened for at once: the desk that answers
// terminals is asked to take the new row, no restart needed.
TEST_P(SettingsWindowTest, ASavedTerminalRowIsListenedForAtOnce) {
    Prompts saved = prompts();
    prompts() = {[](QWidget*, const QString&) { return true; }, [](QWidget*, const QString&) {}};
    int asked = 0;
    modules::setHook(modules::hooknames::StartTerminalAnswers, [&](AppState&, const QVariantList&) {
        ++asked;
        return QVariant();
    });
    {
        state.db = &db;
        TF_Tanzimat w(state, db);
        w.show();
        LookupGridPanel* pos = w.lookupPanel("pos_bank");
        ASSERT_NE(pos, nullptr);
        pos->addRow();
        QTableWidget* g = pos->grid();
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->item(g->currentRow(), c) && g->horizontalHeaderItem(c) &&
                g->horizontalHeaderItem(c)->text().contains("name", Qt::CaseInsensitive))
                g->item(g->currentRow(), c)->setText("desk pos");
        ASSERT_TRUE(pos->saveRow());
        w.reject();
    }
    modules::setHook(modules::hooknames::StartTerminalAnswers, {});
    prompts() = saved;
    EXPECT_EQ(asked, 1);
}

// Every grid of every tab is titled in the desk's words; a bare column name means a column
// nobody gave a caption.
TEST_P(SettingsWindowTest, NoGridIsTitledWithABareColumnName) {
    Prompts saved = prompts();
    prompts() = {[](QWidget*, const QString&) { return true; }, [](QWidget*, const QString&) {}};
    QStringList bare;
    {
        TF_Tanzimat w(state, db);
        static const QRegularExpression columnName(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
        for (QTableView* g : w.findChildren<QTableView*>()) {
            if (!g->model()) continue;
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                const QString title = g->model()->headerData(c, Qt::Horizontal).toString().trimmed();
                if (columnName.match(title).hasMatch()) bare << g->objectName() + ":" + title;
            }
        }
        w.reject();
    }
    prompts() = saved;
    EXPECT_TRUE(bare.isEmpty()) << bare.join(", ").toStdString();
}

// The calendar tab hands its year and the chosen first weekday to the calendar domain.
TEST_P(SettingsWindowTest, CalendarTabGeneratesAYearAndMarksAHoliday) {
    Prompts saved = prompts();
    prompts() = {[](QWidget*, const QString&) { return true; }, [](QWidget*, const QString&) {}};
    {
        TF_Tanzimat w(state, db);
        w.unlockSettingRow();
        w.session().setValue("setting", "code_week", 3);
        CalendarTab* cal = w.calendarTab();
        cal->ME_Tarikh_Sal->setText("1403");
        cal->createYear();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM tarikh WHERE tarikh LIKE '1403/%'").toInt(), 366);
        // Tuesday was chosen, but 1403 starts on a Wednesday: the days are named by the real one.
        EXPECT_EQ(db.scalar("SELECT code_week FROM tarikh WHERE tarikh = '1403/01/01'").toInt(), 4);
        state.Program_Tarikh_Shift = "1403/05/10";
        cal->showYear();
        ASSERT_EQ(cal->DBG_Q_tarikh->rowCount(), 366);
        EXPECT_EQ(cal->DBG_Q_tarikh->currentRow(), 31 * 4 + 9);   // the working day is the current row
        cal->flipDay(0, 2);
        EXPECT_EQ(cal->DBG_Q_tarikh->item(0, 2)->text(), "+");
        EXPECT_EQ(db.scalar("SELECT tatil FROM tarikh WHERE tarikh = '1403/01/01'").toInt(), 1);
        w.reject();
    }
    prompts() = saved;
    EXPECT_EQ(stored("setting", "code_week").toInt(), 8);
}

// A new row of a code-and-name list offers the next free code; a code another row holds is
// refused with its message whether the row is saved with Enter in the cell being typed or
// with the button, and nothing is stored.
TEST_P(SettingsWindowTest, DuplicateCodesAreRefusedByEnterAndByTheButton) {
    QStringList told;
    Prompts saved = prompts();
    prompts() = {[](QWidget*, const QString&) { return true; }, [&told](QWidget*, const QString& t) { told << t; }};
    {
        state.db = &db;
        TF_Tanzimat w(state, db);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        LookupGridPanel* dept = w.lookupPanel("bakhshha");
        ASSERT_NE(dept, nullptr);
        QTableWidget* g = dept->grid();
        const qint64 rowsBefore = db.scalar("SELECT count(*) FROM bakhshha").toLongLong();
        const qint64 next = db.scalar("SELECT COALESCE(MAX(code_bakhsh), 0) + 1 FROM bakhshha").toLongLong();
        dept->addRow();
        EXPECT_EQ(g->item(g->currentRow(), 0)->text(), QString::number(next)) << "the next free code is offered";
        g->item(g->currentRow(), 1)->setText(QStringLiteral("اول"));
        ASSERT_TRUE(dept->saveRow());
        const QVariant taken = next;

        for (const bool byEnter : {true, false}) {
            SCOPED_TRACE(byEnter ? "Enter" : "button");
            told.clear();
            dept->addRow();
            const int r = g->currentRow();
            EXPECT_EQ(g->item(r, 0)->text(), QString::number(next + 1));
            g->item(r, 1)->setText(QStringLiteral("دوم"));
            g->setCurrentCell(r, 0);
            g->editItem(g->item(r, 0));
            QCoreApplication::processEvents();
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, taken.toString());
            auto* button = w.findChild<QPushButton*>("BB_Save_bakhshha");
            if (byEnter) QTest::keyClick(editor, Qt::Key_Return);
            else if (button) button->click();
            else dept->saveRow();
            QCoreApplication::processEvents();
            EXPECT_TRUE(told.contains(lookups::duplicateCodeMessage(dept->def(), taken))) << told.join('|').toStdString();
            EXPECT_EQ(db.scalar("SELECT count(*) FROM bakhshha").toLongLong(), rowsBefore + 1);
            EXPECT_TRUE(dept->isEditing()) << "the row stays open to be corrected";
            dept->cancelEdit();
        }
        w.reject();
    }
    prompts() = saved;
}

// A number cell of a list (a department's order) is typed in any digits; «1/5» or «1.5» is
// refused naming the column with the row still open, never cut to 15 by a spin box.
TEST_P(SettingsWindowTest, ANumberCellOfAListTakesAnyDigitsAndRefusesAFraction) {
    QStringList told;
    Prompts saved = prompts();
    prompts() = {[](QWidget*, const QString&) { return true; }, [&told](QWidget*, const QString& t) { told << t; }};
    db.exec("INSERT INTO bakhshha (code_bakhsh, name_bakhsh, active, radif) VALUES (71, 'Lab', 1, 4)");
    {
        state.db = &db;
        TF_Tanzimat w(state, db);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        LookupGridPanel* dept = w.lookupPanel("bakhshha");
        ASSERT_NE(dept, nullptr);
        QTableWidget* g = dept->grid();
        const QString caption = lookups::lookupTable("bakhshha").column("radif")->shownCaption();
        int col = -1, row = -1;
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->horizontalHeaderItem(c)->text() == caption) col = c;
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == "71") row = r;
        ASSERT_GE(col, 0);
        ASSERT_GE(row, 0);
        struct Case { const char* typed; qint64 stored; };   // 0: refused, 4 kept
        for (const Case c : {Case{"1/5", 0}, Case{"1.5", 0}, Case{"۱/۵", 0}, Case{"۶", 6}}) {
            SCOPED_TRACE(c.typed);
            told.clear();
            g->setCurrentCell(row, col);
            dept->editRow();
            g->setCurrentCell(row, col);
            g->editItem(g->item(row, col));
            QCoreApplication::processEvents();
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            for (const QChar ch : QString::fromUtf8(c.typed)) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(editor, &key);
            }
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            const qint64 radif = db.scalar("SELECT radif FROM bakhshha WHERE code_bakhsh=71").toLongLong();
            if (c.stored) {
                EXPECT_FALSE(told.join('|').contains(caption)) << told.join('|').toStdString();
                EXPECT_EQ(radif, c.stored);
            } else {
                ASSERT_EQ(told.size(), 1);
                EXPECT_TRUE(told[0].contains(caption)) << told[0].toStdString();
                EXPECT_EQ(radif, 4);
                EXPECT_TRUE(dept->isEditing()) << "the row stays open to be corrected";
                dept->cancelEdit();
            }
        }
        w.reject();
    }
    prompts() = saved;
}

// The first-weekday box is bound to the setting row like the other boxes: locked, it takes
// no choice and a year cannot be made; after the unlock it takes one, and the choice alone
// leaves the row's edit stamp as it was.
TEST_P(SettingsWindowTest, FirstWeekdayWaitsForTheUnlock) {
    Prompts saved = prompts();
    QStringList told;
    prompts() = {[](QWidget*, const QString&) { return true; }, [&](QWidget*, const QString& t) { told << t; },
                 [&](QWidget*, const QString& t) { told << t; }};
    const QVariant stamp = stored("setting", "Last_Edit_Time");
    {
        TF_Tanzimat w(state, db);
        w.show();
        auto* week = w.findChild<QComboBox*>("DBLCB_name_week");
        ASSERT_NE(week, nullptr);
        EXPECT_FALSE(week->isEnabled());
        w.session().setValue("setting", "code_week", 3);
        EXPECT_TRUE(w.session().changedColumns("setting").isEmpty()) << "the locked row takes no weekday";
        w.calendarTab()->ME_Tarikh_Sal->setText("1403");
        w.calendarTab()->createYear();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM tarikh WHERE tarikh LIKE '1403/%'").toInt(), 0);
        EXPECT_TRUE(told.contains(calendar::msg::chooseFirstDay())) << told.join('|').toStdString();

        w.unlockSettingRow();
        EXPECT_TRUE(week->isEnabled());
        week->setCurrentIndex(week->findData(3));
        EXPECT_EQ(w.session().changedColumns("setting"), QStringList{"code_week"});
        w.calendarTab()->createYear();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM tarikh WHERE tarikh LIKE '1403/%'").toInt(), 366);
        w.reject();
    }
    prompts() = saved;
    EXPECT_EQ(stored("setting", "code_week").toInt(), 8);
    EXPECT_EQ(stored("setting", "Last_Edit_Time"), stamp);
}

// The "آدرس " tab's edit boxes offer the tab's own pop-up ("تنظيمات"), not the text box's.
TEST_P(SettingsWindowTest, AddressBoxesOfferTheDisplaySettings) {
    Prompts saved = prompts();
    prompts() = {[](QWidget*, const QString&) { return true; }, [](QWidget*, const QString&) {}};
    state.db = &db;
    {
        TF_Tanzimat w(state, db);
        w.show();
        for (const char* column : {"onvan", "T_Exit_1", "tarikh_from_Tedad_Bimar"}) {
            SCOPED_TRACE(column);
            QWidget* box = w.settingsPage(pages::Address)->control(column);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->contextMenuPolicy(), Qt::CustomContextMenu);
            QStringList items;
            QTimer::singleShot(0, [&] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    for (QAction* a : menu->actions()) items << a->text();
                    menu->close();
                }
            });
            emit box->customContextMenuRequested(QPoint(2, 2));
            EXPECT_EQ(items, QStringList{QStringLiteral("تنظيمات")});
        }
        w.reject();
    }
    prompts() = saved;
}

// The second mail account is typed in clear, kept encrypted, and shown in clear again.
TEST_P(SettingsWindowTest, SecondMailAccountIsKeptEncryptedAndShownInClear) {
    Prompts saved = prompts();
    prompts() = {[](QWidget*, const QString&) { return true; }, [](QWidget*, const QString&) {}};
    state.db = &db;
    auto field = [](TF_Tanzimat& w, const char* column) {
        return qobject_cast<QLineEdit*>(w.settingsPage(pages::Email)->control(column));
    };
    {
        TF_Tanzimat w(state, db);
        w.show();
        w.unlockSettingRow();
        for (const auto& [column, value] : {std::pair{"Email_SMTP01", "mail.example.org"}, {"Email_Port01", "587"},
                                            {"Email_Pass_Sender01", "Second#2026"}}) {
            QLineEdit* e = field(w, column);
            ASSERT_NE(e, nullptr) << column;
            e->setText(value);
            emit e->textEdited(value);
        }
        w.reject();
    }
    prompts() = saved;
    for (const auto& [column, value] : {std::pair{"Email_SMTP01", "mail.example.org"}, {"Email_Port01", "587"},
                                        {"Email_Pass_Sender01", "Second#2026"}}) {
        const QString kept = stored("setting", column).toString();
        EXPECT_TRUE(secrets::looksProtected(kept)) << column;
        EXPECT_EQ(secrets::unprotect(kept), value) << column;
    }
    TF_Tanzimat again(state, db);
    EXPECT_EQ(field(again, "Email_SMTP01")->text(), "mail.example.org");
    EXPECT_TRUE(field(again, "Email_Pass_Sender01")->text().isEmpty());   // a password is never shown back
}

}  // namespace

TEST_P(SettingsWindowTest, NumberSettingsTypedAsLettersAreRefusedAtSave) {
    SettingsSession s(db);
    s.load();
    // While typing, half-typed numbers ("-", "1,") are no error; the save names the field.
    for (const char* typing : {"-", "1,", "1,2"}) s.setValue("settinga", "saghf_takhfif_etebari", typing);
    s.setValue("settinga", "sms_bedehi_after_x_dey", "5");
    EXPECT_THROW(s.save(), InputError);
    EXPECT_EQ(stored("settinga", "sms_bedehi_after_x_dey").toInt(), 0) << "nothing written";
    s.setValue("settinga", "saghf_takhfif_etebari", QString::fromUtf8("۱,۲۵۰,۰۰۰"));
    s.setValue("settinga", "sms_bedehi_after_x_dey", "five");
    try {
        s.save();
        ADD_FAILURE() << "saved";
    } catch (const InputError& e) {
        EXPECT_EQ(e.field(), "sms_bedehi_after_x_dey");
    }
    s.setValue("settinga", "sms_bedehi_after_x_dey", "5");
    EXPECT_TRUE(s.save().saved);
    EXPECT_EQ(Money::fromVariant(stored("settinga", "saghf_takhfif_etebari")).toPlainText(), "1250000");
    EXPECT_EQ(stored("settinga", "sms_bedehi_after_x_dey").toInt(), 5);
}

// Enter opens a row and Enter again saves it; a third Enter opens it once more, as the
// window's grids do. Insert (and Add) then still add a row: the open row gives way, closed
// when nothing was typed in it and saved when something was.
TEST_P(SettingsWindowTest, InsertStillAddsAfterASecondEnterReopenedTheRow) {
    Prompts saved = prompts();
    prompts() = {[](QWidget*, const QString&) { return true; }, [](QWidget*, const QString&) {}};
    db.exec("INSERT INTO nesbat (code_nesbat, name_nesbat) VALUES (90, 'x')");
    {
        state.db = &db;
        TF_Tanzimat w(state, db);
        w.show();
        LookupGridPanel* p = w.lookupPanel("nesbat");
        ASSERT_NE(p, nullptr);
        p->reload();
        QTableWidget* g = p->grid();
        ASSERT_GT(g->rowCount(), 0);
        g->setCurrentCell(0, 0);
        for (const bool open : {true, false, true}) {
            QTest::keyClick(g, Qt::Key_Return);
            EXPECT_EQ(p->isEditing(), open);
        }
        const int rows = g->rowCount();
        QTest::keyClick(g, Qt::Key_Insert);
        ASSERT_TRUE(p->isEditing());
        ASSERT_EQ(g->rowCount(), rows + 1);
        EXPECT_EQ(g->currentRow(), rows) << "the new row is the one being typed";

        g->item(rows, 1)->setText(QStringLiteral("رضاعی"));
        QTest::keyClick(g, Qt::Key_Insert);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM nesbat WHERE name_nesbat=?", {QStringLiteral("رضاعی")}).toInt(), 1);
        EXPECT_EQ(g->rowCount(), rows + 2);
        EXPECT_TRUE(p->isEditing());
        p->cancelEdit();
        EXPECT_EQ(g->rowCount(), rows + 1);
        w.reject();
    }
    prompts() = saved;
}

// The grids with buttons take the grid's own Insert key too, without the Add button's
// question; the insurer added so starts active.
TEST_P(SettingsWindowTest, InsertKeyAddsAnActiveRowOnTheGridsWithButtons) {
    Prompts saved = prompts();
    QStringList asked;
    prompts() = {[&](QWidget*, const QString& q) { asked << q; return false; }, [](QWidget*, const QString&) {}};
    {
        state.db = &db;
        TF_Tanzimat w(state, db);
        w.show();
        LookupGridPanel* p = w.lookupPanel("bimeha");
        ASSERT_NE(p, nullptr);
        p->reload();
        QTableWidget* g = p->grid();
        const int rows = g->rowCount();
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Insert);
        ASSERT_TRUE(p->isEditing());
        ASSERT_EQ(g->rowCount(), rows + 1);
        EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
        g->item(rows, 0)->setText("77");   // code_bimeh, name_bimeh, Active, ...
        g->item(rows, 1)->setText(QStringLiteral("بیمه نو"));
        ASSERT_TRUE(p->saveRow());
        EXPECT_EQ(db.scalar("SELECT Active FROM bimeha WHERE code_bimeh=77").toInt(), 1);
        w.reject();
    }
    prompts() = saved;
}

// A forced exit time that is no time of day (25:70) is refused at the save with a Persian
// message naming the box; an emptied box and a right time are kept.
TEST_P(SettingsWindowTest, ForcedExitTimesMustBeTimesOfDay) {
    SettingsSession s(db);
    s.load();
    s.unlockSetting(state);
    for (const char* bad : {"25:70", "24:00", "09:60", "9:", "۲۵:۷۰"}) {
        SCOPED_TRACE(bad);
        s.setValue("setting", "T_Exit_1", QString::fromUtf8(bad));
        try {
            s.save();
            ADD_FAILURE() << "saved";
        } catch (const InputError& e) {
            EXPECT_EQ(e.field(), "T_Exit_1");
            EXPECT_EQ(e.message(), lookups::badTimeMessage(QStringLiteral("ساعت خروج اجباري 1")));
        }
        EXPECT_EQ(stored("setting", "T_Exit_1").toString(), "") << "nothing written";
    }
    s.setValue("setting", "T_Exit_1", "18:30");
    s.setValue("setting", "T_Exit_2", ":");
    EXPECT_TRUE(s.save().saved);
    EXPECT_EQ(stored("setting", "T_Exit_1").toString(), "18:30");
}

// The scheduler compares its times with the clock's Latin "HH:MM": a time typed in Persian
// digits is kept in Latin ones, in the box as in the row.
TEST_P(SettingsWindowTest, TimesTypedInPersianDigitsAreKeptInLatinDigits) {
    SettingsSession s(db);
    s.load();
    s.unlockSetting(state);
    const struct {
        const char* table;
        const char* column;
    } times[] = {{"setting", "T_Exit_1"}, {"setting", "SMS_Vaght_Farda_Time_From"},
                 {"settinga", "Time_Ersal_24_Email_Info_To"}, {"settinga", "Time_Shift_24_Email_Info"}};
    for (const auto& t : times) s.setValue(t.table, t.column, QString::fromUtf8("۱۴:۳۰"));
    EXPECT_TRUE(s.save().saved);
    for (const auto& t : times) EXPECT_EQ(stored(t.table, t.column).toString(), "14:30") << t.column;

    SettingsPage page(db, s, pages::Address, 0);
    auto* box = qobject_cast<QLineEdit*>(page.control("T_Exit_2"));
    ASSERT_TRUE(box);
    box->setFocus();
    box->setCursorPosition(0);
    // Typed as a Persian keyboard sends them: key events carrying the characters.
    for (const QChar c : QString::fromUtf8("۰۹۴۵")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->text(), "09:45");
    EXPECT_EQ(s.value("setting", "T_Exit_2").toString(), "09:45");
}

// Numbers kept in text columns are read as numbers or compared with stored ones (the
// managers' mobile by the message queue's mobile rule, the mail port, the income's detail
// code): typed in Persian digits they are kept in Latin ones, in the box as in the row. A text
// of words keeps its Persian digits.
TEST_P(SettingsWindowTest, NumbersInTextSettingsAreKeptInLatinDigits) {
    SettingsSession s(db);
    s.load();
    s.unlockSetting(state);
    const struct {
        const char* table;
        const char* column;
        const char* typed;
        const char* kept;
    } cases[] = {{"setting", "SMS_Number_Manager", "۰۹۱۲۰۰۰۰۰۰۱", "09120000001"},
                 {"setting", "Email_Port", "۵۸۷", "587"},
                 {"setting", "Code_Tafzil_Daramad", "١٠٢", "102"},
                 {"setting", "Onvan_Sabet_SMS_Vaght_Farda", "نوبت ۲", "نوبت ۲"}};
    for (const auto& c : cases) s.setValue(c.table, c.column, QString::fromUtf8(c.typed));
    EXPECT_TRUE(s.save().saved);
    for (const auto& c : cases) EXPECT_EQ(stored(c.table, c.column).toString(), QString::fromUtf8(c.kept)) << c.column;

    SettingsPage page(db, s, pages::Sms, 0);
    auto* box = qobject_cast<QLineEdit*>(page.control("SMS_Number_Manager"));
    ASSERT_TRUE(box);
    box->setFocus();
    box->selectAll();
    for (const QChar c : QString::fromUtf8("۰۹۱۲۳")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->text(), "09123");
    EXPECT_EQ(s.value("setting", "SMS_Number_Manager").toString(), "09123");
}

// "SMS Password": nothing while the setting row is locked; once unlocked the password
// typed twice is stored encrypted (never as typed) and saved at once.
TEST_P(SettingsWindowTest, AccountPasswordIsStoredEncryptedOnlyAfterUnlocking) {
    QStringList told;
    Prompts saved = prompts();
    prompts() = {[](QWidget*, const QString&) { return true; }, [&told](QWidget*, const QString& t) { told << t; }};
    state.db = &db;
    TF_Tanzimat w(state, db);
    w.show();
    auto typeInDialog = [](const QString& pw) {
        QTimer::singleShot(0, [pw] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() != "TF_Change_Password" || !top->isVisible()) continue;
                top->findChild<QLineEdit*>("E_Password")->setText(pw);
                top->findChild<QLineEdit*>("E_Password_2")->setText(pw);
                top->findChild<QPushButton*>("BB_Ok")->click();
            }
        });
    };
    w.changeStoredPassword("SMS_Password");   // locked: no dialog, nothing stored
    EXPECT_TRUE(stored("setting", "SMS_Password").toString().isEmpty());

    w.unlockSettingRow();
    typeInDialog("Provider#2026");
    w.changeStoredPassword("SMS_Password");
    const QString kept = stored("setting", "SMS_Password").toString();
    EXPECT_NE(kept, "Provider#2026");
    EXPECT_TRUE(secrets::looksProtected(kept));
    EXPECT_EQ(secrets::unprotect(kept), "Provider#2026");
    EXPECT_TRUE(told.contains(QStringLiteral(" رمز جديد پذيرفته شد  ")));
    prompts() = saved;
}
