/*
 * Shows a chosen day's open turns in a modal grid and lets the user walk through the calendar. The
 * constructor loads the calendar once into m_days and places m_day on the requested date. From
 * then on moveDays changes only that index, and Fill_Vaght_Namayesh reads the day's turns again
 * from the database into m_rows and redraws. The doctor label follows the grid's current row by
 * looking it up in m_rows, so row numbers in the grid and in m_rows must agree.
 */
#include "appointments/queue_ui/TF_Vaght_Namayesh_Koli.h"
#include "appointments/queue_ui/QueueGrid.h"
#include "appointments/book_ui/BookCommands.h"
#include "core/display/SelectGridRow.h"
#include "core/state/AppState.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::appointments {

namespace q = appointments::queue;

namespace {
// Steps are counted in calendar rows, so a month is thirty rows whatever its real length.
constexpr int kWeekRows = 7;
constexpr int kMonthRows = 30;
}  // namespace

TF_Vaght_Namayesh_Koli::TF_Vaght_Namayesh_Koli(AppState& state, const QString& tarikh, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName("TF_Vaght_Namayesh_Koli");
    setWindowTitle(QStringLiteral("نمايش كلي وقتها"));
    setLayoutDirection(Qt::RightToLeft);

    auto* top = new QWidget;
    top->setObjectName("Panel_Top");
    auto* tl = new QHBoxLayout(top);
    auto label = [&](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(name);
        tl->addWidget(l);
        return l;
    };
    L_name_week = label("L_name_week");
    L_tarikh = label("L_tarikh");
    L_name_pezeshk = label("L_name_pezeshk");
    tl->addStretch(1);
    DBE_tarikh = new QLineEdit;
    DBE_tarikh->setObjectName("DBE_tarikh");
    DBE_tarikh->setReadOnly(true);
    DBE_tarikh->setMaximumWidth(110);
    tl->addWidget(DBE_tarikh);
    auto button = [&](const char* name, const QString& text, int by) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        // A push button in a QDialog is an auto-default one, and Enter could then press it and
        // change the date.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, by] { moveDays(by); });
        tl->addWidget(b);
        return b;
    };
    button("BB_Next_30", QStringLiteral("ماه بعد"), kMonthRows);
    button("BB_Next_7", QStringLiteral("هفته بعد"), kWeekRows);
    button("BB_Next_1", "<", 1);
    button("BB_Prior_1", ">", -1);
    button("BB_Prior_7", QStringLiteral("هفته قبل"), -kWeekRows);
    button("BB_Prior_30", QStringLiteral("ماه قبل"), -kMonthRows);

    QStringList titles{QStringLiteral("پزشك")};
    // Column 0 is the doctor, so turn i, counted from 0, belongs in column i + 1; the fill loop
    // relies on this.
    for (int i = 1; i <= q::kDayQueueTurns; ++i) titles << QStringLiteral("نوبت %1").arg(i);
    DBG_vaght_namayesh = q::turnGrid("DBG_vaght_namayesh", titles);
    DBG_vaght_namayesh->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Redrawing can fire this signal too, when the row count shrinks below the current row, so
    // showDoctor may run in the middle of a fill.
    connect(DBG_vaght_namayesh, &QTableWidget::currentCellChanged, this, [this] { showDoctor(); });

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    auto item = [&](const char* name, const QString& text, const QKeySequence& key, std::function<void()> run) {
        QAction* a = PopupMenu->addAction(text);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            addAction(a);   // the keys work without opening the menu
        }
        // Entries given no function stay unconnected; calling an empty std::function would throw.
        if (run) connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    item("N_Next", QStringLiteral("بعدي"), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { moveDays(1); });
    item("N_Prior", QStringLiteral("قبلي"), QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { moveDays(-1); });
    // Kept as the menu has always shown them; the buttons above do the stepping.
    item("N_Next_7", QStringLiteral("يك هفته بعد"), {}, {});
    item("N_Next_30", QStringLiteral("يك ماه بعد"), {}, {});
    item("N_Prior_7", QStringLiteral("يك هفته قبل"), {}, {});
    item("N_Prior_30", QStringLiteral("يك ماه قبل"), {}, {});
    item("N_Exit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    DBG_vaght_namayesh->setContextMenuPolicy(Qt::CustomContextMenu);
    // A table reports this point in viewport coordinates, so mapping it through the table itself
    // would shift the menu by the size of the headers.
    connect(DBG_vaght_namayesh, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu->popup(DBG_vaght_namayesh->viewport()->mapToGlobal(p)); });

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(top);
    lay->addWidget(DBG_vaght_namayesh, 1);
    resize(1000, 600);

    m_days = staff::rota::calendar(*m_state.db);
    // A negative answer from locate becomes row 0. With an empty calendar m_day stays -1, which
    // the date and weekday readers turn into empty text.
    if (!m_days.empty()) m_day = std::max(0, staff::rota::locate(m_days, tarikh));
    Fill_Vaght_Namayesh();
}

QString TF_Vaght_Namayesh_Koli::currentDate() const {
    return m_day >= 0 ? m_days[size_t(m_day)].tarikh : QString();
}

void TF_Vaght_Namayesh_Koli::moveDays(int by) {
    if (m_days.empty()) return;
    // A step past either end stops at the edge: with 365 rows, row 350 plus 30 gives 364, and row
    // 3 minus 7 gives 0.
    m_day = std::clamp(m_day + by, 0, int(m_days.size()) - 1);
    Fill_Vaght_Namayesh();
}

void TF_Vaght_Namayesh_Koli::Fill_Vaght_Namayesh() {
    const QString tarikh = currentDate();
    L_tarikh->setText(tarikh);
    L_name_week->setText(m_day >= 0 ? m_days[size_t(m_day)].name_week : QString());
    DBE_tarikh->setText(tarikh);
    // m_rows is replaced before the grid is touched, so a showDoctor set off by the redraw already
    // reads the new day. Without a date the database is not asked and the grid empties.
    m_rows = tarikh.isEmpty() ? std::vector<q::DoctorTurns>{} : q::openTurns(*m_state.db, tarikh, q::kDayQueueTurns);

    QTableWidget* g = DBG_vaght_namayesh;
    g->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const q::DoctorTurns& d = m_rows[size_t(r)];
        q::setCell(g, r, 0, d.name_pezeshk, q::colours::Aqua);
        for (int i = 0; i < q::kDayQueueTurns; ++i) {
            // A position without a turn shows no name; the turn numbers are not shown here.
            const QString name = i < int(d.turns.size()) ? d.turns[size_t(i)].name_bimar : QString();
            q::setCell(g, r, i + 1, name, i % 2 == 0 ? q::colours::SkyBlue : q::colours::MoneyGreen);
        }
    }
    if (!m_rows.empty()) ui::selectGridRow(g, 0);
    // Called directly because the selection may send no signal, as when row 0 was already current
    // or the day has no rows; the label would otherwise keep the previous day's doctor.
    showDoctor();
}

void TF_Vaght_Namayesh_Koli::showDoctor() {
    const int r = DBG_vaght_namayesh->currentRow();
    L_name_pezeshk->setText(r >= 0 && r < int(m_rows.size()) ? m_rows[size_t(r)].name_pezeshk : QString());
}

void openDayQueue(AppState& state, QWidget* parent, const QString& tarikh) {
    TF_Vaght_Namayesh_Koli w(state, tarikh, parent);
    // The maximized flag is added to the existing window state, and exec then blocks until the
    // dialog is closed.
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

}  // namespace clinic::appointments
