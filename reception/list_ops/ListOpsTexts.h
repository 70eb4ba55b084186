#pragma once
// The messages of the admission window's list and line operations, as the users know them;
// those the desk and the tariff window already show are theirs.
#include "reception/admission/AdmissionMessages.h"
#include "reception/catalogue/Catalogue.h"

namespace clinic::reception::listops::msg {
inline const QString& NoRight = admission::msg::NoRight;              // " عدم مجوز "
inline const QString& NoTariffRight = catalogue::msg::NoRight;        // the tariff window's own
inline const QString& Saved = catalogue::msg::GridSaved;              // ". ذخيره گرديد "
inline const QString& WaitForWorkbook = catalogue::msg::ExportWait;
inline const QString NoPatient = QStringLiteral(" بیمار نتخاب نشده ");
inline const QString BadNationalCodeOrMobile = QStringLiteral("  کد ملی یا موبایل شخص صحیح نمی باشد  ");
}  // namespace clinic::reception::listops::msg
