/*
 * Turns typed requests into named parameters, runs the operation through call() and reads the
 * answer back into small structs. Replies come in two shapes: slot creation and the booking alarm
 * answer with a row, read by firstRow, while the approvals and the ceiling answer through output
 * parameters. Those outputs are put into the parameters with starting values before the call. The
 * visit line and ceiling calls also write their values to the debug log.
 */
#include "reception/procedures/DeskProcedures.h"
#include "core/log/Trace.h"

namespace clinic::reception::deskprocedures {

using namespace clinic::procedures;

namespace {
ReplyRow firstRow(const Result& r) {
    return {r.rowText(0, "s_result"), r.rowText(0, "s_message"), r.rowText(0, "s_param")};
}
// Reads the output parameters and not the rows, so an operation that answers only with a row does
// not reach this reply.
Approval approval(const Result& r) {
    return {readBoolean(r.out.value("@allow_save")), r.out.text("@s_message")};
}
Params timeingParams(const TimeingRequest& r, bool withDepartment) {
    Params p{{"@fday", r.fday}, {"@tday", r.tday}, {"@StartTime", r.StartTime}, {"@EndTime", r.EndTime},
             {"@amount", r.amount}, {"@c_week", r.c_week}, {"@cp_expert", r.cp_expert}, {"@cs", r.cs},
             {"@time_count", r.time_count}};
    // @cc is added only for the operation declared with it; the other one's input list has no such
    // name.
    if (withDepartment) p.set("@cc", r.cc);
    return p;
}
}  // namespace

QString ReplyRow::asMessage() const {
    return "s_result=" + s_result + "\n\r" + "s_message=" + s_message + "\n\r" + "s_param=" + s_param;
}

// line is taken by value, so adding the two outputs leaves the caller's parameters as they were.
Approval morajeatBeforeSave(Database& db, const AppState& state, Params line) {
    const QString& name = names::MorajeatBeforeSave;
    Add_Debug_Log(state, "Begin " + name);
    line.set("@allow_save", "0");
    line.set("@s_message", "");
    // The call as the database would run it by hand, values as the desk sends them.
    QStringList given;
    // This text is for the log only; the call below passes the parameters themselves. It is
    // written first, so the inputs are on record even if the call fails.
    for (const QString& n : line.names()) given << n + "='" + line.value(n).toString() + "'";
    Add_Debug_Log(state, "EXEC  " + name + " " + given.join(QStringLiteral(", ")));
    const Result r = call(db, state, name, line);
    Add_Debug_Log(state, "End  " + name + "   @allow_save:" + r.out.text("@allow_save") + "    @s_message:" +
                             r.out.text("@s_message"));
    return approval(r);
}

// Keeps only the remaining amount; a caller that needs the period or the message uses
// saghfMandehReply.
Money Saghf_Mandeh_Bimeh(Database& db, const AppState& state, const QString& code_bimar, const QString& code_bimeh,
                         const QString& tarikh_roz, const QString& procedureName) {
    return saghfMandehReply(db, state, code_bimar, code_bimeh, tarikh_roz, procedureName).remaining;
}

CeilingReply saghfMandehReply(Database& db, const AppState& state, const QString& code_bimar,
                              const QString& code_bimeh, const QString& tarikh_roz, const QString& procedureName) {
    const Params in{{"@code_bimar", code_bimar}, {"@code_bimeh", code_bimeh}, {"@tarikh_roz", tarikh_roz},
                    {"@tarikh_shoro", ""}, {"@tarikh_payan", ""}, {"@saghf_khanevadeh", 0}, {"@saghf_bimeh", 0},
                    {"@sum_r_bimeh", 0}, {"@saghf_mandeh", 0}, {"@unid", ""}, {"@message", ""}};
    const Result r = call(db, state, procedureName, in);
    // The ceiling and the used amount stay raw variants so that NULL can be told from 0, while the
    // remaining amount becomes Money at once. @unid goes to the log only.
    const CeilingReply reply{r.out.text("@tarikh_shoro"), r.out.text("@tarikh_payan"), r.out.value("@saghf_bimeh"),
                             r.out.value("@sum_r_bimeh"), Money::fromVariant(r.out.value("@saghf_mandeh")),
                             r.out.text("@message")};
    Add_Debug_Log(state, "output sp " + procedureName + "   @message:" + reply.message + "    @sum_r_bimeh:" +
                             Money::fromVariant(reply.used).toPlainText() + "    @saghf_mandeh:" +
                             reply.remaining.toPlainText() + "    @unid:" + r.out.text("@unid"));
    return reply;
}

ReplyRow Create_Timeing_2342(Database& db, const AppState& state, const TimeingRequest& r) {
    return firstRow(call(db, state, names::CreateTimeing2342, timeingParams(r, false)));
}

ReplyRow Create_Timeing_2341(Database& db, const AppState& state, const TimeingRequest& r) {
    return firstRow(call(db, state, names::CreateTimeing2341, timeingParams(r, true)));
}

// With the default body an empty day gets 96 slots: 16 hours at 6 an hour, the last at 21:50
// because the end time is excluded. Since fday equals tday, that body ignores c_week, so "0" does
// not limit the weekday. It does not use cs and time_count either.
ReplyRow Create_Timeing_Pezeshk(Database& db, const AppState& state, qint64 code_pezeshk, const QString& tarikh) {
    TimeingRequest r;
    r.fday = r.tday = tarikh;
    r.StartTime = "06:00";
    r.EndTime = "22:00";
    r.amount = "10";
    r.c_week = "0";
    r.cp_expert = QString::number(code_pezeshk);
    r.cs = "0";
    r.time_count = "10";
    return Create_Timeing_2342(db, state, r);
}

// The names must match the inputs registered for both booking operations, which share this set.
Params SlotValues::params() const {
    return {{"@code_bimar", code_bimar}, {"@code_pezeshk", code_pezeshk}, {"@tarikh_vaght", tarikh_vaght},
            {"@saat_vaght", saat_vaght}, {"@meghdar_vaght", meghdar_vaght}, {"@code_unit", code_unit},
            {"@code_bimeh", code_bimeh}, {"@code_bakhsh", code_bakhsh}, {"@code_darman", code_darman}};
}

// Sends the nine values without outputs, because the alarm answers with a row. It carries no
// approval; that comes from vaghtDehiBeforeSave.
ReplyRow vaghtDehiAlarmBeforeSave(Database& db, const AppState& state, const SlotValues& v) {
    return firstRow(call(db, state, names::VaghtDehiAlarmBeforeSave, v.params()));
}

Approval vaghtDehiBeforeSave(Database& db, const AppState& state, const SlotValues& v) {
    Params p = v.params();
    // The approval starts at "0", so the request itself never states consent; the operation has to
    // set it.
    p.set("@allow_save", "0");
    p.set("@s_message", "");
    return approval(call(db, state, names::VaghtDehiBeforeSave, p));
}

}  // namespace clinic::reception::deskprocedures
