/*
 * Holds the visit line table as data: each stored column has a name, a kind and, for text, a
 * width. The table definition is generated by walking that list, and the lookups by name go
 * through an index built from it once. Two pieces stand beside the list and are written by hand:
 * the names of the amounts a save must fill, and the condition for lines still waiting for their
 * goods. A renamed column has to be changed in those as well.
 */
#include "records/visit/VisitColumns.h"
#include <QHash>

namespace clinic::records::visit {

// The vector is built on the first call and never changed afterwards, so the pointers that find
// hands out into it stay valid for the rest of the run.
const std::vector<Column>& columns() {
    using K = Kind;
    // The order here is the column order of the generated DDL. A Text entry needs its width,
    // because the default of 0 would come out as VARCHAR(0); the other kinds ignore it.
    static const std::vector<Column> cols = {
        // dates and stamps
        {"tarikh", K::Text, 10}, {"code_mah", K::Int}, {"code_nobat", K::Int}, {"radif_morajeh", K::Int},
        {"code_shift", K::Int}, {"code_user_insert", K::Int}, {"insert_time", K::Stamp},
        {"code_user_edit", K::Int}, {"edit_time", K::Stamp}, {"code_shobeh", K::Int},
        {"code_sandogh", K::Int}, {"sandogh_time", K::Stamp},
        // patient, payers, service
        {"code_bimar", K::Int}, {"bimar_sarpaei", K::Text, 30}, {"code_bimeh", K::Int}, {"code_bakhsh", K::Int},
        {"code_darman", K::Int}, {"code_ertebat", K::Text, 10}, {"code_tabagheh_darman", K::Int},
        {"code_noa_khedmat", K::Int}, {"code_daro", K::Int}, {"barcode", K::Text, 50},
        {"tedad_darman", K::Int}, {"zarib_k", K::Real}, {"sharh_darman", K::Text, 250},
        {"code_sharh_darman", K::Text, 20}, {"UL", K::Text, 20}, {"UR", K::Text, 20}, {"LL", K::Text, 20},
        {"LR", K::Text, 20}, {"code_pezeshk", K::Int}, {"code_takhasos", K::Int}, {"darsad_pezeshk", K::Int},
        {"code_dastyar", K::Int}, {"code_yaraneh", K::Int}, {"code_mokammel", K::Int}, {"code_moaref", K::Int},
        {"darsad_bimar", K::Int}, {"darsad_takhfif", K::Int}, {"code_labratvar_2", K::Int},
        // amounts
        {"r_azad", K::Money}, {"r_bimar", K::Money}, {"r_bimeh", K::Money}, {"r_mabeh", K::Money},
        {"r_yaraneh", K::Money}, {"r_mokammel", K::Money}, {"r_takhfif", K::Money}, {"r_takhfif_p", K::Money},
        {"r_pezeshk", K::Money}, {"r_labratvar_2", K::Money}, {"r_bed", K::Money}, {"r_bes", K::Money},
        {"r_mandeh", K::Money}, {"tash", K::Text, 2},
        // payment and settlement
        {"code_pay", K::Int}, {"r_bed_tas", K::Flag}, {"r_bimeh_tas", K::Flag}, {"tedad_print", K::Int},
        {"select_print", K::Flag}, {"esterdad", K::Flag},
        // links to other desks
        {"code_noskheh", K::Int}, {"tarikh_noskheh", K::Text, 10}, {"code_moarefi", K::Int},
        {"code_labratvar", K::Int}, {"ID_Anbar_Hdr", K::Int}, {"code_sabt_daem_darman", K::Int},
        {"code_bastari", K::Int}, {"sh_parvandeh", K::Text, 30}, {"not_bimeh", K::Flag},
        // clinical and administrative details
        {"Not_Finished", K::Flag}, {"Kar_Bargashti", K::Flag}, {"Kar_Erjaei", K::Flag}, {"Kar_khob", K::Flag},
        {"Kar_Bad", K::Flag}, {"elate_hadese", K::Flag}, {"code_hadese", K::Int}, {"elate_bimari", K::Flag},
        {"code_bimari", K::Int}, {"code_natije_morajeh", K::Int}, {"saat", K::Text, 5},
        {"masraf_machine_orzhans", K::Int}, {"code_ranandeh", K::Int}, {"code_ozve", K::Int},
        {"tedad_jalase", K::Int}, {"tedad_nahie", K::Int}, {"adam_mohasebe_dar_karkerd", K::Flag},
        {"nazarsanji", K::Flag}, {"tozihat", K::Text, 4000},
        // patient snapshot
        {"code_tabagheh", K::Int}, {"code_job", K::Int}, {"code_mahale_khedmat", K::Int}, {"code_nesbat", K::Int},
        {"code_gens", K::Int}, {"sh_kargozini", K::Text, 30}, {"sh_hologram", K::Text, 30},
        {"Sh_Bimeh", K::Text, 50}, {"tavalod", K::Text, 10}, {"sen", K::Int}, {"code_meli", K::Text, 20},
        // carried but never written by the desk
        {"radif", K::Int}, {"code_pezeshk_0", K::Int}, {"code_bimar_0", K::Int}, {"code_darman_0", K::Int},
    };
    return cols;
}

// Both the index keys and the name asked for are lowered, so "ul", "UL" and "Ul" all reach the
// same column. Two entries that differ only in case would collide here, and the later one would
// win. The key code_morajeh and row_version are not in the list, so they give nullptr.
const Column* find(const QString& name) {
    static const QHash<QString, const Column*> byName = [] {
        QHash<QString, const Column*> h;
        for (const Column& c : columns()) h.insert(QString::fromLatin1(c.name).toLower(), &c);
        return h;
    }();
    return byName.value(name.toLower(), nullptr);
}

// True for r_mandeh too, which has the Money kind but is missing from moneyColumns; the two are
// not interchangeable.
bool isMoney(const QString& name) {
    const Column* c = find(name);
    return c && c->kind == Kind::Money;
}

const QStringList& moneyColumns() {
    static const QStringList m = {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_takhfif", "r_bed", "r_bes",
                                  "r_pezeshk", "r_yaraneh", "r_mokammel", "r_labratvar_2", "r_takhfif_p"};
    return m;
}

// Puts the key first, then the listed columns in their order, then the row version. The words in
// braces are left in the text as placeholders for the engine's own type. Amounts and flags are NOT
// NULL with default 0, so an insert may leave them out; numbers, texts and stamps may be NULL. For
// example, tarikh becomes "tarikh VARCHAR(10)" and r_azad becomes "r_azad {MONEY} DEFAULT 0 NOT
// NULL".
QStringList ddl() {
    QStringList out;
    out << "code_morajeh INTEGER NOT NULL";
    for (const Column& c : columns()) {
        const QString n = QString::fromLatin1(c.name);
        switch (c.kind) {
        case Kind::Int: out << n + " INTEGER"; break;
        case Kind::Text: out << QStringLiteral("%1 VARCHAR(%2)").arg(n).arg(c.width); break;
        case Kind::Money: out << n + " {MONEY} DEFAULT 0 NOT NULL"; break;
        case Kind::Flag: out << n + " {FLAG} DEFAULT 0 NOT NULL"; break;
        case Kind::Stamp: out << n + " {STAMP}"; break;
        case Kind::Real: out << n + " DOUBLE PRECISION"; break;
        }
    }
    // Bumped by every write: an edit saved over a line that another workstation changed
    // since it was read is refused instead of overwriting it.
    out << "row_version INTEGER DEFAULT 0 NOT NULL";
    return out;
}

// The IS NULL test is needed because NULL < 1 is unknown in SQL and would drop those lines. An
// ID_Anbar_Hdr of NULL or 0 therefore counts as pending, while 1 or more does not. The columns
// carry no alias, so a query that joins another table with the same column names would make them
// ambiguous.
QString pendingIssueCondition() {
    return QStringLiteral("code_daro = 2 AND (ID_Anbar_Hdr IS NULL OR ID_Anbar_Hdr < 1)");
}

}  // namespace clinic::records::visit
