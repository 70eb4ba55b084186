#pragma once
// What the book's prints tell about a patient's visits: his debt, his last visit, and the
// figures of the entry ticket for one appointment date. Each figure is empty when the
// visit lines it reads do not exist, so a patient without visits gets blank fields.
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <QString>
#include <optional>

namespace clinic::appointments::prints {

// The patient's debt (payable less paid over all his lines); nullopt when he has no line.
std::optional<Money> Bedehi_Bimar(Database& db, qint64 code_bimar);
// The newest line's service name + "  " + its note; empty without lines or when the
// service is not in the catalogue.
QString Last_Darman_Bimar(Database& db, qint64 code_bimar);
// The patient's last visit date before `tarikh`; empty when none.
QString lastVisitBefore(Database& db, qint64 code_bimar, const QString& tarikh);

struct EntryTicketFigures {
    QString Darmanhay_Akharin_Jalaseh;           // services of the last visit before the date
    std::optional<Money> Bedehi;                 // the debt
    std::optional<Money> Pardakhti_Tarikh_Bimar; // paid on the appointment date
    std::optional<Money> Pardakhti_Ghabli_Bimar; // paid at the last visit
    std::optional<Money> Takhfif_Ghabli_Bimar;   // discount at the last visit
    QString Darmanhay_Natamam_Bimar;             // unfinished services up to the last visit
    QString Bimari_Khas_Bimar;                   // the special illness, trimmed
};
EntryTicketFigures entryTicketFigures(Database& db, qint64 code_bimar, const QString& tarikh);

// Sums of the patient's lines of one date for a record-card row; nullopt over no lines.
struct DaySums {
    std::optional<Money> s_r_azad, s_r_bed, s_r_bes;
};
DaySums daySums(Database& db, qint64 code_bimar, const QString& tarikh);

// An optional amount as printed: its display text (a minus kept on the left), or empty.
QString amountText(const std::optional<Money>& m);

}  // namespace clinic::appointments::prints
