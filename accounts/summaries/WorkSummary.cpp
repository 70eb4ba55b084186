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

#include <initializer_list>
#include <utility>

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
    std::vector<bool> departmentNone;   // per department listed: its lines name none
    Reader rd(db, state);
    const Filter f = scopeFilter(scope);

    // Payments taken at the cash desk, and the money lines of the desks that keep it on their
    // sheets, are money but no service: they stay out of the service list and out of the
    // departments' counts, by the visit lines' own rule.
    const QVariant cashDesk = records::visit::cashDeskService(db);
    if (const auto bakhsh = cashDeskDepartment(db)) {
        Filter sf = f;
        sf.sql = " AND code_bakhsh=?" + sf.sql;
        sf.params.prepend(*bakhsh);
        if (!cashDesk.isNull()) {
            sf.sql = " AND NOT " + records::visit::isMoneyLine("morajeat") + sf.sql;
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
    // The lines are read once, grouped by department, payment kind and the refund rule's side
    // (1: a payment on a row with nothing payable, -1: money handed back on such a row); the
    // totals, the kinds, the two refund figures and the departments are sums of these groups.
    // Each sum stays empty where every group's is (no line, or no value, as a single SUM).
    const Rows groups = rd.rows(
        "SELECT code_bakhsh, code_pay, CASE WHEN r_bed=0 AND r_bes>0 THEN 1 WHEN r_bed=0 AND r_bes<0 THEN -1 ELSE 0 END"
        " AS side, (SELECT MAX(b.name_bakhsh) FROM bakhshha b WHERE b.code_bakhsh=morajeat.code_bakhsh) AS name_bakhsh, "
        "COUNT(*) AS tedad_rows, " + records::visit::sumServices("morajeat") + " AS tedad, " + sum("r_azad", "s_r_azad") +
            ", " + sum("r_bimar", "s_r_bimar") + ", " + sum("r_bimeh", "s_r_bimeh") + ", " + sum("r_mabeh", "s_r_mabeh") +
            ", " + sum(discount, "s_r_takhfif") + ", " + sum("r_bed", "s_r_bed") + ", " + sum("r_bes", "s_r_bes") + ", " +
            sum("r_mokammel", "s_r_mokammel") + ", " + sum("r_yaraneh", "s_r_yaraneh") + ", " +
            sum("r_pezeshk", "s_r_pezeshk") + " FROM morajeat WHERE 1=1",
        Filter{f.sql, QVariantList{cashDesk} + f.params},
        " GROUP BY code_bakhsh, code_pay, CASE WHEN r_bed=0 AND r_bes>0 THEN 1 WHEN r_bed=0 AND r_bes<0 THEN -1 ELSE 0 END"
        " ORDER BY code_bakhsh");
    auto add = [](Sum& to, const Row& r, const QString& column) {
        if (const Sum s = sumOf(r, column)) to = orZero(to) + *s;
    };
    auto addKind = [&](PaymentKind& k, const Row& r) {
        k.count += r.integer("tedad_rows");
        add(k.amount, r, "s_r_bes");
    };
    for (const Row& r : groups) {
        for (auto [to, column] : std::initializer_list<std::pair<Sum*, const char*>>{{&w.visits.azad, "s_r_azad"}, {&w.visits.bimar, "s_r_bimar"},
                                  {&w.visits.bimeh, "s_r_bimeh"}, {&w.visits.mabeh, "s_r_mabeh"},
                                  {&w.visits.takhfif, "s_r_takhfif"}, {&w.visits.bed, "s_r_bed"},
                                  {&w.visits.bes, "s_r_bes"}, {&w.visits.mokammel, "s_r_mokammel"},
                                  {&w.visits.yaraneh, "s_r_yaraneh"}})
            add(*to, r, QLatin1String(column));
        const qint64 side = r.integer("side");
        if (side == 1) add(w.collectedDebt, r, "s_r_bes");
        if (side == -1) add(w.refundsToPatients, r, "s_r_bes");
        // A line without a kind is no payment of any kind.
        if (!r.value("code_pay").isNull()) {
            switch (r.integer("code_pay")) {
            case PayKind::Cash: addKind(w.cash, r); break;
            case PayKind::Cheque: addKind(w.cheque, r); break;
            case PayKind::Card: addKind(w.card, r); break;
            case PayKind::Refund: addKind(w.refundKind, r); break;
            default: break;
            }
            const qint64 pay = r.integer("code_pay");
            if (pay > 0 && pay < 5) addKind(w.allKinds, r);
        }
        // The rows come in the engine's order of departments, a department's groups together;
        // a line without a department is a department of its own, apart from department 0.
        const bool none = r.value("code_bakhsh").isNull();
        if (w.departments.empty() || w.departments.back().code != r.integer("code_bakhsh") || departmentNone.back() != none) {
            w.departments.push_back({r.integer("code_bakhsh"), r.text("name_bakhsh"), 0, {}, {}, {}, {}, {}, {}, {}, {}});
            departmentNone.push_back(none);
        }
        DepartmentLine& d = w.departments.back();
        d.tedad += r.integer("tedad");
        for (auto [to, column] : std::initializer_list<std::pair<Money*, const char*>>{{&d.azad, "s_r_azad"}, {&d.bimar, "s_r_bimar"}, {&d.bimeh, "s_r_bimeh"},
                                  {&d.mabeh, "s_r_mabeh"}, {&d.takhfif, "s_r_takhfif"}, {&d.bed, "s_r_bed"},
                                  {&d.bes, "s_r_bes"}, {&d.pezeshk, "s_r_pezeshk"}})
            *to += moneyOf(r, QLatin1String(column));
    }
    // A sheet that keeps its patient's money on itself owes what it says, typed addition and
    // discount included, not what its lines add up to: a settled sheet leaves nothing. Each
    // department owes what its whole sheets say too, so its rows add up to the total, and the
    // addition and discount typed on the sheet are the page's addition and discount as well,
    // so its payable still reads as its formula says.
    // (What such a sheet was paid is its payment lines, counted above as they were taken.)
    const Filter lines = scopeFilter(scope, QStringLiteral("m."));
    // One row per such sheet, added up here: grouping in the statement lets SQLite walk every
    // sheet in department order instead of taking the few it needs through their own index.
    struct Extra {
        bool none;
        qint64 code;
        QString name;
        Money bed, mabeh, takhfif;
        bool empty() const { return bed == Money() && mabeh == Money() && takhfif == Money(); }
    };
    std::vector<Extra> extras;
    for (const Row& r : rd.rows("SELECT c.code_bakhsh, (SELECT MAX(b.name_bakhsh) FROM bakhshha b"
                                " WHERE b.code_bakhsh=c.code_bakhsh) AS name_bakhsh,"
                                " CAST(ROUND(c.r_bed*10000) AS BIGINT) AS r_bed_units,"
                                " CAST(ROUND(c.r_mabeh*10000) AS BIGINT) AS r_mabeh_units,"
                                " CAST(ROUND(c.r_takhfif*10000) AS BIGINT) AS r_takhfif_units FROM " +
                                    accounts::sheetCorrectionsOfLines(lines.sql) + " c",
                                Filter{{}, lines.params})) {
        if (r.value("r_bed_units").isNull()) continue;
        // Whole ten-thousandths, as the sums above.
        const Money bed = moneyOf(r, "r_bed_units"), mabeh = moneyOf(r, "r_mabeh_units"),
                    takhfif = moneyOf(r, "r_takhfif_units");
        w.visits.bed = orZero(w.visits.bed) + bed;
        if (mabeh != Money()) w.visits.mabeh = orZero(w.visits.mabeh) + mabeh;
        if (takhfif != Money()) w.visits.takhfif = orZero(w.visits.takhfif) + takhfif;
        const bool none = r.value("code_bakhsh").isNull();
        const qint64 code = r.integer("code_bakhsh");
        auto it = std::find_if(extras.begin(), extras.end(),
                               [&](const Extra& e) { return e.none == none && e.code == code; });
        if (it == extras.end()) {
            extras.push_back({none, code, r.text("name_bakhsh"), bed, mabeh, takhfif});
        } else {
            it->bed += bed;
            it->mabeh += mabeh;
            it->takhfif += takhfif;
        }
    }
    for (const Extra& e : extras) {
        if (e.empty()) continue;
        size_t at = 0;
        while (at < w.departments.size() && (departmentNone[at] != e.none || w.departments[at].code != e.code)) ++at;
        if (at == w.departments.size()) {
            // A department with nothing but such a sheet's correction: listed in code order.
            at = 0;
            while (at < w.departments.size() && (departmentNone[at] || w.departments[at].code < e.code)) ++at;
            DepartmentLine d;
            d.code = e.code;
            d.name = e.name;
            w.departments.insert(w.departments.begin() + std::ptrdiff_t(at), d);
            departmentNone.insert(departmentNone.begin() + std::ptrdiff_t(at), e.none);
        }
        w.departments[at].bed += e.bed;
        w.departments[at].mabeh += e.mabeh;
        w.departments[at].takhfif += e.takhfif;
    }

    // The ledger's rows of the scope, read once: the finance side's payments and the expenses
    // payable (automatic rows stay out: the daily income posting is reception's income again,
    // and a warehouse document's row is a debt or a claim on a party, not money through the
    // box), and the split by heading (rows marked to stay out of it still count in the two
    // sums).
    const Rows ledger = rd.rows(
        "SELECT code_babat, (SELECT MAX(b.name_babat) FROM babat b WHERE b.code_babat=hesab.code_babat) AS name_babat,"
        " CASE WHEN sabte_auto=0 AND code_pay<>5 THEN 1 WHEN sabte_auto=0 AND code_pay=5 THEN 2 ELSE 0 END AS part,"
        " CASE WHEN adam_namayesh_dar_tafkik_be_hesab=0 AND code_babat>0 THEN 1 ELSE 0 END AS listed, " +
            sum("bed", "s_bed") + ", " + sum("bes", "s_bes") + " FROM hesab WHERE 1=1",
        f,
        " GROUP BY code_babat, CASE WHEN sabte_auto=0 AND code_pay<>5 THEN 1 WHEN sabte_auto=0 AND code_pay=5 THEN 2 ELSE 0"
        " END, CASE WHEN adam_namayesh_dar_tafkik_be_hesab=0 AND code_babat>0 THEN 1 ELSE 0 END ORDER BY code_babat");
    for (const Row& r : ledger) {
        if (r.integer("part") == 1) add(w.financePaid, r, "s_bed");
        if (r.integer("part") == 2) add(w.expensesPayable, r, "s_bes");
        if (r.integer("listed") != 1) continue;
        if (w.headings.empty() || w.headings.back().code != r.integer("code_babat"))
            w.headings.push_back({r.integer("code_babat"), r.text("name_babat"), {}, {}});
        w.headings.back().bed += moneyOf(r, "s_bed");
        w.headings.back().bes += moneyOf(r, "s_bes");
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
