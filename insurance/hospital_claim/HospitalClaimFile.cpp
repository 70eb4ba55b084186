/*
 * Builds the XML claim text from rows that were already read; nothing here touches the database or
 * the disk. buildHospitalClaimFile writes the header, lets appendBill add the block of each bill,
 * and joins the finished lines into bytes. Most elements are described by tables of Attr entries,
 * which valueOf turns into text, while the start tag of a bill is put together by hand. A wrong
 * date or time adds a warning but does not stop the writing.
 */
#include "insurance/hospital_claim/HospitalClaimFile.h"
#include "core/money/Money.h"

namespace clinic::insurance::hospitalclaim {

namespace {

// BillWarnings trims the blanks around these messages; a direct caller of the converters gets them
// as they stand.
const QString kDateMessage = QString::fromUtf8(". تاريخ اشتباه است  ");
const QString kShortTimeMessage = QString::fromUtf8(" . ساعت اشتباه است ");
const QString kLateTimeMessage = QString::fromUtf8(". ساعت اشتباه است ");

// An attribute's value: fixed, or a column of one of the rows, as text or as an amount.
enum class Kind { Fixed, Text, Amount };
// The name written and the column read may differ: DA takes its value from F_4_5.
struct Attr {
    const char* name;
    Kind kind;
    const char* source;   // the column, or the fixed value
};

// The side tables in the file's order: element, attributes, trailing blanks, member.
struct SideElement {
    const char* element;
    std::vector<Attr> attrs;
    int trailingBlanks;
    // A pointer to member, applied to the side rows of each bill, so one loop in appendBill serves
    // all the tables.
    Rows insurance::hospital::BillSideRows::*rows;
};

// The order of the entries is the order of the elements inside a bill, and the order of the
// attributes is that of the output. The table is built once, on the first call.
const std::vector<SideElement>& sideElements() {
    static const std::vector<SideElement> tables = {
        {"GLOBAL",
         {{"GA", Kind::Text, "GA"}, {"GB", Kind::Text, "GB"}, {"GC", Kind::Text, "GC"}, {"GD", Kind::Amount, "GD"},
          {"GE", Kind::Amount, "GE"}},
         1, &insurance::hospital::BillSideRows::global},
        {"HOTELING",
         {{"HA", Kind::Text, "HA"}, {"HB", Kind::Text, "HB"}, {"HC", Kind::Amount, "HC"}, {"HD", Kind::Amount, "HD"},
          {"HE", Kind::Amount, "HE"}, {"HF", Kind::Amount, "HF"}, {"HG", Kind::Amount, "HG"}},
         1, &insurance::hospital::BillSideRows::hoteling},
        {"PAR_HEAD",
         {{"PA", Kind::Text, "PA"}, {"PC", Kind::Text, "PC"}, {"PD", Kind::Text, "PD"}, {"PE", Kind::Amount, "PE"},
          {"PF", Kind::Amount, "PF"}},
         1, &insurance::hospital::BillSideRows::parHead},
        {"PHA_HEAD",
         {{"JA", Kind::Text, "JA"}, {"JB", Kind::Text, "JB"}, {"JC", Kind::Text, "JC"}, {"JD", Kind::Text, "JD"},
          {"JE", Kind::Amount, "JE"}, {"JF", Kind::Amount, "JF"}},
         2, &insurance::hospital::BillSideRows::phaHead},
        {"SAR_HEAD",
         {{"KA", Kind::Text, "KA"}, {"KB", Kind::Text, "KB"}, {"KC", Kind::Amount, "KC"}, {"KD", Kind::Amount, "KD"},
          {"KE", Kind::Text, "KE"}, {"KF", Kind::Amount, "KF"}, {"KG", Kind::Text, "KG"}, {"KH", Kind::Amount, "KH"},
          {"KI", Kind::Amount, "KI"}},
         1, &insurance::hospital::BillSideRows::sarHead},
    };
    return tables;
}

const std::vector<Attr> kHeader = {{"AA", Kind::Text, "AA"}, {"AB", Kind::Text, "AB"},   {"AC", Kind::Text, "AC"},
                                   {"AD", Kind::Amount, "AD"}, {"AE", Kind::Amount, "AE"}, {"AF", Kind::Text, "AF"}};

// Filled from the bill's own row, not from a side table.
const std::vector<Attr> kOperatingRoom = {
    {"DA", Kind::Amount, "F_4_5"}, {"DB", Kind::Amount, "F_5_5"}, {"DC", Kind::Amount, "F_6_5"},
    {"DD", Kind::Fixed, "0"},      {"DE", Kind::Fixed, "0"},      {"DF", Kind::Fixed, "0"},
    {"DG", Kind::Fixed, "0"},      {"DH", Kind::Fixed, "0"},      {"DI", Kind::Fixed, "0"},
    {"DJ", Kind::Fixed, "0"},      {"DK", Kind::Fixed, "0"},      {"DL", Kind::Fixed, "0"},
    {"DM", Kind::Amount, "F_7_5"}, {"DN", Kind::Amount, "F_35_5"}, {"DO", Kind::Amount, "F_37_5"}};

// Works character by character, so the ampersand of an inserted entity is not escaped a second
// time. Apostrophes can stay, because attribute() puts values between double quotes.
QString escaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

// A whole number held as a double (SQLite may hand one back so) prints without decimals.
QString plainText(const QVariant& v) {
    // Null gives an empty text, so the attribute is still written, with nothing between its
    // quotes.
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return Money::fromVariant(v).toPlainText();
    return v.toString().trimmed();
}

// Amounts stored as text are parsed and printed in the plain form of Money. Text that does not
// parse is kept, trimmed, instead of being lost or turned into zero; null and blank give an empty
// text.
QString amountText(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString t = v.toString().trimmed();
        Money m;
        return !t.isEmpty() && Money::tryParse(t, m) ? m.toPlainText() : t;
    }
    return Money::fromVariant(v).toPlainText();
}

// Text leaves the switch and is handled by the last return, so every path returns a value.
QString valueOf(const Attr& a, const Row& row) {
    switch (a.kind) {
    case Kind::Fixed: return QString::fromLatin1(a.source);
    case Kind::Amount: return amountText(row.value(QString::fromLatin1(a.source)));
    case Kind::Text: break;
    }
    return plainText(row.value(QString::fromLatin1(a.source)));
}

// The leading blank belongs to the attribute, so results can be chained straight after an element
// name. Escaping happens here, so callers must pass raw text.
QString attribute(const char* name, const QString& value) {
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + escaped(value) + QLatin1Char('"');
}

QString attributes(const std::vector<Attr>& attrs, const Row& row) {
    QString s;
    for (const Attr& a : attrs) s += attribute(a.name, valueOf(a, row));
    return s;
}

// The blanks after the closing sign are part of the line and end up in the file.
QString emptyElement(const char* element, const std::vector<Attr>& attrs, const Row& row, int trailingBlanks) {
    return QLatin1Char('<') + QLatin1String(element) + attributes(attrs, row) + QLatin1String("/>") +
           QString(trailingBlanks, QLatin1Char(' '));
}

// Collects the wrong dates and times of one bill, each naming the bill and the field.
class BillWarnings {
public:
    // Keeps references to the row and to the warning list, so the object must not outlive either;
    // appendBill holds one for the length of a single bill.
    BillWarnings(const Row& bill, QStringList& out) : m_row(bill), m_bill(bill.text("id").trimmed()), m_out(out) {}
    QString date(const char* attr, const char* column) {
        QString warning;
        // The converted text is returned even when a warning was noted, so the bill is written
        // with what there is.
        const QString v = Tarikh_Be_8_Ragham_Bimarestan(m_row.text(QString::fromLatin1(column)), &warning);
        note(attr, column, warning);
        return v;
    }
    QString time(const char* attr, const char* column) {
        QString warning;
        const QString v = Saat_Be_4_Ragham(m_row.text(QString::fromLatin1(column)), &warning);
        note(attr, column, warning);
        return v;
    }
private:
    void note(const char* attr, const char* column, const QString& warning) {
        if (warning.isEmpty()) return;
        // One arg call with all four values replaces the markers in a single pass, so a percent
        // sign inside a value is not taken for a marker.
        m_out << QString::fromUtf8("صورت حساب %1، %2 (%3): %4")
                     .arg(m_bill, QLatin1String(attr), QLatin1String(column), warning.trimmed());
    }
    const Row& m_row;
    QString m_bill;
    QStringList& m_out;
};

// Writes one bill: a start tag spread over four lines, the side rows, the operating-room line and
// the end tag.
void appendBill(const HospitalClaimBill& b, QStringList& lines, QStringList& warnings) {
    const Row& bill = b.bill;
    const Row& ads = b.side.formAds;
    BillWarnings w(bill, warnings);
    // Three sources for the attributes: text from the bill, amounts from the bill, and text from
    // its form header row.
    const auto billText = [&](const char* column) { return plainText(bill.value(QString::fromLatin1(column))); };
    const auto billAmount = [&](const char* column) { return amountText(bill.value(QString::fromLatin1(column))); };
    const auto adsText = [&](const char* column) { return plainText(ads.value(QString::fromLatin1(column))); };

    // Converted in separate statements before the lines are built, so the warnings come in a fixed
    // order: BF, BO, then date and time of BP and of BQ.
    const QString bf = w.date("BF", "tarikh_etebar_bimeh");
    const QString bo = w.date("BO", "tarikh_tavalod");
    const QString bpDate = w.date("BP", "tarikh_paziresh");
    const QString bpTime = w.time("BP", "saat_paziresh");
    const QString bqDate = w.date("BQ", "tarikh_tarkhis");
    const QString bqTime = w.time("BQ", "saat_tarkhis");

    lines << QLatin1String("<FORM_ADS") + attribute("BA", adsText("BA")) + attribute("BB", adsText("BB")) +
                 attribute("BC", billText("shomareh_serial_bimeh")) + attribute("BD", "0") +
                 attribute("BE", adsText("BE")) + attribute("BF", bf) + attribute("BG", billText("code_meli")) +
                 attribute("BH", billText("shomare_parvandeh")) + attribute("BI", billText("famil")) +
                 attribute("BJ", billText("name")) + attribute("BK", "0") + QLatin1Char(' ');
    // Date and time are joined without a separator: 1402/03/07 and 09:05 give 140203070905.
    lines << attribute("BL", adsText("BL")) + attribute("BM", adsText("BM")) + attribute("BN", "2") +
                 attribute("BO", bo) + attribute("BP", bpDate + bpTime) + attribute("BQ", bqDate + bqTime) +
                 attribute("BR", Code_Pezeshk_10_Ragham(billText("code_pezeshk_0_0"))) +
                 attribute("BT", adsText("BT")) + attribute("BU", "0");
    // BYY is the one value of the form row whose column, BY_, is named differently from its
    // attribute.
    lines << attribute("BV", adsText("BV")) + attribute("BW", billText("shomare_morefi")) +
                 attribute("BX", adsText("BX")) + attribute("CB", adsText("CB")) + attribute("EB", adsText("EB")) +
                 attribute("BYY", adsText("BY_")) + attribute("BZ", billAmount("F_35_5")) +
                 attribute("BAA", billAmount("F_37_5")) + attribute("BAB", billAmount("F_38_5"));
    // Only this line closes the start tag opened with FORM_ADS, so new attributes must go before
    // its last sign.
    lines << attribute("BAC", billAmount("F_39_4")) + attribute("BAD", billAmount("F_40_4")) +
                 attribute("BAE", "0") + attribute("BAF", billAmount("F_36_5")) + QLatin1Char('>');
    // A side table without rows writes nothing, whereas the OR line below is written once for
    // every bill.
    for (const SideElement& t : sideElements())
        for (const Row& r : b.side.*(t.rows)) lines << emptyElement(t.element, t.attrs, r, t.trailingBlanks);
    lines << emptyElement("OR", kOperatingRoom, bill, 1);
    lines << QStringLiteral("</FORM_ADS>");
}

}  // namespace

// Takes characters by position and skips the separators without looking at them: 1402/03/07 gives
// 14020307. An unpadded 1402/3/7 has eight characters, gives 14023/ and is reported.
QString Tarikh_Be_8_Ragham_Bimarestan(const QString& date, QString* warning) {
    const QString d = date.trimmed();
    bool wrong = d.size() < 10;
    const QString digits = d.mid(0, 4) + d.mid(5, 2) + d.mid(8, 2);
    // A text comparison, which agrees with the order of the numbers as long as both sides are
    // eight digits.
    wrong = wrong || digits < QLatin1String("13000101");
    // Cleared on a good date, so a caller may reuse the same string for several calls.
    if (warning) *warning = wrong ? kDateMessage : QString();
    return digits;
}

QString Saat_Be_4_Ragham(const QString& time, QString* warning) {
    const QString t = time.trimmed();
    const QString digits = t.mid(0, 2) + t.mid(3, 2);
    QString message;
    // 9:05 has four characters and gets the short message, though 9:5 is still returned; 24:00
    // becomes 2400 and gets the other message.
    if (t.size() < 5) message = kShortTimeMessage;
    else if (digits > QLatin1String("2359")) message = kLateTimeMessage;
    if (warning) *warning = message;
    return digits;
}

// 12345 becomes 0000012345. A longer code is not cut, and an empty one becomes ten zeros.
QString Code_Pezeshk_10_Ragham(const QString& code) {
    const QString c = code.trimmed();
    return c.size() >= 10 ? c : QString(10 - c.size(), QLatin1Char('0')) + c;
}

HospitalClaimText buildHospitalClaimFile(const Row& header, const std::vector<HospitalClaimBill>& bills) {
    HospitalClaimText out;
    // Four lines frame the file. A bill takes six lines of its own, which leaves room for two side
    // rows; more rows just make the list grow.
    out.lines.reserve(4 + int(bills.size()) * 8);
    out.lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>");
    out.lines << QLatin1String("<BILL_SPEC") + attributes(kHeader, header) + QLatin1Char('>');
    for (const HospitalClaimBill& b : bills) appendBill(b, out.lines, out.warnings);
    // The empty text gets its own CR LF below, so the file ends with a blank line after the
    // closing tag.
    out.lines << QStringLiteral("</BILL_SPEC>") << QString();
    QString text;
    for (const QString& line : out.lines) text += line + QLatin1String("\r\n");
    out.bytes = text.toUtf8();
    return out;
}

}  // namespace clinic::insurance::hospitalclaim
