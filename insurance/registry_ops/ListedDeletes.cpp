#include "insurance/registry_ops/ListedDeletes.h"
#include "insurance/deletes/SheetDeletes.h"
#include "insurance/registry_ops/ListedSheets.h"

namespace clinic::registryops {

int quickDelete(Database& db, const AppState& state, qint64 codeNoskheh, const sheetdeletes::ShownSheet& shown) {
    return sheetdeletes::deleteSheetWithLines(db, state, codeNoskheh, shown);
}

int deleteListedSheets(Database& db, const AppState& state, const claims::SheetFilter& filter) {
    int deleted = 0;
    for (qint64 code : listedCodes(db, filter))
        if (sheetdeletes::deleteSheetWithLines(db, state, code, std::nullopt) >= 0) ++deleted;
    return deleted;
}

}  // namespace clinic::registryops
