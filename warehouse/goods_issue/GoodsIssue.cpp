#include "warehouse/goods_issue/GoodsIssue.h"
#include "core/audit/AuditLog.h"
#include "core/log/Trace.h"
#include "core/report/ReportHost.h"
#include "core/settings/SettingsReaders.h"
#include "core/time/Clock.h"
#include "reception/admission/VisitEditDelete.h"
#include "reception/visit/VisitStore.h"
#include "warehouse/auto_issue/ConsumptionIssue.h"
#include "warehouse/documents/ConsumptionSet.h"
#include "warehouse/documents/DocumentStore.h"
#include "core/errors/InputError.h"

namespace clinic::warehouse::goodsissue {

using reception::admission::DeskView;

namespace {

// "code : name - code : name - code : name" of the patient, the service and the doctor.
QString issueText(Database& db, const reception::visit::VisitLine& line) {
    const Row names = db.first(
        "SELECT (SELECT TRIM(COALESCE(name,'') || ' ' || COALESCE(famil,'')) FROM bimaran WHERE code_bimar = ?) AS nb,"
        " (SELECT name_darman FROM darmanha WHERE code_darman = ?) AS nd,"
        " (SELECT name_pezeshk FROM pezeshkan WHERE code_pezeshk = ?) AS np",
        {line.integer("code_bimar"), line.integer("code_darman"), line.integer("code_pezeshk")});
    return line.text("code_bimar") + " : " + names.text("nb") + " - " + line.text("code_darman") + " : " +
           names.text("nd") + " - " + line.text("code_pezeshk") + " : " + names.text("np");
}

// Writes the line's link as a routine edit; the desk's Tag is back as it was afterwards.
void writeLink(DeskView& v, reception::visit::VisitLine& line, qint64 document) {
    reception::admission::DeskContext& ctx = v.ctx;
    const int tag = ctx.tag;
    ctx.tag = reception::admission::TagRoutine;
    try {
        reception::admission::beginEdit(ctx, line);
        line.set("ID_Anbar_Hdr", document);
        reception::visit::update(ctx.db, line);
    } catch (...) {
        ctx.tag = tag;
        throw;
    }
    ctx.tag = tag;
}

void issue(DeskView& v, reception::visit::VisitLine line, const std::vector<warehouse::SetLine>& set) {
    Database& db = v.ctx.db;
    AppState& state = v.ctx.state;
    // A line of three services consumes three sets; a count below one still issues one set.
    const qint64 times = std::max<qint64>(1, line.integer("tedad_darman"));
    warehouse::DocumentHeader h;
    h.kind = warehouse::KindIssue;
    h.tarikh = line.text("tarikh");
    h.codeAnbar = warehouse::autoissue::consumptionStore(db);
    h.codeTafzil = settingText(db, "setting", "Code_Tafzil_Masraf_Daro", "0");
    h.codeUser = state.Program_Code_User;
    h.codeSabt = OriginReception;
    h.sharh = issueText(db, line);
    std::vector<warehouse::DocumentLine> lines;
    lines.reserve(set.size());
    for (const warehouse::SetLine& s : set)
        lines.push_back({s.radif, s.codeKala, s.codeUnit, {}, s.qout.times(times), s.fi, s.jam.times(times), true});
    Transaction tx(db);
    const warehouse::CreatedDocument doc = warehouse::IssueDocuments(db).create(h, lines);
    writeLink(v, line, doc.id);
    tx.commit();
}

// false when refused (the message shown).
bool takeBack(DeskView& v, reception::visit::VisitLine line, qint64 document) {
    Database& db = v.ctx.db;
    AppState& state = v.ctx.state;
    warehouse::IssueDocuments docs(db);
    if (!state.right("AB_Del_Anbar")) {
        report::host().message(texts::RemoveRefused);
        return false;
    }
    // The posting check, the document's figures and the removal in one transaction: a
    // document posted meanwhile is not removed.
    Transaction tx(db);
    if (docs.isPostedToAccounts(document)) {
        report::host().message(texts::RemoveRefused);
        return false;
    }
    // Goods a transfer carried on from this issue would be counted in both stores.
    try {
        warehouse::refuseIfCarriedOn(db, document);
    } catch (const InputError& e) {
        report::host().message(e.message());
        return false;
    }
    const Row hdr = db.first("SELECT Num_Anbar_Hdr, Tarikh, Jam FROM Anbar_Hdr WHERE ID_Anbar_Hdr = ?", {document});
    docs.remove(document);
    Add_Record_List_Del_Edit(
        db, state.Program_Tarikh, state.Program_Code_User, Clock::now().toString("yyyy/MM/dd HH:mm:ss"),
        " حذف خروج كالا از انبار  سند :" + QString::number(document) + " كد مراجعه :" + QString::number(line.code()) +
            " كاربر :" + state.Program_Name_User,
        audit::Delete,
        "ID_Anbar_Hdr=[" + QString::number(document) + "],Num_Anbar_Hdr=[" + hdr.text("Num_Anbar_Hdr") +
            "],Tarikh=[" + hdr.text("Tarikh") + "],Jam=[" + Money::fromVariant(hdr.value("Jam")).toPlainText() +
            "],Code_Morajeh=[" + QString::number(line.code()) + "][Del]",
        audit::Warehouse, document);
    writeLink(v, line, 0);
    tx.commit();
    return true;
}

}  // namespace

void Sabte_Masraf_Anbar(DeskView& v) {
    AppState& state = v.ctx.state;
    // The warehouse windows read the current kind from here (the kind decides the direction).
    state.warehouse.Code_Noa_Anbar_Jari = warehouse::KindIssue;
    Add_Debug_Log(state, "Sabte_Masraf_Anbar");
    reception::visit::VisitLine line = v.currentLine;
    if (line.code() == 0) return;
    Database& db = v.ctx.db;
    const std::vector<warehouse::SetLine> set =
        warehouse::consumptionSet(db, line.integer("code_darman"), line.integer("code_pezeshk"));
    const qint64 document = line.integer("ID_Anbar_Hdr");
    try {
        if (document < 1 && !set.empty()) {
            // Store 0 is no store: the issue would count in no store's stock.
            if (warehouse::autoissue::consumptionStore(db) < 1) {
                report::host().message(warehouse::autoissue::texts::NoStore);
                return;
            }
            issue(v, line, set);
            if (v.reloadList) v.reloadList();
            report::host().message(texts::Issued);
            return;
        }
        if (document > 0) {
            report::host().message(texts::AlreadyIssued);
            if (v.ask && v.ask(texts::RemoveQuestion) && takeBack(v, line, document)) {
                if (v.reloadList) v.reloadList();
                report::host().message(texts::Removed);
            }
        }
    } catch (const StaleRowError&) {
        report::host().message(reception::visit::staleRowMessage());
        return;
    }
    if (set.empty()) report::host().message(texts::NoSet);
}

void issueForCurrentLine(DeskView& v) {
    if (!v.ctx.state.right("AB_Insert_Anbar")) {
        report::host().message(texts::NoRight);
        return;
    }
    Sabte_Masraf_Anbar(v);
}

void registerGoodsIssue() {
    using reception::admission::registerDeskMenuItem;
    const char* menu = reception::admission::deskmenus::AmaliatKhas;
    registerDeskMenuItem({menu, "N63", QStringLiteral("مصرف انبار"), QKeySequence(Qt::ALT | Qt::Key_M), 8,
                          issueForCurrentLine, {}});
    // Listed in the menu as the desk always had it; it issues nothing.
    registerDeskMenuItem({menu, "N185", QStringLiteral("مصرف انبار کلیه رکورد ها"), {}, 9, [](DeskView&) {}, {}});
}

}  // namespace clinic::warehouse::goodsissue
