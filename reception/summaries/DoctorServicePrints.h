#pragma once
// The three prints of each doctor's work per service: the full one, the short one and the
// receipt-width one. Each lists a doctor's line and under it the doctor's services.
#include "core/report/ReportRenderer.h"
#include "reception/search/ReportFilter.h"
#include "reception/summaries/DoctorServices.h"

#include <QList>

namespace clinic {
struct AppState;
}
namespace clinic::reception::admission {
struct DeskView;
}

namespace clinic::reception::summaries {

enum class ServicePrint { Full, Short, Receipt };

struct ServicePrintSpec {
    ServicePrint kind;
    QString name, caption;
    int order;
    QString refusal, notice;
};
const QList<ServicePrintSpec>& servicePrints();

report::Rendered renderDoctorServices(const DoctorServices& rows, ServicePrint kind, const search::ReportParams& p,
                                      const QString& centre, const AppState& state);

// Runs one of them; false when refused.
bool runDoctorServices(admission::DeskView& v, const ServicePrintSpec& spec);

}  // namespace clinic::reception::summaries
