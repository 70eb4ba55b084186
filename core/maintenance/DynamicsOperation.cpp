#include "core/maintenance/DynamicsOperation.h"
#include "core/db/Schema.h"
#include "core/procedures/Procedures.h"
#include "core/state/AppState.h"

namespace clinic::maintenance {

void dynamicsOperationTable(Database& db) {
    schema::ensureTable(db, "Dynamics_Operation", {"id {ID}", "operation_name VARCHAR(200)", "sp_name VARCHAR(200)",
                                                   "active {FLAG} DEFAULT 1 NOT NULL"});
    if (db.scalar("SELECT COUNT(*) FROM Dynamics_Operation").toInt() > 0) return;
    const std::pair<QString, QString> shipped[] = {
        {QStringLiteral("بازسازی مانده حساب همه بیماران"), jobs::RefreshPatientBalances},
        {QStringLiteral("بازسازی کلیدهای جستجوی نام بیماران"), jobs::RebuildNameSearchKeys},
    };
    for (const auto& [caption, name] : shipped)
        db.exec("INSERT INTO Dynamics_Operation (operation_name, sp_name, active) VALUES (?, ?, 1)", {caption, name});
}

void registerJob(const QString& name, const QString& doneMessage,
                 std::function<QString(Database&, const AppState&)> work) {
    procedures::registerProcedure({name, {}, {}, {"s_result", "s_message", "s_param"},
                                   [doneMessage, work](Database& db, const AppState& state, const procedures::Params&) {
                                       procedures::Result r;
                                       r.rows.push_back({{"s_result", 1}, {"s_message", doneMessage},
                                                         {"s_param", work(db, state)}});
                                       return r;
                                   }});
}

QString JobAnswer::text() const {
    const QString br = QStringLiteral("\n\r");
    return "s_result=" + s_result + br + "s_message=" + s_message + br + "s_param=" + s_param;
}

Rows activeOperations(Database& db) { return db.rows(kListSql); }

JobAnswer Run_Dynamics_Operation(Database& db, const AppState& state, const QString& spName) {
    JobAnswer a;
    const QString name = spName.trimmed();
    if (name.isEmpty()) return a;
    a.ran = true;
    auto failed = [&](const QString& message) {
        a.s_result = "0";
        a.s_message = message;
        a.s_param = name;
        return a;
    };
    // A name read from the table never reaches the statement unless the registry or the
    // server's catalogue knows it.
    if (!procedures::isRegistered(name) && !procedures::serverFunctionWithoutArguments(db, name))
        return failed(procedures::notFoundText(name));
    try {
        Transaction tx(db);
        const procedures::Result r = procedures::call(db, state, name, {});
        a.s_result = r.rowText(0, "s_result");
        a.s_message = r.rowText(0, "s_message");
        a.s_param = r.rowText(0, "s_param");
        bool ok = false;
        const int result = a.s_result.trimmed().toInt(&ok);
        // A job that says it failed, or gives no answer, keeps nothing of what it wrote.
        if (!ok) return failed(QStringLiteral(" این عملیات پاسخی نداد و چیزی ثبت نشد "));
        if (result >= 1) tx.commit();
        return a;
    } catch (const DbError& e) {
        if (e.connectionLost()) throw;
        return failed(e.message());
    } catch (const std::exception& e) {
        return failed(QString::fromStdString(e.what()));
    }
}

}  // namespace clinic::maintenance
