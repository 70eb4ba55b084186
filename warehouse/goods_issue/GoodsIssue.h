#pragma once
// Issue of the goods a visit's service consumes ("مصرف انبار"): one warehouse issue document
// per visit line, linked to it by morajeat.ID_Anbar_Hdr; the same command on a linked line
// offers to take the issue back.
#include "core/auth/NoRight.h"
#include "reception/admission/DeskMenu.h"

namespace clinic::warehouse::goodsissue {

namespace texts {
inline const QString NoRight = clinic::noRightText();
inline const QString Issued = QStringLiteral(". خروج كالا از انبار انجام شد   ");
inline const QString AlreadyIssued = QStringLiteral(".  خروج كالا از انبار   انجام شده است  ");
inline const QString RemoveQuestion = QStringLiteral(" آيا خروج مورد نظر حذف گردد ؟ ");
inline const QString RemoveRefused = QStringLiteral("  عدم مجوز يا ثبت سند ");
inline const QString Removed = QStringLiteral(". خروج قبلي از  انبار حذف گرديد ");
inline const QString NoSet = QStringLiteral(".  ست مصرفي براي اين درمان تعريف نشده است  ");
}  // namespace texts

// The origin mark of documents written for a visit line.
inline constexpr int OriginReception = 111;

// On a line without a document and with a consumption set (the doctor's own, else the
// service's general one): writes the issue document (each set quantity and amount times the
// line's count, decimals kept) and the line's link in one transaction. On a line with a
// document: reports it and, on Yes, takes it back (refused without AB_Del_Anbar or when the
// document is posted to the accounts) with its audit row, in one transaction. Then, when the
// set is empty, says so. Link edits run as routines (Tag 10): no after-save prompt.
void Sabte_Masraf_Anbar(reception::admission::DeskView& v);

// N63: AB_Insert_Anbar, then Sabte_Masraf_Anbar.
void issueForCurrentLine(reception::admission::DeskView& v);

void registerGoodsIssue();

}  // namespace clinic::warehouse::goodsissue
