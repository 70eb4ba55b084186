/*
 * Builds the description of the cost grid once and derives column names, SQL types and headings
 * from it. The rows are numbered from 1 without gaps, and lookup by row number relies on that.
 * Names and column definitions come from walking the same table in the same order, so the two
 * lists match position by position.
 */
#include "insurance/hospital_bill/CostGrid.h"

namespace clinic::insurance::hospital {

// Any number up to 5 counts as money and any above 6 as text, so the caller must pass a real grid
// column; nothing here rejects 0 or 10.
CostKind costKind(int column) {
    if (column <= 5) return CostKind::Money;
    if (column == 6) return CostKind::Count;
    return CostKind::Text;
}

namespace {

QList<int> upTo(int last) {
    QList<int> out;
    for (int k = 1; k <= last; ++k) out << k;
    return out;
}

std::vector<CostRow> buildRows() {
    // The shared column sets run from 1 without gaps: `eight` adds the texts 7 and 8 to the
    // amounts and the count, and `nine` adds 9 as well.
    const QList<int> six = upTo(6), five = upTo(5), eight = upTo(8), nine = upTo(9);
    std::vector<CostRow> v = {
        {1, QStringLiteral("ويزيت پزشك معالج"), six},
        {2, QStringLiteral("پزشك مشاور"), six},
        {3, QStringLiteral("خدمات پرستاري"), six},
        {4, QStringLiteral("حق العمل پزشك جراح"), six},
        {5, QStringLiteral("حق العمل كمك جراح"), six},
        {6, QStringLiteral("حق الزحمه بيهوشي"), six},
        {7, QStringLiteral("اطاق عمل"), six},
        {8, QStringLiteral("دارو بخش"), five},
        {9, QStringLiteral("دارو اطاق عمل"), five},
        {10, QStringLiteral("لوازم مصرفي بخش"), five},
        {11, QStringLiteral("لوازم مصرفي اطاق عمل"), five},
        {12, QStringLiteral(" کیف لوازم بهداشتی / راديولوژي"), six},
        {13, QStringLiteral("سونوگرافي"), six},
        {14, QStringLiteral("پزشكي هسته اي"), six},
        {15, QStringLiteral("MRI   CT-Sacn"), six},
        {16, QStringLiteral("آزمايشگاه"), six},
        {17, QStringLiteral("آسيب شناسي"), six},
        {18, QStringLiteral("راديو تراپي"), six},
        {19, QStringLiteral("شيمي درماني"), six},
    };
    for (int r = 20; r <= 24; ++r) v.push_back({r, QStringLiteral("نوار"), eight});
    v.push_back({25, QStringLiteral("دياليز"), six});
    v.push_back({26, QStringLiteral("توانبخشي"), six});
    v.push_back({27, QStringLiteral("پروتز"), six});
    for (int r = 28; r <= 30; ++r) v.push_back({r, QStringLiteral("ساير خدمات مجاز"), eight});
    v.push_back({31, QStringLiteral("ساير خدمات مجاز"), five});
    for (int r = 32; r <= 34; ++r) v.push_back({r, QStringLiteral("هتلينگ"), nine});
    // From here on the rows hold scattered columns. Row 35 has 1, 2 and 5, so F_35_3 does not
    // exist; check `columns` before building a name.
    v.push_back({35, QStringLiteral("جمع كل"), {1, 2, 5}});
    v.push_back({36, QStringLiteral("سهم بيمه شده"), {5}});
    v.push_back({37, QStringLiteral("سهم سازمان بيمه گر"), {5}});
    v.push_back({38, QStringLiteral("مابه التفاوت تعرفه ترجيعي"), {1, 4, 5}});
    v.push_back({39, QStringLiteral("ما به التفاوت هيئت علمي تمام وقت جغرافيايي "), {1, 4}});
    v.push_back({40, QStringLiteral("ما به التفاوت تخت نمونه "), {1, 4}});
    v.push_back({41, QStringLiteral("كل سهم سازمان بيمه گر"), {1, 2}});
    return v;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to its rows stay valid.
const std::vector<CostRow>& costRows() {
    static const std::vector<CostRow> rows = buildRows();
    return rows;
}

// Row 1 sits at index 0. A new row must therefore be added in number order; `at` throws
// std::out_of_range for row 0 or 42.
const CostRow& costRow(int row) { return costRows().at(size_t(row - 1)); }

QString costColumn(int row, int column) { return QStringLiteral("F_%1_%2").arg(row).arg(column); }

QStringList costColumns() {
    QStringList out;
    for (const CostRow& r : costRows())
        for (int k : r.columns) out << costColumn(r.row, k);
    return out;
}

QStringList costColumnsDdl() {
    QStringList out;
    for (const CostRow& r : costRows())
        for (int k : r.columns) {
            const CostKind kind = costKind(k);
            // For example, row 20 gives "F_20_5 {MONEY}", "F_20_6 INTEGER" and "F_20_7
            // VARCHAR(50)".
            out << costColumn(r.row, k) + (kind == CostKind::Money  ? QStringLiteral(" {MONEY}")
                                           : kind == CostKind::Count ? QStringLiteral(" INTEGER")
                                                                     : QStringLiteral(" VARCHAR(50)"));
        }
    return out;
}

// Columns 7 and 8 have no heading and give an empty string, as does any number outside the grid.
QString costColumnHeading(int column) {
    switch (column) {
    case 1: return QStringLiteral("تعرفه دولتي");
    case 2: return QStringLiteral("اصلاحات");
    case 3: return QStringLiteral("مابه التفاوت k هيئت  علمي و تخت نمونه");
    case 4: return QStringLiteral("مابه التفاوت k ترجيعي");
    case 5: return QStringLiteral("مبلغ صورتحساب");
    case 6: return QStringLiteral("تعداد");
    case 9: return QStringLiteral("تخت");
    default: return {};
    }
}

}  // namespace clinic::insurance::hospital
