/*
 * Lists the departments once, at construction, and turns the closing of the dialog into a value in
 * the shared AppState. Enter, Escape and a double click all end in done(), which stores the
 * current row's code before the modal loop returns. pickDepartment then reads that stored code, so
 * the dialog's accept or reject result plays no part in the answer.
 */
#include "reception/cashdesk_ui/TF_Select_Bakhsh.h"
#include "core/db/Database.h"
#include "core/display/ListGrid.h"
#include "core/state/AppState.h"
#include "core/db/CodeNames.h"
#include <QKeyEvent>
#include <QVBoxLayout>

namespace clinic::reception::cashdesk {

TF_Select_Bakhsh::TF_Select_Bakhsh(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Select_Bakhsh");
    setWindowTitle(QStringLiteral("انتخاب بخش"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);
    DBGrid = ui::listGrid("DBGrid1", {QStringLiteral("کد بخش"), QStringLiteral("نام بخش")}, true, this);
    v->addWidget(DBGrid);
    const CodeNames rows = codeNames(*state.db, "bakhshha", "code_bakhsh", "name_bakhsh");
    DBGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        auto* code = new QTableWidgetItem(QString::number(rows[r].code));
        // The number is kept beside its displayed text, so done() reads the code back without
        // parsing the cell.
        code->setData(Qt::UserRole, rows[r].code);
        DBGrid->setItem(r, 0, code);
        DBGrid->setItem(r, 1, new QTableWidgetItem(rows[r].name));
    }
    if (!rows.empty()) DBGrid->setCurrentCell(0, 0);
    DBGrid->installEventFilter(this);
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    resize(360, 420);
}

void TF_Select_Bakhsh::done(int r) {
    // Whichever way it closes, the row under the cursor is the choice.
    const int row = DBGrid->currentRow();
    // With no current row, as in an empty table, currentRow() is -1 and the stored choice becomes
    // 0.
    const QTableWidgetItem* it = row >= 0 ? DBGrid->item(row, 0) : nullptr;
    m_state.reception.Code_Bakhsh_Entekhabi = it ? it->data(Qt::UserRole).toLongLong() : 0;
    QDialog::done(r);
}

bool TF_Select_Bakhsh::eventFilter(QObject* o, QEvent* e) {
    if (o == DBGrid && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // Both ways reach done(), so Escape stores the current row just as Enter does.
            key == Qt::Key_Escape ? reject() : accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

qint64 pickDepartment(AppState& state, QWidget* parent) {
    TF_Select_Bakhsh d(state, parent);
    d.exec();
    return state.reception.Code_Bakhsh_Entekhabi;
}

}  // namespace clinic::reception::cashdesk
