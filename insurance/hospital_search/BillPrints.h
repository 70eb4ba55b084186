#pragma once
// The hospital bill's fixed layouts: the bill itself (plain, or with the insurer's logo)
// and six lists of the listed bills. The insurer's text and logo are those of the bill's
// own insurer in bimeh_print; a stored logo holding no JPEG prints no logo.
#include "core/db/Database.h"
#include "core/report/FixedLayout.h"

namespace clinic::insurance::hospital {

struct InsurerPrint {
    QString text;        // matne_bimeh
    QByteArray jpeg;     // arme_bimeh from its first FF D8 pair; empty: no logo
};
InsurerPrint insurerPrintOf(Database& db, qint64 code_bimeh);

// TQR_Sorat_Hesab_Bimarestan and TQR_Sorat_Hesab_Bimarestan_with_Arm.
report::Rendered renderBill(Database& db, const Row& bill, bool withLogo);

enum class BillList {
    General1,        // TQR_List_Sorat_Hesab_Bimarestan
    General2,        // TQR_Print_List_Sorat_Hesab_Bimarestan_2
    Archive,         // TQR_List_Bimaran_Bimarestan
    UnderSixHours1,  // TQR_List_Zire_6_Saat_1
    UnderSixHours2,  // TQR_Print_List_Zire_6_Saat_2
    DoctorFees,      // TQR_list_pezeshk_bimarestan
};

// What the lists' headers show beside the rows.
struct ListHeading {
    QString onvan;                         // setting.onvan
    QString doctorCode, doctorName;        // the criteria's treating doctor
    QString workingDate;                   // Program_Tarikh
    QString admissionFrom, admissionTo;    // the search page's admission dates
};
ListHeading listHeading(Database& db, const QString& doctorCode, const QString& workingDate,
                        const QString& admissionFrom, const QString& admissionTo);

report::Rendered renderBillList(Database& db, const Rows& bills, BillList which, const ListHeading& heading);

}  // namespace clinic::insurance::hospital
