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
#include <QTextBlock>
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

// The height kept at each page's foot for its foot line, and for each row of page sums.
constexpr qreal kFootMm = 6;
constexpr qreal kSumRowMm = 5;

qreal footMm(const Rendered& report) {
    return (report.pageFooter.isEmpty() ? 0 : kFootMm) + report.pageSums.lines() * kSumRowMm;
}

qreal layoutDpi() {
    if (auto* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchY();
    return 96.0;
}

// The text layout does not run table columns right to left: the first column of a table
// would stand at the left of the page. Every table not marked dir="ltr" is mirrored once
// here (cell contents, cell and first-block formats, column widths, merged cells), so a
// template lists its columns in reading order.
void mirrorTable(QTextTable* table) {
    const int rows = table->rows(), cols = table->columns();
    if (cols < 2) return;
    auto selectCell = [](const QTextTableCell& cell) {
        QTextCursor cur = cell.firstCursorPosition();
        cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cur;
    };
    // Each cell as written (a merged cell once, at its top right-to-left corner).
    struct Cell {
        int row, column, rowSpan, columnSpan;
        QTextDocumentFragment content;
        QTextTableCellFormat cellFormat;
        QTextBlockFormat blockFormat;
        QTextCharFormat charFormat;
    };
    // The spans live in the cell's formats: a copied format would claim a span the table does
    // not have, so they are taken out and given back by merging.
    auto withoutSpans = [](auto format) {
        format.clearProperty(QTextFormat::TableCellRowSpan);
        format.clearProperty(QTextFormat::TableCellColumnSpan);
        return format;
    };
    std::vector<Cell> cells;
    cells.reserve(size_t(rows) * size_t(cols));
    bool merged = false;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            merged = merged || cell.rowSpan() != 1 || cell.columnSpan() != 1;
            cells.push_back({r, c, cell.rowSpan(), cell.columnSpan(), selectCell(cell).selection(),
                             withoutSpans(cell.format().toTableCellFormat()), cell.firstCursorPosition().blockFormat(),
                             withoutSpans(cell.firstCursorPosition().blockCharFormat())});
        }
    auto mirrored = [cols](const Cell& c) { return cols - c.column - c.columnSpan; };
    if (merged)
        for (const Cell& c : cells)
            if (c.rowSpan != 1 || c.columnSpan != 1) table->splitCell(c.row, c.column, 1, 1);
    std::vector<std::vector<bool>> filled(size_t(rows), std::vector<bool>(size_t(cols), false));
    for (const Cell& from : cells) {
        const int c = mirrored(from);
        filled[size_t(from.row)][size_t(c)] = true;
        QTextTableCell cell = table->cellAt(from.row, c);
        QTextCursor cur = selectCell(cell);
        cur.removeSelectedText();
        cur.setBlockFormat(from.blockFormat);
        cur.setBlockCharFormat(from.charFormat);
        cur.insertFragment(from.content);
        cell = table->cellAt(from.row, c);
        cell.setFormat(from.cellFormat);
        cell.firstCursorPosition().setBlockFormat(from.blockFormat);
    }
    if (merged) {
        // A cell a merged one covers again held what was mirrored away from it.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (!filled[size_t(r)][size_t(c)]) selectCell(table->cellAt(r, c)).removeSelectedText();
        for (const Cell& c : cells)
            if (c.rowSpan != 1 || c.columnSpan != 1) table->mergeCells(c.row, mirrored(c), c.rowSpan, c.columnSpan);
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

// The text layout takes a table's width from its width attribute only; a template's style
// sheet that makes its tables (or the tables of a class) as wide as the page is given to them
// here as the attribute, or they would be only as wide as their contents.
QString withStyledTableWidths(const QString& html) {
    static const QRegularExpression styleBlock(QStringLiteral("<style[^>]*>(.*?)</style>"),
                                               QRegularExpression::DotMatchesEverythingOption |
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rule(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    static const QRegularExpression tableSelector(QStringLiteral("^table(?:\\.([\\w-]+))?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fullWidth(QStringLiteral("(^|[;\\s])width\\s*:\\s*100%"));
    bool everyTable = false;
    QStringList classes;
    for (auto blocks = styleBlock.globalMatch(html); blocks.hasNext();) {
        const QString sheet = blocks.next().captured(1);
        for (auto rules = rule.globalMatch(sheet); rules.hasNext();) {
            const auto m = rules.next();
            if (!m.captured(2).contains(fullWidth)) continue;
            for (const QString& selector : m.captured(1).split(',')) {
                const auto t = tableSelector.match(selector.trimmed());
                if (!t.hasMatch()) continue;
                if (t.captured(1).isEmpty()) everyTable = true;
                else classes << t.captured(1);
            }
        }
    }
    if (!everyTable && classes.isEmpty()) return html;
    static const QRegularExpression tableTag(QStringLiteral("<table\\b([^>]*)>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression widthAttribute(QStringLiteral("\\swidth\\s*="), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression classAttribute(QStringLiteral("\\sclass\\s*=\\s*[\"']([^\"']*)[\"']"),
                                                   QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size() + 64);
    qsizetype at = 0;
    for (auto tags = tableTag.globalMatch(html); tags.hasNext();) {
        const auto m = tags.next();
        const QString attributes = m.captured(1);
        bool wide = false;
        if (!attributes.contains(widthAttribute)) {
            wide = everyTable;
            const auto c = classAttribute.match(attributes);
            if (c.hasMatch())
                for (const QString& name : c.captured(1).split(' ', Qt::SkipEmptyParts)) wide = wide || classes.contains(name);
        }
        out += QStringView(html).mid(at, m.capturedStart() - at);
        out += wide ? QStringLiteral("<table width=\"100%\"") + attributes + '>' : m.captured(0);
        at = m.capturedEnd();
    }
    out += QStringView(html).mid(at);
    return out;
}

}  // namespace

QString pageSumAnchor(int n) { return QStringLiteral("pagesum-%1").arg(n); }
QString pageSumCaptionAnchor() { return QStringLiteral("pagesum-caption"); }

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
    // A template may ask for a line at every page's foot; "%1" and "%2" there are the page's
    // number and the page count, filled in when the pages are painted. The line is read from
    // the rendered page, so it may carry the report's own values (the print date and time).
    r.pageFooter = metaContent(r.html, QStringLiteral("page-footer"));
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
    doc->setHtml(withStyledTableWidths(report.html));
    mirrorTables(doc->rootFrame());
    // Lay the pages out at the size of the page's printable area, so that the printer
    // scales each page exactly onto it (no extra margins, no page numbers added).
    const QRectF paint = report.page.layout().paintRect(QPageLayout::Millimeter);
    const qreal dpi = layoutDpi();
    doc->setPageSize(QSizeF(paint.width() / 25.4 * dpi, (paint.height() - footMm(report)) / 25.4 * dpi));
    return doc;
}

namespace {

// Type sized in the document's layout units: the painter works in them, and a point size
// would be blown up by the device's resolution.
QFont layoutFont(qreal pointSize) {
    QFont font = reportFont(pointSize);
    font.setPixelSize(qRound(pointSize * layoutDpi() / 72.0));
    return font;
}

QTextBlock blockWithAnchor(const QTextDocument& doc, const QString& name) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name)) return b;
    return {};
}

// Where the page sums stand and what they add up to on each page, read from the laid-out
// document: a row belongs to the page its first line is drawn on.
struct PageSumPlan {
    QList<QRectF> columns;            // per summed column, its header cell's text box
    QRectF caption;                   // empty: no caption cell (every column summed)
    qreal left = 0, right = 0;        // the table's edges
    QList<QList<Money>> pageTotals;   // per page, per summed column
};

PageSumPlan planPageSums(const QTextDocument& doc, const PageSums& sums, int pages) {
    PageSumPlan plan;
    const int n = int(sums.whole.size());
    plan.pageTotals = QList<QList<Money>>(pages, QList<Money>(n));
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QTextTable* table = nullptr;
    int headerRow = 0;
    for (int c = 0; c < n; ++c) {
        const QTextBlock b = blockWithAnchor(doc, pageSumAnchor(c));
        plan.columns << (b.isValid() ? layout->blockBoundingRect(b) : QRectF());
        if (b.isValid() && !table) {
            QTextCursor cur(b);
            table = cur.currentTable();
            if (table) headerRow = table->cellAt(cur).row();
        }
    }
    const QTextBlock caption = blockWithAnchor(doc, pageSumCaptionAnchor());
    if (caption.isValid()) plan.caption = layout->blockBoundingRect(caption);
    if (!table) return plan;
    const QRectF tableBox = layout->frameBoundingRect(table);
    plan.left = tableBox.left();
    plan.right = tableBox.right();
    const qreal pageHeight = doc.pageSize().height();
    for (int r = 0; r < sums.rows.size() && headerRow + 1 + r < table->rows(); ++r) {
        const QTextBlock first = table->cellAt(headerRow + 1 + r, 0).firstCursorPosition().block();
        const int page = std::clamp(int(layout->blockBoundingRect(first).top() / pageHeight), 0, pages - 1);
        for (int c = 0; c < n && c < sums.rows[r].size(); ++c) plan.pageTotals[page][c] += sums.rows[r][c];
    }
    return plan;
}

QString sumText(const Money& m, bool whole) {
    return whole ? QString::number(m.units() / Money::Scale) : m.toDisplayText();
}

// The page's sum rows from the top of the foot down; running holds every earlier page's sums
// and is brought up to date with this page's.
void paintPageSums(QPainter& painter, const PageSums& sums, const PageSumPlan& plan, int page,
                   QList<Money>& running, qreal top) {
    const qreal rowHeight = kSumRowMm / 25.4 * layoutDpi();
    for (int c = 0; c < running.size(); ++c) running[c] += plan.pageTotals[page][c];
    const QList<QPair<QString, QList<Money>>> lines = {
        {sums.pageCaption, plan.pageTotals[page]}, {sums.runningCaption, running}};
    painter.setFont(layoutFont(sums.fontPt));
    for (int k = 0; k < sums.lines(); ++k) {
        const qreal y = top + k * rowHeight;
        painter.drawLine(QLineF(plan.left, y, plan.right, y));
        if (!plan.caption.isNull())
            painter.drawText(QRectF(plan.caption.left(), y, plan.caption.width(), rowHeight),
                             Qt::AlignCenter, lines[k].first);
        for (int c = 0; c < plan.columns.size(); ++c)
            if (!plan.columns[c].isNull())
                painter.drawText(QRectF(plan.columns[c].left(), y, plan.columns[c].width(), rowHeight),
                                 Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter,
                                 sumText(lines[k].second.value(c), sums.whole.value(c)));
    }
    painter.drawLine(QLineF(plan.left, top + sums.lines() * rowHeight, plan.right, top + sums.lines() * rowHeight));
}

// Pages painted one by one, so that each gets its sums and its foot line under the
// document's part.
void paintWithFoot(QTextDocument& doc, const Rendered& report, QPagedPaintDevice& device) {
    QPainter painter(&device);
    const qreal scale = device.logicalDpiY() / layoutDpi();
    painter.scale(scale, scale);
    const QSizeF page = doc.pageSize();
    const int count = std::max(1, doc.pageCount());
    const qreal footHeight = kFootMm / 25.4 * layoutDpi();
    const qreal sumsHeight = report.pageSums.lines() * kSumRowMm / 25.4 * layoutDpi();
    const PageSumPlan plan = report.pageSums.isEmpty() ? PageSumPlan{} : planPageSums(doc, report.pageSums, count);
    QList<Money> running(report.pageSums.whole.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0) device.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, i * page.height(), page.width(), page.height());
        painter.setClipRect(ctx.clip);
        doc.documentLayout()->draw(&painter, ctx);
        painter.restore();
        painter.setLayoutDirection(Qt::RightToLeft);
        if (!report.pageSums.isEmpty()) paintPageSums(painter, report.pageSums, plan, i, running, page.height());
        if (!report.pageFooter.isEmpty()) {
            painter.setFont(layoutFont(8));
            const QRectF foot(0, page.height() + sumsHeight, page.width(), footHeight);
            // The page number (%1) and, where the footer names it, the page count (%2).
            const QString text = report.pageFooter.contains(QLatin1String("%2"))
                                     ? report.pageFooter.arg(i + 1).arg(count)
                                     : report.pageFooter.arg(i + 1);
            painter.drawText(foot, Qt::AlignCenter, text);
        }
    }
}

}  // namespace

namespace {
bool rightToLeft(QChar c) { return c.direction() == QChar::DirR || c.direction() == QChar::DirAL; }
// Runs of spaces and colons: what stands between a label and its value.
const QRegularExpression& separatorRun() {
    static const QRegularExpression run(QStringLiteral("[ \\x{00A0}:]+"));
    return run;
}
constexpr QChar kRlm(0x200F);
// A run with a right-to-left letter on one side only: between two such letters it keeps its
// place on replay too.
bool betweenDirections(const QString& text, qsizetype from, qsizetype to) {
    const bool before = from > 0 && rightToLeft(text.at(from - 1));
    const bool after = to < text.size() && rightToLeft(text.at(to));
    return before != after;
}
}  // namespace

QString holdSeparatorsInPlace(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    qsizetype done = 0;
    for (auto it = separatorRun().globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const qsizetype from = m.capturedStart(), to = m.capturedEnd();
        out += QStringView(text).mid(done, from - done);
        if (betweenDirections(text, from, to)) out += kRlm + m.captured() + kRlm;
        else out += m.captured();
        done = to;
    }
    out += QStringView(text).mid(done);
    return out;
}

void holdSeparatorsInPlace(QTextDocument& doc) {
    QTextCursor found(&doc);
    while (!(found = doc.find(separatorRun(), found)).isNull()) {
        const QTextBlock block = found.block();
        const QString text = block.text();
        const int from = found.selectionStart() - block.position(), to = found.selectionEnd() - block.position();
        if (!betweenDirections(text, from, to)) continue;
        // The marks take the run's own format; the cursor ends after the closing mark.
        QTextCursor at(found);
        at.setPosition(found.selectionStart());
        at.insertText(QString(kRlm), found.charFormat());
        found.setPosition(found.selectionEnd());
        found.insertText(QString(kRlm));
    }
}

void paint(const Rendered& report, QPagedPaintDevice& device, bool forPreview) {
    Rendered onDevice = report;
    // The device's layout may differ from the template's (the user changed it in the preview).
    const QPageLayout l = device.pageLayout();
    onDevice.page.size = l.pageSize();
    onDevice.page.orientation = l.orientation();
    onDevice.page.marginsMm = l.margins(QPageLayout::Millimeter);
    auto doc = makeDocument(onDevice);
    if (forPreview) {
        holdSeparatorsInPlace(*doc);
        onDevice.pageFooter = holdSeparatorsInPlace(onDevice.pageFooter);
        onDevice.pageSums.pageCaption = holdSeparatorsInPlace(onDevice.pageSums.pageCaption);
        onDevice.pageSums.runningCaption = holdSeparatorsInPlace(onDevice.pageSums.runningCaption);
    }
    if (onDevice.pageFooter.isEmpty() && onDevice.pageSums.isEmpty()) doc->print(&device);
    else paintWithFoot(*doc, onDevice, device);
}

void printTo(const Rendered& report, QPrinter& printer) {
    printer.setPageLayout(report.page.layout());
    if (!report.title.isEmpty()) printer.setDocName(report.title);
    paint(report, printer);
}

void giveUsualModeToPrintedFile(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        paths::giveUsualMode(printer.outputFileName());
}

QString keptAsPdfText(const QString& pdfPath) {
    return QStringLiteral("چاپگری در این رایانه تعریف نشده است؛ صفحه در این فایل نگه داشته شد:\n") + pdfPath;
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
    paths::giveUsualMode(pdfPath);
    return true;
}

}  // namespace clinic::report
