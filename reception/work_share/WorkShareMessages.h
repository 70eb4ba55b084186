/*
 * Shared message texts for the work-share lists, held as inline constants so that each source
 * including the header uses the same objects.
 */
#pragma once
// The texts the work-share lists show, as the desk has always shown them.
#include <QString>
#include "core/auth/NoRight.h"

namespace clinic::reception::workshare::msg {

// Filled by a function call during static initialisation, so another source's static initialiser
// must not count on it being set.
inline const QString NoRight = clinic::noRightText();
// Same words as NoRightDateSummary, but with two blanks before and one after instead of the
// reverse; the two do not compare equal.
inline const QString NoRightByDepartment = QStringLiteral("  عدم مجوز ");
inline const QString NoRightDateSummary = QStringLiteral(" عدم مجوز  ");
inline const QString ChooseDoctor = QStringLiteral("  .لطفا\" جهت اجراي اين قسمت محدوده تاريخ و پزشك انتخاب شود ");
inline const QString ChooseAssistant =
    QStringLiteral(".  لطفا\" جهت اجراي صحيح اين قسمت محدوده تاريخ ، دستيار و در صورت نياز پزشك انتخاب شود  ");
inline const QString ChooseAssistantByDepartment =
    QStringLiteral(" . لطفا\" جهت اجراي اين قسمت محدوده تاريخ و دستيار انتخاب شود ");
inline const QString LabAmount = QStringLiteral(
    "  مبلغ موارد لابراتواري در محدوده تاريخ تحويل اتمام شده داراي شماره فاكتور و ثبت سند شده :");
inline const QString DoctorNotFound = QStringLiteral(" شماره دکتر  پیدا نشد  ");
inline const QString NoDepartmentRows = QStringLiteral(" Table  pezeshkan_darsad_bakhsh is  empty !");
inline const QString ExportQuestion = QStringLiteral(" Export To Excel ? ");
inline const QString ExportWait = QStringLiteral("  جهت تهیه فایل اگسل لطفا منتظر بمانید  ");

}  // namespace clinic::reception::workshare::msg
