/*
 * Holds the texts as inline constants, so the including sources share one object per text. The
 * refusal functions return one of them as a plain QString, and an empty string there means
 * allowed, so none of these may become empty. The spaces at the ends are part of the text.
 */
#pragma once
// The treatment plan's questions and messages, exactly as the desk shows them.
#include <QString>

namespace clinic::dental::plan::texts {

inline const QString NoPermission = QStringLiteral("no permission");
inline const QString AskAdd = QStringLiteral(" آيا مورد جديد اضافه شود ؟ ");
inline const QString ChoosePatientFirst = QStringLiteral(" . لطفا\" ابتدا بيمار را انتخاب نمائيد ");
// Edit and delete both answer with this while the line's done mark is set, so approval has to be
// undone first.
inline const QString LineDone = QStringLiteral(" درمان فوق انجام شده است ");
inline const QString AskDelete = QStringLiteral(" آيا مورد حذف شود ؟ ");
inline const QString AskSave = QStringLiteral(" آيا مورد ذخيره شود ؟ ");
inline const QString AskApprove = QStringLiteral(" ايا طرح درمان فوق انجام شده است ؟ ");
inline const QString AskUnapprove = QStringLiteral(" ایا برگشت از تایید انجام شود  ؟ ");
inline const QString NoCriterion = QStringLiteral(" براي جستجو و گزارش آيتمهاي جستجو را وارد نمائيد  ");
inline const QString AskAppointment = QStringLiteral(" آيا وقت دهي بصورت هوشمند داده شود ؟ ");
inline const QString AlreadyTransferred = QStringLiteral(" قبلن انتقال داده شده است  ");
// Given before a transfer starts and again inside its transaction, if approval was withdrawn in
// between.
inline const QString MustBeApproved = QStringLiteral(" طرح درمان باید تایید شده باشد ");
inline const QString NoAdmissionInsertRight = QStringLiteral(" عدم مجوز اضافه پذیرش  ");
inline const QString NoAdmissionViewRight = QStringLiteral("  عدم مجوز مشاهد پذیرش  ");
inline const QString NegativeCount = QStringLiteral(" تعداد نمی‌تواند منفی باشد ");
inline const QString NegativeMinutes = QStringLiteral(" دقيقه نمی‌تواند منفی باشد ");
inline const QString AskTransfer = QStringLiteral("  آیا درمان فوق در پذیرش ثبت شود  ؟ ");

}  // namespace clinic::dental::plan::texts
