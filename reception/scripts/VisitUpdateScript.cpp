/*
 * Turns the listed visit lines into the text of a SQL script and saves it.
 * Write_Script_Update_Morajeat checks the right, then hands the view's filter, order and user code
 * to visitUpdateScript, which reads the rows and returns the text with two file names. kSetLines
 * drives both the SELECT and the SET lists, so a column added there is read and written without
 * further change. The updates come first in the text and the deletions after them.
 */
#include "reception/scripts/VisitUpdateScript.h"
#include "core/report/ReportHost.h"
#include "reception/admission/DeskMenu.h"
#include "reception/scripts/TariffScripts.h"
#include "reception/visit/VisitColumns.h"
#include "core/auth/NoRight.h"


namespace clinic::reception::scripts {

namespace {

// The columns each UPDATE sets, one line of the statement per group.
const QStringList kSetLines[] = {
    {"r_azad", "r_bimar", "r_bimeh", "r_mabeh", "r_pezeshk"},
    {"r_takhfif", "r_bed", "r_bes", "code_pay", "code_bimar"},
    {"code_bimeh", "code_bakhsh", "code_pezeshk", "tedad_darman", "code_darman"},
    {"r_yaraneh", "r_mokammel"},
};

// Picks how a value is written as SQL from the column's declared kind. A column that find does not
// know is treated as Text, as is any kind without a case of its own.
Literal literalKind(const QString& column) {
    const reception::visit::Column* c = reception::visit::find(column);
    switch (c ? c->kind : reception::visit::Kind::Text) {
    case reception::visit::Kind::Int: return Literal::Int;
    case reception::visit::Kind::Money: return Literal::Money;
    case reception::visit::Kind::Real: return Literal::Real;
    case reception::visit::Kind::Flag: return Literal::Flag;
    default: return Literal::Text;
    }
}

}  // namespace

std::optional<NamedScript> visitUpdateScript(Database& db, const Conditions& filter, const QString& order,
                                             qint64 codeUser, const QTime& now) {
    // The key is selected besides the SET columns because the WHERE of each UPDATE needs it.
    QStringList fields{"code_morajeh"};
    for (const QStringList& line : kSetLines) fields += line;
    const Rows rows = db.rows(reception::visit::listStatement(db, filter, order, fields), filter.values());
    // An empty list ends here, before the deletions are read, so deletions alone yield no script.
    if (rows.empty()) return std::nullopt;

    NamedScript s;
    for (const Row& r : rows) {
        QStringList lines;
        for (const QStringList& line : kSetLines) {
            QStringList sets;
            for (const QString& c : line) sets << c + '=' + literal(r.value(c), literalKind(c));
            // The first group opens the statement and the later ones start with a comma, so four
            // groups form one SET list: "UPDATE morajeat SET r_azad=...", then ",r_takhfif=...".
            lines << (lines.isEmpty() ? QStringLiteral("UPDATE morajeat SET ") : QStringLiteral(",")) + sets.join(',');
        }
        lines << QStringLiteral("WHERE code_morajeh=%1").arg(r.integer("code_morajeh"));
        s.text.statement(lines);
    }
    // These depend on the user alone, not on the filter or the order of the list.
    const Rows deleted = db.rows("SELECT id_delete FROM List_Del_Edit WHERE code_system=1 AND code_amaliat=1"
                                 " AND id_delete > 0 AND code_user=? ORDER BY id",
                                 {codeUser});
    for (const Row& d : deleted)
        s.text.statement({QStringLiteral("DELETE FROM morajeat WHERE code_morajeh=%1").arg(d.integer("id_delete"))});

    // The parts are joined without padding: 9:05:07 gives "957".
    const QString clock = QStringLiteral("%1%2%3").arg(now.hour()).arg(now.minute()).arg(now.second());
    s.exportName = "Script_Update_Morajeat_" + clock + ".sql";
    s.copyName = "Script_Update_Morajeat" + clock + ".sql";
    return s;
}

void Write_Script_Update_Morajeat(reception::admission::DeskView& v) {
    // The script carries every listed line's amounts and payers out of the program.
    if (!v.state().right("admin")) {
        report::host().message(clinic::noRightText());
        return;
    }
    const auto script = visitUpdateScript(v.db(), v.listFilter, v.orderBy(), v.state().Program_Code_User,
                                          QTime::currentTime());
    if (!script) return;
    // The script walked every listed line: the list is left on the last one.
    if (v.landOnLast) v.landOnLast();
    showPaths(saveScript(script->text, script->exportName, script->copyName));
}

}  // namespace clinic::reception::scripts
