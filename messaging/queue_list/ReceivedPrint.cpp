/*
 * Turns the received messages into report data: the heading under "onvan" and one item per message
 * under "rows", in the order given.
 */
#include "messaging/queue_list/ReceivedPrint.h"

namespace clinic::messaging::queuelist {

report::ReportData receivedPrintData(const Rows& rows, const QString& onvan) {
    report::ReportData data;
    data.set("onvan", onvan);
    std::vector<report::ReportData> items;
    qint64 n = 0;
    for (const Row& r : rows) {
        report::ReportData item;
        // Printed numbers start at 1 and are independent of message ids.
        item.set("_row", ++n);
        item.set("SMS_MSG", r.text("SMS_MSG"));
        item.set("SMS_Mobile", r.text("SMS_Mobile"));
        item.set("Saat", r.text("Saat"));
        item.set("tarikh", r.text("tarikh"));
        items.push_back(std::move(item));
    }
    data.setList("rows", items);
    return data;
}

}  // namespace clinic::messaging::queuelist
