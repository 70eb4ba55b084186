#pragma once
// The issue of one day's pending consumption: one warehouse issue document (kind 2, origin
// mark CodeSabtAutoIssue) with a line per bar code, and the day's visit rows marked with its id, in one
// transaction that takes the rows only while they are still pending — two workstations
// issuing the same day write one document. A bar code that names no goods, or several,
// writes no line and its rows stay pending.
#include "core/auth/NoRight.h"
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <QStringList>

namespace clinic {
struct AppState;
}

namespace clinic::warehouse::autoissue {

namespace texts {
inline const QString Caption = QStringLiteral("سند مصرفی کلی");
inline const QString NoValidDate = QStringLiteral("  تاریخ صحیح وجود ندارد   ");
inline const QString GoodsTableError = QStringLiteral("  وجود خطا در جدول تعریف کالا  ");
inline const QString UpdateStockQuestion = QStringLiteral("  موجودی بروز شود ؟ ");
inline const QString NoRight = clinic::noRightText();
// Store 0 is no store: the issue would count in no store's stock.
inline const QString NoStore =
    QStringLiteral(" كد انبار مصرف دارو (Code_Anbar_Masraf_Daro) در تنظيمات انتخاب نشده است ");
inline const QString ChangedMeanwhile =
    QStringLiteral(" موارد مصرفی این تاریخ همزمان در ایستگاه دیگری تغییر کرد؛ دوباره ثبت کنید ");
QString issueQuestion(const QString& tarikh);
QString nothingToIssue(const QString& tarikh);
QString unknownBarcode(const QString& barcode);
QString duplicateBarcode(const QString& barcode);
}  // namespace texts

// The store consumption is issued from (setting Code_Anbar_Masraf_Daro); below 1 when none
// is chosen, which every issue refuses with texts::NoStore.
qint64 consumptionStore(Database& db);

struct DayIssue {
    QString tarikh;
    qint64 document = 0;     // ID_Anbar_Hdr; 0 when nothing was written
    qint64 number = 0;       // Num_Anbar_Hdr
    int lines = 0;           // bar codes issued
    int rows = 0;            // visit rows marked
    Money jam;
    QStringList unknown;     // bar codes no goods carry (their rows stay pending)
    QStringList duplicated;  // bar codes several goods carry (their rows stay pending)

    bool written() const { return document > 0; }
    // What the user is told afterwards: the issue (or that there was nothing), then the bar
    // codes left pending.
    QString message() const;
};

// The description of the document and of each of its lines.
QString documentSharh(const QString& tarikh, int barcodes, int rows);

// Issues the date's pending consumption from the store and to the counterparty of the
// settings (Code_Anbar_Masraf_Daro, Code_Tafzil_Masraf_Daro), by the logged-in user. Needs
// ab_Auto_Sabte_Masraf_Daro_Dar_Anbar; a date that is not 10 characters, or a store setting
// of 0, is refused (InputError) with nothing written. The issued goods' stored stock (kala.mojodi)
// moves with the document in its transaction. Leaves warehouse.Code_Noa_Anbar_Jari at the issue kind.
DayIssue issueDay(Database& db, AppState& state, const QString& tarikh);

// Writes kala.mojodi of the goods of the document from their lines in the document's store
// (the document's deletion through DocumentStore::deleteDocument makes its rows pending again).
void refreshStockOfDocumentGoods(Database& db, qint64 idAnbarHdr);

}  // namespace clinic::warehouse::autoissue
