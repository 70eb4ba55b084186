/*
 * Holds the Persian wording the queue window shows: constants for fixed texts, and functions where
 * a count or the typed message goes into the sentence.
 */
#pragma once
// Captions and messages of the queue and received-message list, as the users know them.
#include <QString>
#include "core/auth/NoRight.h"

namespace clinic::messaging::queuelist::texts {
inline const QString Caption = QStringLiteral("ليست پيامك هاي قابل ارسال كلي");
// Titles the window for today's queue; a searched or re-read list uses listCaption instead.
inline QString todayCaption(qint64 n) {
    return QStringLiteral("ليست پيامك هاي قابل ارسال كلي امروز : ") + QString::number(n) + QStringLiteral(" مورد ");
}
inline QString listCaption(qint64 n) { return QString::number(n) + QStringLiteral(" : موارد  "); }
// Taken from the program's shared wording, unlike the refusals below, which are spelled out here
// for deleting all, queueing from a file and approving.
inline const QString NoRightOne = clinic::noRightText();
inline const QString NoRightAll = QStringLiteral("عدم مجو ز");
inline const QString NoRightFile = QStringLiteral("  عدم مجوز ");
inline const QString NoRight = QStringLiteral("عدم مجوز");
inline const QString AskDeleteOne = QStringLiteral("  ايا مورد حذف شود ؟ ");
inline const QString AskDeleteAll = QStringLiteral("  آيا كليه ركوردهاي ليست موجود حذف شود ؟ ");
inline const QString EmptyText = QStringLiteral(" متن پيامك  خالي ميباشد ");
// The whole message is quoted in the question, so the user confirms the exact text to be queued.
inline QString askFileQueue(const QString& text) {
    return QStringLiteral("  آيا متن    ") + text + QStringLiteral("   براي كليه شماره موبايل هاي ليست ارسال گردد ؟   ");
}
inline const QString AfterFileQueue = QStringLiteral(" لطفا") + '"' +
                                      QStringLiteral(" پس از تاييد ليست دكمه ارسال و سپس ارسال براي همه را كليك كنيد ");
inline const QString NotFound = QStringLiteral(" . موردي پيدا نشد ");
// Becomes the memo's actual contents, not a placeholder.
inline const QString MemoFirstLines = QStringLiteral("متن پیامک برای ارسال به لیست\nخاص از شماره موبایل از فایل متنی");
// Kept as text because it is put straight into the debt box.
inline const QString DefaultLeastDebt = QStringLiteral("100000");
}  // namespace clinic::messaging::queuelist::texts
