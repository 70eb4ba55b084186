#pragma once
// Staff members, a calendar and attendance rows for the work-list, repair and pay-sheet
// tests. The parties table belongs to the accounts desk, which makes it in this test program
// too; the lists read it through the accounts' hooks.
#include "core/log/Notice.h"
#include "core/report/ReportHost.h"
#include "core/testing/TestDatabase.h"

#include <QStringList>

namespace clinic::test {

// Prints and folders of the lists, recorded instead of shown.
struct ListHost : report::ReportHost {
    QStringList messages, previews;
    void message(const QString& text) override { messages << text; }
    void openFolder(const QString&) override {}
    bool preview(const report::Rendered& r) override {
        previews << r.html;
        return false;
    }
    bool print(const report::Rendered&) override { return false; }
    void design(const QString&, const QString&, const report::ReportData&) override {}
};

class WorkListsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        state.rights.insert("ab_report_in_out", 1);
        state.rights.insert("ab_edit_in_out", 1);
        state.Program_admin = true;
        state.Program_Code_User = 7;
        state.Program_Tarikh = "1400/07/15";
        state.Program_Tarikh_Shift = "1400/07/15";
        notice::setSink([this](const QString& t) { notices << t; });
        report::setHost(&host);
    }
    void TearDown() override {
        report::setHost(nullptr);
        notice::setSink({});
        DbTest::TearDown();
    }
    void staff(qint64 code, const QString& name, const QString& from = "08:00", const QString& to = "16:00",
               int daraje = 1) {
        db.exec("INSERT INTO moshtari (code_moshtari, name_moshtari, daraje, saat_vord, saat_khoroj, hoghogh_payeh) "
                "VALUES (?,?,?,?,?,?)", {code, name, daraje, from, to, "100.0000"});
    }
    // Days 1400/07/01 ... of the month, weekday codes running on from 0; holidays as listed.
    void calendar(int days, const QList<int>& holidays = {}) {
        for (int d = 1; d <= days; ++d)
            db.exec("INSERT INTO tarikh (tarikh, code_week, tatil) VALUES (?,?,?)",
                    {date(d), (d - 1) % 7, holidays.contains(d) ? 1 : 0});
    }
    static QString date(int day) { return QString("1400/07/%1").arg(day, 2, 10, QChar('0')); }
    void move(qint64 person, const QString& tarikh, const QString& saat, int kind = 1, const QString& sharh = {}) {
        db.exec("INSERT INTO In_Out_Person (code_person, tarikh, saat, code_noa_in_out, sharh, auto_add) VALUES (?,?,?,?,?,1)",
                {person, tarikh, saat, kind, sharh});
    }
    // A member's rows as "date saat kind" lines, by date, time and id.
    QStringList movements(qint64 person) {
        QStringList out;
        for (const Row& r : db.rows("SELECT tarikh, saat, code_noa_in_out FROM In_Out_Person WHERE code_person=? "
                                    "ORDER BY tarikh, saat, id", {person}))
            out << r.text("tarikh") + ' ' + r.text("saat") + ' ' + QString::number(r.integer("code_noa_in_out"));
        return out;
    }
    QStringList notices;
    ListHost host;
};

}  // namespace clinic::test
