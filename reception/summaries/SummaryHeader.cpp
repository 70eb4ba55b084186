/*
 * Shared pieces of the summary prints: heading labels, column descriptions, the right check, the
 * condition trace and the receipt page. The runners call mayView first and may trace the
 * conditions before querying; the layouts then take their labels and columns from here. Apart from
 * the column table, which is built once, nothing is kept between calls.
 */
#include "reception/summaries/SummaryHeader.h"
#include "core/log/SqlTextLog.h"
#include "core/log/Trace.h"
#include "core/report/ReportHost.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"

#include <QHash>

namespace clinic::reception::summaries {

using report::ColumnKind;
using report::LayoutColumn;
using report::LayoutLabel;

// groups is a set of bit flags, tested in a fixed order, so the labels keep their sequence however
// the flags are combined. Dates and Codes give two labels each, the others one: Dates | Doctor
// yields from, to and doctor. A parameter left blank still prints its label.
QList<LayoutLabel> headerLabels(const search::ReportParams& p, unsigned groups) {
    QList<LayoutLabel> out;
    if (groups & Dates) out << LayoutLabel{QStringLiteral("تاريخ "), p.Tarikh_Az_Gozaresh} << LayoutLabel{QStringLiteral("تا"), p.Tarikh_Ta_Gozaresh};
    if (groups & Codes)
        out << LayoutLabel{QStringLiteral("از كد"), p.Code_Morajeh_Az_Gozaresh} << LayoutLabel{QStringLiteral("تا"), p.Code_Morajeh_Ta_Gozaresh};
    if (groups & User) out << LayoutLabel{QStringLiteral("كاربر"), p.Name_User_Gozaresh};
    if (groups & Doctor) out << LayoutLabel{QStringLiteral("پزشك"), p.Onvan_Pezeshk_Gozaresh};
    if (groups & Insurer) out << LayoutLabel{QStringLiteral("بیمه"), p.Name_Bimeh_Gozaresh};
    return out;
}

QString centreName(Database& db) { return settingText(db, "setting", "onvan"); }

// Describes a field for printing. Field names are matched with their case, so Name_Pay is found
// and name_pay is not.
LayoutColumn col(const QString& field) {
    struct Known {
        const char* caption;
        ColumnKind kind;
    };
    static const QHash<QString, Known> known = {
        {"code_pezeshk", {"كد پزشك", ColumnKind::Text}},
        {"name_pezeshk", {"نام پزشك", ColumnKind::Text}},
        {"code_darman", {"كد درمان", ColumnKind::Text}},
        {"name_darman", {"نام درمان", ColumnKind::Text}},
        {"code_ertebat", {"كد ارتباط", ColumnKind::Text}},
        {"code_bimeh", {"كد بيمه", ColumnKind::Text}},
        {"name_bimeh", {"نام بيمه", ColumnKind::Text}},
        {"code_pay", {"كد پرداخت", ColumnKind::Text}},
        {"Name_Pay", {"نوع پرداخت", ColumnKind::Text}},
        {"code_bakhsh", {"كد بخش", ColumnKind::Text}},
        {"name_bakhsh", {"نام بخش", ColumnKind::Text}},
        {"code_user_insert", {"كد كاربر", ColumnKind::Text}},
        {"name_user", {"نام كاربر", ColumnKind::Text}},
        {"code_bimar", {"كد بيمار", ColumnKind::Text}},
        {"name_bimar", {"نام بيمار", ColumnKind::Text}},
        {"tarikh", {"تاريخ", ColumnKind::Text}},
        {"code_mah", {"ماه", ColumnKind::Text}},
        {"tedad", {"تعداد", ColumnKind::Number}},
        {"tedad_darman", {"تعداد", ColumnKind::Number}},
        {"tedad_nobat", {"تعداد نوبت", ColumnKind::Number}},
        {"s_azad", {"هزينه آزاد", ColumnKind::Money}},
        {"s_bimar", {"سهم بيمار", ColumnKind::Money}},
        {"s_bimeh", {"سهم بيمه", ColumnKind::Money}},
        {"s_takhfif", {"تخفيف", ColumnKind::Money}},
        {"s_mabeh", {"مابه التفاوت", ColumnKind::Money}},
        {"s_bed", {"بدهكار", ColumnKind::Money}},
        {"s_bes", {"پرداختي", ColumnKind::Money}},
        {"s_r_bes", {"پرداختي", ColumnKind::Money}},
        {"s_pezeshk", {"سهم پزشك", ColumnKind::Money}},
        {"s_yaraneh", {"يارانه", ColumnKind::Money}},
        {"s_mokammel", {"بيمه مكمل", ColumnKind::Money}},
        {"s_bimeh_bes", {"بيمه و پرداختي", ColumnKind::Money}},
    };
    const auto k = known.find(field);
    // An unlisted field is printed under its own name with the default kind, so a new money column
    // needs an entry above to be treated as money.
    if (k == known.end()) return LayoutColumn{field, field};
    // Numbers and money are totalled, text is not. Codes are listed as text for that reason:
    // code_mah gets no total, while tedad does.
    const bool summed = k->kind != ColumnKind::Text;
    return LayoutColumn{field, QString::fromUtf8(k->caption), k->kind, summed};
}

QList<LayoutColumn> cols(const QStringList& fields) {
    QList<LayoutColumn> out;
    for (const QString& f : fields) out << col(f);
    return out;
}

// Shows the refusal itself, so a caller only has to stop when this returns false. The department,
// service and grouped prints all hang on this single right.
bool mayView(const AppState& state, const QString& refusal) {
    if (state.right("AB_view_sarjame_darman_print")) return true;
    report::host().message(refusal);
    return false;
}

// Records the clause with its placeholders and lists the values after it instead of filling them
// in; values 3 and 7 end the line as [3, 7].
void traceConditions(Database& db, const AppState& state, const QString& what, const Conditions& f,
                     bool toSqlLog) {
    QStringList values;
    for (const QVariant& v : f.values()) values << v.toString();
    const QString text = what + QStringLiteral(": WHERE 1=1") + f.andClause() + QStringLiteral(" [") + values.join(", ") + ']';
    Add_Debug_Log(state, text);
    // The SQL text file and the log table need both the caller's request and debug mode; the debug
    // log call above depends on neither.
    if (toSqlLog && state.Program_Debug) {
        Save_Sql_Text_File(text);
        Add_Record_Sql_Text_Log(db, text);
    }
}

// Works on a finished result and replaces its size, orientation and margins, so call it after
// rendering. The 3 mm margins match the marginMm that the receipt layouts set; change them
// together.
void onReceiptWidth(report::Rendered& r) {
    r.page.size = QPageSize(QSizeF(80, 297), QPageSize::Millimeter, QStringLiteral("Receipt"));
    r.page.orientation = QPageLayout::Portrait;
    r.page.marginsMm = QMarginsF(3, 3, 3, 3);
}

}  // namespace clinic::reception::summaries
