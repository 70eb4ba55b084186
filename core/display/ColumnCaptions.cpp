/*
 * Builds a caption by splitting a column name at its underscores and looking each part up in a
 * fixed word table. The result is all or nothing: one part that is neither a number nor in the
 * table makes columnCaption return the column name untouched.
 */
#include "core/display/ColumnCaptions.h"
#include <QHash>
#include <QStringList>

namespace clinic::display {

namespace {
// Built once, on the first call, and shared afterwards. Keys must be in lower case, because the
// lookup lowers the part first; a key with a capital would never be found. Several keys share a
// caption ("radif" and "row", "sahm" and "sahme"), so a caption cannot serve to identify its
// column. The words are spelled with the Arabic kaf and yeh, which do not compare equal to the
// Persian forms of those letters.
const QHash<QString, QString>& words() {
    static const QHash<QString, QString> w = {
        {"code", "كد"}, {"name", "نام"}, {"onvan", "عنوان"}, {"radif", "رديف"}, {"active", "فعال"},
        {"mobil", "همراه"}, {"mobile", "همراه"}, {"tel", "تلفن"}, {"tel2", "تلفن 2"}, {"address", "آدرس"},
        {"darsad", "درصد"}, {"tedad", "تعداد"}, {"tarikh", "تاريخ"}, {"saat", "ساعت"}, {"sharh", "شرح"},
        {"tozihat", "توضيحات"}, {"pezeshk", "پزشك"}, {"bimar", "بيمار"}, {"bimeh", "بيمه"}, {"bakhsh", "بخش"},
        {"takhasos", "تخصص"}, {"nezam", "نظام"}, {"darman", "درمان"}, {"dastyar", "پرستار"}, {"shift", "شيفت"},
        {"user", "كاربر"}, {"pay", "پرداخت"}, {"bank", "بانك"}, {"babat", "بابت"}, {"item", "زير"},
        {"tabagheh", "طبقه"}, {"job", "شغل"}, {"nesbat", "نسبت"}, {"gens", "جنسيت"}, {"mahale", "محل"},
        {"khedmat", "خدمت"}, {"noa", "نوع"}, {"moaref", "معرف"}, {"moref", "معرف"}, {"hadese", "حادثه"},
        {"bimari", "بيماري"}, {"natije", "نتيجه"}, {"morajeh", "مراجعه"}, {"yaraneh", "يارانه"},
        {"mokammel", "بيمه تكميلي"}, {"labratvar", "لابراتوار"}, {"anbar", "انبار"}, {"kala", "كالا"},
        {"goroh", "گروه"}, {"kol", "كل"}, {"moein", "معين"}, {"tafzil", "تفصيلي"}, {"sahm", "سهم"},
        {"sahme", "سهم"}, {"naghd", "نقد"}, {"mablagh", "مبلغ"}, {"saghf", "سقف"}, {"saghfe", "سقف"},
        {"shakhs", "شخص"}, {"khanevadeh", "خانواده"}, {"check", "چك"}, {"cheque", "چك"}, {"vazeiat", "وضعيت"},
        {"ozve", "عضو"}, {"shobeh", "شعبه"}, {"markaz", "مركز"}, {"selected", "انتخاب"}, {"orderw", "سنجاق"},
        {"from", "از"}, {"to", "تا"}, {"time", "زمان"}, {"week", "هفته"}, {"sal", "سال"}, {"mah", "ماه"},
        {"roz", "روز"}, {"sen", "سن"}, {"ranandeh", "راننده"}, {"moshtari", "مشتري"}, {"hesab", "حساب"},
        {"sh", "شماره"}, {"meli", "ملي"}, {"r", "مبلغ"}, {"azad", "آزاد"}, {"takhfif", "تخفيف"},
        {"nobat", "نوبت"}, {"vaght", "وقت"}, {"alarm", "هشدار"}, {"pishvand", "پيشوند"}, {"latin", "لاتين"},
        {"pos", "كارتخوان"}, {"link", "ارتباط"}, {"program", "برنامه"}, {"bastari", "بستري"},
        {"tahsilat", "تحصيلات"}, {"kardex", "كاردكس"}, {"sabt", "ثبت"}, {"sanad", "سند"}, {"taraf", "طرف"},
        {"moghabel", "مقابل"}, {"paziresh", "پذيرش"}, {"bimaran", "بيماران"}, {"karkerd", "كاركرد"},
        {"in", "ورود"}, {"out", "خروج"}, {"file", "فايل"}, {"ip", "IP"}, {"id", "شناسه"}, {"row", "رديف"},
        {"sender", "فرستنده"}, {"daro", "دارو"}, {"taghaza", "تقاضا"}, {"had", "حد"}, {"hade", "حد"}, {"shahr", "شهر"}, {"ostan", "استان"},
    };
    return w;
}
}  // namespace

QString columnCaption(const QString& column) {
    QStringList out;
    // Empty parts are dropped, so "code__kol" reads the same as "code_kol".
    for (const QString& part : column.split('_', Qt::SkipEmptyParts)) {
        bool number = false;
        // Only a part that is wholly a number counts here. "tel_2" passes its 2 through, "tel2" is
        // found as a word of its own, and "code2" is neither, so that name stays as it is.
        part.toInt(&number);
        // A numbered column ("code_kol_2": the second set of codes) keeps its number.
        const QString w = number ? part : words().value(part.toLower());
        // An empty value in the table would count as an unknown word too.
        if (w.isEmpty()) return column;
        out << w;
    }
    // A name that is empty or made of underscores alone has no parts and comes back unchanged.
    return out.isEmpty() ? column : out.join(' ');
}

}  // namespace clinic::display
