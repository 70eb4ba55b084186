#pragma once
// The printed list of received messages (TF_Print_SMS_RECIVE), over the rows of the list as
// filtered and ordered on screen.
#include "core/db/Row.h"
#include "core/report/ReportData.h"

namespace clinic::messaging::queuelist {

inline const QString ReceivedTemplate = QStringLiteral("messaging/TF_Print_SMS_RECIVE.html");
report::ReportData receivedPrintData(const Rows& rows, const QString& onvan);

}  // namespace clinic::messaging::queuelist
