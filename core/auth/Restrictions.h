#pragma once
// Filters from the user's restrictions, always with bound values. The list restrictions
// (restricted_code_bakhshha, restricted_code_anbarha) hold codes such as "11,12".
#include "core/db/Conditions.h"
#include <QList>
#include <QString>
#include <QVariantList>

namespace clinic {

struct AppState;

namespace auth {

struct RestrictionFilter {
    QString where;          // "" (no restriction) or " and <column> IN (?,?)" / " and <column> = ?"
    QVariantList params;
    bool restricted() const { return !where.isEmpty(); }
    // As conditions for a list of the restricted table: everything without a restriction.
    Conditions conditions() const { return Conditions().add("1 > 0" + where, params); }
};

// Codes of a list text: numbers separated by commas, blanks, semicolons or the Persian
// comma; the older "code_bakhsh=11 or code_bakhsh=12" form is read too. *ok false for any
// other text (the codes found so far are still returned).
QList<qint64> parseCodeList(const QString& text, bool* ok = nullptr);
// The stored form "11,12"; *ok false when the text is not a list of codes.
QString normaliseCodeList(const QString& text, bool* ok = nullptr);

// " and <column> IN (?,...)" for the codes of the list. An empty list filters nothing; a
// text that is not a list of codes lets nothing through (" and 1=0"), so a damaged
// restriction never widens what the user sees. `column` comes from the program.
RestrictionFilter codeListFilter(const QString& list, const QString& column);

// The user's departments: restricted_code_bakhsh when above zero (the list is then
// ignored), else the list restricted_code_bakhshha.
RestrictionFilter departmentFilter(const AppState& state, const QString& column = QStringLiteral("code_bakhsh"));
// The user's stores: restricted_code_anbarha.
RestrictionFilter storeFilter(const AppState& state, const QString& column = QStringLiteral("code_anbar"));
// An integer restriction (restricted_code_pezeshk, restricted_code_user, ...): " and <column> = ?"
// when above zero.
RestrictionFilter integerFilter(const AppState& state, const QString& restriction, const QString& column);

}  // namespace auth
}  // namespace clinic
