#include "patients/pick_lists/PickListTables.h"
#include "patients/pick_lists_ui/TF_ShortList.h"
#include "patients/PatientStore.h"
#include "patients/tests/PatientFixture.h"
#include "patients/registry_ui/TF_Bimaran.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace clinic;
using namespace clinic::patients;
using namespace clinic::patients::picklists;

namespace {

class PickListsTest : public test::PatientTest {
protected:
    void SetUp() override {
        PatientTest::SetUp();
        TF_ShortList::setDialogHooks([this](const QString& t) { messages << t; }, [](const QString&) { return true; });
        TF_Bimaran::setDialogHooks([this](const QString& t) { messages << t; }, [](const QString&) { return true; });
    }
    void TearDown() override {
        TF_ShortList::setDialogHooks({}, {});
        TF_Bimaran::setDialogHooks({}, {});
        PatientTest::TearDown();
    }
    // Runs `act` on the short list once it shows modally.
    static void onList(std::function<void(TF_ShortList&)> act) {
        QTimer::singleShot(0, [act] {
            auto* w = qobject_cast<TF_ShortList*>(QApplication::activeModalWidget());
            ASSERT_TRUE(w);
            act(*w);
        });
    }
    static QTableWidget* grid(TF_ShortList& w) { return w.findChild<QTableWidget*>("DBGrid1"); }
    // The cell editor open now (a closed one lingers until deleted).
    static QLineEdit* editorOf(TF_ShortList& w) {
        for (QLineEdit* e : grid(w)->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    QStringList messages;
};
CLINIC_ON_ENGINES(PickListsTest);

TEST_P(PickListsTest, PickListsHandBackTheRowUnderTheCursor) {
    onList([](TF_ShortList& w) { QTest::keyClick(grid(w), Qt::Key_Return); });
    EXPECT_EQ(pickText(db, ListKind::Address, nullptr), QString()) << "an empty list hands back empty text";
    addPickRow(db, ListKind::Address, "Tehran");
    addPickRow(db, ListKind::Address, "Karaj");
    ASSERT_EQ(readRows(db, ListKind::Address).size(), 2u);
    EXPECT_EQ(readRows(db, ListKind::Address).back().code, 2);
    onList([](TF_ShortList& w) {
        grid(w)->setCurrentCell(1, 0);
        QTest::keyClick(grid(w), Qt::Key_Return);
    });
    EXPECT_EQ(pickText(db, ListKind::Address, nullptr), "Karaj");
    onList([](TF_ShortList& w) { QTest::keyClick(grid(w), Qt::Key_Escape); });
    EXPECT_EQ(pickText(db, ListKind::Address, nullptr), std::nullopt) << "Esc closes without choosing";

    // From the registry: the choice fills the box of a row being added; Esc leaves it.
    state.Code_Bimar_Entekhabi = 0;
    TF_Bimaran w(state);
    QTest::keyClicks(w.findChild<QLineEdit*>("E_name"), "Nima");
    QTest::keyClicks(w.findChild<QLineEdit*>("E_famil"), "Tehrani");
    w.addPatient();
    ASSERT_EQ(w.rowState(), RowState::Adding);
    auto* address = w.findChild<QLineEdit*>("DBE_address");
    onList([](TF_ShortList& w) { QTest::keyClick(grid(w), Qt::Key_Return); });
    w.findChild<QPushButton*>("BB_Select_Address_Manzel")->click();
    EXPECT_EQ(address->text(), "Tehran");
    onList([](TF_ShortList& w) {
        grid(w)->setCurrentCell(1, 0);
        QTest::keyClick(grid(w), Qt::Key_Escape);
    });
    w.findChild<QPushButton*>("BB_Select_Address_Manzel")->click();
    EXPECT_EQ(address->text(), "Tehran");
}

TEST_P(PickListsTest, AClassOrJobInUseStays) {
    put(1, {{"name", "Ali"}, {"code_tabagheh", 3}, {"code_job", 5}});
    for (const auto& [kind, used] : {std::pair{ListKind::Tabagheh, 3}, std::pair{ListKind::Job, 5}}) {
        EXPECT_TRUE(writeRow(db, kind, std::nullopt, QString::number(used), "used").isEmpty());
        EXPECT_TRUE(writeRow(db, kind, std::nullopt, "8", "free").isEmpty());
        EXPECT_FALSE(writeRow(db, kind, std::nullopt, "8", "again").isEmpty()) << "a code is taken once";
        EXPECT_FALSE(writeRow(db, kind, std::nullopt, "x", "letters").isEmpty());
        EXPECT_EQ(deleteRow(db, kind, used), inUseMessage());
        EXPECT_EQ(writeRow(db, kind, used, "9", "moved"), inUseMessage()) << "patients would lose their code";
        EXPECT_TRUE(writeRow(db, kind, used, QString::number(used), "renamed").isEmpty());
        EXPECT_TRUE(deleteRow(db, kind, 8).isEmpty());
        const std::vector<ListRow> rows = readRows(db, kind);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front().name, "renamed");
    }
    // The window refuses too and keeps the row.
    TF_ShortList w(db, ListKind::Tabagheh);
    grid(w)->setCurrentCell(0, 0);
    w.deleteRow();
    EXPECT_EQ(messages, QStringList{inUseMessage()});
    EXPECT_EQ(grid(w)->rowCount(), 1);
}

TEST_P(PickListsTest, ClosingACodeListSavesTheRowBeingTyped) {
    TF_ShortList w(db, ListKind::Job);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.addRow();
    QLineEdit* editor = editorOf(w);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "12");
    QTest::keyClick(editor, Qt::Key_Return);      // the code is written
    grid(w)->setCurrentCell(0, 1);
    QTest::keyClick(grid(w), Qt::Key_Return);     // Enter edits the name
    editor = editorOf(w);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "Teacher");
    QTest::keyClick(grid(w), Qt::Key_Escape);     // Esc closes the window with the name half-typed
    const std::vector<ListRow> rows = readRows(db, ListKind::Job);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().code, 12);
    EXPECT_EQ(rows.front().name, "Teacher");
}

}  // namespace
