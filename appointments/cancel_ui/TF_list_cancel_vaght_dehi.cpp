/*
 * Shows cancelled appointments in a read-only grid that can be narrowed by patient code and doctor
 * code. The constructor fills the grid with the newest cancellations, and the search button runs a
 * new query from the two boxes. Both paths end in fill, which replaces the grid's whole content.
 * The database is reached through the shared application state, which must outlive the dialog.
 */
#include "appointments/cancel_ui/TF_list_cancel_vaght_dehi.h"
#include "core/state/AppState.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace clinic::appointments {

// The first query runs inside the constructor, so state.db must be set before the dialog is
// created.
TF_list_cancel_vaght_dehi::TF_list_cancel_vaght_dehi(AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName("TF_list_cancel_vaght_dehi");
    setWindowTitle(QStringLiteral("لیست وقت های کنسل شده "));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    E_Code_Bimar = new QLineEdit(this);
    E_Code_Bimar->setObjectName("E_Code_Bimar");
    E_Code_Pezeshk = new QLineEdit(this);
    E_Code_Pezeshk->setObjectName("E_Code_Pezeshk");
    BB_Search = new QPushButton(QStringLiteral("جستجو"), this);
    BB_Search->setObjectName("BB_Search");
    BB_Search->setToolTip(QStringLiteral("جستجو"));
    // The number of columns comes from the caption list, so captions and the cells built in fill
    // have to change together.
    DBGrid = new QTableWidget(0, cancelledColumnCaptions().size(), this);
    DBGrid->setObjectName("DBGrid");
    DBGrid->setHorizontalHeaderLabels(cancelledColumnCaptions());
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->verticalHeader()->hide();
    // The grid holds the focus while the user reads the list, so its key presses are watched for
    // Escape.
    DBGrid->installEventFilter(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("کد بیمار"), this));
    bar->addWidget(E_Code_Bimar);
    bar->addWidget(new QLabel(QStringLiteral("کد پزشک"), this));
    bar->addWidget(E_Code_Pezeshk);
    bar->addWidget(BB_Search);
    bar->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(DBGrid);

    connect(BB_Search, &QPushButton::clicked, this, &TF_list_cancel_vaght_dehi::search);
    fill(newestCancellations(*state.db, state));
}

// The box texts go to searchCancellations as typed. When it returns no value the grid keeps its
// present rows, whereas an empty result clears the grid.
void TF_list_cancel_vaght_dehi::search() {
    if (const auto rows = searchCancellations(*m_state.db, m_state, E_Code_Bimar->text(), E_Code_Pezeshk->text()))
        fill(*rows);
}

int TF_list_cancel_vaght_dehi::rows() const { return DBGrid->rowCount(); }

// Setting the row count first makes room for the items and drops surplus rows of a longer earlier
// result.
void TF_list_cancel_vaght_dehi::fill(const std::vector<CancelledRow>& rows) {
    DBGrid->setRowCount(int(rows.size()));
    int i = 0;
    for (const CancelledRow& r : rows) {
        // The order of these twelve cells must match cancelledColumnCaptions, since values are
        // placed by position alone.
        const QStringList cells = {QString::number(r.id), r.name_ellat, r.sharh, QString::number(r.code_bimar),
                                   r.name_bimar, QString::number(r.code_pezeshk), r.name_pezeshk,
                                   QString::number(r.code_user), r.saat_c, r.tarikh_c, r.tarikh, r.post_time};
        // The table takes ownership of each item and deletes the one it replaces, so repeated
        // searches do not pile up items.
        for (int c = 0; c < cells.size(); ++c) DBGrid->setItem(i, c, new QTableWidgetItem(cells[c]));
        ++i;
    }
    DBGrid->resizeColumnsToContents();
}

bool TF_list_cancel_vaght_dehi::eventFilter(QObject* o, QEvent* e) {
    // Escape in the grid closes the list and is consumed; other keys and other objects go on to
    // QDialog.
    if (o == DBGrid && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace clinic::appointments
