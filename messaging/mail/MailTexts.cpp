/*
 * Formats the daily summary and the backup notice as plain text from values already gathered.
 * contextOf copies settings and login state into a MailContext with the caller's time, and the
 * subject and body functions only read from it, so texts built from one context agree on time,
 * date and user. Both bodies end with the lines of senderLines, and every time passes through
 * stamp.
 */
#include "messaging/mail/MailTexts.h"
#include "core/settings/SettingsReaders.h"
#include "core/state/AppState.h"

#include <QStringList>

namespace clinic::messaging::mail {

namespace {
QString amount(const Money& m) { return m.toDisplayText(); }
QString payments(const Payments& p) { return amount(p.total) + " - " + QString::number(p.count) + " Mored "; }

// Who sent it, from where and since when: the closing lines of both mails.
QStringList senderLines(const MailContext& c) {
    // Labels are padded to fifteen characters before the equals sign, here and in the summary
    // body, so the values line up in a fixed-width font. A new label needs the same width.
    return {"      User Name=" + c.userName + "     Code=" + QString::number(c.userCode),
            "      From Time=" + c.startTime,
            "        To Time=" + stamp(c.now),
            "  Computer Name=" + c.computer,
            "             Ve=" + QString::number(c.version)};
}
}  // namespace

// Case matters in this format: MM is the month and mm the minutes, and HH without an AM/PM mark is
// the 24-hour clock.
QString stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }

MailContext contextOf(Database& db, const AppState& state, const QDateTime& now) {
    MailContext c;
    // Unlike the account fields, these settings go into the context without trimming.
    auto text = [&](const char* column) { return settingText(db, "setting", column); };
    c.onvan = text("onvan");
    c.address = text("address");
    c.onvanLatin = text("onvan_latin");
    c.manager = text("Email_ID_Manager");
    c.support = text("Email_ID_Support");
    c.now = now;
    // The working date comes from the program's state and not from `now`, so the two can name
    // different days in the same mail.
    c.workingDate = state.Program_Tarikh;
    c.userName = state.Program_Name_User;
    c.userCode = state.Program_Code_User;
    c.startTime = state.Program_Start_Time;
    c.computer = state.Computer_Name;
    c.version = state.Program_Version;
    c.database = state.Program_DataBase;
    return c;
}

QString Matn_Email_Gozaresh_Roz(const DailyStatistics& s, const MailContext& c) {
    // A day without visits has no range of codes: nothing spans it and nothing is missing
    // (the range formula would report one code missing).
    const qint64 span = s.visits == 0 ? 0 : s.highestCode - s.lowestCode + 1;
    // This is visits minus span. Eight visits over codes 101 to 110 give 8 + 101 - 110 - 1 = -2,
    // two codes without a visit; zero means as many visits as codes, and a positive figure means
    // more visits than codes.
    const qint64 gap = s.visits == 0 ? 0 : s.visits + s.lowestCode - s.highestCode - 1;
    // The first seven lines are bare values without labels, so only their position tells them
    // apart; an empty setting still takes up its line. Empty strings further down separate the
    // groups. The deleted and edited indexes are the system numbers: 1 under Paziresh, 2 under
    // Bimaran, 3 under Vaght Dehi and 4 under Anbar.
    QStringList l = {
        c.onvan, c.address, c.onvanLatin, c.manager, c.support, stamp(c.now), c.workingDate,
        "           Azad=" + amount(s.azad),
        "          Bimar=" + amount(s.bimar),
        "          Bimeh=" + amount(s.bimeh),
        "          Mabeh=" + amount(s.mabeh),
        "        Takhfif=" + amount(s.takhfif),
        "Ghabel Pardakht=" + amount(s.bed),
        "  *** Pardakhti=" + amount(s.bes),
        "",
        "    ***  Naghdi=" + payments(s.cash),
        "            Pos=" + payments(s.card),
        "          Check=" + payments(s.cheque),
        "      Bargashti=" + payments(s.refund),
        "",
        "Paziresh Record=" + QString::number(s.visits),
        "    From Serial=" + QString::number(s.lowestCode),
        "      To Serial=" + QString::number(s.highestCode),
        "      To-From+1=" + QString::number(s.highestCode) + "-" + QString::number(s.lowestCode) + "+1=" +
            QString::number(span),
        " *** Moghayerat=" + QString::number(gap),
        "",
        "   Paziresh Del=" + QString::number(s.deleted[1]),
        "  Paziresh Edit=" + QString::number(s.edited[1]),
        "",
        "  Bimaran Jadid=" + QString::number(s.newPatients),
        "    Bimaran Del=" + QString::number(s.deleted[2]),
        "   Bimaran Edit=" + QString::number(s.edited[2]),
        "",
        "Vaght hay Emroz=" + QString::number(s.appointmentsToday),
        "Vaght hay Farda=" + QString::number(s.appointmentsTomorrow),
        "Vaght Pas Farda=" + QString::number(s.appointmentsDayAfter),
        " Vaght Dehi Del=" + QString::number(s.deleted[3]),
        "Vaght Dehi Edit=" + QString::number(s.edited[3]),
        "",
        "      Anbar Del=" + QString::number(s.deleted[4]),
        "     Anbar Edit=" + QString::number(s.edited[4]),
        "",
    };
    // The list above ends with an empty string, which leaves a blank line before the sender's
    // lines.
    l += senderLines(c);
    return l.join('\r');
}

QString Mozoo_Email_Gozaresh_Roz(const MailContext& c) {
    return "@Hv_Send@ " + c.onvanLatin + " " + stamp(c.now) + " " + c.workingDate;
}

QString backupMailSubject(const MailContext& c) {
    return "Backup " + c.database + " " + c.onvanLatin + " " + stamp(c.now) + " " + c.workingDate;
}

QString backupMailBody(const MailContext& c) {
    // Repeats the name, time and working date of the backup subject; the database name stands in
    // the subject alone.
    QStringList l = {c.onvan, "Backup Pezvan " + c.onvanLatin + " " + stamp(c.now) + " " + c.workingDate};
    l += senderLines(c);
    return l.join('\r');
}

}  // namespace clinic::messaging::mail
