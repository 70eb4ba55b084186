#pragma once
// What the document prints read: the header as DB_Anbar_Hdr (one row) and the lines as
// DB_Anbar_Itm, with the kind's labels, the quantity columns of the direction, the sums of
// the quantities, the counterparty's balance, the centre's title and signature.
#include "core/db/Database.h"
#include "core/money/Money.h"
#include "core/report/ReportData.h"

namespace clinic::warehouse {

// The data of one saved document. direction: 1 in (qin printed), 2 out (qout), 0 both.
// Fields beside the two lists: onvan, Name_Noa_Anbar, Onvan_Anbar, Taraf_Moghabel,
// switches show_anbar, show_taraf, show_qin, show_qout, has_emza; emza (image address),
// s_qin, s_qout, mandeh_hesab, print_date, print_time.
report::ReportData documentReportData(Database& db, qint64 idAnbarHdr, int direction);

}  // namespace clinic::warehouse
