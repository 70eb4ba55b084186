#pragma once
// Captions and messages of the text-message window, as the users know them.
#include <QString>
#include "core/auth/NoRight.h"

namespace clinic::messaging::smswindow::texts {
inline const QString Caption = QStringLiteral("ارسال و دريافت پيامك");
inline const QString CaptionSending = QStringLiteral("Please wait for send .... ");
inline const QString Sent = QStringLiteral("Your Message Successfully Send.");
inline const QString SentOk = QStringLiteral(" ارسال موفق كد : ");
inline const QString SentFailed = QStringLiteral(" ارسال نا موفق كد : ");
inline const QString Online = QStringLiteral("Online!");
inline const QString Offline = QStringLiteral("Offline");
inline const QString CreditAdded = QStringLiteral("Add To Your Credit.");
inline const QString NoRight = clinic::noRightText();
inline const QString DayListEmpty = QStringLiteral(" لیست پیامک ها با تاریخ امروز خالی میباشد  ") +
                                    QStringLiteral("\n\r") + QStringLiteral(" . یا اپراتور ارسال پیامک غیر فعال میباشد ");
inline QString sendAllQuestion(qint64 count) {
    return QStringLiteral(" آيا  ") + QString::number(count) + QStringLiteral(" مورد از ليست پيامك هاي قابل ارسال امروز انجام  شود ؟ ");
}
inline const QString AutoSendingLabel = QStringLiteral("در حال ارسال اتوماتيك  پيامك");
// A send refused before anything is queued or sent: no number, or one that is no number.
inline const QString NoNumber = QStringLiteral(" شماره موبايل وارد نشده است، پيامك ارسال نشد ");
inline QString badNumber(const QString& number) {
    return QStringLiteral(" شماره موبايل اشتباه است، پيامك ارسال نشد : ") + number;
}
// What "Receive SMS" got, said in words rather than as a bare number.
inline QString receivedCount(qint64 n) { return QStringLiteral(" تعداد پيامك هاي دريافت شده : ") + QString::number(n); }
// The window's own wording for a gateway that did not answer.
inline const QString GatewayUnreachable = QStringLiteral("برنامه ارسال پیامک پاسخ نداد؛ پیامک در لیست ارسال ماند: ");
}  // namespace clinic::messaging::smswindow::texts
