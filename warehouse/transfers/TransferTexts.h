/*
 * Fixed Persian sentences for every outcome of a transfer, with the refusal for a missing right
 * borrowed from the consumables texts so both areas answer alike. Texts that end in a colon are
 * beginnings: the caller appends a document number, a line count or a list of lines.
 */
#pragma once
// Replies of the two transfer operations (s_message), as the document window shows them.
#include "warehouse/consumables/ConsumablesTexts.h"

#include <QString>

namespace clinic::warehouse::transfers::texts {
using warehouse::consumables::texts::NoRight;
inline const QString NotSaved = QStringLiteral(" سند ذخيره نشده است ");
inline const QString NotIssue = QStringLiteral(" فقط سند خروج قابل انتقال است ");
inline const QString NoLines = QStringLiteral(" سند هيچ رديفي ندارد ");
inline const QString AlreadyToStore = QStringLiteral(" اين سند قبلا به انبار ديگر منتقل شده است ");
inline const QString AlreadyToConsumables = QStringLiteral(" اين سند قبلا در انبارک مصرف ثبت شده است ");
inline const QString TargetKindNotEntry = QStringLiteral(" نوع سند مقصد بايد ورودي باشد ");
inline const QString UnknownStore = QStringLiteral(" انبار مقصد تعريف نشده يا غير فعال است ");
inline const QString SameStore = QStringLiteral(" انبار مقصد با انبار سند يكي است ");
inline const QString BadDate = QStringLiteral(" تاريخ نادرست است ");
inline const QString UnknownDepartment = QStringLiteral(" بخش تعريف نشده است ");
// The names of the lines at fault follow, joined by a Persian comma.
inline const QString NoLinkCodeLines = QStringLiteral(" براي كالاهاي رديف هاي زير يك كد ارتباط يكتا با باركد كالا پيدا نشد : ");
inline const QString FractionLines = QStringLiteral(" تعداد رديف هاي زير عدد صحيح و بيشتر از صفر نيست : ");
inline const QString DoneToStore = QStringLiteral(" انتقال انجام شد - شماره سند ورود : ");
inline const QString DoneToConsumables = QStringLiteral(" ورود به انبارک مصرف ثبت شد - تعداد رديف : ");
// Not a reply: it opens the Sharh written with the carried goods, followed by the source
// document's number, not its ID.
inline const QString SharhFrom = QStringLiteral("انتقال از سند خروج شماره ");
}  // namespace clinic::warehouse::transfers::texts
