/*
 * Each test starts with a state bound to the fixture's database and a fixed desk name and working
 * date. A test adds the pos_bank rows it needs, then runs the code under test with a Recorder in
 * place of the desk's messages, web requests and program starts. What was asked for is then read
 * from the Recorder, and what was saved is read through stored().
 */
#pragma once
// A workstation "DESK-1" on a working date, with helpers for its terminal rows and the
// terminal replies it stored.
#include "accounts/terminal/TerminalSend.h"
#include "core/money/Money.h"
#include "core/settings/SettingsReaders.h"
#include "core/testing/TestDatabase.h"
#include <QFile>
#include "core/SourceDir.h"

namespace clinic::test {

// A file that cannot be opened gives empty bytes, which the caller sees as an unpaid reply and not
// as a file error.
inline QByteArray golden(const QString& name) {
    QFile f(QStringLiteral(CLINIC_SOURCE_DIR "/accounts/tests/golden/terminal/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TerminalTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.db = &db;
        state.Computer_Name = "DESK-1";
        state.Program_Tarikh = "1405/01/15";
    }
    void addTerminal(int kind, const QString& ip, const QString& file, const QString& sender = "TF_Main",
                     const QString& computer = "DESK-1", int active = 1, const QString& body = {}) {
        db.exec("INSERT INTO pos_bank (code_pos, name_pos, pos_ip, pos_external_file_name, sender_form_class, "
                "row_body_json_string, ComputerName, active) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {kind, QStringLiteral("pos %1").arg(kind), ip, file, sender, body, computer, active});
    }
    // Actions that record what the desk would show, request and start.
    struct Recorder {
        QStringList told;
        QList<net::HttpRequest> requests;
        QList<QStringList> started;
        std::optional<net::HttpResponse> answer = net::HttpResponse{net::HttpResponse::Outcome::Answered, 200, "{}", {}};
        std::function<std::optional<accounts::terminal::PosRow>(const QList<accounts::terminal::PosRow>&)> choose;
        accounts::terminal::SendActions actions(const QString& folder = {}) {
            // The actions keep a pointer to this Recorder, so it must outlive them. The answer is
            // read when a request is made, not when the actions are built.
            accounts::terminal::SendActions a;
            a.tell = [this](const QString& t) { told << t; };
            a.perform = [this](const net::HttpRequest& r) {
                requests << r;
                return answer;
            };
            a.start = [this](const QString& program, const QStringList& args, QString*) {
                // The program's path goes first, so tests compare the arguments with mid(1).
                started << (QStringList{program} + args);
                return true;
            };
            a.choose = [this](const QList<accounts::terminal::PosRow>& rows) {
                return choose ? choose(rows) : std::nullopt;
            };
            a.folder = folder;
            return a;
        }
    };
    Rows stored() {
        return db.rows("SELECT tarikh, sh_kart, mablagh, sdate, computer_name, code_morajeh FROM pos_tarakonesh "
                       "ORDER BY id");
    }
};

}  // namespace clinic::test
