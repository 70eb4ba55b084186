#pragma once
// The list tab's search of warehouse documents of one kind: the boxes filled by the user
// become conditions with bound values (never text pasted into the statement), in the fixed
// order of the list's boxes, and the list carries the totals of what it shows.
#include "core/db/Conditions.h"
#include "core/db/Database.h"
#include "core/money/Money.h"

#include <QString>
#include <QVariantList>

namespace clinic::warehouse {

// The list tab's boxes. Texts are taken trimmed; a code of 0 or less and a blank text add
// nothing.
struct DocumentFilter {
    QString fromDate, toDate;      // "yyyy/mm/dd"
    QString sharh;                 // description, matched anywhere
    qint64 codePa = 0, codePb = 0, codeAnbar = 0;
    QString codeTafzil;            // counterparty
    QString number;                // document number as typed
    QString transferNote;          // sh_h as typed
};

// The counterparties the list's box offers: the detail code as stored (a text) and the name,
// by name; parties without a detail code are left out.
struct Counterparty {
    QString codeTafzil, name;
};
QList<Counterparty> counterparties(Database& db);
// The parties a document's box offers, by name: sellers (with a detail code) on a receipt,
// receivers (with a detail code) on an issue, every party otherwise. Empty without the table.
QList<Counterparty> documentParties(Database& db, int direction);
// The parties that sell or receive goods, by name, detail codes trimmed: the reports' party box.
// Empty without the table, or on an older parties table without the goods flags.
QList<Counterparty> goodsParties(Database& db);

// Caption of the number box, named when a typed number is refused.
QString documentNumberCaption();

// Make_Sql_Where_Anbar: one date condition (equality when only one bound is filled,
// inclusive range when both are), then description, classifications, store, counterparty,
// number and transfer note, on the header alias h. A number typed with letters throws
// InputError.
Conditions Make_Sql_Where_Anbar(const DocumentFilter& f);

struct DocumentListTotals {
    int count = 0;
    Money jam, ezaf, kasr, kol;
};

struct DocumentList {
    Rows rows;                     // header columns plus Name_Anbar, Name_Moshtari,
                                   // name_user_insert, name_user_edit
    DocumentListTotals totals;
};

// Search_Anbar_Hdr: the documents of the kind that pass the filter, by date and id.
DocumentList Search_Anbar_Hdr(Database& db, int kind, const DocumentFilter& f);

// The list grid's columns, in order: field and title.
struct ListColumn {
    QString field;
    QString title;
    bool money = false;
};
const QList<ListColumn>& documentListColumns();

}  // namespace clinic::warehouse
