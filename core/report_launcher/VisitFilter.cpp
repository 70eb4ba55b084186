#include "core/report_launcher/VisitFilter.h"
#include "core/text/NumberInput.h"

namespace clinic::reportlauncher {

Conditions visitWhere(const ReportFilter& f) {
    Conditions w;
    // Dates are "yyyy/mm/dd" texts: a range on them reads the date-led indexes of morajeat.
    w.range("m.tarikh", f.fday.trimmed(), f.tday.trimmed());
    const std::pair<const char*, qint64> codes[] = {
        {"m.code_user_insert", f.code_user}, {"m.code_shift", f.code_shift},     {"m.code_shobeh", f.code_shobeh},
        {"m.code_pay", f.code_pay},          {"m.code_bimeh", f.code_bimeh},     {"m.code_bakhsh", f.code_bakhsh},
        {"m.code_pezeshk", f.code_pezeshk},  {"m.code_dastyar", f.code_dastyar}, {"m.code_darman", f.code_darman},
        {"m.code_bimar", f.code_bimar},      {"m.code_ranandeh", f.code_ranandeh},
        {"m.code_yaraneh", f.code_yaraneh},  {"m.code_mokammel", f.code_mokammel},
    };
    for (const auto& [column, code] : codes)
        if (code != 0) w.equal(QString::fromLatin1(column), code);
    if (!f.code_ertebat.trimmed().isEmpty()) w.equal("m.code_ertebat", f.code_ertebat.trimmed());
    if (!f.sh_kargozini.trimmed().isEmpty())
        w.add("m.code_bimar IN (SELECT code_bimar FROM bimaran WHERE sh_kargozini = ?)", {f.sh_kargozini.trimmed()});
    w.in("m.code_shift", f.code_shift_list);
    w.in("m.code_bimeh", f.code_bimeh_list);
    w.in("m.code_bakhsh", f.code_bakhsh_list);
    w.in("m.code_pezeshk", f.code_pezeshk_list);
    return w;
}

namespace {
struct CodeField {
    const char* name;
    const char* caption;
    qint64 ReportFilter::*member;
};
const CodeField kCodes[] = {
    {"code_user", "کاربر", &ReportFilter::code_user},        {"code_shift", "شیفت", &ReportFilter::code_shift},
    {"code_shobeh", "شعبه", &ReportFilter::code_shobeh},     {"code_pay", "نوع پرداخت", &ReportFilter::code_pay},
    {"code_bimeh", "بیمه", &ReportFilter::code_bimeh},       {"code_bakhsh", "بخش", &ReportFilter::code_bakhsh},
    {"code_pezeshk", "پزشک", &ReportFilter::code_pezeshk},   {"code_dastyar", "دستیار", &ReportFilter::code_dastyar},
    {"code_darman", "کد درمان", &ReportFilter::code_darman}, {"code_bimar", "کد بیمار", &ReportFilter::code_bimar},
    {"code_ranandeh", "کد راننده", &ReportFilter::code_ranandeh},
    {"code_yaraneh", "کد یارانه", &ReportFilter::code_yaraneh},
    {"code_mokammel", "بیمه تکمیلی", &ReportFilter::code_mokammel},
};
}  // namespace

QString codeCaption(const QString& field) {
    for (const CodeField& c : kCodes)
        if (field == QLatin1String(c.name)) return QString::fromUtf8(c.caption);
    return field;
}

void requireCodes(const ReportFilter& f) {
    for (const CodeField& c : kCodes) text::requireCode(f.*(c.member), QString::fromUtf8(c.caption), QString::fromLatin1(c.name));
}

}  // namespace clinic::reportlauncher
