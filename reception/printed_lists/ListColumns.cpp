/*
 * Builds layout columns from bare field names. The prefix of a field tells whether it is an
 * amount; that decides its kind, its fallback caption and whether the "*" total covers it. The
 * captions sit in one shared table that is built on first use and only read afterwards.
 */
#include "reception/printed_lists/ListColumns.h"

#include <QHash>

namespace clinic::reception::printedlists {

namespace {

const QHash<QString, QString>& captions() {
    static const QHash<QString, QString> c{
        {"code_morajeh", "كد"}, {"tarikh", "تاريخ"}, {"saat", "ساعت"}, {"code_bimar", "كد بيمار"},
        {"name_bimar", "نام بيمار"}, {"code_darman", "كد درمان"}, {"name_darman", "درمان"},
        {"sharh_darman", "شرح"}, {"code_sharh_darman", "كد شرح"}, {"name_pezeshk", "پزشك"},
        {"code_pezeshk", "كد پزشك"}, {"name_bimeh", "بيمه"}, {"name_bakhsh", "بخش"}, {"code_bakhsh", "كد بخش"},
        {"name_shift", "شيفت"}, {"name_dastyar", "دستيار"}, {"code_dastyar", "كد دستيار"},
        {"tedad_darman", "تعداد"}, {"tedad", "تعداد"}, {"tedad_nobat", "تعداد نوبت"},
        {"azad", "آزاد"}, {"bimar", "سهم بيمار"}, {"bimeh", "سهم بيمه"}, {"mabeh", "مابه التفاوت"},
        {"takhfif", "تخفيف"}, {"takhfif_p", "تخفيف پزشك"}, {"bed", "قابل پرداخت"}, {"bes", "پرداختي"},
        {"pezeshk", "سهم پزشك"}, {"yaraneh", "يارانه"}, {"mokammel", "مكمل"}, {"bimeh_bes", "بيمه و پرداختي"},
        {"Name_Pay", "نوع پرداخت"}, {"s_bedehi", "مانده كل"}, {"code_meli", "كد ملي"},
        {"Sh_Bimeh", "شماره بیمه"}, {"sh_kargozini", "شماره كارگزيني"}, {"name_mahale_khedmat", "محل كار"},
        {"code_mahale_khedmat", "كد محل خدمت"}, {"zarib_k", "K"}, {"tavalod", "تاريخ تولد"},
        {"name_nesbat", "نسبت"}, {"code_nesbat", "نسبت"}, {"name_hadese", "حادثه"},
        {"name_natije_morajeh", "نتيجه"}, {"masraf_machine_orzhans", "مصرف اورژانس"},
        {"name_bimeh_shodeh_asli", "بيمه شده اصلي"}, {"tozihat", "توضيحات"}, {"darsad", "درصد"},
        {"r_bes_darsad", "پرداختي درصد"}, {"r_bimeh_darsad", "بيمه درصد"}, {"bimar_sarpaei", "بيمار سرپايي"},
    };
    return c;
}

// "r_azad", "s_azad", "s_r_azad" all name the amount "azad".
QString amountOf(const QString& field) {
    // The longest prefix is tried first: with "s_" ahead of it, "s_r_azad" would give "r_azad",
    // which has no caption. The balance field "s_bedehi" is kept out, so it has its own caption
    // and "*" does not sum it.
    for (const char* p : {"s_r_", "r_", "s_"})
        if (field.startsWith(QLatin1String(p)) && field != QLatin1String("s_bedehi")) return field.mid(int(qstrlen(p)));
    return {};
}

}  // namespace

report::LayoutColumn column(const QString& field, bool total, const QString& caption) {
    using report::ColumnKind;
    // Empty for a field that is not a prefixed amount.
    const QString amount = amountOf(field);
    ColumnKind kind = ColumnKind::Text;
    // K factors carry fractions, so they print and add up as four-decimal amounts do.
    if (field == QLatin1String("s_bedehi") || field == QLatin1String("zarib_k") ||
        field.endsWith(QLatin1String("_darsad")) || !amount.isEmpty())
        kind = ColumnKind::Money;
    else if (field.startsWith(QLatin1String("tedad")))
        kind = ColumnKind::Number;
    QString c = caption;
    // The caller's heading wins, then the caption of the full field name, then that of the amount,
    // and last the field name itself. "r_bimar" has no entry of its own and so prints under the
    // caption of "bimar".
    if (c.isEmpty()) c = captions().value(field, captions().value(amount, field));
    // A text column is never summed, even when the caller asks for a total.
    return {field, c, kind, total && kind != ColumnKind::Text, 1};
}

QList<report::LayoutColumn> columns(const QStringList& fields, const QStringList& totals) {
    QList<report::LayoutColumn> out;
    for (const QString& f : fields) {
        // Counts and K factors are not prefixed amounts, so "*" passes them over; they are summed
        // only when named in totals.
        const bool sum = totals.contains(f) || (totals.contains("*") && !amountOf(f).isEmpty());
        out << column(f, sum);
    }
    return out;
}

}  // namespace clinic::reception::printedlists
