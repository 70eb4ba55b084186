/*
 * Writes and reads the rows of link_hesabdari, where radif 0 marks the row that names a system and
 * radif above 0 marks its voucher lines. Creating a VoucherLines clears the system's earlier
 * lines, so it comes before any add. After that add() and addAll() put the same content into the
 * same columns, one by single statements and the other in batches, and both raise the written
 * count. voucherTotals() and voucherRows() read back what the table holds.
 */
#include "accounts/vouchers/VoucherLines.h"
#include "core/db/Conditions.h"
#include "core/db/BulkInsert.h"
#include "core/db/Database.h"
#include "core/export/DataTable.h"

namespace clinic::accounts::vouchers {

namespace {

// The order here is a contract: insertSql() names the columns and values() binds them by position.
// Seven leading columns and f1 to f20 make 27 marks a row, so a column added here needs its value
// at the same place in values().
QStringList columns() {
    QStringList cols = {"code_system", "name_system", "from_tarikh", "to_tarikh", "shomare_sanad", "shobeh", "radif"};
    for (int i = 1; i <= 20; ++i) cols << QStringLiteral("f%1").arg(i);
    return cols;
}

// An INSERT of `rows` lines in one statement.
QString insertSql(int rows) {
    const QStringList cols = columns();
    const QString one = "(" + placeholders(int(cols.size())) + ")";
    return "INSERT INTO link_hesabdari (" + cols.join(',') + ") VALUES " + QStringList(rows, one).join(',');
}

// An amount as the outside programs read it: no grouping, no trailing zeros.
QString amountText(const Money& m) { return m.toPlainText(); }

}  // namespace

QString defaultSystemName(int codeSystem) {
    switch (codeSystem) {
    case 1: return QStringLiteral("حسابداری وب");
    case 2: return QStringLiteral("حسابداری وب - سهم دقیق");
    case 3: return QStringLiteral("نوسا کارکرد پزشکان");
    case 4: return QStringLiteral("نوسا درآمد روزانه");
    case 5: return QStringLiteral("حسابداری پیوست");
    default: return QStringLiteral("سیستم %1").arg(codeSystem);
    }
}

// A name row that is already there is left as it is, whatever name it carries, so repeated calls
// neither add a second row nor reset the name.
void ensureNameRow(Database& db, int codeSystem) {
    if (db.scalar("SELECT count(*) FROM link_hesabdari WHERE code_system=? AND radif=0", {codeSystem}).toInt() > 0)
        return;
    db.exec("INSERT INTO link_hesabdari (code_system, name_system, radif) VALUES (?,?,0)",
            {codeSystem, defaultSystemName(codeSystem)});
}

VoucherLines::VoucherLines(Database& db, int codeSystem, const QString& from, const QString& to)
    : m_db(db), m_system(codeSystem), m_from(from), m_to(to) {
    ensureNameRow(db, codeSystem);
    // The radif test spares the name row, which also carries the row_version that buildVoucher()
    // claims before a build.
    db.exec("DELETE FROM link_hesabdari WHERE code_system=? AND radif>0", {codeSystem});
}

void VoucherLines::values(const VoucherLine& line, QVariantList& v) const {
    v << m_system << line.nameSystem << m_from << m_to << QStringLiteral("shomare_sanad") << QStringLiteral("shobeh")
      << line.radif;
    // The first twelve f columns hold their own names as text: f7 holds "f7".
    for (int i = 1; i <= 12; ++i) v << QStringLiteral("f%1").arg(i);
    v << line.description << line.kol << line.goroh << line.moein << line.tafzil << line.source
      << amountText(line.debit) << amountText(line.credit);
}

void VoucherLines::add(const VoucherLine& line) {
    QVariantList v;
    values(line, v);
    static const QString sql = insertSql(1);
    m_db.exec(sql, v);
    ++m_written;
}

void VoucherLines::addAll(const std::vector<VoucherLine>& lines) {
    // A month of visit lines gives a hundred thousand voucher lines or more: written in
    // batches of thousands, not a statement each. What every line shares is bound once a batch.
    using T = BulkInsert::Type;
    std::vector<BulkInsert::Constant> same = {{"code_system", T::Integer, m_system},
                                              {"from_tarikh", T::Text, m_from},
                                              {"to_tarikh", T::Text, m_to},
                                              {"shomare_sanad", T::Text, QStringLiteral("shomare_sanad")},
                                              {"shobeh", T::Text, QStringLiteral("shobeh")}};
    for (int i = 1; i <= 12; ++i) same.push_back({QStringLiteral("f%1").arg(i), T::Text, QStringLiteral("f%1").arg(i)});
    std::vector<BulkInsert::Column> cols = {{"name_system", T::Text}, {"radif", T::Integer}};
    for (int i = 13; i <= 20; ++i) cols.push_back({QStringLiteral("f%1").arg(i), T::Text});
    BulkInsert out(m_db, QStringLiteral("link_hesabdari"), std::move(cols), std::move(same));
    // The values follow cols by position: name_system, radif, then f13 to f20.
    for (const VoucherLine& line : lines)
        out.add({line.nameSystem, line.radif, line.description, line.kol, line.goroh, line.moein, line.tafzil, line.source,
                 amountText(line.debit), amountText(line.credit)});
    // Flushed before written() is read, so the count is taken after the last, perhaps partly
    // filled, batch.
    out.flush();
    m_written += int(out.written());
}

VoucherTotals voucherTotals(Database& db, int codeSystem) {
    VoucherTotals t;
    for (const Row& r : db.rows("SELECT f19, f20 FROM link_hesabdari WHERE code_system=? AND radif>0", {codeSystem})) {
        Money m;
        // Each side is parsed by itself, so a line with "1250" in f19 and an unreadable f20 still
        // adds 1250 to the debit.
        if (Money::tryParse(r.text("f19").trimmed(), m)) t.debit += m;
        if (Money::tryParse(r.text("f20").trimmed(), m)) t.credit += m;
    }
    return t;
}

// The name row comes first with radif 0. Lines that share a radif fall back to id.
DataTable voucherRows(Database& db, int codeSystem) {
    // The table's own columns, as the outside programs read the workbook: the program's
    // bookkeeping column (when a build was sent) stays out of the grid and the file.
    return DataTable::fromQuery(db.exec("SELECT id," + columns().join(',') +
                                            " FROM link_hesabdari WHERE code_system=? ORDER BY radif, id",
                                        {codeSystem}));
}

}  // namespace clinic::accounts::vouchers
