/*
 * Turns sheets and service lines that were already read into the bytes of a claim file, following
 * the tag lists of a layout. The tags are matched once with columns, and the columns with row
 * positions; the loop over the sheets then picks cells by position and formats them by kind. One
 * Builder goes through the whole run and gathers the bytes, the refusal and the notes for the
 * warnings. Its bytes reach the result only at the very end, so a refusal or a stop returns a
 * ClaimFile without them.
 */
#include "insurance/claims/ClaimFile.h"
#include "core/date/FaDate.h"
#include "core/money/Money.h"
#include "core/text/Windows1256.h"


namespace clinic::insurance::claims {

namespace {

// Compared as text with the output of eightDigitDate: with a fixed width and the year first, text
// order is also date order.
const QString kOldestDate = "13900101";

// The one source of a sheet tag whose source does not depend on the variant.
struct SheetSource { const char* tag; const char* column; enum { Plain, Date, Amount } kind; };
// PT and SN are missing because the variant picks their source, and MC is looked up here only when
// the variant does not fix it. Several tags may share a column, as ND and KD do.
const SheetSource kSheetSources[] = {
    {"SQ", "radif", SheetSource::Plain},
    {"ND", "tarikh_noskheh", SheetSource::Date},
    {"KD", "tarikh_noskheh", SheetSource::Date},
    {"RD", "rd_tarikh_aval", SheetSource::Date},
    {"LD", "ld_tarikh_akhar", SheetSource::Date},
    {"VD", "tarikh_etebar_daftar", SheetSource::Date},
    {"RN", "shomare_safeh_noskheh", SheetSource::Plain},
    {"NN", "shomare_safeh_noskheh", SheetSource::Plain},
    {"PG", "code_goroh_pezeshk", SheetSource::Plain},
    {"GR", "code_gens", SheetSource::Plain},
    {"PC", "code_pezeshk", SheetSource::Plain},
    {"RP", "code_pezeshk", SheetSource::Plain},
    {"MC", "code_pezeshk", SheetSource::Plain},
    {"DD", "dd_code_tashkhis", SheetSource::Plain},
    {"SG", "code_noa_khadamat", SheetSource::Plain},
    {"CK", "code_noa_daftarche", SheetSource::Plain},
    {"PP", "r_noskheh", SheetSource::Amount},
    {"PS", "r_bimar", SheetSource::Amount},
    {"IS", "r_bimeh", SheetSource::Amount},
};

struct LineSource { const char* tag; const char* column; bool amount; };
// Kept apart from the sheet table because a tag can mean another column here: SG reads
// code_noa_khedmat on a line but code_noa_khadamat on a sheet.
const LineSource kLineSources[] = {
    {"SG", "code_noa_khedmat", false}, {"MG", "code_ertebat", false}, {"OZ", "code_ozve", false},
    {"NG", "tedad_jalase", false},     {"NA", "tedad_nahie", false},  {"FC", "code_dastyar", false},
    {"TK", "code_takhasos_dastyar", false}, {"MD", "tedad_darman", false}, {"MR", "tedad_darman", false},
    {"MP", "r_azad", true}, {"MI", "r_bimeh", true}, {"MS", "r_bimar", true},
};

QString tagged(const QString& tag, const QString& value) { return "<" + tag + ">" + value + "</" + tag + ">"; }
// The same, written onto the end of a line being built.
void appendTagged(QString& out, const QString& tag, const QString& value) {
    out += QLatin1Char('<');
    out += tag;
    out += QLatin1Char('>');
    out += value;
    out += QLatin1String("</");
    out += tag;
    out += QLatin1Char('>');
}

// Integers in plain digits (a server may hand a whole number back as a double), text as stored.
QString plain(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    // QVariant's own text for a large double can come out in exponent form, such as 1e+06, so the
    // number goes through Money.
    case QMetaType::Double: case QMetaType::Float: return Money::fromVariant(v).toPlainText();
    default: return v.toString();
    }
}
// A null amount gives an empty tag, not a 0.
QString amount(const QVariant& v) { return v.isNull() ? QString() : Money::fromVariant(v).toPlainText(); }

QString refusalText(qint64 sheet, const QString& tag, const QString& why) {
    QString s = sheet ? QString::fromUtf8("نسخه %1").arg(sheet) : QString::fromUtf8("سرفصل فایل");
    return s + QString::fromUtf8("، ") + tag + ": " + why;
}

// The state of one build. Its methods return false once they have set file.refusal, and the caller
// then returns b.file at once; bytes is kept outside file so that such a return carries none of
// it.
struct Builder {
    const ClaimVariant& v;
    ClaimFile file;
    QByteArray bytes;
    bool oldDate = false;
    QStringList noNumber;   // sheets written without an insurance number
    text::Windows1256Writer writer;   // one converter for the whole file

    bool refuse(qint64 sheet, const QString& tag, const QString& why) {
        file.refusal = ClaimRefusal{sheet, tag, refusalText(sheet, tag, why)};
        return false;
    }
    bool append(const QString& line, qint64 sheet, const QString& tagForHeader = {}) {
        QString missing;
        if (!writer.append(line, bytes, &missing)) {
            // The missing character may be a surrogate pair, which is joined to show its real
            // code: D83D DE00 gives U+1F600. Shorter codes are padded to four digits, so 41 is
            // shown as U+0041.
            const uint code = missing.size() == 2 ? QChar::surrogateToUcs4(missing[0], missing[1]) : missing[0].unicode();
            return refuse(sheet, tagForHeader,
                          QString::fromUtf8("نویسه «%1» (U+%2) در کد صفحه فایل نیست")
                              .arg(missing, QString::number(code, 16).toUpper().rightJustified(4, '0')));
        }
        bytes += "\r\n";
        return true;
    }
    // A required date: refuses when empty or malformed, notes one before 1390/01/01.
    bool date(const QString& text, qint64 sheet, const QString& tag, QString& out) {
        out = eightDigitDate(text);
        if (out.isEmpty()) return refuse(sheet, tag, QString::fromUtf8("تاریخ خالی یا نادرست: «%1»").arg(text));
        // An early date only sets a flag and is still written; the header's two dates pass through
        // here as well and can set it too.
        if (out < kOldestDate) oldDate = true;
        return true;
    }
};

// What a sheet tag writes, worked out once per file: its kind and the position of its
// column among the columns the file reads of a sheet.
struct SheetField {
    // Pt and Sn read their fixed columns directly, and McFixed and Empty read none; only Date,
    // Amount and Plain go through the column number below.
    enum Kind { Pt, Sn, McFixed, Date, Amount, Plain, Empty } kind;
    QString tag;
    int column = -1;   // into SheetColumns
};
// The sheet columns the fields read; the first four are those of the sheet's code and its
// insurance-number tag.
enum { ColCode, ColShBimeh, ColSerial, ColPage, ColPt, FixedColumns };

std::vector<int> positions(const Row& r, const QStringList& names) {
    std::vector<int> out;
    out.reserve(size_t(names.size()));
    for (const QString& n : names) out.push_back(r.indexOf(n));
    return out;
}
// A negative position stands for a column the row does not have. The null it yields becomes an
// empty tag for plain and amount fields, while a date field refuses the file.
QVariant valueAt(const Row& r, int position) { return position < 0 ? QVariant() : r.at(position); }

struct LineField {
    QString tag;
    bool amount;
    int column;   // into the line columns
};

}  // namespace

QString incompleteHeaderMessage() { return QString::fromUtf8("  اطلاعات هد ر فايل كامل نيست "); }
QString oldDateMessage() { return QString::fromUtf8(". تاريخ نسخه اشتباه است  "); }
QString noInsuranceNumberMessage(const QStringList& sheets) {
    return QString::fromUtf8("شماره بیمه بیمار در این نسخه‌ها خالی است و در فایل خالی نوشته شد: ") +
           sheets.join(QString::fromUtf8("، "));
}
QString freeSheetsLeftOutMessage(int count) {
    return QString::fromUtf8("%1 نسخه بیمه آزاد (کد 1) در فایل نیامد: بیمه‌ای آن را نمی‌پردازد.").arg(count);
}

void applyAdmissionDates(ClaimHeader& header, const QString& admittedFrom, const QString& admittedTo) {
    if (admittedFrom.trimmed().isEmpty() || admittedTo.trimmed().isEmpty()) return;
    // One typed sheet date is enough to leave both as they are; the blank one is then refused as
    // an incomplete header rather than paired with an admission date.
    if (!header.fromDate.trimmed().isEmpty() || !header.toDate.trimmed().isEmpty()) return;
    header.fromDate = admittedFrom.trimmed();
    header.toDate = admittedTo.trimmed();
}

// For example "1402/05/07" gives "14020507", while "1402/5/7" is too short and gives an empty
// text.
QString eightDigitDate(const QString& date) {
    // "yyyy/mm/dd" in ASCII digits, a line break after it let through as the file always has.
    const qsizetype n = date.size();
    // The length is checked first because the fixed indexes below, up to 9, rely on it. The line
    // break let through is not copied to the result.
    if (n != 10 && !(n == 11 && date[10] == QLatin1Char('\n'))) return {};
    int part[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    if (date[4] != QLatin1Char('/') || date[7] != QLatin1Char('/')) return {};
    QString out;
    out.reserve(8);
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char16_t c = date[i].unicode();
            // Only ASCII digits pass; Persian or Arabic digits make the date malformed.
            if (c < u'0' || c > u'9') return {};
            part[p] = part[p] * 10 + (c - u'0');
            out += QChar(c);
        }
    // The right shape is not enough: the three numbers must also form a day that TFaDate accepts.
    if (!TFaDate::CreateByPersianDate(part[0], part[1], part[2]).isValidDate()) return {};
    return out;
}

ClaimFile buildClaimFile(const ClaimVariant& v, const ClaimHeader& h, const ClaimSheets& data,
                         progress::Progress& progress) {
    Builder b{v, {}, {}, false};
    // Every layout needs the whole header, also one that writes neither DN nor CR.
    const std::pair<const char*, const QString*> required[] = {
        {"FD", &h.fromDate}, {"TD", &h.toDate}, {"CR", &h.packetSerial}, {"DC", &h.centreCode}, {"DN", &h.centreName}};
    // Trimming serves only this test; the centre's texts and the serial are written with the
    // spaces they were typed with. The first blank one in the order above gives the refusal its
    // tag.
    for (const auto& [tag, value] : required)
        if (value->trimmed().isEmpty()) {
            b.file.refusal = ClaimRefusal{0, tag, incompleteHeaderMessage()};
            return b.file;
        }
    // Besides refusing an empty file, this guarantees the first row that the column lookup below
    // takes from data.sheets. The count of free sheets is added because it can explain why nothing
    // is left.
    if (data.sheets.empty()) {
        QString why = QString::fromUtf8("فهرست نسخه‌ها خالی است؛ فایلی ساخته نشد.");
        if (data.freeSheetsLeftOut > 0) why += "\n" + freeSheetsLeftOutMessage(data.freeSheetsLeftOut);
        b.file.refusal = ClaimRefusal{0, "RC", why};
        return b.file;
    }
    QString fd, td;
    // Both dates are converted before the first line is written; sheet 0 makes the refusal text
    // name the header.
    if (!b.date(h.fromDate, 0, "FD", fd) || !b.date(h.toDate, 0, "TD", td)) return b.file;

    const QString rc = QString::number(data.sheets.size());
    b.append("<Y>", 0);
    b.append("<HR>", 0);
    for (const QString& tag : v.header) {
        // Each header tag gets a line of its own, unlike the sheet tags, which share one line. A
        // tag matched by no branch leaves its line empty.
        QString line;
        if (tag == "RT") line = "<RT>1</RT>";
        else if (tag == "DC") line = tagged(tag, h.centreCode);
        else if (tag == "DN") line = tagged(tag, h.centreName);
        else if (tag == "CR") line = tagged(tag, h.packetSerial);
        else if (tag == "RC") line = tagged(tag, rc);
        else if (tag == "FD") line = tagged(tag, fd);
        else if (tag == "TD") line = tagged(tag, td);
        // The tag is passed along because typed text, such as the centre's name, may hold a
        // character the code page lacks, and the refusal can then name the box.
        if (!b.append(line, 0, tag)) return b.file;
    }
    b.append("</HR>", 0);

    // The fields of the layout, each read by position from the rows (looked up once per result).
    QStringList sheetColumns{QStringLiteral("code_noskheh"), QStringLiteral("sh_bimeh"), QStringLiteral("serialn"),
                             QStringLiteral("shomare_safeh_noskheh"), v.ptColumn};
    // The five names above must stay in the order of ColCode to ColPt, since those constants index
    // this list; further columns are added behind them.
    std::vector<SheetField> sheetFields;
    for (const QString& tag : v.sheet) {
        if (tag == "PT") sheetFields.push_back({SheetField::Pt, tag, ColPt});
        else if (tag == "SN") sheetFields.push_back({SheetField::Sn, tag, -1});
        else if (tag == "MC" && v.mcFixed) sheetFields.push_back({SheetField::McFixed, tag, -1});
        else {
            const SheetSource* src = nullptr;
            for (const auto& c : kSheetSources)
                if (tag == QLatin1String(c.tag)) src = &c;
            if (!src) {
                // A sheet tag without a source is still written, with nothing inside, so the
                // layout keeps its place. A line tag without a source is left out altogether.
                sheetFields.push_back({SheetField::Empty, tag, -1});
                continue;
            }
            const QString column = QString::fromLatin1(src->column);
            // A column is listed once however many tags read it: if ND adds tarikh_noskheh at 5,
            // KD reuses 5, and RN finds its page column already at 3.
            qsizetype at = sheetColumns.indexOf(column);
            if (at < 0) {
                at = sheetColumns.size();
                sheetColumns << column;
            }
            const SheetField::Kind kind = src->kind == SheetSource::Date     ? SheetField::Date
                                          : src->kind == SheetSource::Amount ? SheetField::Amount
                                                                             : SheetField::Plain;
            sheetFields.push_back({kind, tag, int(at)});
        }
    }
    QStringList lineColumns;
    std::vector<LineField> lineFields;
    for (const QString& tag : v.line)
        for (const auto& c : kLineSources)
            if (tag == QLatin1String(c.tag)) {
                const QString column = QString::fromLatin1(c.column);
                qsizetype at = lineColumns.indexOf(column);
                if (at < 0) {
                    at = lineColumns.size();
                    lineColumns << column;
                }
                lineFields.push_back({tag, c.amount, int(at)});
            }
    // The sheets are the rows of one statement, and so are the lines: their columns stand at
    // the same positions in every row, found once.
    const std::vector<int> at = positions(data.sheets.front(), sheetColumns);
    // Filled at the first service line met, because the leading sheets may have none to look the
    // columns up in.
    std::vector<int> lineAt;

    // The file's size known roughly beforehand: its buffer grows a few times, not per line.
    qsizetype lineCount = 0;
    for (auto it = data.lines.cbegin(); it != data.lines.cend(); ++it) lineCount += qsizetype(it->size());
    // Only an estimate: 100 sheets with 300 lines of 12 fields reserve 40000 + 300 * 328 = 138400
    // bytes, and the buffer still grows if that is too little.
    b.bytes.reserve(b.bytes.size() + qsizetype(data.sheets.size()) * 400 + lineCount * (40 + 24 * lineFields.size()));
    QString sheetLine, line, value;
    sheetLine.reserve(1024);
    line.reserve(512);

    // Stands in for a sheet without service lines, which is written with an empty BY block. It
    // lives outside the loop because lines refers to it.
    const Rows noLines;
    const qint64 total = qint64(data.sheets.size());
    qint64 built = 0;
    for (const Row& s : data.sheets) {
        progress.report(built, total, QStringLiteral("ساخت فايل: %1 نسخه").arg(progress::countText(built, total)));
        // This return sets no refusal and leaves the sheet count at 0, so the caller has to ask
        // progress itself to tell a stop from a finished file.
        if (progress.stopRequested()) return b.file;
        ++built;
        // Two steps: the field's number in sheetColumns gives the position in the row, and that
        // gives the cell.
        const auto field = [&](int column) { return valueAt(s, at[size_t(column)]); };
        const qint64 code = field(ColCode).toLongLong();
        const auto found = data.lines.constFind(code);
        const Rows& lines = found == data.lines.cend() ? noLines : *found;
        // resize(0) keeps the reserved buffer for the next sheet, which clear() would give up.
        sheetLine.resize(0);
        for (const SheetField& f : sheetFields) {
            // Emptied for each field so that an Empty one does not repeat the value before it.
            value.resize(0);
            switch (f.kind) {
            case SheetField::Pt: value = plain(field(ColPt)); break;
            case SheetField::Sn:
                // A blank insurance number is only noted for the warning and the sheet is written
                // all the same; layouts that use the serial do not look at it.
                if (v.sn != SnSource::Serial && field(ColShBimeh).toString().trimmed().isEmpty())
                    b.noNumber << QString::number(code);
                if (v.sn == SnSource::Serial) value = plain(field(ColSerial));
                else if (v.sn == SnSource::InsuranceNumber) value = plain(field(ColShBimeh));
                else {
                    // The page as stored (empty for none), after a 0 when it reads as 9 or less.
                    const QVariant page = field(ColPage);
                    // Number 1234 with page 7 gives 123407 and with page 12 gives 123412; an empty
                    // page reads as 0 and gives 12340.
                    value = plain(field(ColShBimeh)) + (page.toLongLong() <= 9 ? "0" : "") + plain(page);
                }
                break;
            // The continue moves on to the next field, past the appendTagged below, as this tag is
            // already complete.
            case SheetField::McFixed: sheetLine += QLatin1String("<MC>1</MC>"); continue;
            case SheetField::Date:
                // One bad date gives up the whole file, not just this sheet; the refusal carries
                // the sheet's code and the tag.
                if (!b.date(field(f.column).toString(), code, f.tag, value)) return b.file;
                break;
            case SheetField::Amount: value = amount(field(f.column)); break;
            case SheetField::Plain: value = plain(field(f.column)); break;
            case SheetField::Empty: break;
            }
            appendTagged(sheetLine, f.tag, value);
        }
        // The sheet's fields are converted as one line, so a character outside the code page is
        // reported with the sheet's code but without a tag.
        if (!b.append(QStringLiteral("<X>"), code) || !b.append(QStringLiteral("<PH>"), code) || !b.append(sheetLine, code) ||
            !b.append(QStringLiteral("</PH>"), code) || !b.append(QStringLiteral("<BY>"), code))
            return b.file;
        for (const Row& l : lines) {
            if (lineAt.empty()) lineAt = positions(l, lineColumns);
            line.resize(0);
            line += QLatin1String("<MH>");
            for (const LineField& f : lineFields) {
                const QVariant cell = valueAt(l, lineAt[size_t(f.column)]);
                appendTagged(line, f.tag, f.amount ? amount(cell) : plain(cell));
            }
            line += QLatin1String("</MH>");
            if (!b.append(line, code)) return b.file;
        }
        // The result is not checked because these fixed marks are plain ASCII, which Windows-1256
        // holds.
        b.append(QStringLiteral("</BY>"), code);
        b.append(QStringLiteral("</X>"), code);
    }
    b.append("</Y>", 0);
    // append adds CR LF even to an empty text, and that makes the empty last line.
    b.append("", 0);
    b.file.bytes = b.bytes;
    b.file.sheets = int(data.sheets.size());
    QStringList warnings;
    if (b.oldDate) warnings << oldDateMessage();
    if (!b.noNumber.isEmpty()) warnings << noInsuranceNumberMessage(b.noNumber);
    if (data.freeSheetsLeftOut > 0) warnings << freeSheetsLeftOutMessage(data.freeSheetsLeftOut);
    // Stays empty when there was nothing to note; otherwise each kind of note takes one line,
    // however many sheets it concerns.
    b.file.warning = warnings.join(QLatin1Char('\n'));
    return b.file;
}

}  // namespace clinic::insurance::claims
