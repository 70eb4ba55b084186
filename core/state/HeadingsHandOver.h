#pragma once
// What the accounts' heading pickers hand back to the window that opened them: the single
// picker a heading and its sub-heading, the multi-select this user's ticked sub-headings as
// codes and as conditions with the codes bound (never as text the codes are pasted into).
// Names as the windows have always called them; 0 / empty means nothing was chosen.
#include "core/db/Conditions.h"
#include <QList>
#include <QString>

namespace clinic {

struct HeadingsHandOver {
    qint64 Code_Babat_Entekhabi = 0;
    qint64 Code_Babat_Item_Entekhabi = 0;
    // The ticked sub-headings: code_babat_item IN (the codes), empty when fewer than two.
    Conditions Sql_Where_Babat_Item_Entekhabi;
    QList<qint64> Codes_Babat_Item_Entekhabi;
    QString Name_Babat_Item_Entekhabi;   // each name followed by " - "

    // Before a picker opens, so that an earlier window's choice is never taken for this one's.
    void clearSubHeadings() {
        Sql_Where_Babat_Item_Entekhabi = {};
        Codes_Babat_Item_Entekhabi.clear();
        Name_Babat_Item_Entekhabi.clear();
    }
};

}  // namespace clinic
