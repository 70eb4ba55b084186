/*
 * Holds the column lists of a plan line and builds a line from a database row by walking
 * lineColumns().
 */
#include "dental/plan/PlanLine.h"

namespace clinic::dental::plan {

// fromRow() copies just these columns, so a column left out here is not read into the line.
const QStringList& lineColumns() {
    static const QStringList c{
        "tarikh", "code_bimar", "code_darman", "sharh_darman", "tedad_darman", "meghdar", "code_pezeshk",
        "code_takhasos", "code_dastyar", "code_bimeh", "code_bakhsh", "code_yaraneh", "code_mokammel", "r_azad",
        "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_yaraneh", "r_mokammel", "r_pezeshk", "r_bed",
        "darsad_bimar", "ur", "ul", "ll", "lr", "done", "transfer", "selected", "insert_time", "code_user_insert"};
    return c;
}

// A subset of lineColumns(); r_pezeshk is not in it.
const QStringList& amountColumns() {
    static const QStringList c{"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_bed", "r_mokammel", "r_yaraneh"};
    return c;
}

// Blank text counts as null too: "  " gives true, while a number 0 gives false.
bool PlanLine::isNull(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// The key and row_version go into their own members, not among the columns.
PlanLine PlanLine::fromRow(const Row& row) {
    PlanLine l;
    l.m_code = row.integer("code_tarhe_darman");
    l.m_version = row.integer("row_version");
    for (const QString& c : lineColumns()) l.set(c, row.value(c));
    return l;
}

}  // namespace clinic::dental::plan
