#pragma once
// Every patient's note rebuilt from the visit lines: one line per visit (in date and code
// order) and the balance owed to each doctor, inside the note's generated block. Patients
// are walked in code order a batch at a time: one read of the batch's patients, one of their
// visit lines (with the insurer, department, service and doctor names), and one transaction
// writing the batch's notes, so the work never runs a query per patient.
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace clinic::patient_notes {

// Patients done so far and patients in all; false asks to stop (after the batch written).
using Progress = std::function<bool(qint64 done, qint64 total)>;

struct RebuildResult {
    qint64 written = 0;    // patients whose note is rebuilt (their batches committed)
    qint64 total = 0;      // patients with a code above 0 when the rebuild began
    bool cancelled = false;
};

// One visit line of the listing, from a row of the visit list statement.
QString visitText(int position, const Row& visit);
// The heading of the balances and one balance line.
QString balanceHeading(const QString& workingDate);
QString balanceText(const QString& doctorCode, const QString& doctorName, Money balance);
// An amount as the visit list stores and shows it in a text: no grouping, empty for none.
QString amountText(const QVariant& stored);

// The lines of one patient's block: visits in list order, then the heading and the balances
// per doctor, largest first.
QStringList patientLines(const Rows& visits, const QString& workingDate);

// Rebuilds every note. A database error rolls back the batch under way and is thrown; the
// batches before it stay written.
RebuildResult rebuildPatientNotes(Database& db, const QString& workingDate, const Progress& progress = {},
                                  int batchSize = 500);

}  // namespace clinic::patient_notes
