#include "accounts/summaries/WorkSummary.h"
#include <algorithm>
#include "accounts/balance/PatientBalance.h"
#include "records/visit/ServiceNames.h"

#include "core/calendar/DateStepping.h"
#include "core/log/SqlTextLog.h"
#include "core/log/Trace.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/money/ExactSum.h"
#include "core/state/AppState.h"
#include "records/visit/ServiceLines.h"

namespace clinic::accounts::summaries {

Scope Scope::userShiftDate(qint64 user, qint64 shift, const QString& date) {
    return {ScopeKind::UserShiftDate, date, date, user, shift};
}
Scope Scope::workingDate(const QString& date) { return {ScopeKind::WorkingDate, date, date, 0, 0}; }
Scope Scope::dateRange(const QString& from, const QString& to) { return {ScopeKind::DateRange, from, to, 0, 0}; }

Sum VisitSums::mandeh() const {
    if (!bed && !bes) return std::nullopt;
    return orZero(bed) - orZero(bes);
}

namespace {

// Conditions appended to a query's own WHERE, with their bound values.
struct Filter {
    QString sql;
    QVariantList params;
};

Filter dateFilter(const Scope& s) {
    if (s.kind == ScopeKind::DateRange) return {" AND tarikh BETWEEN ? AND ?", {s.from, s.to}};
    return {" AND tarikh=?", {s.from}};
}

// Visit rows and ledger rows name their user and shift columns alike. `alias` ("m.") names
// the visit lines' table where a statement reads another table beside them.
Filter scopeFilter(const Scope& s, const QString& alias = {}) {
    Filter f = dateFilter(s);
    if (!alias.isEmpty()) f.sql.replace(QStringLiteral(" AND tarikh"), " AND " + alias + "tarikh");
    if (s.kind == ScopeKind::UserShiftDate) {
        f.sql = " AND " + alias + "code_user_insert=? AND " + alias + "code_shift=?" + f.sql;
        f.params = QVariantList{s.user, s.shift} + f.params;
    }
    return f;
}

class Reader {
public:
    Reader(Database& db, const AppState& state) : m_db(db), m_state(state) {}

    Rows rows(const QString& sql, const Filter& f, const QString& tail = {}) {
        const QString text = sql + f.sql + tail;
        Add_Debug_Log(m_state, text);
        if (m_state.Program_Debug) {
            Save_Sql_Text_File(text);
            Add_Record_Sql_Text_Log(m_db, text);
        }
        return m_db.rows(text, f.params);
    }
    Row first(const QString& sql, const Filter& f) {
        Rows r = rows(sql, f);
        return r.empty() ? Row() : r.front();
    }

private:
    Database& m_db;
    const AppState& m_state;
};

QString sum(const QString& column, const QString& as) { return money::unitsSum(column) + " AS " + as; }
Sum sumOf(const Row& r, const QString& column) {
    if (r.isEmpty() || r[column].isNull()) return std::nullopt;
    return money::unitsValue(r[column]);
}
Money moneyOf(const Row& r, const QString& column) { return money::unitsValue(r[column]); }

PaymentKind kind(Reader& rd, const QString& where, const Filter& f) {
    const Row r = rd.first("SELECT " + sum("r_bes", "s_r_bes") + ", COUNT(*) AS tedad FROM morajeat WHERE " + where, f);
    return {r.integer("tedad"), sumOf(r, "s_r_bes")};
}

// The settings' department of the cash desk; empty when the setting holds none.
std::optional<qint64> cashDeskDepartment(Database& db) {
    const QVariant v = db.scalar("SELECT code_bakhsh_sandogh FROM settinga");
    bool ok = false;
    const qint64 code = v.toString().trimmed().toLongLong(&ok);
    if (v.isNull() || !ok) return std::nullopt;
    return code;
}

qint64 messagesSent(AppState& state, const QString& from, const QString& to) {
    return modules::callHook(modules::hooknames::MessagesSentBetween, state, {from, to}).toLongLong();
}

}  // namespace

WorkSummary buildWorkSummary(Database& db, AppState& state, const Scope& scope) {
    WorkSummary w;
    Reader rd(db, state);
    const Filter f = scopeFilter(scope);

    // Payments taken at the cash desk are lines of its own service: money, but no service, so
    // they stay out of the service list and out of the departments' counts.
    const QVariant cashDesk = records::visit::cashDeskService(db);
    if (const auto bakhsh = cashDeskDepartment(db)) {
        Filter sf = f;
        sf.sql = " AND code_bakhsh=?" + sf.sql;
        sf.params.prepend(*bakhsh);
        if (!cashDesk.isNull()) {
            sf.sql = " AND code_darman<>?" + sf.sql;
            sf.params.prepend(cashDesk);
        }
        const Rows rows = rd.rows("SELECT code_darman, COUNT(*) AS tedad, " + sum("r_bes", "s_r_bes") +
                                      " FROM morajeat WHERE 1=1",
                                  sf, " GROUP BY code_darman ORDER BY code_darman");
        // The names, from the catalogue, for the whole list at once; lines without a service
        // code have no name.
        QList<qint64> codes;
        for (const Row& r : rows)
            if (!r.value("code_darman").isNull()) codes << r.integer("code_darman");
        const auto names = records::visit::serviceNames(db, codes);
        for (const Row& r : rows) {
            const QString name = r.value("code_darman").isNull() ? QString() : names.value(r.integer("code_darman"));
            w.services.push_back({r.integer("code_darman"), name, r.integer("tedad"), moneyOf(r, "s_r_bes")});
        }
    }

    // The discount the page prints is every discount the payable leaves out, the clinic's and
    // the doctor's, so its payable line reads as its own formula says.
    const QString discount = QStringLiteral("(COALESCE(r_takhfif,0)+COALESCE(r_takhfif_p,0))");
    const Row v = rd.first("SELECT " + sum("r_azad", "s_r_azad") + ", " + sum("r_bimar", "s_r_bimar") + ", " +
                               sum("r_bimeh", "s_r_bimeh") + ", " + sum("r_mabeh", "s_r_mabeh") + ", " +
                               sum(discount, "s_r_takhfif") + ", " + sum("r_bed", "s_r_bed") + ", " +
                               sum("r_bes", "s_r_bes") + ", " + sum("r_mokammel", "s_r_mokammel") + ", " +
                               sum("r_yaraneh", "s_r_yaraneh") + " FROM morajeat WHERE 1=1",
                           f);
    w.visits = {sumOf(v, "s_r_azad"),    sumOf(v, "s_r_bimar"), sumOf(v, "s_r_bimeh"),
                sumOf(v, "s_r_mabeh"),   sumOf(v, "s_r_takhfif"), sumOf(v, "s_r_bed"),
                sumOf(v, "s_r_bes"),     sumOf(v, "s_r_mokammel"), sumOf(v, "s_r_yaraneh")};
    // A sheet that keeps its patient's money on itself owes what it says, typed addition and
    // discount included, not what its lines add up to: a settled sheet leaves nothing.
    const Filter lines = scopeFilter(scope, QStringLiteral("m."));
    // (What such a sheet was paid is its payment lines, counted above as they were taken.)
    const Row c = rd.first("SELECT " + sum("c.r_bed", "s_r_bed") + " FROM " +
                               accounts::sheetCorrectionsOfLines(lines.sql) + " c",
                           Filter{{}, lines.params});
    if (const Sum bed = sumOf(c, "s_r_bed")) w.visits.bed = orZero(w.visits.bed) + *bed;

    // Automatic rows stay out: the daily income posting is reception's income again, and a
    // warehouse document's row is a debt or a claim on a party, not money through the box.
    w.financePaid = sumOf(rd.first("SELECT " + sum("bed", "s_bed") + " FROM hesab WHERE sabte_auto=0 AND code_pay<>5", f), "s_bed");
    w.expensesPayable = sumOf(rd.first("SELECT " + sum("bes", "s_bes") + " FROM hesab WHERE sabte_auto=0 AND code_pay=5", f), "s_bes");

    w.collectedDebt = sumOf(rd.first("SELECT " + sum("r_bes", "s") + " FROM morajeat WHERE r_bed=0 AND r_bes>0", f), "s");
    w.refundsToPatients = sumOf(rd.first("SELECT " + sum("r_bes", "s") + " FROM morajeat WHERE r_bed=0 AND r_bes<0", f), "s");
    w.cheque = kind(rd, "code_pay=2", f);
    w.card = kind(rd, "code_pay=3", f);
    w.cash = kind(rd, "code_pay=1", f);
    w.refundKind = kind(rd, "code_pay=4", f);
    w.allKinds = kind(rd, "code_pay>0 AND code_pay<5", f);

    for (const Row& r : rd.rows("SELECT code_bakhsh, (SELECT MAX(b.name_bakhsh) FROM bakhshha b"
                                " WHERE b.code_bakhsh=morajeat.code_bakhsh) AS name_bakhsh, " +
                                    records::visit::sumServices("morajeat") + " AS tedad, " +
                                    sum("r_azad", "s_azad") + ", " + sum("r_bimar", "s_bimar") + ", " +
                                    sum("r_bimeh", "s_bimeh") + ", " + sum("r_mabeh", "s_mabeh") + ", " +
                                    sum(discount, "s_takhfif") + ", " + sum("r_bed", "s_bed") + ", " +
                                    sum("r_bes", "s_bes") + ", " + sum("r_pezeshk", "s_pezeshk") +
                                    " FROM morajeat WHERE 1=1",
                                Filter{f.sql, QVariantList{cashDesk} + f.params},
                                " GROUP BY code_bakhsh ORDER BY code_bakhsh")) {
        w.departments.push_back({r.integer("code_bakhsh"), r.text("name_bakhsh"), r.integer("tedad"),
                                 moneyOf(r, "s_azad"), moneyOf(r, "s_bimar"), moneyOf(r, "s_bimeh"),
                                 moneyOf(r, "s_mabeh"), moneyOf(r, "s_takhfif"), moneyOf(r, "s_bed"),
                                 moneyOf(r, "s_bes"), moneyOf(r, "s_pezeshk")});
    }
    // Each department owes what its whole sheets say, as the total above does, so its rows add
    // up to that total.
    for (const Row& r : rd.rows("SELECT c.code_bakhsh, (SELECT MAX(b.name_bakhsh) FROM bakhshha b"
                                " WHERE b.code_bakhsh=c.code_bakhsh) AS name_bakhsh, " +
                                    sum("c.r_bed", "s_r_bed") + " FROM " +
                                    accounts::sheetCorrectionsOfLines(lines.sql) + " c",
                                Filter{{}, lines.params}, " GROUP BY c.code_bakhsh")) {
        const Money extra = moneyOf(r, "s_r_bed");
        if (extra == Money()) continue;
        const qint64 code = r.integer("code_bakhsh");
        auto it = std::find_if(w.departments.begin(), w.departments.end(),
                               [code](const DepartmentLine& d) { return d.code >= code; });
        if (it == w.departments.end() || it->code != code) {
            DepartmentLine d;
            d.code = code;
            d.name = r.text("name_bakhsh");
            it = w.departments.insert(it, d);
        }
        it->bed = it->bed + extra;
    }

    // Rows marked to stay out of the split by heading still count in the finance sums above.
    for (const Row& r : rd.rows("SELECT code_babat, (SELECT MAX(b.name_babat) FROM babat b"
                                " WHERE b.code_babat=hesab.code_babat) AS name_babat, " +
                                    sum("bed", "s_bed") + ", " + sum("bes", "s_bes") +
                                    " FROM hesab WHERE adam_namayesh_dar_tafkik_be_hesab=0 AND code_babat>0",
                                f, " GROUP BY code_babat ORDER BY code_babat")) {
        w.headings.push_back({r.integer("code_babat"), r.text("name_babat"), moneyOf(r, "s_bed"), moneyOf(r, "s_bes")});
    }

    // Messages and appointments belong to the centre, never to one user or shift.
    w.smsSent = messagesSent(state, scope.from, scope.kind == ScopeKind::DateRange ? scope.to : scope.from);
    if (scope.kind == ScopeKind::DateRange) return w;

    // A day the calendar cannot reach counts as "00", which matches no row.
    // Once a step has failed, the days after it are not sought again (one message is enough).
    auto step = [&](calendar::DateStep (*stepper)(Database&, const QString&), const QString& from) -> QString {
        if (from == QLatin1String("00")) return from;
        const calendar::DateStep s = stepper(db, from);
        if (!s.ok()) w.messages << s.message;
        return s.tarikh;
    };
    const QString yesterday = step(calendar::Tarikh_Diroz, scope.from);
    w.smsSentYesterday = messagesSent(state, yesterday, yesterday);
    const QString day1 = step(calendar::Tarikh_Farda, scope.from);
    const QString day2 = step(calendar::Tarikh_Farda, day1);
    const QString day3 = step(calendar::Tarikh_Farda, day2);
    // The three days in one reading; every slot with a patient counts, timed or not.
    const auto booked = modules::callHook(modules::hooknames::BookedSlotsOn, state, {QStringList{day1, day2, day3}, false})
                            .value<QHash<QString, qint64>>();
    w.bookedTomorrow = booked.value(day1);
    w.bookedDayAfter = booked.value(day2);
    w.bookedThirdDay = booked.value(day3);
    return w;
}

}  // namespace clinic::accounts::summaries
