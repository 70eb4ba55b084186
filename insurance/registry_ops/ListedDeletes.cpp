#include "insurance/registry_ops/ListedDeletes.h"
#include "insurance/deletes/SheetDeletes.h"
#include "insurance/registry_ops/ListedSheets.h"

namespace clinic::registryops {

int quickDelete(Database& db, const AppState& state, qint64 codeNoskheh) {
    return sheetdeletes::deleteSheetWithLines(db, state, codeNoskheh);
}

int deleteListedSheets(Database& db, const AppState& state, const claims::SheetFilter& filter) {
    int deleted = 0;
    for (qint64 code : listedCodes(db, filter))
        if (sheetdeletes::deleteSheetWithLines(db, state, code) >= 0) ++deleted;
    return deleted;
}

}  // namespace clinic::registryops
