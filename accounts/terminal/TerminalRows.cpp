#include "accounts/terminal/TerminalRows.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"

namespace clinic::accounts::terminal {

QList<PosRow> workstationRows(Database& db, const AppState& state) {
    // A row names the workstation it serves. A row whose computer name was left empty serves
    // every workstation that has no row of its own: a clinic with one terminal per desk names
    // them, a clinic with one shared terminal (or a row added before the name was known) need not.
    static const QString select = QStringLiteral(
        "SELECT row_id, code_pos, name_pos, pos_ip, pos_external_file_name, sender_form_class, "
        "row_body_json_string FROM pos_bank WHERE active<>0 AND ");
    static const QString order = QStringLiteral(" ORDER BY code_pos, row_id");
    Rows rows = db.rows(select + "ComputerName=?" + order, {state.Computer_Name});
    if (rows.empty())
        rows = db.rows(select + "(ComputerName IS NULL OR trim(ComputerName)='')" + order);
    QList<PosRow> out;
    for (const Row& r : rows) {
        PosRow p;
        p.rowId = r.value("row_id").toLongLong();
        p.kind = r.value("code_pos").toInt();
        p.name = r.value("name_pos").toString();
        p.ip = r.value("pos_ip").toString();
        p.fileName = r.value("pos_external_file_name").toString();
        p.senderClass = r.value("sender_form_class").toString();
        p.bodyTemplate = r.value("row_body_json_string").toString();
        out.push_back(p);
    }
    return out;
}

bool configured(const PosRow& row) {
    return row.ip.trimmed().size() >= 8 && row.fileName.trimmed().size() > 4;
}

}  // namespace clinic::accounts::terminal
