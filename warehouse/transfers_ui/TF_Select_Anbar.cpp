/*
 * Lets the user choose one active store from a grid filled once, in the constructor. The codes are
 * kept in a vector parallel to the grid's rows, which turns the current row back into a code.
 * Double-click and Enter accept the dialog, and accepting or rejecting both end in done, where the
 * choice goes into the shared state.
 */
#include "warehouse/transfers_ui/TF_Select_Anbar.h"
#include "core/db/CodeNames.h"
#include "core/db/Database.h"
#include "core/display/ListGrid.h"
#include "core/display/SelectGridRow.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace clinic::warehouse::transfers {

TF_Select_Anbar::TF_Select_Anbar(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName("TF_Select_Anbar");
    setWindowTitle(QStringLiteral("انتخاب انبار"));
    m_grid = ui::listGrid("DBG_Anbar", {QStringLiteral("كد"), QStringLiteral("نام انبار")});
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    Add_Debug_Log(state, QStringLiteral("active stores from anbar"));
    const CodeNames stores = codeNames(*state.db, "anbar", "code_anber", "Name_Anbar", Conditions().add("active <> 0"));
    m_grid->setRowCount(int(stores.size()));
    // Row i of the grid and m_codes[i] must stay the same store; sorting or removing rows in the
    // grid alone would hand back a wrong code.
    for (int i = 0; i < int(stores.size()); ++i) {
        m_codes.push_back(stores[i].code);
        m_grid->setItem(i, 0, new QTableWidgetItem(QString::number(m_codes.back())));
        m_grid->setItem(i, 1, new QTableWidgetItem(stores[i].name));
    }
    ui::selectGridRow(m_grid, 0);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_grid);
    resize(360, 320);
}

void TF_Select_Anbar::done(int r) {
    const int row = m_grid->currentRow();
    // currentRow is -1 when no cell is current, and the first store is then taken.
    if (!m_codes.empty()) m_state.warehouse.Code_Anbar_Entekhabi = m_codes[size_t(row < 0 ? 0 : row)];
    QDialog::done(r);
}

bool TF_Select_Anbar::eventFilter(QObject* o, QEvent* e) {
    if (o == m_grid && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            // The key is used up here, so the grid does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::warehouse::transfers
