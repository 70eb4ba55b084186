#include "insurance/claims/ClaimFile.h"
#include "core/date/FaDate.h"
#include "core/money/Money.h"
#include "core/text/Windows1256.h"

#include <QRegularExpression>

namespace clinic::insurance::claims {

namespace {

const QString kOldestDate = "13900101";

// The one source of a sheet tag whose source does not depend on the variant.
struct SheetSource { const char* tag; const char* column; enum { Plain, Date, Amount } kind; };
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
const LineSource kLineSources[] = {
    {"SG", "code_noa_khedmat", false}, {"MG", "code_ertebat", false}, {"OZ", "code_ozve", false},
    {"NG", "tedad_jalase", false},     {"NA", "tedad_nahie", false},  {"FC", "code_dastyar", false},
    {"TK", "code_takhasos_dastyar", false}, {"MD", "tedad_darman", false}, {"MR", "tedad_darman", false},
    {"MP", "r_azad", true}, {"MI", "r_bimeh", true}, {"MS", "r_bimar", true},
};

QString tagged(const QString& tag, const QString& value) { return "<" + tag + ">" + value + "</" + tag + ">"; }

// Integers in plain digits (a server may hand a whole number back as a double), text as stored.
QString plain(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: return Money::fromVariant(v).toPlainText();
    default: return v.toString();
    }
}
QString amount(const QVariant& v) { return v.isNull() ? QString() : Money::fromVariant(v).toPlainText(); }

QString refusalText(qint64 sheet, const QString& tag, const QString& why) {
    QString s = sheet ? QString::fromUtf8("نسخه %1").arg(sheet) : QString::fromUtf8("سرفصل فایل");
    return s + QString::fromUtf8("، ") + tag + ": " + why;
}

struct Builder {
    const ClaimVariant& v;
    ClaimFile file;
    QByteArray bytes;
    bool oldDate = false;
    QStringList noNumber;   // sheets written without an insurance number

    bool refuse(qint64 sheet, const QString& tag, const QString& why) {
        file.refusal = ClaimRefusal{sheet, tag, refusalText(sheet, tag, why)};
        return false;
    }
    bool append(const QString& line, qint64 sheet, const QString& tagForHeader = {}) {
        QString missing;
        const auto encoded = text::toWindows1256Strict(line, &missing);
        if (!encoded) {
            const uint code = missing.size() == 2 ? QChar::surrogateToUcs4(missing[0], missing[1]) : missing[0].unicode();
            return refuse(sheet, tagForHeader,
                          QString::fromUtf8("نویسه «%1» (U+%2) در کد صفحه فایل نیست")
                              .arg(missing, QString::number(code, 16).toUpper().rightJustified(4, '0')));
        }
        bytes += *encoded + "\r\n";
        return true;
    }
    // A required date: refuses when empty or malformed, notes one before 1390/01/01.
    bool date(const QString& text, qint64 sheet, const QString& tag, QString& out) {
        out = eightDigitDate(text);
        if (out.isEmpty()) return refuse(sheet, tag, QString::fromUtf8("تاریخ خالی یا نادرست: «%1»").arg(text));
        if (out < kOldestDate) oldDate = true;
        return true;
    }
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
    if (!header.fromDate.trimmed().isEmpty() || !header.toDate.trimmed().isEmpty()) return;
    header.fromDate = admittedFrom.trimmed();
    header.toDate = admittedTo.trimmed();
}

QString eightDigitDate(const QString& date) {
    static const QRegularExpression shape("^(\\d{4})/(\\d{2})/(\\d{2})$");
    const auto m = shape.match(date);
    if (!m.hasMatch()) return {};
    if (!TFaDate::CreateByPersianDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValidDate())
        return {};
    return m.captured(1) + m.captured(2) + m.captured(3);
}

ClaimFile buildClaimFile(const ClaimVariant& v, const ClaimHeader& h, const ClaimSheets& data,
                         progress::Progress& progress) {
    Builder b{v, {}, {}, false};
    // Every layout needs the whole header, also one that writes neither DN nor CR.
    const std::pair<const char*, const QString*> required[] = {
        {"FD", &h.fromDate}, {"TD", &h.toDate}, {"CR", &h.packetSerial}, {"DC", &h.centreCode}, {"DN", &h.centreName}};
    for (const auto& [tag, value] : required)
        if (value->trimmed().isEmpty()) {
            b.file.refusal = ClaimRefusal{0, tag, incompleteHeaderMessage()};
            return b.file;
        }
    if (data.sheets.empty()) {
        QString why = QString::fromUtf8("فهرست نسخه‌ها خالی است؛ فایلی ساخته نشد.");
        if (data.freeSheetsLeftOut > 0) why += "\n" + freeSheetsLeftOutMessage(data.freeSheetsLeftOut);
        b.file.refusal = ClaimRefusal{0, "RC", why};
        return b.file;
    }
    QString fd, td;
    if (!b.date(h.fromDate, 0, "FD", fd) || !b.date(h.toDate, 0, "TD", td)) return b.file;

    const QString rc = QString::number(data.sheets.size());
    b.append("<Y>", 0);
    b.append("<HR>", 0);
    for (const QString& tag : v.header) {
        QString line;
        if (tag == "RT") line = "<RT>1</RT>";
        else if (tag == "DC") line = tagged(tag, h.centreCode);
        else if (tag == "DN") line = tagged(tag, h.centreName);
        else if (tag == "CR") line = tagged(tag, h.packetSerial);
        else if (tag == "RC") line = tagged(tag, rc);
        else if (tag == "FD") line = tagged(tag, fd);
        else if (tag == "TD") line = tagged(tag, td);
        if (!b.append(line, 0, tag)) return b.file;
    }
    b.append("</HR>", 0);

    const qint64 total = qint64(data.sheets.size());
    qint64 built = 0;
    for (const Row& s : data.sheets) {
        progress.report(built, total, QStringLiteral("ساخت فايل: %1 نسخه").arg(progress::countText(built, total)));
        if (progress.stopRequested()) return b.file;
        ++built;
        const qint64 code = s.integer("code_noskheh");
        const Rows& lines = data.lines.value(code);
        QString sheetLine;
        for (const QString& tag : v.sheet) {
            QString value;
            if (tag == "PT") value = plain(s.value(v.ptColumn));
            else if (tag == "SN") {
                if (v.sn != SnSource::Serial && s.text("sh_bimeh").trimmed().isEmpty()) b.noNumber << QString::number(code);
                if (v.sn == SnSource::Serial) value = plain(s.value("serialn"));
                else if (v.sn == SnSource::InsuranceNumber) value = plain(s.value("sh_bimeh"));
                else {
                    // The page as stored (empty for none), after a 0 when it reads as 9 or less.
                    const QVariant page = s.value("shomare_safeh_noskheh");
                    value = plain(s.value("sh_bimeh")) + (page.toLongLong() <= 9 ? "0" : "") + plain(page);
                }
            } else if (tag == "MC" && v.mcFixed) {
                sheetLine += "<MC>1</MC>";
                continue;
            } else {
                const SheetSource* src = nullptr;
                for (const auto& c : kSheetSources)
                    if (tag == c.tag) src = &c;
                if (src->kind == SheetSource::Date) {
                    if (!b.date(s.text(src->column), code, tag, value)) return b.file;
                } else if (src->kind == SheetSource::Amount) value = amount(s.value(src->column));
                else value = plain(s.value(src->column));
            }
            sheetLine += tagged(tag, value);
        }
        if (!b.append("<X>", code) || !b.append("<PH>", code) || !b.append(sheetLine, code) || !b.append("</PH>", code) ||
            !b.append("<BY>", code))
            return b.file;
        for (const Row& l : lines) {
            QString line = "<MH>";
            for (const QString& tag : v.line) {
                for (const auto& c : kLineSources)
                    if (tag == c.tag) line += tagged(tag, c.amount ? amount(l.value(c.column)) : plain(l.value(c.column)));
            }
            if (!b.append(line + "</MH>", code)) return b.file;
        }
        b.append("</BY>", code);
        b.append("</X>", code);
    }
    b.append("</Y>", 0);
    b.append("", 0);
    b.file.bytes = b.bytes;
    b.file.sheets = int(data.sheets.size());
    QStringList warnings;
    if (b.oldDate) warnings << oldDateMessage();
    if (!b.noNumber.isEmpty()) warnings << noInsuranceNumberMessage(b.noNumber);
    if (data.freeSheetsLeftOut > 0) warnings << freeSheetsLeftOutMessage(data.freeSheetsLeftOut);
    b.file.warning = warnings.join(QLatin1Char('\n'));
    return b.file;
}

}  // namespace clinic::insurance::claims
