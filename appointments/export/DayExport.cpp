#include "appointments/export/DayExport.h"
#include "core/db/Database.h"
#include "core/export/DataTable.h"
#include "core/export/XlsxExport.h"
#include "core/log/SqlTextLog.h"
#include "core/state/AppState.h"
#include "core/state/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace clinic::appointments {

namespace {

struct Part {
    const char* sql;
    const char* folder;   // under Export/
    const char* prefix;
};

// Booked slots of every doctor (free slots and temporary patients are not work to copy),
// and all visit lines; both from the working date on.
const Part kSlots{"SELECT * FROM vaght_dehi WHERE code_bimar > 0 AND tarikh >= ? ORDER BY tarikh, id",
                  "Vaght_Dehi_Auto", "_Vaght_Dehi_"};
const Part kVisits{"SELECT * FROM morajeat WHERE tarikh >= ? ORDER BY tarikh, code_morajeh", "Morajeat_Auto",
                   "_Moarajeat_"};

// Debug/sql_text_log_<time stamp>.txt; a second statement within the same second gets a
// numbered name instead of overwriting the first.
void saveStatement(const QString& programPath, const QString& text) {
    const QString folder = programPath + "Debug";
    if (!paths::makePrivateFolder(folder)) return;
    const QString stem = folder + "/sql_text_log_" + Stamp_Tarikh_Saat_Miladi();
    QString file = stem + ".txt";
    for (int n = 2; QFileInfo::exists(file); ++n) file = stem + '_' + QString::number(n) + ".txt";
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream(&f) << text;
}

QString exportPart(Database& db, const AppState& state, const QString& programPath, const Part& part,
                   const std::function<void(const QString&)>& message) {
    const QString sql = QString::fromLatin1(part.sql);
    if (state.Program_Debug) {
        const QString text = sql + "  [tarikh=" + state.Program_Tarikh + "]";
        saveStatement(programPath, text);
        Add_Record_Sql_Text_Log(db, text);
        if (message) message(text);
    }
    QString file;
    try {
        const DataTable table = DataTable::fromQuery(db.exec(sql, {state.Program_Tarikh}));
        file = Export_Query_To_Xlsx_Dated(
            table, programPath + "Export/" + part.folder + "/" + Stamp_Tarikh_Miladi(), QString::fromLatin1(part.prefix));
    } catch (const std::exception&) {
        // A statement that fails (a table not there yet) is a workbook that failed.
    }
    if (file.isEmpty() && message) message(QString::fromLatin1(xlsxFailedMessage));
    return file;
}

}  // namespace

DayExportOutcome Export_Auto_Vaght_Dehi_Morajeat(Database& db, const AppState& state, const QString& programPath,
                                                 const std::function<void(const QString&)>& message) {
    QString base = programPath;
    if (!base.endsWith('/')) base += '/';
    DayExportOutcome out;
    out.slotsFile = exportPart(db, state, base, kSlots, message);
    out.visitsFile = exportPart(db, state, base, kVisits, message);
    return out;
}

}  // namespace clinic::appointments
