#include "core/report/ReportRenderer.h"
#include "core/state/Paths.h"

#include <kainjow/mustache.hpp>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextOption>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace clinic::report {

namespace {

using Data = kainjow::mustache::data;

Data toMustache(const QVariant& v);

Data toMustache(const QVariantMap& map) {
    Data obj{Data::type::object};
    for (auto it = map.cbegin(); it != map.cend(); ++it) obj.set(it.key().toStdString(), toMustache(it.value()));
    return obj;
}

Data toMustache(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return Data(v.toBool());
    case QMetaType::QVariantMap: return toMustache(v.toMap());
    case QMetaType::QVariantList: {
        Data list{Data::type::list};
        for (const QVariant& item : v.toList()) list.push_back(toMustache(item));
        return list;
    }
    default: return Data(v.toString().toStdString());
    }
}

QString metaContent(const QString& html, const QString& name) {
    // <meta name="x" content="y"> in either attribute order.
    const QRegularExpression re(
        QStringLiteral("<meta\\s+(?:name\\s*=\\s*[\"']%1[\"']\\s+content\\s*=\\s*[\"']([^\"']*)[\"']"
                       "|content\\s*=\\s*[\"']([^\"']*)[\"']\\s+name\\s*=\\s*[\"']%1[\"'])")
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(html);
    if (!m.hasMatch()) return {};
    return (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).trimmed();
}

QString titleOf(const QString& html) {
    static const QRegularExpression re(QStringLiteral("<title>(.*?)</title>"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(html);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The height kept at each page's foot for its foot line.
constexpr qreal kFootMm = 6;

qreal layoutDpi() {
    if (auto* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchY();
    return 96.0;
}

// The text layout does not run table columns right to left: the first column of a table
// would stand at the left of the page. Every table not marked dir="ltr" is mirrored once
// here (cell contents, cell and first-block formats, column widths), so a template lists
// its columns in reading order. Tables with merged cells are left as written.
void mirrorTable(QTextTable* table) {
    const int rows = table->rows(), cols = table->columns();
    if (cols < 2) return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.rowSpan() != 1 || cell.columnSpan() != 1) return;
        }
    auto selectCell = [](const QTextTableCell& cell) {
        QTextCursor cur = cell.firstCursorPosition();
        cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cur;
    };
    for (int r = 0; r < rows; ++r) {
        std::vector<QTextDocumentFragment> content{size_t(cols)};
        std::vector<QTextCharFormat> cellFormat{size_t(cols)};
        std::vector<QTextBlockFormat> blockFormat{size_t(cols)};
        std::vector<QTextCharFormat> charFormat{size_t(cols)};
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            content[size_t(c)] = selectCell(cell).selection();
            cellFormat[size_t(c)] = cell.format();
            blockFormat[size_t(c)] = cell.firstCursorPosition().blockFormat();
            charFormat[size_t(c)] = cell.firstCursorPosition().blockCharFormat();
        }
        for (int c = 0; c < cols; ++c) {
            const size_t from = size_t(cols - 1 - c);
            QTextTableCell cell = table->cellAt(r, c);
            QTextCursor cur = selectCell(cell);
            cur.removeSelectedText();
            cur.setBlockFormat(blockFormat[from]);
            cur.setBlockCharFormat(charFormat[from]);
            cur.insertFragment(content[from]);
            cell = table->cellAt(r, c);
            cell.setFormat(cellFormat[from]);
            cell.firstCursorPosition().setBlockFormat(blockFormat[from]);
        }
    }
    QTextTableFormat format = table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    if (!widths.isEmpty()) {
        std::reverse(widths.begin(), widths.end());
        format.setColumnWidthConstraints(widths);
        table->setFormat(format);
    }
}

void mirrorTables(QTextFrame* frame) {
    const QList<QTextFrame*> children = frame->childFrames();
    for (QTextFrame* child : children) mirrorTables(child);
    if (auto* table = qobject_cast<QTextTable*>(frame))
        if (table->format().layoutDirection() != Qt::LeftToRight) mirrorTable(table);
}

}  // namespace

QPageLayout PageSetup::layout() const {
    return QPageLayout(size, orientation, marginsMm, QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

PageSetup pageSetupFromTemplate(const QString& templateText) {
    PageSetup page;
    const QString size = metaContent(templateText, QStringLiteral("page-size")).toLower();
    static const QList<QPair<QString, QPageSize::PageSizeId>> named = {
        {"a3", QPageSize::A3}, {"a4", QPageSize::A4}, {"a5", QPageSize::A5},
        {"a6", QPageSize::A6}, {"letter", QPageSize::Letter}};
    bool found = false;
    for (const auto& n : named)
        if (size == n.first) { page.size = QPageSize(n.second); found = true; }
    if (!found && !size.isEmpty()) {
        static const QRegularExpression mm(QStringLiteral("^(\\d+(?:\\.\\d+)?)\\s*x\\s*(\\d+(?:\\.\\d+)?)(?:\\s*mm)?$"));
        const auto m = mm.match(size);
        if (m.hasMatch())
            page.size = QPageSize(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                  QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    }
    if (metaContent(templateText, QStringLiteral("page-orientation")).compare("landscape", Qt::CaseInsensitive) == 0)
        page.orientation = QPageLayout::Landscape;
    const QString margins = metaContent(templateText, QStringLiteral("page-margins"));
    if (!margins.isEmpty()) {
        const QStringList parts = margins.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
        QList<qreal> v;
        for (const QString& p : parts) {
            bool ok = false;
            const qreal x = p.toDouble(&ok);
            if (ok && x >= 0) v << x;
        }
        if (v.size() == 1) page.marginsMm = QMarginsF(v[0], v[0], v[0], v[0]);
        else if (v.size() == 4) page.marginsMm = QMarginsF(v[3], v[0], v[1], v[2]);  // top,right,bottom,left
    }
    return page;
}

Rendered renderTemplate(const QString& templateText, const ReportData& data) {
    Rendered r;
    r.page = pageSetupFromTemplate(templateText);
    kainjow::mustache::mustache tmpl{templateText.toStdString()};
    if (!tmpl.is_valid()) {
        r.error = QString::fromStdString(tmpl.error_message());
        return r;
    }
    const std::string out = tmpl.render(toMustache(data.values()));
    if (!tmpl.is_valid()) {
        r.error = QString::fromStdString(tmpl.error_message());
        return r;
    }
    r.html = QString::fromStdString(out);
    r.title = titleOf(r.html);
    r.ok = true;
    return r;
}

Rendered renderFile(const QString& path, const ReportData& data) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        Rendered r;
        r.error = QStringLiteral(" No File : ") + path;
        r.templatePath = path;
        return r;
    }
    Rendered r = renderTemplate(QString::fromUtf8(f.readAll()), data);
    r.templatePath = path;
    if (r.title.isEmpty()) r.title = QFileInfo(path).completeBaseName();
    return r;
}

QFont reportFont(qreal pointSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans Arabic"),
                      QStringLiteral("Noto Naskh Arabic"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pointSize);
    return font;
}

std::unique_ptr<QTextDocument> makeDocument(const Rendered& report) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(reportFont(10));
    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    doc->setDefaultTextOption(option);
    doc->setDocumentMargin(0);   // the page margins are the printer's
    doc->setUndoRedoEnabled(false);
    doc->setHtml(report.html);
    mirrorTables(doc->rootFrame());
    // Lay the pages out at the size of the page's printable area, so that the printer
    // scales each page exactly onto it (no extra margins, no page numbers added).
    const QRectF paint = report.page.layout().paintRect(QPageLayout::Millimeter);
    const qreal dpi = layoutDpi();
    const qreal footMm = report.pageFooter.isEmpty() ? 0 : kFootMm;
    doc->setPageSize(QSizeF(paint.width() / 25.4 * dpi, (paint.height() - footMm) / 25.4 * dpi));
    return doc;
}

namespace {

// Pages painted one by one, so that each gets its foot line under the document's part.
void paintWithFooter(QTextDocument& doc, const QString& footer, QPagedPaintDevice& device) {
    QPainter painter(&device);
    const qreal scale = device.logicalDpiY() / layoutDpi();
    painter.scale(scale, scale);
    const QSizeF page = doc.pageSize();
    const int count = std::max(1, doc.pageCount());
    const qreal footHeight = kFootMm / 25.4 * layoutDpi();
    // The painter works in the document's layout units: the foot's type is sized in them too,
    // or the device's resolution would blow an 8-point line up to a page-wide one.
    QFont font = reportFont(8);
    font.setPixelSize(qRound(8 * layoutDpi() / 72.0));
    for (int i = 0; i < count; ++i) {
        if (i > 0) device.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * page.height(), page.width(), page.height());
        painter.setClipRect(ctx.clip);
        doc.documentLayout()->draw(&painter, ctx);
        painter.restore();
        painter.setFont(font);
        painter.setLayoutDirection(Qt::RightToLeft);
        const QRectF foot(0, page.height(), page.width(), footHeight);
        painter.drawText(foot, Qt::AlignCenter, footer.arg(i + 1).arg(count));
    }
}

}  // namespace

void paint(const Rendered& report, QPagedPaintDevice& device) {
    Rendered onDevice = report;
    // The device's layout may differ from the template's (the user changed it in the preview).
    const QPageLayout l = device.pageLayout();
    onDevice.page.size = l.pageSize();
    onDevice.page.orientation = l.orientation();
    onDevice.page.marginsMm = l.margins(QPageLayout::Millimeter);
    auto doc = makeDocument(onDevice);
    if (report.pageFooter.isEmpty()) doc->print(&device);
    else paintWithFooter(*doc, report.pageFooter, device);
}

void printTo(const Rendered& report, QPrinter& printer) {
    printer.setPageLayout(report.page.layout());
    if (!report.title.isEmpty()) printer.setDocName(report.title);
    paint(report, printer);
}

DirectPrint printDirect(const Rendered& report, const QString& fileBase) {
    DirectPrint out;
    if (!report.ok) {
        out.error = report.error;
        return out;
    }
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (!printerInfo.isNull()) {
        QPrinter printer(printerInfo, QPrinter::HighResolution);
        printTo(report, printer);
        out.printed = true;
        return out;
    }
    QString safe = fileBase;
    safe.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    const QString path = QDir(paths::exportFolder()).filePath(safe + QStringLiteral(".pdf"));
    if (writePdf(report, path, &out.error)) out.pdfPath = path;
    return out;
}

bool writePdf(const Rendered& report, const QString& pdfPath, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!report.ok) return fail(report.error);
    QFile probe(pdfPath);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(probe.errorString());
    probe.close();
    {
        QPdfWriter writer(pdfPath);
        writer.setResolution(300);
        writer.setPageLayout(report.page.layout());
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Clinic desk"));
        paint(report, writer);
    }
    if (QFileInfo(pdfPath).size() <= 0) return fail(QStringLiteral("The PDF file was not written: ") + pdfPath);
    return true;
}

}  // namespace clinic::report
