#pragma once
// What the registry's entry tab reads: the picked service with its insurer, department and
// prices; a patient by code or by a number typed from his booklet or card; a doctor; and
// the sheet the registry's list stands on. Plain reads, every value bound.
#include "core/money/Money.h"
#include "reception/catalogue/Catalogue.h"

#include <QString>
#include <optional>

namespace clinic {
class Database;
}  // namespace clinic

namespace clinic::insurance {

namespace entry {

// A tariff row of the catalogue: the service fixes the sheet's insurer, department and the
// line's prices (reception::catalogue::findService reads it).
using EntryService = reception::catalogue::ServiceRow;

struct EntryPatient {
    qint64 code_bimar = 0;
    QString name, famil;
    QString sh_bimeh;
    QString tarikh_etebar_daftar;
    QString fullName() const { return (name.trimmed() + ' ' + famil.trimmed()).trimmed(); }
};
std::optional<EntryPatient> findPatient(Database& db, qint64 codeBimar);

// The patient whose personnel number, insurance number, national code or barcode contains
// the text; 0 when none or more than one do (Code_Bimar_Ba_Sh_Bimeh).
qint64 patientByInsuranceNumber(Database& db, const QString& text);

struct EntryDoctor {
    qint64 code_pezeshk = 0;
    QString name_pezeshk;
    qint64 code_takhasos = 0;
};
std::optional<EntryDoctor> findDoctor(Database& db, qint64 codePezeshk);

// The sheet the registry's list stands on, with the names the tab shows beside it.
struct SheetSummary {
    qint64 code_noskheh = 0;
    QString name_bimeh, name_bakhsh, sh_bimeh, name_bimar, famil_bimar, sen, page;
    QString tarikh_noskheh, tarikh_etebar_daftar, tarikh, name_pezeshk;
};
std::optional<SheetSummary> sheetSummary(Database& db, qint64 codeNoskheh);

}  // namespace entry

}  // namespace clinic::insurance
