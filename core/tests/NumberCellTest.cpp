#include "core/errors/InputError.h"
#include "core/grid/NumberCell.h"
#include "core/log/Notice.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace clinic;

namespace {

// What a cell holds, however it got there, read by the column's kind: a number as it is, a
// text in any digits; «1.5», «7a» or «1/5» refused naming the column.
TEST(NumberCell, TheReaderTakesNumbersAndTextInAnyDigitsAndNamesTheColumn) {
    const QString turn = QString::fromUtf8("نوبت");
    struct Case { QVariant value; std::optional<qint64> whole; };   // nullopt with refused
    struct Row { Case c; bool refused; };
    const Row rows[] = {
        {{QVariant(7), 7}, false},          {{QVariant(qint64(12)), 12}, false},
        {{QVariant(7.0), 7}, false},        {{QVariant(QString::fromUtf8("۷")), 7}, false},
        {{QVariant(QString::fromUtf8("٣")), 3}, false},   {{QVariant(QString()), std::nullopt}, false},
        {{QVariant(), std::nullopt}, false},
        {{QVariant(1.5), std::nullopt}, true},            {{QVariant(QString("1.5")), std::nullopt}, true},
        {{QVariant(QString("7a")), std::nullopt}, true},  {{QVariant(QString("1/5")), std::nullopt}, true},
        {{QVariant(QString::fromUtf8("۱٫۵")), std::nullopt}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.c.value.toString().toStdString());
        try {
            EXPECT_EQ(grid::readWholeCell(r.c.value, turn, "nobat"), r.c.whole);
            EXPECT_FALSE(r.refused);
        } catch (const InputError& e) {
            EXPECT_TRUE(r.refused);
            EXPECT_TRUE(e.message().contains(turn)) << e.message().toStdString();
            EXPECT_EQ(e.field(), "nobat");
        }
    }
    EXPECT_THROW(grid::readCodeCell(QVariant(qint64(1) << 40), turn), InputError);   // no INTEGER column holds it
    EXPECT_EQ(grid::readAmountCell(QString::fromUtf8("۱٬۵۰۰"), turn)->toPlainText(), "1500");
    EXPECT_THROW(grid::readAmountCell(QString("1,5"), turn), InputError);
}

// A user types into a number cell as into a box: the editor folds the digits and the cell gets
// the number; what is no number of the column leaves the cell as it was and is told, naming
// the column, once the editor has closed.
TEST(NumberCell, TheEditorStoresWhatItReadsAndRefusesTheRestNamingTheColumn) {
    QTableWidget g(1, 2);
    g.setHorizontalHeaderLabels({QString::fromUtf8("نوبت"), QString::fromUtf8("مبلغ")});
    QStringList told;
    grid::editNumbers(&g, 0, grid::CellNumber::Whole, [&told](const QString& t) { told << t; });
    grid::editNumbers(&g, 1, grid::CellNumber::Amount, [&told](const QString& t) { told << t; });
    g.show();
    QApplication::setActiveWindow(&g);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));

    struct Case { int column; const char* typed; QVariant stored; };   // stored invalid: refused
    const Case cases[] = {
        {0, "۷", QVariant(qint64(7))},   {0, "٧", QVariant(qint64(7))},   {0, "12", QVariant(qint64(12))},
        {0, "1.5", QVariant()},          {0, "7a", QVariant()},           {0, "1/5", QVariant()},
        {0, "۱٫۵", QVariant()},
        {1, "1,500", QVariant(QString("1,500"))},   {1, "۱۵۰۰", QVariant(QString("1,500"))},
        {1, "2.5", QVariant(QString("2.5"))},       {1, "1,5", QVariant()},   {1, "1/5", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        told.clear();
        const QVariant before = c.column == 0 ? QVariant(qint64(3)) : QVariant(QString("300"));
        auto* item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, before);
        g.setItem(0, c.column, item);
        g.setCurrentCell(0, c.column);
        g.editItem(item);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        for (const QChar ch : QString::fromUtf8(c.typed)) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(editor, &key);
        }
        QTest::keyClick(editor, Qt::Key_Return);   // the view commits the editor once the key is dealt with
        const QString caption = g.horizontalHeaderItem(c.column)->text();
        if (c.stored.isValid()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return g.item(0, c.column)->data(Qt::DisplayRole) == c.stored; }, 2000));
            EXPECT_EQ(g.item(0, c.column)->data(Qt::DisplayRole), c.stored);
            QCoreApplication::processEvents();
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 2000)) << "no refusal told";
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].contains(caption)) << told[0].toStdString();
            EXPECT_EQ(g.item(0, c.column)->data(Qt::DisplayRole), before) << "the cell keeps its value";
        }
    }

    // Without a window's own way of telling, the refusal is a notice.
    QStringList notices;
    notice::setSink([&notices](const QString& t) { notices << t; });
    struct SinkBack { ~SinkBack() { notice::setSink({}); } } sinkBack;
    QTableWidget plain(1, 1);
    plain.setHorizontalHeaderLabels({QString::fromUtf8("تعداد")});
    grid::NumberCellEditor editor(grid::CellNumber::Whole, &plain);
    QLineEdit typed;
    typed.setText("7a");
    editor.setModelData(&typed, plain.model(), plain.model()->index(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 2000)) << "no refusal told";
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(QString::fromUtf8("تعداد")));
}

}  // namespace
