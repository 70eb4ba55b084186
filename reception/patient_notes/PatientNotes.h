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

namespace clinic::reception::patientnotes {

// Where the rebuild stands after a committed batch (and once before the first). Patients are
// walked in code order, so lastCode of maxCode is how far it got: counting a million fat
// rows first would keep a cancel waiting for seconds.
struct Step {
    qint64 written = 0;    // patients whose note is rebuilt (their batches committed)
    qint64 lastCode = 0;   // the last of them
    qint64 maxCode = 0;    // the largest patient code when the rebuild began
};
// False asks to stop; the batches written stay written.
using Progress = std::function<bool(const Step&)>;

struct RebuildResult : Step {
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

}  // namespace clinic::reception::patientnotes
