#pragma once
// Carrying the goods of a saved issue document on, as two named operations of the
// operations registry (each one transaction, answering one row s_result, s_message):
//   transfer_anbar_itm_to_selected_anbar: a new entry document of the kind given, in the
//     target store, with the lines (qin = the qout);
//   transfer_anbar_itm_to_Vorod_Daro: entries of a department's consumables store, each
//     line under the link code of the one catalogue service with the goods' bar code.
// Both need AB_Insert_Anbar, take only a saved document of an outgoing kind with lines,
// and carry a document on once: the second attempt is refused.
#include "core/procedures/Procedures.h"

namespace clinic::warehouse::transfers {

inline const QString ToStoreProcedure = QStringLiteral("transfer_anbar_itm_to_selected_anbar");
inline const QString ToConsumablesProcedure = QStringLiteral("transfer_anbar_itm_to_Vorod_Daro");

struct Reply {
    QString s_result;
    QString s_message;
    bool ok() const { return s_result == QLatin1String("1"); }
    // "S_Result = " + s_result + LF CR LF CR + "S_Message = " + s_message
    QString text() const;
};

void registerTransferOperations();

// The window's calls: trace, call by name with the parameters as texts, read the reply row.
Reply Run_Transfer_To_Anbar(Database& db, const AppState& state, const QString& procedureName,
                            const QString& idAnbarHdr, const QString& codeAnbar, const QString& tarikh,
                            const QString& codeNoaAnbar, const QString& codeTafzil, const QString& codeUserInsert);
Reply Run_Transfer_To_Vorod_Daro(Database& db, const AppState& state, const QString& procedureName,
                                 const QString& codeBakhsh, const QString& idAnbarHdr);

// Whether the document's goods were carried on already (and where: 1 store, 2 consumables).
int transferKind(Database& db, qint64 idAnbarHdr);

}  // namespace clinic::warehouse::transfers
