#include "records/reports/VisitFilter.h"
#include "core/text/Digits.h"

namespace clinic::records::reports {

Conditions visitWhere(const ReportFilter& f) {
    Conditions w;
    // Dates are "yyyy/mm/dd" texts: a range on them reads the date-led indexes of morajeat.
    // Days, link codes and personnel numbers are stored in Latin digits: bounds typed in any
    // digits are read in those.
    w.range("m.tarikh", toLatinDigits(f.fday).trimmed(), toLatinDigits(f.tday).trimmed());
    const std::pair<const char*, qint64> codes[] = {
        {"m.code_user_insert", f.code_user}, {"m.code_shift", f.code_shift},     {"m.code_shobeh", f.code_shobeh},
        {"m.code_pay", f.code_pay},          {"m.code_bimeh", f.code_bimeh},     {"m.code_bakhsh", f.code_bakhsh},
        {"m.code_pezeshk", f.code_pezeshk},  {"m.code_dastyar", f.code_dastyar}, {"m.code_darman", f.code_darman},
        {"m.code_bimar", f.code_bimar},      {"m.code_ranandeh", f.code_ranandeh},
        {"m.code_yaraneh", f.code_yaraneh},  {"m.code_mokammel", f.code_mokammel},
    };
    for (const auto& [column, code] : codes)
        if (code != 0) w.equal(QString::fromLatin1(column), code);
    if (!f.code_ertebat.trimmed().isEmpty()) w.equal("m.code_ertebat", toLatinDigits(f.code_ertebat).trimmed());
    if (!f.sh_kargozini.trimmed().isEmpty())
        w.add("m.code_bimar IN (SELECT code_bimar FROM bimaran WHERE sh_kargozini = ?)",
              {toLatinDigits(f.sh_kargozini).trimmed()});
    w.in("m.code_shift", f.code_shift_list);
    w.in("m.code_bimeh", f.code_bimeh_list);
    w.in("m.code_bakhsh", f.code_bakhsh_list);
    w.in("m.code_pezeshk", f.code_pezeshk_list);
    return w;
}

}  // namespace clinic::records::reports
