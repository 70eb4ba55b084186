/*
 * Holds the window captions, hints, refusal messages and box captions shared by the visit search
 * and the date-range dialog. The constants in msg are ready texts, while its functions put a box's
 * caption into a message. The constants in cap serve two ends: the window labels its boxes with
 * them, and the readers take the same constant to name a refused box. Changing one here therefore
 * changes the label and the message together.
 */
#pragma once
// The texts of the visit search and the date-range dialog.
#include <QString>

namespace clinic::reception::search::msg {

inline const QString Caption = QStringLiteral("جستجو و فیلتر");
inline const QString Hint = QStringLiteral("حداقل يك آيتم جهت جستجو وگزارش انتخاب نمائيد.");
inline const QString RangeCaption = QStringLiteral("محدوده تاريخ");
inline const QString ServiceKindHint = QStringLiteral("نوع خدمت 21- ويزيت 22- خدمت سرپايي پزشکان");
// The several-shifts box holds shift codes: "2,3" or the example it fills itself.
inline const QString MultiShiftExample = QStringLiteral(" and ( code_shift=2 OR code_shift=3 ) ");

// The caption is trimmed before it goes between the quotation marks, so a form label with padding
// such as " x " gives «x».
inline QString wrongDate(const QString& caption) { return QStringLiteral(" «%1» : تاریخ اشتباه ").arg(caption.trimmed()); }
inline QString wrongTime(const QString& caption) {
    return QStringLiteral(" «%1» : زمان را به صورت yyyy/mm/dd HH:MM وارد نمایید ").arg(caption.trimmed());
}
// The example in the text, 2,3, shows two shift codes parted by a comma.
inline QString wrongShifts(const QString& caption) {
    return QStringLiteral(" «%1» : كد شيفتها را با كاما جدا كنيد، مانند 2,3 ").arg(caption.trimmed());
}

}  // namespace clinic::reception::search::msg

namespace clinic::reception::search::cap {
// Captions of the search boxes; a refusal names the box by them.
inline const QString DateFrom = QStringLiteral("از تاريخ");
inline const QString DateTo = QStringLiteral("تا تاريخ");
inline const QString CodeFrom = QStringLiteral("از كد مراجعه");
inline const QString CodeTo = QStringLiteral("تا كد مراجعه");
inline const QString Shobeh = QStringLiteral("كد شعبه");
inline const QString TabaghehDarman = QStringLiteral("گروه درمان");
inline const QString Daro = QStringLiteral("نوع");
inline const QString NoaKhedmat = QStringLiteral("نوع خدمت");
inline const QString Takhasos = QStringLiteral("كد تخصص");
inline const QString MultiShift = QStringLiteral("چند شيفت");
inline const QString RBed = QStringLiteral("قابل پرداخت");
inline const QString RBes = QStringLiteral("پرداختي");
inline const QString RTakhfif = QStringLiteral("تخفيف");
inline const QString RMabeh = QStringLiteral("مابه التفاوت");
inline const QString RMokammel = QStringLiteral("سهم تكميلي");
inline const QString RYaraneh = QStringLiteral("يارانه");
inline const QString RBimeh = QStringLiteral("سهم بيمه");
inline const QString Orzhans = QStringLiteral("مصرف ماشين اورژانس");
// Labels the first box of its pair only; the second box carries just the word for "to".
inline const QString InsertTime = QStringLiteral("زمان ايجاد");
inline const QString EditTime = QStringLiteral("زمان ويرايش");
inline const QString Tedad = QStringLiteral("تعداد خدمت");
inline const QString Darsad = QStringLiteral("درصد پرداختي");

}  // namespace clinic::reception::search::cap
