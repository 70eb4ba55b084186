#pragma once
// The messages of the admission window's list and line operations, as the users know them.
#include <QString>

namespace clinic::list_ops::texts {
inline const QString NoRight = QStringLiteral(" عدم مجوز ");
inline const QString NoTariffRight = QStringLiteral("         عدم مجوز        ");
inline const QString Saved = QStringLiteral(". ذخيره گرديد ");
inline const QString WaitForWorkbook = QStringLiteral("  جهت تهیه فایل اگسل لطفا منتظر بمانید  ");
inline const QString NoPatient = QStringLiteral(" بیمار نتخاب نشده ");
inline const QString BadNationalCodeOrMobile = QStringLiteral("  کد ملی یا موبایل شخص صحیح نمی باشد  ");
}  // namespace clinic::list_ops::texts
