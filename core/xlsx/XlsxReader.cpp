#include "core/xlsx/XlsxReader.h"
#include "core/zip/ZipArchive.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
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

}  // namespace

bool XlsxReader::open(const QString& path) {
    m_path = path;
    m_error.clear();
    m_sheetNames.clear();
    m_sheetFiles.clear();
    m_sharedStrings.clear();

    zip::ZipReader zip;
    if (!zip.open(path)) {
        m_error = QStringLiteral("Not a workbook: ") + path;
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
    for (const Relationship& r : rels)
        if (r.type == QLatin1StringView("sharedStrings")) sharedPart = r.target;
    if (readEntry(zip, sharedPart, text)) {
        QXmlStreamReader xml(text);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1StringView("si")) m_sharedStrings << readStringItem(xml);
        }
        if (xml.hasError()) {
            m_error = xml.errorString();
            return false;
        }
    }
    if (m_sheetNames.isEmpty()) {
        m_error = QStringLiteral("The workbook has no sheet: ") + path;
        return false;
    }
    return true;
}

bool XlsxReader::readSheet(SheetRows& rows, const QString& sheetName) {
    rows.clear();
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
    QByteArray text;
    if (!zip.open(m_path) || !readEntry(zip, m_sheetFiles[index], text)) {
        m_error = QStringLiteral("Can not read sheet ") + m_sheetNames[index];
        return false;
    }

    QXmlStreamReader xml(text);
    int rowIndex = -1;
    int colIndex = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1StringView("row")) {
            bool ok = false;
            const int r = attr(xml, QLatin1StringView("r")).toInt(&ok);
            rowIndex = ok && r > 0 ? r - 1 : rowIndex + 1;
            colIndex = -1;
            if (rowIndex >= 1048576) break;
            if (size_t(rowIndex) >= rows.size()) rows.resize(size_t(rowIndex) + 1);
        } else if (xml.name() == QLatin1StringView("c")) {
            int col = -1, row = -1;
            parseRef(attr(xml, QLatin1StringView("r")), col, row);
            colIndex = col >= 0 ? col : colIndex + 1;
            if (row >= 0 && row != rowIndex) {
                rowIndex = row;
                if (size_t(rowIndex) >= rows.size()) rows.resize(size_t(rowIndex) + 1);
            }
            if (rowIndex < 0) {
                rowIndex = 0;
                rows.resize(1);
            }
            const QString type = attr(xml, QLatin1StringView("t"));
            QString value;
            bool haveValue = false;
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
                }
            }
            if (!haveValue || colIndex >= 16384) continue;   // beyond the last column a sheet can have
            QString cell;
            if (type == QLatin1StringView("s")) {
                bool ok = false;
                const int i = value.toInt(&ok);
                cell = ok && i >= 0 && i < m_sharedStrings.size() ? m_sharedStrings[i] : QString();
            } else if (type == QLatin1StringView("inlineStr")) {
                cell = value;
            } else if (type == QLatin1StringView("str") || type == QLatin1StringView("e") ||
                       type == QLatin1StringView("d")) {
                cell = decodeEscapes(value);
            } else if (type == QLatin1StringView("b")) {
                cell = value.trimmed() == QLatin1StringView("1") ? QStringLiteral("1") : QStringLiteral("0");
            } else {
                cell = numberText(value.trimmed());
            }
            QStringList& target = rows[size_t(rowIndex)];
            while (target.size() <= colIndex) target << QString();
            target[colIndex] = cell;
        }
    }
    if (xml.hasError()) {
        m_error = xml.errorString();
        rows.clear();
        return false;
    }
    return true;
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

}  // namespace clinic::xlsx
