#include "insurance/hospital_bill_ui/BillClaimCommand.h"

#include "insurance/hospital_claim/HospitalClaimFile.h"
#include "core/report/ReportHost.h"
#include "patients/clinical_ui/Prompts.h"

#include <QFileInfo>
#include <QListWidget>

namespace clinic::insurance::hospital {

QString claimQuestion() { return QStringLiteral(" آيا فايل ديسكت بيمه آماده شود  ؟ "); }

void runClaimCommand(Database& db, AppState& state, QWidget* parent, const QList<qint64>& listedBillIds,
                     QListWidget* exportList) {
    if (!patients::clinical::ask(parent, claimQuestion())) return;
    QStringList warnings;
    const insurance::hospitalclaim::HospitalClaimWrite w = insurance::hospitalclaim::writeHospitalClaimFiles(db, state, listedBillIds, &warnings);
    if (!w.refusal.isEmpty()) {
        patients::clinical::tell(parent, w.refusal);
        return;
    }
    exportList->clear();
    exportList->addItems(w.lines);
    // The wrong dates and times, all at once, naming bill and field.
    if (!warnings.isEmpty()) patients::clinical::tell(parent, warnings.join('\n'));
    patients::clinical::tell(parent, w.error.isEmpty() ? w.message : w.error);
    // The second folder's copy is the one the message names: its folder opens for the clerk.
    if (w.error.isEmpty() && !w.written.isEmpty()) report::host().openFolder(QFileInfo(w.written.last()).absolutePath());
}

}  // namespace clinic::insurance::hospital
