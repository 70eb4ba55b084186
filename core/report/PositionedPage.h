#pragma once
// A page whose texts, lines and boxes stand at fixed places: prints on pre-printed paper
// (a patient's record card, a form) where each value must land in its printed field.
// Places are in layout units, 96 to the inch (a screen pixel at 100%), measured from the
// paper's top-left corner: the printer's margins play no part, so the same numbers land
// on the same spot of the paper on every printer, up to the calibration offset.
//
// The calibration offset (whole millimetres, setting.print_offset_x_mm / print_offset_y_mm,
// right and down positive) moves everything on the page: it makes up for a printer that
// feeds the card a little off. It is applied on the printer and in the PDF alike.
//
//   PositionedPage page(QPageSize(QPageSize::A5));
//   page.setOffsetMm(printOffset(db));
//   placeCardRow(page, row, {{600, 150, date}, {400, 190, doctor}});
//   printPositioned(page);                  // the printer dialog, then the printer
#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QList>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace clinic {
class Database;
}

namespace clinic::report {

inline constexpr qreal kLayoutUnitsPerInch = 96.0;

// Millimetres to layout units and back.
inline qreal mmToUnits(qreal mm) { return mm / 25.4 * kLayoutUnitsPerInch; }
inline qreal unitsToMm(qreal units) { return units / kLayoutUnitsPerInch * 25.4; }

struct PlacedText {
    QRectF box;                                           // layout units
    QString text;
    Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter;
    qreal pointSize = 10;
    bool bold = false;
    Qt::LayoutDirection direction = Qt::RightToLeft;      // Persian reads right to left
};

struct PlacedLine {
    QLineF line;          // layout units
    qreal width = 1;      // layout units
};

struct PlacedBox {
    QRectF box;           // layout units
    qreal width = 1;
};

class PositionedPage {
public:
    explicit PositionedPage(const QPageSize& size = QPageSize(QPageSize::A4),
                            QPageLayout::Orientation orientation = QPageLayout::Portrait);

    void addText(const PlacedText& t) { m_texts << t; }
    void addText(const QRectF& box, const QString& text, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
    void addLine(const QLineF& line, qreal width = 1) { m_lines << PlacedLine{line, width}; }
    void addBox(const QRectF& box, qreal width = 1) { m_boxes << PlacedBox{box, width}; }

    void setOffsetMm(const QPointF& mm) { m_offsetMm = mm; }
    QPointF offsetMm() const { return m_offsetMm; }
    void setTitle(const QString& title) { m_title = title; }
    QString title() const { return m_title; }

    // The paper, without margins.
    QPageLayout layout() const;
    // The paper's size in layout units (A4 portrait: about 793.7 x 1122.5).
    QSizeF sizeInUnits() const;

    const QList<PlacedText>& texts() const { return m_texts; }
    const QList<PlacedLine>& lines() const { return m_lines; }
    const QList<PlacedBox>& boxes() const { return m_boxes; }
    bool isEmpty() const { return m_texts.isEmpty() && m_lines.isEmpty() && m_boxes.isEmpty(); }

private:
    QPageSize m_size;
    QPageLayout::Orientation m_orientation;
    QPointF m_offsetMm;
    QString m_title;
    QList<PlacedText> m_texts;
    QList<PlacedLine> m_lines;
    QList<PlacedBox> m_boxes;
};

// Paints the page on a painter already open on a device, mapping layout units to the
// device's resolution and adding the offset.
void paintPage(const PositionedPage& page, QPainter& painter);
// Paints the page as one sheet of a printer or PDF writer (set up for the page, full page).
void paintPage(const PositionedPage& page, QPagedPaintDevice& device);
// Sets a printer to the page (paper size, no margins, full page, title).
void preparePrinter(const PositionedPage& page, QPrinter& printer);
// Writes the page as a one-page PDF; false (and why) when the file cannot be written.
bool writePdf(const PositionedPage& page, const QString& pdfPath, QString* error = nullptr);
// The printer dialog, then the printer (through the report host); true when printed.
bool printPositioned(const PositionedPage& page);

// The calibration offset of this workstation's prints, in millimetres (x right, y down);
// (0, 0) when the settings row has no value.
QPointF printOffset(Database& db);
inline const char* const kPrintOffsetXColumn = "print_offset_x_mm";
inline const char* const kPrintOffsetYColumn = "print_offset_y_mm";

// Rows of the patient's paper record card: row r stands on the line y = 43 + 40 * r
// (layout units), its texts centred in the 40 units above that line; rows 0 to 27 exist
// (row 27's line is the foot of an A4 sheet).
namespace cardrow {
inline constexpr int kFirst = 0, kLast = 27;
inline constexpr qreal kTop = 43, kPitch = 40;
inline qreal lineY(int row) { return kTop + kPitch * row; }
}  // namespace cardrow

// One field of a card row: its left edge and width in layout units, and its text.
struct CardCell {
    qreal left = 0;
    qreal width = 0;
    QString text;
};

// Places the row's cells on the card at row `row`; a row outside 0..27 places nothing and
// gives false.
bool placeCardRow(PositionedPage& page, int row, const QList<CardCell>& cells, qreal pointSize = 10);

}  // namespace clinic::report
