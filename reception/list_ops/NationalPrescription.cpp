/*
 * Sends the current line's patient to an electronic prescription hook found by name. The patient
 * code, then the national code and mobile are checked first, and each failure ends with a message
 * and no call.
 */
#include "reception/list_ops/NationalPrescription.h"
#include "reception/list_ops/ListOpsTexts.h"
#include "core/lookup/Lookups.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"
#include "records/lookup/RecordLookups.h"

namespace clinic::reception::listops {

QString nationalPrescriptionRefusal(const QString& codeMeli, const QString& mobile) {
    // Only lengths are tested, not digits: exactly 10 characters for the national code and at
    // least 10 for the mobile. An empty result means accepted.
    if (codeMeli.length() == 10 && mobile.length() > 9) return {};
    return msg::BadNationalCodeOrMobile;
}

void Save_Noskheh_Bimeh_Salamat(admission::DeskView& v) {
    const qint64 bimar = v.currentLine.integer("code_bimar");
    if (bimar == 0) {
        report::host().message(msg::NoPatient);
        return;
    }
    const QString mobile = records::Mobile_Bimar_With_Code(v.db(), bimar);
    const QString codeMeli = records::Code_Meli_Bimar_With_Code(v.db(), bimar);
    if (const QString no = nationalPrescriptionRefusal(codeMeli, mobile); !no.isEmpty()) {
        report::host().message(no);
        return;
    }
    // Separates a hook that is not registered from one that ran and returned an empty summary.
    bool found = false;
    const QVariant summary = modules::callHook(QString::fromLatin1(SendPrescription), v.state(), {codeMeli, mobile}, &found);
    report::host().message(found ? summary.toString()
                                 : modules::windowNotAvailableText(QString::fromLatin1(SendPrescription)));
}

}  // namespace clinic::reception::listops
