/*
 * Computes the stock of the link codes and shows it in a grid that can be sorted and printed.
 * Nothing is read until compute fills m_rows; a click on a title then reorders that vector in
 * memory without a new query. fill redraws the grid after either step, and print passes on the
 * same vector, so the printed rows are handed over in the order on screen.
 */
#include "warehouse/consumables_ui/TForm_Mojodi_Daro.h"
#include "core/display/ListGrid.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "warehouse/consumables/ConsumablesPrints.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace clinic::warehouse::consumables {

TForm_Mojodi_Daro::TForm_Mojodi_Daro(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TForm_Mojodi_Daro");
    setWindowTitle(QStringLiteral("موجودي دارو"));
    m_grid = ui::listGrid("DBG_Mojodi_Daro", {QStringLiteral("كد"), QStringLiteral("نام دارو"), QStringLiteral("موجودي")});
    m_grid->horizontalHeader()->setCursor(Qt::PointingHandCursor);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TForm_Mojodi_Daro::titleClicked);

    auto* compute = new QPushButton(QStringLiteral("محاسبه موجودي"));
    compute->setObjectName("BB_Mohasebe_Mojodi");
    auto* print = new QPushButton(QStringLiteral("چاپ"));
    print->setObjectName("BB_Print");
    auto* printA4 = new QPushButton(QStringLiteral("چاپ موجودي A4"));
    printA4->setObjectName("BB_Print_A4");
    connect(compute, &QPushButton::clicked, this, &TForm_Mojodi_Daro::compute);
    // The lambdas drop the checked flag that clicked sends, which would otherwise arrive as a4.
    // The explicit this is needed because the local button named print hides the method.
    connect(print, &QPushButton::clicked, this, [this] { this->print(false); });
    connect(printA4, &QPushButton::clicked, this, [this] { this->print(true); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(compute);
    buttons->addWidget(print);
    buttons->addWidget(printA4);
    buttons->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(buttons);
    l->addWidget(m_grid);
    resize(520, 560);
}

void TForm_Mojodi_Daro::compute() {
    m_rows = Mojodi_Daro(m_db);
    // -1 matches no column, so fill leaves every title plain and the next click on any title
    // starts ascending.
    m_sortColumn = -1;
    fill();
}

void TForm_Mojodi_Daro::titleClicked(int column) {
    // Must run before m_sortColumn is overwritten. Clicks on columns 2, 2 and 0 give ascending,
    // descending, ascending.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    QCollator names(QLocale(QLocale::Persian));
    // The sort is stable, so sorting by name and then by stock leaves names in order within equal
    // stock. Codes compare as text, which puts "10" before "9".
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const StockRow& a, const StockRow& b) {
        int c = 0;
        if (column == 0) c = QString::compare(a.codeErtebat, b.codeErtebat);
        else if (column == 1) c = names.compare(a.nameDarman, b.nameDarman);
        else c = a.mojodi < b.mojodi ? -1 : (a.mojodi > b.mojodi ? 1 : 0);
        // Equal rows give c = 0 and so false in both directions, as the sort requires of its
        // comparison.
        return m_ascending ? c < 0 : c > 0;
    });
    fill();
}

void TForm_Mojodi_Daro::fill() {
    m_grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const StockRow& s = m_rows[size_t(i)];
        m_grid->setItem(i, 0, new QTableWidgetItem(s.codeErtebat));
        m_grid->setItem(i, 1, new QTableWidgetItem(s.nameDarman));
        m_grid->setItem(i, 2, new QTableWidgetItem(QString::number(s.mojodi)));
    }
    // Goes over all titles, not just the clicked one, so that the previously bold title returns to
    // normal.
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        QTableWidgetItem* title = m_grid->horizontalHeaderItem(c);
        QFont f = title->font();
        f.setBold(c == m_sortColumn);
        title->setFont(f);
    }
}

void TForm_Mojodi_Daro::print(bool a4) {
    report::showReport(a4 ? prints::StockA4Template : prints::StockTemplate, prints::stockData(m_db, m_rows));
}

}  // namespace clinic::warehouse::consumables
