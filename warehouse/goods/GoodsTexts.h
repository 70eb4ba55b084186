/*
 * Fixed Persian texts shared as inline constants, with one function that fills a message about a
 * bar code already in use.
 */
#pragma once
// The goods register's own captions and messages, as the users know them.
#include "core/auth/NoRight.h"
#include <QString>

namespace clinic::warehouse::goods::texts {

inline const QString Caption = QStringLiteral("ليست كالاها");
inline const QString CountCaption = QStringLiteral(" تعداد موارد :  ");
inline const QString NoStore = QStringLiteral(" انبار  خالی میباشد ");
inline const QString NoBarcode = QStringLiteral(" .كالايي با اين باركد پيدا نشد ");
inline const QString AskStock = QStringLiteral(" آيا محاسبه موجودي انجام شود ؟ ");

inline const QString NoInsertRight = QStringLiteral(" شما مجاز به اضافه كردن نيستيد ");
inline const QString NoEditRight = QStringLiteral("  شما مجوز ويرايش نداريد ");
inline const QString NoDeleteRight = QStringLiteral("  شما مجوز حذف نداريد  ");
inline const QString NoRight = clinic::noRightText();
inline const QString AskAdd = QStringLiteral("آيا مورد جديد اضافه شود ؟");
inline const QString AskEdit = QStringLiteral(" آيا مورد ويرايش  شود ؟ ");
inline const QString AskDelete = QStringLiteral(" آيا مورد حذف شود ؟ ");
// This warning and the next concern goods that already have transactions: one states the fact, the
// other asks that name and code stay unchanged.
inline const QString HasTransactions = QStringLiteral("  توجه وجود تراكنش كالا در انبار  ");
inline const QString KeepNameAndCode = QStringLiteral(" لطفا  نام و كد كالا تغيير پيدا نكند ");
inline const QString DeleteRefused = QStringLiteral(" عدم مجوز بعلت وجود تراكنش كالا ");
inline const QString Saved = QStringLiteral(". ذخيره شد ");

// A bar code must name one goods item: the consumption issue finds goods by it.
inline QString barcodeTaken(const QString& barcode, qint64 otherCode, const QString& otherName) {
    // The three values go in through one arg call, which replaces the markers in a single pass. A
    // bar code or name that itself contains "%2" is therefore shown as typed; chained calls would
    // substitute into it.
    return QStringLiteral(" اين باركد قبلا براي كالاي ديگري ثبت شده است : %1  كد : %2  نام : %3 ")
        .arg(barcode, QString::number(otherCode), otherName);
}

}  // namespace clinic::warehouse::goods::texts
