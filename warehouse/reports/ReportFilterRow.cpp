/*
 * Turns the filters of the reports window into the named texts a report receives, and writes such
 * a set as one line for the trace. The list of names is shared: the reports are registered with it
 * and checked against it before they run, so a name changed there must change in reportArguments
 * and in the reports' reader too.
 */
#include "warehouse/reports/ReportFilterRow.h"
#include "core/date/StoredDate.h"
#include "core/text/Digits.h"

namespace clinic::warehouse {

ReportFilterRow freshFilterRow(const QString& workingDate) {
    ReportFilterRow f;
    f.from_tarikh = workingDate;
    f.to_tarikh = workingDate;
    return f;
}

// Built once and returned by reference. Both the order and the spelling count, because a procedure
// is accepted as a report only if its inputs equal this list.
const QStringList& reportArgumentNames() {
    static const QStringList names{
        "@from_tarikh", "@to_tarikh", "@code_kala", "@code_anbar", "@code_noa_anbar", "@Code_In_Out",
        "@code_tafzil", "@code_goroh_kala", "@code_tabagheh_kala", "@code_noa_kala", "@code_pa", "@code_pb",
        "@code_shift", "@code_user_insert", "@code_shobeh", "@from_exp_tarikh", "@to_exp_tarikh", "@from_time",
        "@to_time"};
    return names;
}

namespace {
// 12 becomes "12"; 0 and negative codes become empty text, which the reports read as no condition.
QString code(qint64 v) { return v > 0 ? QString::number(v) : QString(); }
}  // namespace

procedures::Params reportArguments(const ReportFilterRow& f, MovementType movement) {
    procedures::Params p;
    // Bounds typed in any digits, or short, are the days the report's columns hold.
    p.set("@from_tarikh", date::stored(f.from_tarikh));
    p.set("@to_tarikh", date::stored(f.to_tarikh));
    p.set("@code_kala", code(f.code_kala));
    p.set("@code_anbar", code(f.code_anbar));
    // Does not pass through code(), so All is sent as "0" rather than as empty text.
    p.set("@code_noa_anbar", QString::number(int(movement)));
    // This window has no filter for this one, nor for shift, user and branch below. They are set
    // empty so that all 19 names are present.
    p.set("@Code_In_Out", QString());
    // The party and goods-kind boxes take any digits; the lines hold Latin ones.
    p.set("@code_tafzil", toLatinDigits(f.code_tafzil).trimmed());
    p.set("@code_goroh_kala", code(f.code_goroh_kala));
    p.set("@code_tabagheh_kala", code(f.code_tabagheh_kala));
    p.set("@code_noa_kala", toLatinDigits(f.code_noa_kala).trimmed());
    p.set("@code_pa", code(f.code_pa));
    p.set("@code_pb", code(f.code_pb));
    p.set("@code_shift", QString());
    p.set("@code_user_insert", QString());
    p.set("@code_shobeh", QString());
    p.set("@from_exp_tarikh", date::stored(f.from_exp_tarikh));
    p.set("@to_exp_tarikh", date::stored(f.to_exp_tarikh));
    p.set("@from_time", f.from_time.trimmed());
    p.set("@to_time", f.to_time.trimmed());
    return p;
}

QString execText(const QString& spName, const procedures::Params& args) {
    QString t = "EXEC " + spName;
    for (const QString& n : reportArgumentNames()) {
        QString v = args.value(n).toString();
        // Doubling keeps a value inside its quotes: O'Neil is written as 'O''Neil'.
        v.replace('\'', "''");
        t += ' ' + n + "='" + v + "',";
    }
    return t;
}

}  // namespace clinic::warehouse
