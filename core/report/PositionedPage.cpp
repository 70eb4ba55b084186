/*
 * Holds texts, lines and boxes at fixed paper positions and paints them on a printer, a PDF or any
 * open painter. Callers fill a PositionedPage, directly or through placeCardRow, and set its
 * offset before output. Both output paths take paper size and zero margins from layout(), and
 * paintPage converts layout units to device units and adds the offset. Nothing is painted while
 * the page is being filled, so one page can be output several times.
 */
#include "core/report/PositionedPage.h"
#include "core/report/ReportHost.h"
#include "core/report/ReportRenderer.h"
#include "core/settings/SettingsReaders.h"

#include "core/state/Paths.h"
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QTextOption>

namespace clinic::report {

PositionedPage::PositionedPage(const QPageSize& size, QPageLayout::Orientation orientation)
    : m_size(size), m_orientation(orientation) {}

void PositionedPage::addText(const QRectF& box, const QString& text, Qt::Alignment align) {
    PlacedText t;
    t.box = box;
    t.text = text;
    t.align = align;
    m_texts << t;
}

// Margins and minimum margins are both zero, so the origin is the paper's corner; a margin here
// would shift every placed value.
QPageLayout PositionedPage::layout() const {
    return QPageLayout(m_size, m_orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

// The size follows the orientation, because it is read from the full page layout: A5 portrait, 148
// mm wide, gives 148 / 25.4 * 96, about 559.4 units.
QSizeF PositionedPage::sizeInUnits() const {
    const QSizeF mm = layout().fullRect(QPageLayout::Millimeter).size();
    return {mmToUnits(mm.width()), mmToUnits(mm.height())};
}

void paintPage(const PositionedPage& page, QPainter& painter) {
    QPaintDevice* device = painter.device();
    // Device dots per layout unit: at 300 dpi this is 300 / 96 = 3.125, so a place 96 units from
    // the edge lands 300 dots, one inch, in.
    const qreal sx = device->logicalDpiX() / kLayoutUnitsPerInch;
    const qreal sy = device->logicalDpiY() / kLayoutUnitsPerInch;
    // The offset goes from millimetres through layout units to dots: 2 mm is about 7.56 units, or
    // 23.6 dots at 300 dpi.
    const QPointF shift(mmToUnits(page.offsetMm().x()) * sx, mmToUnits(page.offsetMm().y()) * sy);
    // Places are mapped by hand rather than through a painter scale, so that fonts keep
    // their point size on the device's own resolution.
    auto toDevice = [&](const QPointF& p) { return QPointF(p.x() * sx, p.y() * sy) + shift; };
    auto rectToDevice = [&](const QRectF& r) { return QRectF(toDevice(r.topLeft()), toDevice(r.bottomRight())); };

    // Pen, brush, font and direction are changed below; save and restore hand the caller's painter
    // back as it was.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Boxes come first, then lines, then texts, so that texts lie on top where they overlap.
    for (const PlacedBox& b : page.boxes()) {
        painter.setPen(QPen(Qt::black, b.width * sx));
        painter.drawRect(rectToDevice(b.box));
    }
    for (const PlacedLine& l : page.lines()) {
        painter.setPen(QPen(Qt::black, l.width * sx));
        painter.drawLine(QLineF(toDevice(l.line.p1()), toDevice(l.line.p2())));
    }
    painter.setPen(Qt::black);
    for (const PlacedText& t : page.texts()) {
        QFont font = reportFont(t.pointSize);
        font.setBold(t.bold);
        painter.setFont(font);
        painter.setLayoutDirection(t.direction);
        // Absolute: "right" is the paper's right edge whatever the text's direction.
        QTextOption option(t.align | Qt::AlignAbsolute);
        option.setTextDirection(t.direction);
        // A text too long for its box stays on one line instead of wrapping into the next printed
        // field.
        option.setWrapMode(QTextOption::NoWrap);
        painter.drawText(rectToDevice(t.box), t.text, option);
    }
    painter.restore();
}

void paintPage(const PositionedPage& page, QPagedPaintDevice& device) {
    // The painter lives only for this call; its destruction ends the painting and completes the
    // sheet.
    QPainter painter(&device);
    paintPage(page, painter);
}

void preparePrinter(const PositionedPage& page, QPrinter& printer) {
    printer.setFullPage(true);   // coordinates from the paper's corner, not the printable area
    printer.setPageLayout(page.layout());
    // Without a title the printer keeps the document name it already has.
    if (!page.title().isEmpty()) printer.setDocName(page.title());
}

bool writePdf(const PositionedPage& page, const QString& pdfPath, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Opening the file first yields a readable system error if the path cannot be written. It also
    // empties an existing file, so the old content is gone even if a later step fails.
    QFile probe(pdfPath);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(probe.errorString());
    probe.close();
    {
        // The inner block destroys the writer before the size is checked, so that the PDF is
        // complete on disk by then.
        QPdfWriter writer(pdfPath);
        writer.setResolution(300);
        writer.setPageLayout(page.layout());
        writer.setTitle(page.title());
        writer.setCreator(QStringLiteral("Clinic desk"));
        paintPage(page, writer);
    }
    if (QFileInfo(pdfPath).size() <= 0) return fail(QStringLiteral("The PDF file was not written: ") + pdfPath);
    paths::giveUsualMode(pdfPath);
    return true;
}

bool printPositioned(const PositionedPage& page) { return host().printPage(page); }

QPointF printOffset(Database& db) {
    auto read = [&](const char* column) {
        // Empty or non-numeric text converts to 0, which means no shift on that axis.
        return settingText(db, QStringLiteral("setting"), QString::fromLatin1(column)).trimmed().toDouble();
    };
    return {read(kPrintOffsetXColumn), read(kPrintOffsetYColumn)};
}

// Adds to what the page already holds, and checks the row first, so a refused row leaves the page
// untouched.
bool placeCardRow(PositionedPage& page, int row, const QList<CardCell>& cells, qreal pointSize) {
    if (row < cardrow::kFirst || row > cardrow::kLast) return false;
    // The line is the bottom of the text box: row 3 stands at 43 + 40 * 3 = 163, so its texts are
    // centred between 123 and 163.
    const qreal bottom = cardrow::lineY(row);
    for (const CardCell& c : cells) {
        PlacedText t;
        t.box = QRectF(c.left, bottom - cardrow::kPitch, c.width, cardrow::kPitch);
        t.text = c.text;
        t.pointSize = pointSize;
        page.addText(t);
    }
    return true;
}

}  // namespace clinic::report
