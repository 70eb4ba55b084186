#pragma once
// Writing a voucher into link_hesabdari: one writer that every target's builder uses, so the
// fixed texts, the text form of amounts and the replacing of a system's lines are the same
// for every outside program.
#include "core/money/Money.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace clinic {
class Database;
class DataTable;
}

namespace clinic::accounts::vouchers {

// One voucher line. Amounts are written as the plain text of the money value ("1250",
// "12.5"): a builder that wants whole amounts truncates before it adds the line.
struct VoucherLine {
    QString nameSystem;            // group title or the line's description
    QString description;           // f13
    QString kol, goroh, moein, tafzil;   // f14 .. f17
    QString source = "0";          // f18: key of the line's source, "0" on total lines
    Money debit;                   // f19
    Money credit;                  // f20
    int radif = 1;
};

// The lines of one build of one system. Creating it deletes the system's earlier lines
// (never its name row, which it adds when missing); run it inside the caller's transaction,
// so that a build that fails or is refused leaves the earlier lines as they were.
class VoucherLines {
public:
    VoucherLines(Database& db, int codeSystem, const QString& from, const QString& to);
    void add(const VoucherLine& line);
    // The lines in their order, many to a statement.
    void addAll(const std::vector<VoucherLine>& lines);
    int written() const { return m_written; }
    int codeSystem() const { return m_system; }
    const QString& from() const { return m_from; }
    const QString& to() const { return m_to; }

private:
    void values(const VoucherLine& line, QVariantList& v) const;
    Database& m_db;
    int m_system;
    QString m_from, m_to;
    int m_written = 0;
};

// The name row (radif 0) of a system, added with its usual name when missing.
void ensureNameRow(Database& db, int codeSystem);
QString defaultSystemName(int codeSystem);

// Sums of the system's voucher lines (radif above 0), read from their texts in C++ so that a
// line with decimals or a stray text never fails the sum on either engine.
struct VoucherTotals {
    Money debit;    // f19, "جمع بدهکار"
    Money credit;   // f20, "جمع بستانکار"
};
VoucherTotals voucherTotals(Database& db, int codeSystem);

// Every column of the system's rows, the name row included, ordered by radif: the grid.
DataTable voucherRows(Database& db, int codeSystem);

}  // namespace clinic::accounts::vouchers
