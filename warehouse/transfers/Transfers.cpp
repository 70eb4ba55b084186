/*
 * Carries the lines of an issue document into an entry document of another store or into a
 * department's rows of Vorod_Daro. Both operations run inside one wrapper that asks the right,
 * holds the transaction and turns a thrown refusal into a reply. Their work keeps one order: check
 * the target, lock and check the source, read its lines, write the goods, record the transfer. The
 * Anbar_Enteghal row, keyed by the source document, is what refuses a second transfer. The
 * window's calls go through the operations registry by name and read one reply row back.
 */
#include "warehouse/transfers/Transfers.h"
#include "core/date/DateText.h"
#include "core/db/CodeAllocator.h"
#include "core/db/Dialect.h"
#include "core/log/Trace.h"
#include "core/state/AppState.h"
#include "core/time/Clock.h"
#include "warehouse/documents/DocumentKinds.h"
#include "warehouse/documents/DocumentStore.h"
#include "warehouse/transfers/TransferTexts.h"

#include <QHash>

namespace clinic::warehouse::transfers {

using procedures::Params;
using procedures::Result;

namespace {

// These values are stored in noa_enteghal, so renumbering them would change the meaning of
// existing rows. 0 must stay free, because transferKind answers it for a document without a row.
constexpr int ToStore = 1;
constexpr int ToConsumables = 2;

// The refusals of the checks below end the operation with their reply; nothing is written.
struct Refusal {
    QString message;
};

// s_result is a text, "1" for done and "0" for refused, and Reply::ok compares with exactly "1".
Result reply(const QString& result, const QString& message) {
    Result r;
    r.columns = {"s_result", "s_message"};
    r.rows.push_back({{"s_result", result}, {"s_message", message}});
    return r;
}

// A text that is not a number becomes 0 without an error, so bad input has to be caught by the
// checks that follow.
qint64 number(const Params& in, const QString& name) { return in.text(name).toLongLong(); }

struct SourceLine {
    qint64 radif = 0, codeKala = 0, codeUnit = 0;
    warehouse::Quantity qout;
    Money fi;
    QString sharh, shBar, expTarikh, nameKala;
    qint64 codeGoroh = 0, codeTabagheh = 0, codeNoaKala = 0;
};

// The saved issue document, locked for the rest of the transaction, with the checks both
// transfers share.
warehouse::DocumentHeaderRow lockedIssue(Database& db, qint64 id) {
    // The lock comes before the reads: a second transfer of the same document waits here and then
    // finds the first one's row below. The key holds the document's ID, so transfers of different
    // documents do not wait for each other.
    dialect::lockKey(db, "Anbar_Enteghal:" + QString::number(id));
    const warehouse::DocumentHeaderRow h = warehouse::readHeader(db, id);
    if (!h.found()) throw Refusal{texts::NotSaved};
    if (warehouse::directionOfKind(h.kind) != warehouse::DirectionOut) throw Refusal{texts::NotIssue};
    // A document without a transfer row gives 0 and falls to the default.
    switch (transferKind(db, id)) {
    case ToStore: throw Refusal{texts::AlreadyToStore};
    case ToConsumables: throw Refusal{texts::AlreadyToConsumables};
    default: break;
    }
    return h;
}

std::vector<SourceLine> sourceLines(Database& db, qint64 id) {
    std::vector<SourceLine> out;
    // The LEFT JOIN keeps a line whose goods have no row in kala, so it is not dropped from the
    // transfer; lineName then shows the code instead of the name. The order by radif is also the
    // order in which the lines are written to the target.
    for (const Row& r : db.rows("SELECT i.radif, i.Code_Kala, i.Code_Unit, i.qout, i.Fi, i.Sharh, i.sh_bar, i.Exp_Tarikh,"
                                " i.code_goroh_kala, i.code_tabagheh_kala, i.code_noa_kala, k.name_kala"
                                " FROM anbar_itm i LEFT JOIN kala k ON k.code_kala = i.Code_Kala"
                                " WHERE i.ID_Anbar_Hdr = ? ORDER BY i.radif",
                                {id})) {
        SourceLine l;
        l.radif = r.integer("radif");
        l.codeKala = r.integer("Code_Kala");
        l.codeUnit = r.integer("Code_Unit");
        l.qout = Money::fromVariant(r.value("qout"));
        l.fi = Money::fromVariant(r.value("Fi"));
        l.sharh = r.text("Sharh");
        l.shBar = r.text("sh_bar");
        l.expTarikh = r.text("Exp_Tarikh");
        l.codeGoroh = r.integer("code_goroh_kala");
        l.codeTabagheh = r.integer("code_tabagheh_kala");
        l.codeNoaKala = r.integer("code_noa_kala");
        l.nameKala = r.text("name_kala");
        out.push_back(l);
    }
    // Without this stop an empty document would be recorded as transferred, and the consumables
    // INSERT would have no group of values after VALUES.
    if (out.empty()) throw Refusal{texts::NoLines};
    return out;
}

// Must be called inside the transaction that writes the goods, so that goods and record are kept
// or dropped together. The callers pass 0 for the target that does not apply. A second row for the
// same source document breaks the primary key, and run answers that with its race message.
void recordTransfer(Database& db, const AppState& state, qint64 id, int kind, qint64 codeAnbar, qint64 codeBakhsh,
                    qint64 newDocument, qint64 lines) {
    db.exec("INSERT INTO Anbar_Enteghal (ID_Anbar_Hdr, noa_enteghal, code_anbar, code_bakhsh, ID_Anbar_Hdr_Jadid,"
            " tedad_radif, Code_User_Insert, Insert_Time) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {id, kind, codeAnbar, codeBakhsh, newDocument, lines, state.Program_Code_User, Clock::now()});
}

// Runs one transfer as one transaction; a refusal, or the other workstation's transfer of
// the same document winning the race, answers 0 with its message.
Result run(Database& db, const AppState& state, const std::function<QString()>& work, const QString& raceMessage) {
    // Asked with the caller's own state, before a transaction is opened and before work can
    // replace the user.
    if (!state.right("AB_Insert_Anbar")) return reply("0", texts::NoRight);
    try {
        QString done;
        {
            // The inner block ends the transaction before the reply is built. A throw from work
            // skips the commit and leaves the block for the handlers below.
            Transaction t(db);
            done = work();
            t.commit();
        }
        return reply("1", done);
    } catch (const Refusal& r) {
        return reply("0", r.message);
    } catch (const DbError& e) {
        // The primary key of Anbar_Enteghal raises this when another transaction recorded the
        // document first. Other database errors are rethrown, so a real failure is not shown as a
        // refusal.
        if (isUniqueViolation(e)) return reply("0", raceMessage);
        throw;
    }
}

QString lineName(const SourceLine& l) {
    return QStringLiteral("رديف %1 - %2").arg(l.radif).arg(l.nameKala.isEmpty() ? QString::number(l.codeKala) : l.nameKala);
}

// Kind, date and target store are checked before the source is locked, so a request with bad
// parameters takes no lock. Only the comparison of the two stores has to wait for the source's
// header.
Result toStore(Database& db, const AppState& state, const Params& in) {
    return run(db, state, [&]() -> QString {
        const qint64 id = number(in, "@ID_Anbar_Hdr");
        const qint64 target = number(in, "@code_anbar");
        const int kind = int(number(in, "@code_noa_anbar"));
        const QString tarikh = in.text("@tarikh");
        if (warehouse::directionOfKind(kind) != warehouse::DirectionIn) throw Refusal{texts::TargetKindNotEntry};
        if (!date::isValid(tarikh)) throw Refusal{texts::BadDate};
        if (!db.first("SELECT code_anber FROM anbar WHERE code_anber = ? AND active <> 0", {target}).has("code_anber"))
            throw Refusal{texts::UnknownStore};
        const warehouse::DocumentHeaderRow h = lockedIssue(db, id);
        if (h.codeAnbar == target) throw Refusal{texts::SameStore};
        const std::vector<SourceLine> lines = sourceLines(db, id);

        // The new document is the passed user's, dated the passed day.
        AppState as = state;
        // The changes go to a copy, so the caller's state keeps its user and date.
        as.Program_Code_User = number(in, "@code_user_insert");
        as.Program_Tarikh = tarikh;
        warehouse::DocumentStore store(db, as);
        QString tafzil = in.text("@code_tafzil");
        // An empty code becomes "0" once, here, so addHeader and the saved header values get the
        // same one.
        if (tafzil.isEmpty()) tafzil = QStringLiteral("0");
        // The header comes first because every appended line needs doc.id; doc.number is the one
        // the user sees in the reply.
        const warehouse::CreatedDocument doc = store.addHeader(kind, tafzil, target);
        warehouse::HeaderValues hv;
        hv.tarikh = tarikh;
        hv.codeAnbar = target;
        hv.codeTafzil = tafzil;
        hv.sharh = texts::SharhFrom + QString::number(h.number);
        store.saveHeader(doc.id, hv);
        for (const SourceLine& l : lines) {
            warehouse::LineInput li;
            li.codeKala = l.codeKala;
            li.codeUnit = l.codeUnit;
            li.qin = l.qout;   // what left the one store enters the other
            li.fi = l.fi;
            li.sharh = l.sharh;
            li.shBar = l.shBar;
            li.expTarikh = l.expTarikh;
            li.codeGoroh = l.codeGoroh;
            li.codeTabagheh = l.codeTabagheh;
            li.codeNoaKala = l.codeNoaKala;
            store.appendLine(doc.id, li);
        }
        // Recorded with the copied state, so Code_User_Insert is the passed user, the same as for
        // the new document.
        recordTransfer(db, as, id, ToStore, target, 0, doc.id, qint64(lines.size()));
        return texts::DoneToStore + QString::number(doc.number);
    }, texts::AlreadyToStore);
}

// All lines are checked before the first write, then go in with one INSERT. The entries belong to
// the user of the given state, as this operation takes no user parameter.
Result toConsumables(Database& db, const AppState& state, const Params& in) {
    return run(db, state, [&]() -> QString {
        const qint64 id = number(in, "@ID_Anbar_Hdr");
        const qint64 dept = number(in, "@code_bakhsh");
        // A department of 0 or less is refused without a query.
        if (dept <= 0 || !db.first("SELECT code_bakhsh FROM bakhshha WHERE code_bakhsh = ?", {dept}).has("code_bakhsh"))
            throw Refusal{texts::UnknownDepartment};
        const warehouse::DocumentHeaderRow h = lockedIssue(db, id);
        const std::vector<SourceLine> lines = sourceLines(db, id);

        // The link code of each line: the one code that the catalogue's services with the
        // goods' bar code share (copies of a service per insurer and department share it).
        QHash<qint64, QString> codeOfLine;
        // Three services with the bar code and codes 40, 40, 40 give n = 1, and the line gets 40.
        // Codes 40 and 41 give n = 2, and the line is left out, as is a line that matches no
        // service. Bar codes '' and '0' are excluded because they would join unrelated goods and
        // services.
        for (const Row& r : db.rows(
                 "SELECT i.radif, MIN(d.code_ertebat) AS code_ertebat, COUNT(DISTINCT d.code_ertebat) AS n"
                 " FROM anbar_itm i JOIN kala k ON k.code_kala = i.Code_Kala"
                 " JOIN darmanha d ON d.barcode = k.barcode"
                 " WHERE i.ID_Anbar_Hdr = ? AND k.barcode IS NOT NULL AND k.barcode NOT IN ('', '0')"
                 " AND d.code_ertebat IS NOT NULL AND d.code_ertebat NOT IN ('', '0')"
                 " GROUP BY i.radif",
                 {id}))
            if (r.integer("n") == 1) codeOfLine.insert(r.integer("radif"), r.text("code_ertebat"));

        // The lines at fault are collected first, so one reply names them all. A line can be in
        // both lists, but the missing link codes are reported first and the quantities only once
        // those are settled.
        QStringList unknown, fractions;
        for (const SourceLine& l : lines) {
            if (!codeOfLine.contains(l.radif)) unknown << lineName(l);
            // units() counts in steps of 1/Scale. With a scale of 1000, a quantity of 2.5 is 2500
            // units, leaves 500 and is refused; 3 is 3000 units and passes. The division further
            // down is exact because of this check.
            if (l.qout.units() <= 0 || l.qout.units() % Money::Scale != 0) fractions << lineName(l);
        }
        if (!unknown.isEmpty()) throw Refusal{texts::NoLinkCodeLines + unknown.join(QStringLiteral(" ، "))};
        if (!fractions.isEmpty()) throw Refusal{texts::FractionLines + fractions.join(QStringLiteral(" ، "))};

        const QString sharh = texts::SharhFrom + QString::number(h.number);
        const QDateTime now = Clock::now();
        // The statement grows by one group of values per line, and Tedad_out and Tedad_Mandeh
        // start as literal zeros.
        QString sql = QStringLiteral(
            "INSERT INTO Vorod_Daro (Code_Ertebat, Tedad, Tedad_out, Tedad_Mandeh, Tarikh, exp_tarikh, code_bakhsh,"
            " Sharh, ID_Anbar_Hdr, Code_User_Insert, Insert_Time) VALUES ");
        QVariantList p;
        for (size_t i = 0; i < lines.size(); ++i) {
            const SourceLine& l = lines[i];
            sql += (i ? ", " : "") + QStringLiteral("(?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?)");
            // These nine values must keep the order of the nine placeholders: two lines make two
            // groups and 18 values. The date is the source document's own, while a store transfer
            // uses the passed day.
            p << codeOfLine.value(l.radif) << qint64(l.qout.units() / Money::Scale) << h.tarikh << l.expTarikh << dept << sharh
              << id << state.Program_Code_User << now;
        }
        db.exec(sql, p);
        // No document is written here, so ID_Anbar_Hdr_Jadid gets 0.
        recordTransfer(db, state, id, ToConsumables, 0, dept, 0, qint64(lines.size()));
        return texts::DoneToConsumables + QString::number(lines.size());
    }, texts::AlreadyToConsumables);
}

// A refusal arrives as an ordinary row with s_result "0"; only a result without rows throws.
Reply readReply(const Result& r) {
    // A reply without its row is the operation's fault: it reaches the error handler.
    if (r.rows.empty()) throw DbError(QStringLiteral(" روال انتقال پاسخی نداد و چیزی ثبت نشد "));
    return {r.rowText(0, "s_result"), r.rowText(0, "s_message")};
}

// Text for the debug log only, as in "EXEC p @a='1', @b='2',"; the call takes its values from
// Params.
QString execTrace(const QString& name, const QList<QPair<QString, QString>>& params) {
    QString s = "EXEC " + name;
    for (const auto& [k, v] : params) s += " " + k + "='" + v + "',";
    return s;
}

}  // namespace

QString Reply::text() const {
    return "S_Result = " + s_result + QStringLiteral("\n\r\n\r") + "S_Message = " + s_message;
}

// The document's ID is the table's primary key, so at most one row can answer; with none, the
// default 0 is returned.
int transferKind(Database& db, qint64 id) {
    return int(db.scalar("SELECT noa_enteghal FROM Anbar_Enteghal WHERE ID_Anbar_Hdr = ?", {id}, 0).toLongLong());
}

// Must run before the window's calls, which find the operations by these names. The parameter
// names are repeated in the operations and in the Run functions, so a rename has to reach all
// three.
void registerTransferOperations() {
    procedures::registerProcedure({ToStoreProcedure,
                                   {"@ID_Anbar_Hdr", "@code_anbar", "@code_user_insert", "@code_tafzil",
                                    "@code_noa_anbar", "@tarikh"},
                                   {},
                                   {"s_result", "s_message"},
                                   toStore});
    procedures::registerProcedure(
        {ToConsumablesProcedure, {"@ID_Anbar_Hdr", "@code_bakhsh"}, {}, {"s_result", "s_message"}, toConsumables});
}

// The parameters are logged before the call, so a call that throws still leaves them in the trace.
// The same list fills the log and Params, which keeps the two from differing.
Reply Run_Transfer_To_Anbar(Database& db, const AppState& state, const QString& procedureName, const QString& id,
                            const QString& codeAnbar, const QString& tarikh, const QString& codeNoaAnbar,
                            const QString& codeTafzil, const QString& codeUserInsert) {
    const QString command = procedureName + ";1";
    Add_Debug_Log(state, " Begin SP :" + command);
    const QList<QPair<QString, QString>> params = {{"@ID_Anbar_Hdr", id},         {"@code_anbar", codeAnbar},
                                                   {"@code_user_insert", codeUserInsert}, {"@code_tafzil", codeTafzil},
                                                   {"@code_noa_anbar", codeNoaAnbar}, {"@tarikh", tarikh}};
    Add_Debug_Log(state, execTrace(procedureName, params));
    Params in;
    for (const auto& [k, v] : params) in.set(k, v);
    return readReply(procedures::call(db, state, command, in));
}

// The department comes before the document ID and both are QString, so swapped arguments would
// still compile.
Reply Run_Transfer_To_Vorod_Daro(Database& db, const AppState& state, const QString& procedureName,
                                 const QString& codeBakhsh, const QString& id) {
    const QString command = procedureName + ";1";
    const QList<QPair<QString, QString>> params = {{"@ID_Anbar_Hdr", id}, {"@code_bakhsh", codeBakhsh}};
    Add_Debug_Log(state, execTrace(procedureName, params));
    Params in;
    for (const auto& [k, v] : params) in.set(k, v);
    return readReply(procedures::call(db, state, command, in));
}

}  // namespace clinic::warehouse::transfers
