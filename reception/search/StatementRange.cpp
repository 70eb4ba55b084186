#include "reception/search/StatementRange.h"
#include "reception/search/RangeConditions.h"
#include "reception/search/SearchMessages.h"
#include "reception/search_ui/TF_Mahdode_Tarikh.h"
#include "core/text/NumberInput.h"

namespace clinic::reception::search {

void addStatementRange(Conditions& f, const QString& from, const QString& to, const QString& noaKhedmat) {
    Conditions added;
    addDateRange(added, "m.tarikh", from, to, cap::DateFrom, cap::DateTo);
    if (const auto kind = text::readInteger(noaKhedmat, cap::NoaKhedmat)) added.add("m.code_noa_khedmat=?", {*kind});
    // Only a whole answer is added: a refused box leaves the caller's filter as it was.
    f.append(added);
}

std::optional<Conditions> askStatementRange(AppState& state, QWidget* parent) {
    TF_Mahdode_Tarikh d(state, parent);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.conditions();
}

}  // namespace clinic::reception::search
