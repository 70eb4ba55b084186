#include "messaging/caller_id_ui/RowsGrid.h"
#include "core/date/DateText.h"
#include "core/db/Stamp.h"

#include <QDateTime>
#include <QTableWidget>

namespace clinic::messaging {

namespace {
// A moment column reads back as a QDateTime from PostgreSQL and as "yyyy-MM-dd HH:mm:ss"
// text from SQLite; both are shown alike.
bool stampText(const QString& s) {
    return s.size() >= 19 && s[4] == '-' && s[7] == '-' && (s[10] == ' ' || s[10] == 'T') && s[13] == ':';
}

QString cellText(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDateTime || (v.metaType().id() == QMetaType::QString && stampText(v.toString()))) {
        const QDateTime d = dateTimeOf(v);
        // Shown as every desk shows a moment: the Solar Hijri date and the time.
        if (d.isValid()) return date::dateTimeText(d, true);
    }
    return v.toString();
}
}  // namespace

void showRows(QTableWidget* grid, const Rows& rows, const QStringList& fields) {
    grid->setSortingEnabled(false);
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < fields.size(); ++c) {
            auto* item = new QTableWidgetItem(cellText(rows[size_t(r)].value(fields[c])));
            if (c == 0) item->setData(Qt::UserRole, r);
            grid->setItem(r, c, item);
        }
}

int currentRowIndex(const QTableWidget* grid) {
    const int r = grid->currentRow();
    if (r < 0 || !grid->item(r, 0)) return -1;
    return grid->item(r, 0)->data(Qt::UserRole).toInt();
}

void selectRowIndex(QTableWidget* grid, int index) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->data(Qt::UserRole).toInt() == index) {
            grid->setCurrentCell(r, 0);
            return;
        }
}

}  // namespace clinic::messaging
