#pragma once
// The read-only turn grid the day queue and the waiting-room display share: the doctor's
// column in aqua, then the turn columns in alternating bands of colour.
#include <QColor>
#include <QTableWidget>

namespace clinic::appointments::queue {

namespace colours {
inline const QColor Aqua{0x00, 0xFF, 0xFF};
inline const QColor Yellow{0xFF, 0xFF, 0x00};
inline const QColor SkyBlue{0xA6, 0xCA, 0xF0};
inline const QColor MoneyGreen{0xC0, 0xDC, 0xC0};
}  // namespace colours

QTableWidget* turnGrid(const QString& objectName, const QStringList& titles);
// Writes one cell with its background; centred when asked.
void setCell(QTableWidget* grid, int row, int column, const QString& text, const QColor& background,
             bool centred = false);

}  // namespace clinic::appointments::queue
