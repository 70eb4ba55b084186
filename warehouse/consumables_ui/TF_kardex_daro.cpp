/*
 * Shows the stock card of one link code in two grids, daily consumption beside the rows of the
 * code. A choice travels from pickCode through the service fields of AppState into showCode, which
 * rebuilds the card and only then reads both lists. search reads the card rows again for a date
 * range, so it needs the code that showCode stored in m_code. fillCard fills the card grid for
 * both paths and keeps the same rows in m_rows, which print hands to the report.
 */
#include "warehouse/consumables_ui/TF_kardex_daro.h"
#include "core/display/DateBox.h"
#include "core/display/ListGrid.h"
#include "core/display/SelectGridRow.h"
#include "core/errors/ShowRefusals.h"
#include "core/module/NamedWindows.h"
#include "core/prompts/Prompts.h"
#include "core/report/ReportTemplates.h"
#include "core/state/AppState.h"
#include "warehouse/consumables/ConsumablesPrints.h"
#include "warehouse/consumables/ConsumablesTexts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clinic::warehouse::consumables {

TF_kardex_daro::TF_kardex_daro(AppState& state, QWidget* parent) : QDialog(parent), m_state(state), m_db(*state.db) {
    setObjectName("TF_kardex_daro");
    setWindowTitle(QStringLiteral("كاردكس دارو پذيرش"));
    tell = [this](const QString& t) { prompting::tell(this, t); };

    m_days = ui::listGrid("DBG_Masraf", {QStringLiteral("تاريخ"), QStringLiteral("مصرف پذيرش")});
    m_days->installEventFilter(this);
    m_card = ui::listGrid("DBG_Kardex", {QStringLiteral("تاريخ"), QStringLiteral("ورود"), QStringLiteral("خروج"),
                                         QStringLiteral("مانده"), QStringLiteral("تاريخ انقضا"), QStringLiteral("شرح")});

    auto* pick = new QPushButton(QStringLiteral("دارو :؟"));
    pick->setObjectName("BB_Select_Daro");
    connect(pick, &QPushButton::clicked, this, &TF_kardex_daro::pickCode);
    m_from = new display::DateBox(QStringLiteral("از تاريخ"), nullptr);
    m_from->setObjectName("E_Az_Tarikh");
    m_to = new display::DateBox(QStringLiteral("تا تاريخ"), nullptr);
    m_to->setObjectName("E_Ta_Tarikh");
    auto* find = new QPushButton(QStringLiteral("جستجو "));
    find->setObjectName("BB_Search");
    connect(find, &QPushButton::clicked, this, &TF_kardex_daro::search);
    auto* print = new QPushButton(QStringLiteral("چاپ ليست"));
    print->setObjectName("BB_Print");
    connect(print, &QPushButton::clicked, this, &TF_kardex_daro::print);

    auto* top = new QHBoxLayout;
    top->addWidget(pick);
    top->addWidget(new QLabel(QStringLiteral("از تاريخ")));
    top->addWidget(m_from);
    top->addWidget(new QLabel(QStringLiteral("تا تاريخ")));
    top->addWidget(m_to);
    top->addWidget(find);
    top->addWidget(print);
    top->addStretch();
    auto* lists = new QHBoxLayout;
    // Right to left: the card is on the right, the daily consumption on the left.
    lists->addWidget(m_card, 3);
    lists->addWidget(m_days, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    l->addLayout(lists);
    resize(900, 600);
}

void TF_kardex_daro::pickCode() {
    // Cleared first so that a code left by an earlier choice cannot be taken for this one; if it
    // is still empty afterwards, no card is built.
    m_state.service.Code_Ertebat_Entekhabi.clear();
    if (!modules::openNamedWindow("TF_List_Code_Ertebat", m_state, this)) return;
    const QString code = m_state.service.Code_Ertebat_Entekhabi;
    const QString name = m_state.service.Name_Darman_Entekhabi;
    setWindowTitle(name + " -- " + code);
    if (!code.isEmpty()) showCode(code, name);
}

void TF_kardex_daro::showCode(const QString& code, const QString& name) {
    errors::runShowingRefusals(
        [&] {
            // The rebuild has to come before the two reads below, which list what it produced.
            // m_code and m_name are set only once it has returned, so after a refusal search still
            // works on the code whose rows are in the grid.
            Sakht_Kardex_Daro(m_db, m_state, code);
            m_code = code;
            m_name = name;
            setWindowTitle(name + " -- " + code);
            const std::vector<DayUse> days = dailyConsumption(m_db, code);
            m_days->setRowCount(int(days.size()));
            for (int i = 0; i < int(days.size()); ++i) {
                m_days->setItem(i, 0, new QTableWidgetItem(days[size_t(i)].tarikh));
                m_days->setItem(i, 1, new QTableWidgetItem(QString::number(days[size_t(i)].tedadOut)));
            }
            fillCard(cardRows(m_db, code));
            // Selects the last row: a card of 12 rows selects row 11, and an empty card passes -1.
            ui::selectGridRow(m_card, m_card->rowCount() - 1);
        },
        {tell, {}, {}});
}

void TF_kardex_daro::search() {
    if (m_code.isEmpty()) return;
    // Bounds still being typed are read as the boxes will hold them.
    if (!display::datesAcceptable({m_from, m_to})) return;
    // Only the right grid changes here; the daily consumption keeps its days, and the balances are
    // the ones from the last rebuild.
    fillCard(cardRows(m_db, m_code, m_from->date(), m_to->date()));
}

void TF_kardex_daro::fillCard(const std::vector<CardRow>& rows) {
    // Keeps the rows exactly as shown, so printing after a date search prints the narrowed card.
    m_rows = rows;
    m_card->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const CardRow& c = rows[size_t(i)];
        // The order must follow the column titles given to DBG_Kardex in the constructor, since
        // cells are placed by position.
        const QStringList cells = {c.tarikh, QString::number(c.tedad), QString::number(c.tedadOut),
                                   QString::number(c.tedadMandeh), c.expTarikh, c.sharh};
        for (int k = 0; k < cells.size(); ++k) m_card->setItem(i, k, new QTableWidgetItem(cells[k]));
    }
}

void TF_kardex_daro::print() {
    report::showReport(prints::CardTemplate, prints::cardData(m_db, m_rows, m_name + " -- " + m_code));
}

bool TF_kardex_daro::eventFilter(QObject* o, QEvent* e) {
    if (o == m_days && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Return is the main key and Enter the keypad one. Returning true ends the event here;
        // otherwise an Enter the grid leaves unused would reach the dialog, where it can press a
        // default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            tell(texts::DayDetailsAsk);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::warehouse::consumables
