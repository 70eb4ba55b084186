#pragma once
// The ways goods lines get into an open document besides typing in the grid: the count box,
// the goods picker on the current line, all goods or the ticked goods, and copy and paste of
// a document's lines. Every line is written through the document store, so each one gets
// the document's defaults, the next line number, its amount and the header's totals.
// Whether the document is open for editing is the window's to check. Lines that would take
// more out of the store than it holds are written only once `confirm` agrees (IssueCheck.h);
// declined, nothing of the command is written.
#include "core/db/Database.h"
#include "core/state/AppState.h"
#include "warehouse/documents/IssueCheck.h"
#include "warehouse/line_entry/GoodsByCode.h"

#include <functional>

namespace clinic::warehouse {

class LineEntry {
public:
    LineEntry(Database& db, AppState& state, ConfirmIssue confirm)
        : m_db(db), m_state(state), m_confirm(std::move(confirm)) {}

    // The count box: a line of `count` units of the goods in the document's direction, at
    // the base price (in) or the sale price (out); direction 0 takes only the goods. Returns
    // the new line's id, or 0 when the count is 0 or less or the issue was declined.
    qint64 addCounted(qint64 idAnbarHdr, int direction, const PickedGoods& goods, qint64 count);
    // "اضافه قلم انبار": a line with the document's defaults only.
    qint64 addEmptyLine(qint64 idAnbarHdr);
    void deleteLine(qint64 idAnbarItm);

    // The goods picker on the current line: goods, unit, group, class and kind from the
    // picked goods; a purchase-like kind (1, 3) gets qin 1 at the base price, a sale (2)
    // qout 1 at the sale price, other kinds keep their quantities and price. False when the
    // issue was declined (the line stays as it was).
    bool pickIntoLine(qint64 idAnbarItm, int kind, const PickedGoods& goods);

    // One line of one unit per goods row in code order (all goods / the ticked ones), the
    // unit in the document's direction (direction 0: qin), at the base price. One
    // transaction. Returns the number of lines added (0 when declined).
    // `adding` is told each goods name as its line is written (the window shows it).
    int addAllGoods(qint64 idAnbarHdr, int direction, const std::function<void(const QString&)>& adding = {});
    int addTickedGoods(qint64 idAnbarHdr, int direction, const std::function<void(const QString&)>& adding = {});

    // Copy: the document's lines replace this workstation's copied lines. Returns how many.
    int copyLines(qint64 idAnbarHdr);
    // Paste: one line per copied line, in copied order, under the next line numbers; the
    // copied qin (direction 1) or qout (direction 2), none for direction 0. One transaction.
    // Returns the number of lines added (0 when declined).
    int pasteLines(qint64 idAnbarHdr, int direction);

private:
    int addGoodsRows(qint64 idAnbarHdr, int direction, const Rows& goods,
                     const std::function<void(const QString&)>& adding);
    // Asks about the lines' shortfall, then writes them all in one transaction; 0 when declined.
    // `added` is called with each line's index as it is written.
    int appendChecked(qint64 idAnbarHdr, const std::vector<LineInput>& lines,
                      const std::function<void(size_t)>& added = {});
    Database& m_db;
    AppState& m_state;
    ConfirmIssue m_confirm;
};

// The goods ticked in the goods register by the user at this workstation, in code order.
Rows tickedGoodsRows(Database& db, AppState& state);

}  // namespace clinic::warehouse
