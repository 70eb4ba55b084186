/*
 * Announces the warehouse to the rest of the program: its numbered schema steps, the hooks through
 * which other modules ask about goods and documents, its windows and commands, and the columns
 * that refer to lookup and patient codes. Registration itself takes no database or state. The
 * migration steps receive a Database and the hooks an AppState when they are called, so each hook
 * set here checks for an open database before it asks the goods or posting code.
 */
#include "warehouse/WarehouseModule.h"
#include "core/patient_codes/PatientCodeColumns.h"
#include "core/db/RowVersion.h"
#include "core/db/Schema.h"
#include "core/lookup_tables/LookupReferences.h"
#include "core/module/HookNames.h"
#include "core/module/NamedHooks.h"
#include "core/state/AppState.h"
#include "warehouse/goods/GoodsForDesksBelow.h"
#include "warehouse/goods/GoodsList.h"
#include "warehouse/auto_issue/AutoIssueSchema.h"
#include "warehouse/auto_issue_ui/AutoIssueWindows.h"
#include "warehouse/consumables/ConsumablesTables.h"
#include "warehouse/consumables_ui/ConsumablesWindows.h"
#include "warehouse/device_loans/DeviceLoanTables.h"
#include "warehouse/doc_search/DocumentDateIndex.h"
#include "warehouse/doc_search_ui/DoclistRegistration.h"
#include "warehouse/documents/DocumentTables.h"
#include "warehouse/documents_ui/DocumentWindows.h"
#include "warehouse/goods/GoodsSchema.h"
#include "warehouse/goods_issue/GoodsIssue.h"
#include "warehouse/goods_ui/DrugCopyCommand.h"
#include "warehouse/goods_ui/RegisterGoods.h"
#include "warehouse/line_entry/LineEntryTables.h"
#include "warehouse/line_entry_ui/LineEntryModule.h"
#include "warehouse/pharmacy/PharmacySchema.h"
#include "warehouse/pharmacy_ui/PharmacyRegistration.h"
#include "warehouse/posting/VoucherDocuments.h"
#include "warehouse/reports/WarehouseReportCatalogue.h"
#include "warehouse/schema/WarehouseTables.h"
#include "warehouse/stock_card/StockCardTables.h"
#include "warehouse/stock_card_ui/KardexRegistration.h"
#include "warehouse/transfers/TransferTables.h"

namespace clinic::warehouse {

void registerWarehouseModule() {
    // Each step has a number, a description and the function that does the work. Databases record
    // the numbers, so a step keeps its number even when its work has moved elsewhere: 3, 80 and 81
    // remain as empty functions. The numbers ascend with gaps between groups, for example 13 to
    // 20, and a new step needs a number not used in this list.
    schema::registerMigrations("warehouse", {
        {1, "warehouse document headers and lines", warehouse::tables::documentTables},
        {2, "goods register and the goods consumed per service", warehouse::tables::goodsTables},
        // Step 3 once added settings columns; the core's settings steps define them now (the
        // number stays: databases have it recorded).
        {3, "store and party of the issues made from reception", [](Database&) {}},
        {10, "document kinds, stores and classifications", warehouse::documentKindTables},
        {11, "documents of a kind in id order", warehouse::documentListIndex},
        {12, "stock of goods and store from the index alone", warehouse::stockIndex},
        {13, "every goods' stock in a store from the index alone", warehouse::storeStockIndex},
        {20, "copied lines, quick-entry buttons and pick list per workstation", warehouse::lineEntryTables},
        {30, "lent devices and their loans", warehouse::tables::deviceLoanTables},
        {31, "documents of a kind in date order", warehouse::tables::documentDateIndex},
        {40, "goods groups, classes, units and kinds", warehouse::goodsLookupTables},
        {41, "goods ticks per user and workstation, goods row versions", warehouse::goodsTicksAndVersions},
        {50, "pending reception consumption", warehouse::autoissue::consumptionIssueSchema},
        {60, "stock card index", warehouse::stockCardIndexes},
        {61, "warehouse reports in the report catalogue", warehouse::warehouseReportCatalogue},
        {70, "consumables store entries", warehouse::consumables::consumablesTables},
        {71, "transfers of issue documents", warehouse::transfers::transferTables},
        // Steps 80 and 81 once added the pharmacy's sheet columns, its settings and the visit line of
        // a sheet's payment: the shared records, which own the sheets, make the sheet columns now,
        // and the core's settings steps the settings (the numbers stay: databases have them recorded).
        {80, "pharmacy sheet columns and settings", [](Database&) {}},
        {81, "the visit line of a pharmacy sheet's payment", [](Database&) {}},
        {90, "row version of warehouse documents", warehouse::documentVersions},
        {91, "row version of goods groups, classes, units and the goods of services",
         [](Database& db) {
             // One step covers all four tables, so a further table needs a step of its own: a
             // database that has already recorded 91 would not gain it from a longer list here.
             rowversion::addColumn(db, {"goroh_kala", "tabagheh_kala", "unit", "Anbar_Itm_Set_Masraf_Darman"});
         }},
        {92, "pharmacy sheets count in the patient's balance as the sheet", warehouse::pharmacy::tables::sheetsCountWhole},
        {93, "pharmacy sheets owe their lines' payables, the subsidy and supplementary shares taken off",
         warehouse::pharmacy::tables::sheetsToOnePayable},
        {94, "transfers found by the document they wrote", warehouse::transfers::transferDocumentIndex},
    });
    // The answer is a number in either case; without an open database it is 0, which a caller
    // cannot tell from no goods being at the level.
    modules::setHook(modules::hooknames::GoodsAtReorderLevel, [](AppState& s, const QVariantList&) -> QVariant {
        return s.db ? goodsAtReorderLevel(*s.db, s) : 0;
    });
    // Expects exactly three arguments in this order: an integer and two texts. Any other count, or
    // no database, answers an invalid QVariant rather than an empty result. The result travels as
    // its own C++ type inside the variant, so the caller has to take it out as that same type.
    modules::setHook(modules::hooknames::GoodsDocumentsBetween, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db || a.size() != 3) return {};
        return QVariant::fromValue(posting::documentsForVoucher(*s.db, a[0].toInt(), a[1].toString(), a[2].toString()));
    });
    // The first argument must hold a QList<qint64>; a variant that cannot be converted to one
    // gives an empty list, not an error. Further arguments are ignored. Without a database or
    // arguments the answer is an invalid QVariant.
    modules::setHook(modules::hooknames::GoodsAccounts, [](AppState& s, const QVariantList& a) -> QVariant {
        if (!s.db || a.isEmpty()) return {};
        return QVariant::fromValue(posting::goodsAccounts(*s.db, a[0].value<QList<qint64>>()));
    });
    // Unlike the two hooks above, a missing database or argument answers 0 here, so the caller
    // gets a number in that case too.
    modules::setHook(modules::hooknames::PartyWarehouseDocuments, [](AppState& s, const QVariantList& a) -> QVariant {
        return s.db && !a.isEmpty() ? posting::documentsOfParty(*s.db, a[0].toString()) : 0;
    });
    warehouse::registerGoodsReaders();
    warehouse::registerDrugCopyCommand();
    warehouse::registerDocumentWindows();
    registerGoods();
    // Registers two modal windows and sets the hook that the goods register calls on opening to
    // offer the issue of pending consumption.
    warehouse::autoissue::registerAutoIssue();
    // The admission desk's "مصرف انبار" command issues a visit line's consumption set.
    warehouse::goodsissue::registerGoodsIssue();
    registerPharmacy();
    registerDoclist();
    warehouse::consumables::registerConsumables();
    warehouse::registerKardex();
    warehouse::registerLineEntry();
    // The lookup codes the warehouse documents, the goods of services and the drugs received hold:
    // a lookup row they hold is not deleted.
    lookups::addReferences({
        {"pezeshkan", "anbar_itm_set_masraf_darman", "code_pezeshk"},
        {"bakhshha", "vorod_daro", "code_bakhsh"},
        {"noa_anbar", "anbar_itm", "Code_Noa_Anbar"},
        {"noa_anbar", "Anbar_Hdr", "Code_Noa_Anbar"},
        {"anbar", "anbar_itm", "Code_Anbar"},
        {"anbar", "Anbar_Hdr", "Code_Anbar"},
    });
    // Device loans name the patient who holds the device.
    patientcodes::addPatientCodeColumns({{"foto_terapi", "code_bimar"}});
}

}  // namespace clinic::warehouse
