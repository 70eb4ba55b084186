#pragma once
// The desk's own texts, exactly as the receptionists know them (blanks included).
#include <QString>
#include "core/auth/NoRight.h"

namespace clinic::reception::admission::msg {
inline const QString NoRight = clinic::noRightText();
inline const QString NoInsertRight = QStringLiteral(" عدم مجوز اضافه پذیرش  ");
inline const QString SaveCurrentFirst = QStringLiteral("  ابتدا ركورد جاري را ذخيره نمائيد  ");
inline const QString InactivePatientAdmit = QStringLiteral("  عدم امکان پذیرش برای بیمار غیر فعال ");
inline const QString ChoosePatientFirst = QStringLiteral(" لطفا \" ابتدا بيمار را انتخاب نمائيد ");
inline const QString DateAfterToday = QStringLiteral(" تاریخ بزرگتر از تاریخ روز است ");
inline const QString DateWrong = QStringLiteral("تاریخ اشتباه");
inline const QString CountNotWhole = QStringLiteral(" تعداد بايد عدد صحيح باشد ");
inline const QString DoctorRequired = QStringLiteral(" حتما پزشک باید انتخاب شود ");
inline const QString AskChangeTurn = QStringLiteral("?  آيا نوبت قبض براي پزشك تغيير نمايد  ");
// edit
inline const QString EditNoRight = QStringLiteral(" عدم مجوز ويرايش ");
inline const QString EditOthers = QStringLiteral(" عدم مجوز ويرايش پذيرش ساير كاربران ");
inline const QString EditPermanent = QStringLiteral(" عدم مجوز ويرايش بدليل ثبت دائم ");
inline const QString EditCashDesk = QStringLiteral(" عدم مجوز ویرایش صندوق ");
inline const QString AskEdit = QStringLiteral(" آيا ركورد مورد نظر ويرايش شود ؟ ");
// F6, F7 or the refund on a line another workstation deleted after the list was read.
inline const QString LineGone = QStringLiteral(" اين مراجعه در ايستگاه ديگري حذف شده است و ديگر وجود ندارد. \n\r"
                                               " ليست دوباره خوانده شد ");
// delete
inline const QString DeleteNoRight = QStringLiteral(" عدم مجوز حذف ");
inline const QString DeleteOthers = QStringLiteral(" عدم مجوز حذف پذيرش ساير كاربران ");
inline const QString DeletePermanent = QStringLiteral("  عدم مجوز حذف بدليل ثبت دائم ");
inline const QString DeleteHasSheet = QStringLiteral(" عدم مجوز بدليل داشتن نسخه ");
// The line is what the patient paid for a pharmacy sheet or a laboratory order: it follows
// the sheet.
inline const QString SheetPaymentLine =
    QStringLiteral(" اين رديف پرداخت نسخه داروخانه يا آزمايشگاه است ؛ از همان بخش ويرايش يا حذف شود ");
inline const QString DeleteCashDesk = QStringLiteral(" عدم مجوز حذف رکورد صندوق ");
inline const QString AskDelete = QStringLiteral("آيا مراجعه مورد نظر حذف شود ؟");
inline const QString DepositsDeleted = QStringLiteral(". واریز به حساب بانکی مراجعه مربوطه حذف شد   ");
inline const QString ChequesDeleted = QStringLiteral(". چک مراجعه مربوطه حذف شد   ");
// save
inline const QString AskSave = QStringLiteral(" آيا ركورد مورد نظر ذخيره شود ؟  ");
inline const QString InsurerRulesBreach = QStringLiteral(" عدم ثبت بعلت وجود مغايرت در اطلاعات و شرايط بيمه ");
inline const QString InsurerRulesPass = QStringLiteral(". اطلاعات وارد شده مورد تاييد بيمه مي باشد ");
inline const QString SpRefusedTail = QStringLiteral("\n\r.  ثبت رکورد لفو شد    ");
inline const QString ToothRequired = QStringLiteral(" شماره دندان الزامی است ");
inline const QString ZeroPatient = QStringLiteral("  عدم ذخیره بعلت صفر بودن کد بیمار ");
inline const QString ZeroDoctor = QStringLiteral("  عدم ذخیره بعلت  صفر بودن کد پزشک  ");
inline const QString InactivePatientSave =
    QStringLiteral("  عدم ذخیره بعلت غیر فعال بودن بیمار  \n\r check_Active_Bimar_for_Paziresh settingb ");
QString insurerCeiling(const QString& remaining);
QString periodCeiling(const QString& from, const QString& to, const QString& ceiling, const QString& remaining);
QString notFinishedLimit(qint64 n);
// A delete or an edit that leaves the patient paid more than he owes: the question names
// the credit that results (amount grouped by threes).
QString creditLeft(const QString& question, const QString& credit);
// after save
inline const QString NoChequeRight = QStringLiteral(" عدم مجوز اضافه كردن مشخصات چك ");
inline const QString NoDepositRight = QStringLiteral(" عدم مجوز اضافه كردن مشخصات واريز به حساب  ");
inline const QString AskReceipt = QStringLiteral(" آيا قبض چاپ شود ؟  ");
inline const QString CodeCeiling1 = QStringLiteral(".  عدد كد مراجعه يا شمار قبض به حد غير مجاز رسيده است  ");
inline const QString CodeCeiling2 =
    QStringLiteral(".  لطفا\" با هماهنگي مديريت عدد فوق را صفر نمائيد يا تنظيمات برنامه را تغيير دهيد  ");
// receipt
inline const QString SaveBeforePrint = QStringLiteral(".  لطفا قبل از چاپ رکورد مورد نظر ذخیره شود ");
inline const QString NoReprint = QStringLiteral(" عدم مجوز پرینت تکراری \n\rab_print_tekrari_ghabz");
// management search
inline const QString SearchEmpty = QStringLiteral(" براي جستجو و گزارش آيتمهاي جستجو را وارد نمائيد  ");
inline const QString PatientNotChosen = QStringLiteral("  بيمار انتخاب نشده است  ");
inline const QString NoRowsInBank = QStringLiteral("    هيچ ركوردي در بانك پيدا نشد    ");
inline const QString NoFileNumber = QStringLiteral("  شماره پرونده ای جهت جستجو وجود ندارد  ");
}  // namespace clinic::reception::admission::msg
