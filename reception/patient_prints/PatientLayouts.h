#pragma once
// The fixed printed layouts of the patient's statements, invoices and receipts. The centre's
// title heads each; the address, where printed, closes it.
#include "core/report/FixedLayout.h"
#include "reception/admission/DeskSettings.h"
#include "reception/patient_prints/PatientLines.h"

namespace clinic::reception::patientprints {

struct Centre {
    QString onvan;      // setting.onvan
    QString address;    // setting.address
};
Centre centreOf(const admission::DeskSettings& s);

// "گزارش درمانهاي بيمار": every line with its seven amounts, their sums and the patient's
// whole balance; landscape A4.
report::FixedLayout statementLayout(const Centre& c, qint64 patient, const PatientLines& p);

// The receipt of the patient's lines: number, service, count and paid amount with its sum,
// the date and the receptionist's name; portrait A4.
report::FixedLayout receiptLayout(const Centre& c, qint64 patient, const PatientLines& p, const QString& date,
                                  const QString& userName);

// The second receipt: the lines with their shares and sums, and the patient's whole balance
// only when the desk shows debts on receipts.
report::FixedLayout shareReceiptLayout(const Centre& c, qint64 patient, const PatientLines& p, const QString& date,
                                       const QString& userName, bool showDebt);

// The invoice ("فاكتور"): the certified services, what each costs and their sum, on the
// paper given (A5 or A4). Its rows come from invoiceRows.
report::FixedLayout invoiceLayout(const Centre& c, const PatientLines& p, QPageSize::PageSizeId paper);
DataTable invoiceRows(const DataTable& lines);

// The half-page receipt of one line, printed twice on the sheet; the remaining amount
// r_mabeh only when showRemaining.
report::FixedLayout twoCopyReceiptLayout(const Centre& c, const DataTable& line, bool showRemaining);

}  // namespace clinic::reception::patientprints
