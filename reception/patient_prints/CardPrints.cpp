/*
 * Prints the current visit line onto the patient's paper card, either as a single row or as a
 * group of lines in one of eight places. Each print command reads the stored line by its code,
 * gets the row through the function it is given, and passes both to a page builder that only
 * computes positions and texts. The builders touch neither the database nor the prompt, so a page
 * can be made from any table and row.
 */
#include "reception/patient_prints/CardPrints.h"
#include "core/report/FixedLayout.h"
#include "core/report/ReportHost.h"
#include "reception/admission/AdmissionMessages.h"
#include "reception/balance/BalanceCopies.h"
#include "reception/patient_prints/PatientLines.h"

namespace clinic::reception::patientprints {

namespace {

QString field(const DataTable& line, const char* name) { return lineText(line, name); }
QString amount(const DataTable& line, const char* name) { return lineText(line, name, report::ColumnKind::Money); }

// "caption=[value]" as the card's fields read.
QString pair(const QString& caption, const QString& value) { return caption + QStringLiteral("=[") + value + ']'; }

// The card's eight places: a group of six lines (five texts and a dashed separator) and the
// printing time, from the top of an A4 sheet.
constexpr qreal kGroupTop = 43, kGroupPitch = 135, kLinePitch = 20, kLeft = 30, kWidth = 733;

}  // namespace

QString invalidRowMessage() { return QStringLiteral("  رديف چاپ نامعتبر مي باشد "); }

// Each cell gives its left edge, width and text. The date starts at 658 and is 85 wide, so it ends
// at 743, just short of the row number at 748; widening a cell means moving its neighbours. The
// row is not checked here, as printCardRow does that first.
report::PositionedPage cardRowPage(const DataTable& line, int row) {
    report::PositionedPage page(QPageSize(QPageSize::A4));
    page.setTitle(QStringLiteral("چاپ برروی پرونده"));
    // Right to left across the card: row number, date, service, description, amounts.
    report::placeCardRow(page, row,
                         {{748, 35, QString::number(row)},
                          {658, 85, field(line, "tarikh")},
                          {463, 190, field(line, "name_darman")},
                          {288, 170, field(line, "sharh_darman")},
                          {193, 90, amount(line, "r_bed")},
                          {100, 90, amount(line, "r_bes")},
                          {8, 90, amount(line, "r_mandeh")}});
    return page;
}

// The prompt comes before the query, so a prompt closed without a row (-1) costs no read. It fails
// the range test and ends quietly, where printCardGroup shows a message.
void printCardRow(reception::admission::DeskView& v, const RowAsk& askRow) {
    if (v.currentLine.code() == 0) return;
    const int row = askRow();
    if (row < report::cardrow::kFirst || row > report::cardrow::kLast) return;
    report::printPositioned(cardRowPage(oneLine(v.db(), v.currentLine.code()), row));
}

// The balance is a parameter because it belongs to the patient and not to the line. An empty table
// still gives five lines, with nothing in the brackets filled from it, so the spacing of the group
// does not change.
QStringList cardGroupLines(const DataTable& line, const Money& patientBalance) {
    return {
        '[' + field(line, "tarikh") + ']' + pair(QStringLiteral("كد بيمار"), field(line, "code_bimar")) +
            pair(QStringLiteral("بيمه"), field(line, "name_bimeh")) + pair(QStringLiteral("بخش"), field(line, "name_bakhsh")) +
            pair(QStringLiteral("دندانپزشك"), field(line, "name_pezeshk")),
        pair(QStringLiteral(" درمان"), field(line, "name_darman")),
        pair(QStringLiteral("شرح درمان"), field(line, "sharh_darman")),
        pair(QStringLiteral("هزينه"), amount(line, "r_azad")) + pair(QStringLiteral("سهم بيمار"), amount(line, "r_bimar")) +
            pair(QStringLiteral("سهم بيمه"), amount(line, "r_bimeh")) +
            pair(QStringLiteral("مابه التفاوت"), amount(line, "r_mabeh")) +
            pair(QStringLiteral("تخفيف"), amount(line, "r_takhfif")),
        pair(QStringLiteral("شيفت"), field(line, "name_shift")) + pair(QStringLiteral("كاربر"), field(line, "name_user_insert")) +
            pair(QStringLiteral("قابل پرداخت "), amount(line, "r_bed")) + pair(QStringLiteral("پرداختي"), amount(line, "r_bes")) +
            pair(QStringLiteral("قبض"), field(line, "code_morajeh")) + pair(QStringLiteral("بدهي"), patientBalance.toDisplayText()),
    };
}

report::PositionedPage cardGroupPage(const QStringList& lines, int row) {
    report::PositionedPage page(QPageSize(QPageSize::A4));
    page.setTitle(QStringLiteral("چاپ بر روی پرونده"));
    // Rows without a place leave before any position is worked out: row 0 would start at 43 - 135
    // = -92, above the sheet.
    if (row < 1 || row > kGroupPlaces) return page;
    // Places count from 1, so place 1 starts at 43 and place 3 at 43 + 135 * 2 = 313. Six lines of
    // 20 fill 120 of the 135 pitch, which leaves 15 before the next group.
    const qreal top = kGroupTop + kGroupPitch * (row - 1);
    QStringList texts = lines;
    // The place number is added to a copy, since the lines are built before the row is known. The
    // test keeps an empty list from being indexed.
    if (!texts.isEmpty()) texts[0] = '[' + QString::number(row) + ']' + texts[0];
    texts << QString(90, QLatin1Char('-'));
    for (int i = 0; i < texts.size(); ++i) {
        report::PlacedText t;
        t.box = QRectF(kLeft, top + kLinePitch * i, kWidth, kLinePitch);
        t.text = texts[i];
        t.pointSize = 8;
        page.addText(t);
    }
    // The time lies in the strip of the first line, at its left end. It is set left to right,
    // unlike the Persian text beside it.
    report::PlacedText when;
    when.box = QRectF(kLeft, top, 120, kLinePitch);
    when.text = report::printedAt();
    when.align = Qt::AlignLeft | Qt::AlignVCenter;
    when.direction = Qt::LeftToRight;
    when.pointSize = 8;
    page.addText(when);
    return page;
}

void printCardGroup(reception::admission::DeskView& v, const RowAsk& askRow) {
    // The print reads the line back from the database, so values still being typed would be
    // missing from the card.
    if (v.editing) {
        report::host().message(reception::admission::msg::SaveBeforePrint);
        return;
    }
    if (v.currentLine.code() == 0) return;
    const DataTable line = oneLine(v.db(), v.currentLine.code());
    const QStringList lines = cardGroupLines(line, reception::balance::Bedehi_Bimar(v.db(), v.currentLine.integer("code_bimar")));
    const int row = askRow();
    // Rows of the card that hold no group place (0, 9 to 27) still feed a sheet through, empty;
    // only a row the card does not have is refused.
    if (row < report::cardrow::kFirst || row > report::cardrow::kLast) {
        report::host().message(invalidRowMessage());
        return;
    }
    report::printPositioned(cardGroupPage(lines, row));
}

}  // namespace clinic::reception::patientprints
