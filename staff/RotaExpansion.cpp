#include "staff/RotaExpansion.h"
#include "core/db/Database.h"
#include "core/errors/InputError.h"
#include "core/state/AppState.h"
#include "core/auth/NoRight.h"

#include <map>
#include <tuple>
#include <vector>

namespace clinic::staff::rota {

namespace {

constexpr int kCycleWeeks = 4;

void requireRunnable(Database& db, const AppState& state, const QString& fromTarikh) {
    const Row day = db.first("SELECT code_week FROM tarikh WHERE tarikh=?", {fromTarikh});
    // A date missing from the calendar is no first day of a week either.
    const QString refusal = commandRefusal(state, !day.isEmpty() ? int(day.integer("code_week")) : -1);
    if (!refusal.isEmpty()) throw InputError(refusal);
}

struct TemplateDoctor {
    qint64 code_pezeshk;
    qint64 nobat;
};
using SlotKey = std::tuple<int, int, qint64>;   // week of the cycle, weekday, shift

// The whole template, each slot in turn order. A doctor typed twice into one slot counts
// once, with the first (smallest) turn: the day lists hold a doctor once.
std::map<SlotKey, std::vector<TemplateDoctor>> loadTemplate(Database& db) {
    std::map<SlotKey, std::vector<TemplateDoctor>> out;
    for (const Row& r : db.rows("SELECT code_hafte, code_week, code_shift, code_pezeshk, nobat "
                                "FROM nobat_pezeshkan_tarif WHERE code_pezeshk > 0 ORDER BY nobat, id")) {
        auto& slot = out[{int(r.integer("code_hafte")), int(r.integer("code_week")), r.integer("code_shift")}];
        const qint64 doctor = r.integer("code_pezeshk");
        bool seen = false;
        for (const auto& d : slot) seen = seen || d.code_pezeshk == doctor;
        if (!seen) slot.push_back({doctor, r.integer("nobat")});
    }
    return out;
}

using DayKey = std::tuple<QString, qint64, qint64>;   // date, shift, doctor
struct Existing {
    qint64 id;
    qint64 nobat;
};

// New day-list rows go in many to a statement: a calendar of years holds tens of
// thousands, one round trip each on a server.
class RowInserter {
public:
    explicit RowInserter(Database& db) : m_db(db) {}
    void add(const QString& tarikh, qint64 shift, qint64 doctor, qint64 nobat) {
        m_values << tarikh << shift << doctor << nobat;
        if (m_values.size() == kRowsPerStatement * 4) flush();
    }
    void flush() {
        if (m_values.isEmpty()) return;
        QString sql = "INSERT INTO Nobat_Pezeshkan (tarikh, code_shift, code_pezeshk, nobat, tedad) VALUES ";
        for (int i = 0; i < m_values.size() / 4; ++i) sql += i == 0 ? "(?,?,?,?,0)" : ",(?,?,?,?,0)";
        m_db.exec(sql, m_values);
        m_values.clear();
    }

private:
    static constexpr int kRowsPerStatement = 100;   // 400 values: within any engine's limit
    Database& m_db;
    QVariantList m_values;
};

}  // namespace

QString firstDayMessage() {
    return QStringLiteral(" لطفا") + '"' + QStringLiteral(" روز اول هفته را انتخاب نمائيد  ");
}

QString commandRefusal(const AppState& state, int code_week) {
    if (!state.Program_admin) return clinic::noRightText();
    if (code_week != 0) return firstDayMessage();
    return {};
}

Expansion expand(Database& db, const AppState& state, const QString& fromTarikh) {
    requireRunnable(db, state, fromTarikh);
    const auto tmpl = loadTemplate(db);
    std::vector<qint64> shiftCodes;
    for (const Row& r : db.rows("SELECT code_shift FROM shiftha ORDER BY code_shift"))
        shiftCodes.push_back(r.integer("code_shift"));

    Transaction tx(db);
    std::map<DayKey, Existing> existing;
    for (const Row& r : db.rows("SELECT id, tarikh, code_shift, code_pezeshk, nobat FROM Nobat_Pezeshkan WHERE tarikh >= ?",
                                {fromTarikh}))
        existing[{r.text("tarikh"), r.integer("code_shift"), r.integer("code_pezeshk")}] = {r.integer("id"),
                                                                                            r.integer("nobat")};
    Expansion result;
    RowInserter inserter(db);
    int week = -1;
    for (const Row& day : db.rows("SELECT tarikh, code_week FROM tarikh WHERE tarikh >= ? ORDER BY tarikh", {fromTarikh})) {
        const int code_week = int(day.integer("code_week"));
        // The cycle counts weeks, not months: every first day of a week moves it on.
        if (code_week == 0) week = (week + 1) % kCycleWeeks;
        const QString tarikh = day.text("tarikh");
        for (qint64 shift : shiftCodes) {
            const auto slot = tmpl.find({week, code_week, shift});
            if (slot == tmpl.end()) continue;
            for (const TemplateDoctor& d : slot->second) {
                const auto have = existing.find({tarikh, shift, d.code_pezeshk});
                if (have == existing.end()) {
                    inserter.add(tarikh, shift, d.code_pezeshk, d.nobat);
                    ++result.added;
                } else if (have->second.nobat != d.nobat) {
                    db.exec("UPDATE Nobat_Pezeshkan SET nobat=?, row_version = row_version + 1 WHERE id=?",
                            {d.nobat, have->second.id});
                    ++result.renumbered;
                }
            }
        }
    }
    inserter.flush();
    tx.commit();
    return result;
}

int deleteFrom(Database& db, const AppState& state, const QString& fromTarikh) {
    requireRunnable(db, state, fromTarikh);
    return db.execute("DELETE FROM Nobat_Pezeshkan WHERE tarikh >= ?", {fromTarikh});
}

QString deletedMessage(int count) { return QStringLiteral(" تعداد مواد حذف شده = ") + QString::number(count); }

}  // namespace clinic::staff::rota
