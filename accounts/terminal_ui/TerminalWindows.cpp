#include "accounts/terminal_ui/TerminalWindows.h"
#include "core/display/SelectGridRow.h"
#include "accounts/terminal/TerminalAnswers.h"
#include "core/concurrent/OffWindow.h"
#include "core/display/ListGrid.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"
#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <memory>

namespace clinic::accounts::terminal {

std::optional<net::HttpResponse> performWithWait(QWidget* parent, const net::HttpRequest& request,
                                                 const net::HttpOptions& options) {
    // The worker owns a share of the answer: after a cancel it finishes (at the latest at
    // the time-out) and drops its answer without touching this window.
    auto answer = std::make_shared<net::HttpResponse>();
    const bool finished = offwindow::waitFor(
        parent, {QStringLiteral("در انتظار پاسخ پوز ..."), "Wait_Pos", QStringLiteral("انصراف"), Qt::WindowModal, 0},
        [request, options, answer] { *answer = net::perform(request, options); });
    if (!finished) return std::nullopt;
    return *answer;
}

TF_select_pos::TF_select_pos(const QList<PosRow>& rows, QWidget* parent) : QDialog(parent), m_rows(rows) {
    setObjectName("TF_select_pos");
    setWindowTitle(QStringLiteral("انتخاب پوز"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    m_grid = ui::listGrid("DBGrid1", {QStringLiteral("کد"), QStringLiteral("نام")}, true, this);
    m_grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(QString::number(rows[i].kind)));
        m_grid->setItem(i, 1, new QTableWidgetItem(rows[i].name));
    }
    // Enter takes the first terminal at once.
    if (!rows.isEmpty()) ui::selectGridRow(m_grid, 0);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_grid);
    resize(320, 240);
}

std::optional<PosRow> TF_select_pos::chosen() const {
    const int r = m_grid->currentRow();
    if (result() != QDialog::Accepted || r < 0 || r >= m_rows.size()) return std::nullopt;
    return m_rows.at(r);
}

bool TF_select_pos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void startTerminalAnswers(AppState& state) {
    static TerminalAnswers* answers = nullptr;
    if (!state.db) return;
    if (answers) {
        // Called again (a terminal row saved in the settings window, a send): the rows added
        // since are listened for at once, without a restart.
        answers->listenForWorkstation();
        return;
    }
    answers = new TerminalAnswers(
        *state.db, state,
        [](const QString& message) {
            prompting::tell(QApplication::activeWindow(), message, {.title = QStringLiteral("پوز")});
        },
        qApp);
    answers->listenForWorkstation();
}

SendActions windowActions(QWidget* parent) {
    SendActions a;
    a.tell = [parent](const QString& t) { prompting::tell(parent, t, {.title = QStringLiteral("پوز")}); };
    a.choose = [parent](const QList<PosRow>& rows) -> std::optional<PosRow> {
        TF_select_pos list(rows, parent);
        list.exec();
        return list.chosen();
    };
    a.perform = [parent](const net::HttpRequest& r) { return performWithWait(parent, r, serviceOptions()); };
    return a;
}

}  // namespace clinic::accounts::terminal
