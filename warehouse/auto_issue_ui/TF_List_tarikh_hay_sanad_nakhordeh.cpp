/*
 * Lists the dates that pendingDates returns and turns the selected one into an issue document
 * through issueDay. The constructor wires the prompts, the grid and the buttons, then calls reload
 * to fill the list. The issue button and Enter in the grid both lead to issueCurrentDate, which
 * asks, issues, reports, offers the stock refresh and reloads. The ask, tell and refreshStock
 * members carry the outside effects, so a caller can replace them once the dialog is constructed.
 */
#include "warehouse/auto_issue_ui/TF_List_tarikh_hay_sanad_nakhordeh.h"
#include "core/display/ListGrid.h"
#include "core/errors/ShowRefusals.h"
#include "core/log/Trace.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include "warehouse/auto_issue/ConsumptionIssue.h"
#include "warehouse/auto_issue/PendingConsumption.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::warehouse::autoissue {

TF_List_tarikh_hay_sanad_nakhordeh::TF_List_tarikh_hay_sanad_nakhordeh(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("TF_List_tarikh_hay_sanad_nakhordeh"));
    setWindowTitle(texts::Caption);
    setLayoutDirection(Qt::RightToLeft);
    ask = [this](const QString& q) {
        return prompting::ask(this, q, {.title = windowTitle()});
    };
    tell = [this](const QString& t) { prompting::tell(this, t, {.title = windowTitle()}); };
    refreshStock = [this](qint64 id) { refreshStockOfDocumentGoods(*m_state.db, id); };

    DBGD_DS_sanad_anbar_morajeat = ui::listGrid(QStringLiteral("DBGD_DS_sanad_anbar_morajeat"),
                                                {QStringLiteral("برای تاریخ")}, true, this);
    // Puts the grid's key presses through eventFilter before the table handles them itself.
    DBGD_DS_sanad_anbar_morajeat->installEventFilter(this);
    B_Sabte_Havale_Khoroj_Anbar = new QPushButton(QStringLiteral("ثبت  حواله خروج"), this);
    B_Sabte_Havale_Khoroj_Anbar->setObjectName(QStringLiteral("B_Sabte_Havale_Khoroj_Anbar"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    B_Sabte_Havale_Khoroj_Anbar->setAutoDefault(false);
    B_Exit = new QPushButton(QStringLiteral("خروج"), this);
    B_Exit->setObjectName(QStringLiteral("B_Exit"));
    B_Exit->setAutoDefault(false);
    connect(B_Sabte_Havale_Khoroj_Anbar, &QPushButton::clicked, this, [this] { issueCurrentDate(); });
    connect(B_Exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(B_Sabte_Havale_Khoroj_Anbar);
    buttons->addStretch();
    buttons->addWidget(B_Exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGD_DS_sanad_anbar_morajeat);
    layout->addLayout(buttons);
    resize(320, 400);
    reload();
}

void TF_List_tarikh_hay_sanad_nakhordeh::reload() {
    const QStringList dates = pendingDates(*m_state.db);
    QTableWidget* g = DBGD_DS_sanad_anbar_morajeat;
    g->setRowCount(int(dates.size()));
    // setItem hands the new item to the table, which deletes the one it replaces, so repeated
    // reloads do not pile up items.
    for (int i = 0; i < dates.size(); ++i) g->setItem(i, 0, new QTableWidgetItem(dates[i]));
    if (!dates.isEmpty()) g->setCurrentCell(0, 0);
    g->setFocus();
}

void TF_List_tarikh_hay_sanad_nakhordeh::issueCurrentDate() {
    QTableWidget* g = DBGD_DS_sanad_anbar_morajeat;
    const QTableWidgetItem* item = g->currentRow() >= 0 ? g->item(g->currentRow(), 0) : nullptr;
    const QString tarikh = item ? item->text().trimmed() : QString();
    // With an empty grid currentRow is -1, so tarikh stays empty and its length of 0 is refused
    // here. Only the length is tested: ten characters, as in 1402/05/07, pass.
    if (tarikh.size() != 10) {
        tell(texts::NoValidDate);
        return;
    }
    if (!ask(texts::issueQuestion(tarikh))) return;
    errors::runShowingRefusals(
        [&] {
            // The stock question follows only when the issue was written, because refreshStock
            // needs the number of the new document.
            const DayIssue done = issueDay(*m_state.db, m_state, tarikh);
            tell(done.message());
            if (done.written() && ask(texts::UpdateStockQuestion)) refreshStock(done.document);
        },
        {tell, {}, {}});
    Add_Debug_Log(m_state, " Refresh again ");
    reload();
}

bool TF_List_tarikh_hay_sanad_nakhordeh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGD_DS_sanad_anbar_morajeat && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            issueCurrentDate();
            // Returning true ends the handling here, so neither the table nor the dialog acts on
            // the same key again.
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace clinic::warehouse::autoissue
