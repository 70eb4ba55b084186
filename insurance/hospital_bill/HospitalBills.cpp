/*
 * Describes the side tables of a bill and reads bills together with their side rows. Bills are
 * fetched in batches: one statement for the bills and one for each side table, with the results
 * grouped by bill id and then put together in the caller's order. Reading the side rows of a
 * single bill takes the same path. The order of the side table list is part of the contract,
 * because the assembly step picks tables by position.
 */
#include "insurance/hospital_bill/HospitalBills.h"
#include "core/db/Conditions.h"

#include <QHash>
#include <stdexcept>

namespace clinic::insurance::hospital {

namespace {

SideTable side(const QString& table, const QString& key, const QStringList& ddl) {
    SideTable t{table, key, {}, ddl};
    // The column name is the first word of its definition: "GB VARCHAR(50)" gives "GB".
    for (const QString& d : ddl) t.columns << d.section(' ', 0, 0);
    return t;
}

// readListedBills addresses these by index, 0 for the form header up to 5 for sorat_SAR_HEAD, so a
// table moved or inserted here must be changed there too.
std::vector<SideTable> buildSideTables() {
    return {
        side("sorat_Form_ADS", {},
             {"BA INTEGER", "BB INTEGER", "BE INTEGER", "BL INTEGER", "BM INTEGER", "BS INTEGER", "BT INTEGER",
              "BV INTEGER", "BX VARCHAR(50)", "CB VARCHAR(50)", "EB VARCHAR(50)", "BY_ VARCHAR(50)"}),
        side("sorat_GLOBAL", "id_GLOBAL",
             {"GA INTEGER", "GB VARCHAR(50)", "GC INTEGER", "GD {MONEY}", "GE {MONEY}"}),
        side("sorat_HOTELING", "id_HOTELING",
             {"HA INTEGER", "HB INTEGER", "HC {MONEY}", "HD {MONEY}", "HE {MONEY}", "HF {MONEY}", "HG {MONEY}"}),
        side("sorat_PAR_HEAD", "id_PAR_HEAD",
             {"PA INTEGER", "PB INTEGER", "PC VARCHAR(50)", "PD INTEGER", "PE {MONEY}", "PF {MONEY}"}),
        side("sorat_PHA_HEAD", "id_PHA_HEAD",
             {"JA INTEGER", "JB INTEGER", "JC INTEGER", "JD INTEGER", "JE {MONEY}", "JF {MONEY}"}),
        side("sorat_SAR_HEAD", "id_SAR_HEAD",
             {"KA INTEGER", "KB INTEGER", "KC {MONEY}", "KD {MONEY}", "KE VARCHAR(50)", "KF {MONEY}", "KG INTEGER",
              "KH {MONEY}", "KI {MONEY}"}),
    };
}

// Rows of one side table for a batch of bills, grouped by bill in entry order.
QHash<qint64, Rows> sideRowsOf(Database& db, const SideTable& t, const QVariantList& ids) {
    const QString order = t.key.isEmpty() ? QStringLiteral("id") : QStringLiteral("id, ") + t.key;
    QHash<qint64, Rows> out;
    for (const Row& r : db.rows(QStringLiteral("SELECT * FROM %1 WHERE id IN (%2) ORDER BY %3")
                                    .arg(t.table, placeholders(int(ids.size())), order),
                                ids))
        out[r.integer("id")].push_back(r);
    return out;
}

// Bounds the values bound in one statement. A list of 1200 ids is read as 500, 500 and 200.
constexpr int kBatch = 500;

}  // namespace

const std::vector<SideTable>& sideTables() {
    static const std::vector<SideTable> tables = buildSideTables();
    return tables;
}

// Case is ignored, but the entry returned carries the listed spelling, so SQL built from it uses a
// known table name. An unknown name throws.
const SideTable& sideTable(const QString& table) {
    for (const SideTable& t : sideTables())
        if (t.table.compare(table, Qt::CaseInsensitive) == 0) return t;
    throw std::invalid_argument("no such side table: " + table.toStdString());
}

Row claimHeader(Database& db) {
    return db.first("SELECT * FROM sorat_hesab_onvan ORDER BY id LIMIT 1");
}

// The dates are text, so max compares them character by character; that gives the latest only
// while they are written year first with padded months and days.
QString latestBillDate(Database& db) {
    return db.scalar("SELECT max(tarikh) FROM sorat_hesabe_bimarestan").toString();
}

Row readBill(Database& db, qint64 billId) {
    return db.first("SELECT * FROM sorat_hesabe_bimarestan WHERE id = ?", {billId});
}

// Side rows are returned only if the bill itself exists; otherwise the result is empty.
BillSideRows readSideRows(Database& db, qint64 billId) {
    const std::vector<ListedBill> one = readListedBills(db, {billId});
    return one.empty() ? BillSideRows{} : one.front().side;
}

std::vector<ListedBill> readListedBills(Database& db, const QList<qint64>& billIds) {
    std::vector<ListedBill> out;
    out.reserve(size_t(billIds.size()));
    const std::vector<SideTable>& tables = sideTables();
    for (qsizetype from = 0; from < billIds.size(); from += kBatch) {
        const QList<qint64> batch = billIds.mid(from, kBatch);
        QVariantList ids;
        for (qint64 id : batch) ids << id;
        QHash<qint64, Row> bills;
        for (const Row& r : db.rows(QStringLiteral("SELECT * FROM sorat_hesabe_bimarestan WHERE id IN (%1)")
                                        .arg(placeholders(int(ids.size()))),
                                    ids))
            bills.insert(r.integer("id"), r);
        std::vector<QHash<qint64, Rows>> sides;
        for (const SideTable& t : tables) sides.push_back(sideRowsOf(db, t, ids));
        // The query returns bills in no set order, so walking the ids restores the caller's. An id
        // listed twice yields its bill twice.
        for (qint64 id : batch) {
            const auto b = bills.constFind(id);
            if (b == bills.constEnd()) continue;
            ListedBill lb;
            lb.bill = *b;
            const Rows ads = sides[0].value(id);
            if (!ads.empty()) lb.side.formAds = ads.front();
            lb.side.global = sides[1].value(id);
            lb.side.hoteling = sides[2].value(id);
            lb.side.parHead = sides[3].value(id);
            lb.side.phaHead = sides[4].value(id);
            lb.side.sarHead = sides[5].value(id);
            out.push_back(std::move(lb));
        }
    }
    return out;
}

}  // namespace clinic::insurance::hospital
