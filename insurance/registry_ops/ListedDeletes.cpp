/*
 * Both deletes pass through the same per-sheet routine; the bulk one walks a list of codes and has
 * no shown sheet to compare with.
 */
#include "insurance/registry_ops/ListedDeletes.h"
#include "insurance/deletes/SheetDeletes.h"
#include "insurance/registry_ops/ListedSheets.h"

namespace clinic::insurance::registryops {

int quickDelete(Database& db, const AppState& state, qint64 codeNoskheh, const insurance::sheetdeletes::ShownSheet& shown) {
    return insurance::sheetdeletes::deleteSheetWithLines(db, state, codeNoskheh, shown);
}

int deleteListedSheets(Database& db, const AppState& state, const insurance::claims::SheetFilter& filter) {
    int deleted = 0;
    // The codes are all read before the first delete; a negative result isn't counted.
    for (qint64 code : listedCodes(db, filter))
        if (insurance::sheetdeletes::deleteSheetWithLines(db, state, code, std::nullopt) >= 0) ++deleted;
    return deleted;
}

}  // namespace clinic::insurance::registryops
