#include "core/xlsx/XlsxReader.h"
#include "core/log/SupportLog.h"
#include "core/zip/ZipArchive.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QXmlStreamReader>
#include <cmath>

namespace clinic::xlsx {

namespace {

bool readEntry(zip::ZipReader& zip, const QString& name, QByteArray& out) {
    return zip.contains(name) && zip.read(name, out);
}

QString attr(const QXmlStreamReader& xml, QLatin1StringView name) {
    // Attributes may carry a namespace prefix (r:id); match on the local name.
    for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == name) return a.value().toString();
    return {};
}

// Relationship targets are relative to the part's folder, or absolute from the package root.
QString resolveTarget(const QString& baseFolder, const QString& target) {
    if (target.startsWith('/')) return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(baseFolder.isEmpty() ? target : baseFolder + '/' + target);
}

struct Relationship {
    QString type;     // the last segment of the type URI: worksheet, sharedStrings, officeDocument
    QString target;
};

QHash<QString, Relationship> readRelationships(const QByteArray& xmlText, const QString& baseFolder) {
    QHash<QString, Relationship> rels;
    QXmlStreamReader xml(xmlText);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1StringView("Relationship")) {
            const QString type = attr(xml, QLatin1StringView("Type"));
            rels.insert(attr(xml, QLatin1StringView("Id")),
                        {type.mid(type.lastIndexOf('/') + 1), resolveTarget(baseFolder, attr(xml, QLatin1StringView("Target")))});
        }
    }
    return rels;
}

// Texts in the file encode characters XML cannot hold as _xHHHH_.
QString decodeEscapes(QString s) {
    if (!s.contains(QLatin1StringView("_x"))) return s;
    static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        out += QChar(m.captured(1).toUShort(nullptr, 16));
        last = m.capturedEnd();
    }
    out += s.mid(last);
    return out;
}

// The text of a string item (<si> or <is>): its <t>, or its runs' <t>s, without the
// phonetic hints (<rPh>). The reader stands on the item's start element.
QString readStringItem(QXmlStreamReader& xml) {
    const QString end = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1StringView("rPh")) ++phonetic;
            else if (xml.name() == QLatin1StringView("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1StringView("rPh")) --phonetic;
            else if (xml.name() == end) break;
        }
    }
    return decodeEscapes(text);
}

// "AB12" -> column 27 (0-based) and row 11 (0-based); -1 when absent.
void parseRef(const QString& ref, int& col, int& row) {
    col = -1;
    row = -1;
    int i = 0, c = 0;
    while (i < ref.size() && ref[i].isLetter()) c = c * 26 + (ref[i++].toUpper().unicode() - 'A' + 1);
    if (i > 0) col = c - 1;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (ok && r > 0) row = r - 1;
}

QString numberText(const QString& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return v;
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    // Fifteen significant digits drop the binary noise of the stored double (0.30000000000000004).
    const QString s = QString::number(d, 'g', 15);
    return s.contains('e') ? v : s;
}

// The workbook's shared strings are held in memory while its sheet is read: a sheet of a
// million distinct names stays well below this.
constexpr qint64 kMaxSharedStrings = qint64(128) << 20;
// The progress callback is told at most once per this many expanded bytes.
constexpr qint64 kProgressStep = qint64(1) << 20;

// Number formats Excel builds in that show dates or times.
bool builtInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A custom format shows a date or time when a date or time letter appears outside quoted
// text, escaped characters and [colour]/[condition] sections ("0.00" and "#,##0" do not).
bool customDateFormat(const QString& code) {
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '\\' || c == '_' || c == '*') ++i;   // the next character is literal or padding
        else if (c == '[') ++bracket;
        else if (c == ']') bracket = std::max(0, bracket - 1);
        else if (bracket == 0 && QStringLiteral("dmyhsDMYHS").contains(c)) return true;
    }
    return false;
}

std::vector<bool> readDateStyles(const QByteArray& xmlText) {
    QHash<int, bool> custom;
    std::vector<bool> out;
    QXmlStreamReader xml(xmlText);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1StringView("numFmt"))
                custom.insert(attr(xml, QLatin1StringView("numFmtId")).toInt(),
                              customDateFormat(attr(xml, QLatin1StringView("formatCode"))));
            else if (xml.name() == QLatin1StringView("cellXfs")) inCellXfs = true;
            else if (inCellXfs && xml.name() == QLatin1StringView("xf")) {
                const int id = attr(xml, QLatin1StringView("numFmtId")).toInt();
                out.push_back(custom.contains(id) ? custom.value(id) : builtInDateFormat(id));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1StringView("cellXfs")) {
            inCellXfs = false;
        }
    }
    return out;
}

}  // namespace

bool XlsxReader::open(const QString& path) {
    // A refused workbook is a refused import: the support log keeps why.
    const auto logRefusal = qScopeGuard([this] {
        if (!m_error.isEmpty()) supportlog::write(QStringLiteral("workbook refused: ") + m_error);
    });
    m_path = path;
    m_error.clear();
    m_cancelled = false;
    m_sheetNames.clear();
    m_sheetFiles.clear();
    m_sharedStrings.clear();
    m_dateStyles.clear();

    zip::ZipReader zip;
    if (!zip.open(path)) {
        // A workbook too large to open says so; anything else is simply not a workbook.
        m_error = zip.refusedForSize() ? zip.error() : QStringLiteral("Not a workbook: ") + path;
        return false;
    }
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    QByteArray text;
    if (readEntry(zip, QStringLiteral("_rels/.rels"), text))
        for (const Relationship& r : readRelationships(text, {}))
            if (r.type == QLatin1StringView("officeDocument")) workbookPart = r.target;
    const QString base = workbookPart.contains('/') ? workbookPart.left(workbookPart.lastIndexOf('/')) : QString();
    const QString relsPart = (base.isEmpty() ? QString() : base + '/') + "_rels/" +
                             workbookPart.mid(workbookPart.lastIndexOf('/') + 1) + ".rels";
    QHash<QString, Relationship> rels;
    if (readEntry(zip, relsPart, text)) rels = readRelationships(text, base);

    if (!readEntry(zip, workbookPart, text)) {
        m_error = QStringLiteral("Not a workbook: ") + path;
        return false;
    }
    {
        QXmlStreamReader xml(text);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1StringView("sheet")) {
                const Relationship r = rels.value(attr(xml, QLatin1StringView("id")));
                m_sheetNames << attr(xml, QLatin1StringView("name"));
                m_sheetFiles << (r.target.isEmpty()
                                     ? base + QStringLiteral("/worksheets/sheet%1.xml").arg(m_sheetNames.size())
                                     : r.target);
            }
        }
        if (xml.hasError()) {
            m_error = xml.errorString();
            return false;
        }
    }

    QString sharedPart = base + QStringLiteral("/sharedStrings.xml");
    QString stylesPart = base + QStringLiteral("/styles.xml");
    for (const Relationship& r : rels) {
        if (r.type == QLatin1StringView("sharedStrings")) sharedPart = r.target;
        if (r.type == QLatin1StringView("styles")) stylesPart = r.target;
    }
    if (zip.contains(sharedPart)) {
        if (zip.entrySize(sharedPart) > kMaxSharedStrings) {
            m_error = QStringLiteral("فایل «%1» بیش از %2 مگابایت متن دارد؛ خوانده نشد").arg(path).arg(kMaxSharedStrings >> 20);
            return false;
        }
        const auto device = zip.stream(sharedPart);
        if (!device) {
            m_error = zip.error();
            return false;
        }
        QXmlStreamReader xml(device.get());
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1StringView("si")) m_sharedStrings << readStringItem(xml);
        }
        if (xml.hasError() || device->failed()) {
            m_error = device->failed() ? device->errorString() : xml.errorString();
            return false;
        }
    }
    if (readEntry(zip, stylesPart, text)) m_dateStyles = readDateStyles(text);
    if (m_sheetNames.isEmpty()) {
        m_error = QStringLiteral("The workbook has no sheet: ") + path;
        return false;
    }
    return true;
}

bool XlsxReader::forEachRow(const QString& sheetName, const RowSink& sink, const Progress& progress) {
    const QString errorBefore = m_error;
    const auto logRefusal = qScopeGuard([this, &errorBefore] {
        if (!m_error.isEmpty() && m_error != errorBefore) supportlog::write(QStringLiteral("workbook refused: ") + m_error);
    });
    m_cancelled = false;
    int index = 0;
    if (!sheetName.isEmpty()) {
        index = int(m_sheetNames.indexOf(sheetName));
        if (index < 0) {
            m_error = QStringLiteral("No sheet named ") + sheetName;
            return false;
        }
    }
    if (index >= m_sheetFiles.size()) {
        m_error = QStringLiteral("The workbook is not open");
        return false;
    }
    zip::ZipReader zip;
    std::unique_ptr<zip::ZipEntryDevice> device;
    if (!zip.open(m_path) || !(device = zip.stream(m_sheetFiles[index]))) {
        m_error = QStringLiteral("Can not read sheet ") + m_sheetNames[index];
        return false;
    }

    QXmlStreamReader xml(device.get());
    int rowIndex = -1;
    int colIndex = -1;
    CellRow cells;
    qint64 told = -kProgressStep;
    // Hands the row gathered so far on; false when the sink or the user stopped the read.
    auto deliver = [&]() -> bool {
        if (progress && device->expandedRead() - told >= kProgressStep) {
            told = device->expandedRead();
            if (!progress(told, device->expandedSize())) {
                m_cancelled = true;
                return false;
            }
        }
        if (cells.isEmpty()) return true;
        const bool go = sink(rowIndex, cells);
        cells.clear();
        return go;
    };
    bool stopped = false;
    while (!stopped && !xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1StringView("row")) {
            if (!deliver()) { stopped = true; break; }
            bool ok = false;
            const int r = attr(xml, QLatin1StringView("r")).toInt(&ok);
            rowIndex = ok && r > 0 ? r - 1 : rowIndex + 1;
            colIndex = -1;
            if (rowIndex >= 1048576) break;
        } else if (xml.name() == QLatin1StringView("c")) {
            int col = -1, row = -1;
            parseRef(attr(xml, QLatin1StringView("r")), col, row);
            colIndex = col >= 0 ? col : colIndex + 1;
            if (row >= 0 && row != rowIndex) {
                if (!deliver()) { stopped = true; break; }
                rowIndex = row;
            }
            if (rowIndex < 0) rowIndex = 0;
            const QString type = attr(xml, QLatin1StringView("t"));
            bool styleOk = false;
            const int style = attr(xml, QLatin1StringView("s")).toInt(&styleOk);
            const bool dateStyle = styleOk && style >= 0 && size_t(style) < m_dateStyles.size() && m_dateStyles[size_t(style)];
            QString value;
            bool haveValue = false, formula = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1StringView("c")) break;
                if (!xml.isStartElement()) continue;
                if (xml.name() == QLatin1StringView("v")) {
                    value = xml.readElementText();
                    haveValue = true;
                } else if (xml.name() == QLatin1StringView("is")) {
                    value = readStringItem(xml);
                    haveValue = true;
                } else if (xml.name() == QLatin1StringView("f")) {
                    formula = true;
                }
            }
            if (colIndex >= 16384) continue;   // beyond the last column a sheet can have
            Cell cell;
            if (!haveValue) {
                if (!formula) continue;
                cell.kind = CellKind::Uncached;
            } else if (type == QLatin1StringView("s")) {
                bool ok = false;
                const int i = value.toInt(&ok);
                if (ok && i >= 0 && i < m_sharedStrings.size()) cell = {CellKind::Text, m_sharedStrings[i]};
                else cell = {CellKind::Error, value};
            } else if (type == QLatin1StringView("inlineStr")) {
                cell = {CellKind::Text, value};
            } else if (type == QLatin1StringView("str")) {
                cell = {CellKind::Text, decodeEscapes(value)};
            } else if (type == QLatin1StringView("e")) {
                cell = {CellKind::Error, decodeEscapes(value)};
            } else if (type == QLatin1StringView("d")) {
                cell = {CellKind::Date, decodeEscapes(value)};
            } else if (type == QLatin1StringView("b")) {
                cell = {CellKind::Boolean,
                        value.trimmed() == QLatin1StringView("1") ? QStringLiteral("1") : QStringLiteral("0")};
            } else {
                cell = {dateStyle ? CellKind::Date : CellKind::Number, numberText(value.trimmed())};
            }
            while (cells.size() <= colIndex) cells << Cell();
            cells[colIndex] = std::move(cell);
        }
    }
    if (!stopped && !xml.hasError()) stopped = !deliver();
    if (device->failed() || xml.hasError()) {
        m_error = device->failed() ? device->errorString() : xml.errorString();
        return false;
    }
    return !stopped;
}

bool XlsxReader::readCells(CellRows& rows, const QString& sheetName) {
    rows.clear();
    const bool ok = forEachRow(sheetName, [&](int row, const CellRow& cells) {
        if (size_t(row) >= rows.size()) rows.resize(size_t(row) + 1);
        rows[size_t(row)] = cells;
        return true;
    });
    if (!ok) rows.clear();
    return ok;
}

bool XlsxReader::readSheet(SheetRows& rows, const QString& sheetName) {
    rows.clear();
    const bool ok = forEachRow(sheetName, [&](int row, const CellRow& cells) {
        if (size_t(row) >= rows.size()) rows.resize(size_t(row) + 1);
        QStringList& target = rows[size_t(row)];
        for (int c = 0; c < cells.size(); ++c) {
            if (cells[c].kind == CellKind::Empty || cells[c].kind == CellKind::Uncached) continue;
            while (target.size() <= c) target << QString();
            target[c] = cells[c].text;
        }
        return true;
    });
    if (!ok) rows.clear();
    return ok;
}

SheetRows readSheet(const QString& path, const QString& sheetName, QString* error) {
    XlsxReader reader;
    SheetRows rows;
    if (!reader.open(path) || !reader.readSheet(rows, sheetName)) {
        if (error) *error = reader.error();
        return {};
    }
    if (error) error->clear();
    return rows;
}

CellRows readCells(const QString& path, const QString& sheetName, QString* error) {
    XlsxReader reader;
    CellRows rows;
    if (!reader.open(path) || !reader.readCells(rows, sheetName)) {
        if (error) *error = reader.error();
        return {};
    }
    if (error) error->clear();
    return rows;
}

}  // namespace clinic::xlsx
