/*
 * Ties each single code of the filter to its caption in one table, which serves both the caption
 * lookup and the value check. A field added to the table gets both; one left out gets neither.
 */
#include "core/report_launcher/VisitFilter.h"
#include "core/text/NumberInput.h"

namespace clinic::reportlauncher {

namespace {
struct CodeField {
    const char* name;
    const char* caption;
    // A pointer to member, so requireCodes can read the field from whichever filter it is handed.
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
    // A name outside the table comes back unchanged, so a message can still name its field.
    return field;
}

void requireCodes(const ReportFilter& f) {
    // Checked in table order, so with several bad codes the first one listed is reported.
    for (const CodeField& c : kCodes) text::requireCode(f.*(c.member), QString::fromUtf8(c.caption), QString::fromLatin1(c.name));
}

}  // namespace clinic::reportlauncher
