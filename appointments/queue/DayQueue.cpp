/*
 * Collects the open turns of one date into a list of doctors, and separately fetches those
 * doctors' pictures. A single pass over the ordered rows does the grouping, with the limit per
 * doctor applied in that pass and not in the SQL. Callers take the doctor codes from the first
 * result to ask for the second.
 */
#include "appointments/queue/DayQueue.h"
#include "patients/PatientCodes.h"
#include "core/db/Conditions.h"

namespace clinic::appointments::queue {

std::vector<DoctorTurns> openTurns(Database& db, const QString& tarikh, int perDoctor) {
    // Names come with the turns, so a patient filed after the window opened has his name at
    // once, and a doctor no longer active keeps his row without one.
    static const QString sql =
        "SELECT v.code_pezeshk, v.code_bimar, v.code_nobat, b.name, b.famil, b.code_bimar AS filed,"
        " p.name_pezeshk, p.name_takhasos, p.active"
        " FROM vaght_dehi v"
        " LEFT JOIN bimaran b ON b.code_bimar = v.code_bimar"
        " LEFT JOIN pezeshkan p ON p.code_pezeshk = v.code_pezeshk"
        " WHERE v.tarikh = ? AND v.code_bimar >= 0 AND v.done = 0 AND v.not_come = 0 AND v.takhir = 0 AND v.canceli = 0"
        " ORDER BY v.code_pezeshk, v.saat, v.id";
    std::vector<DoctorTurns> out;
    for (const Row& r : db.rows(sql, {tarikh})) {
        const qint64 doctor = r.integer("code_pezeshk");
        // Comparing with the last group alone is enough because the rows come ordered by doctor;
        // without that order a doctor could appear twice.
        if (out.empty() || out.back().code_pezeshk != doctor) {
            DoctorTurns d;
            d.code_pezeshk = doctor;
            if (r.flag("active")) {
                d.name_pezeshk = r.text("name_pezeshk").trimmed();
                d.name_takhasos = r.text("name_takhasos").trimmed();
            }
            out.push_back(std::move(d));
        }
        DoctorTurns& d = out.back();
        // Skips and does not stop, since the next doctor's rows still follow. With a limit of 8
        // and 11 open turns, the last 3 are passed over.
        if (int(d.turns.size()) >= perDoctor) continue;
        Turn t;
        t.code_bimar = r.integer("code_bimar");
        t.code_nobat = r.integer("code_nobat");
        // filed is the joined file's own key, NULL when no file matches, so it tells a missing
        // file from one with blank names.
        if (!r.value("filed").isNull()) t.name_bimar = r.text("name").trimmed() + "  " + r.text("famil").trimmed();
        d.turns.push_back(std::move(t));
    }
    return out;
}

QHash<qint64, QByteArray> doctorPictures(Database& db, const std::vector<qint64>& codes) {
    QHash<qint64, QByteArray> out;
    // Without codes the statement would end in an empty IN list.
    if (codes.empty()) return out;
    QVariantList values;
    for (qint64 c : codes) values << c;
    for (const Row& r : db.rows("SELECT code_pezeshk, tasvir_pezeshk FROM pezeshkan_tasvir WHERE code_pezeshk IN (" +
                                    placeholders(int(values.size())) + ")", values)) {
        const QByteArray blob = r.value("tasvir_pezeshk").toByteArray();
        const int start = patients::JpegStartsInBlob(blob);
        // A start of 0 is valid; whatever precedes the JPEG start is cut off.
        if (start >= 0) out.insert(r.integer("code_pezeshk"), blob.mid(start));
    }
    return out;
}

}  // namespace clinic::appointments::queue
