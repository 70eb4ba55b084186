/*
 * Connects the attendance window's named commands to the work-list rules. registerWorkLists sets
 * one hook per command; when a hook is called, viewOf unpacks the window's map into an
 * AttendanceView, and a small lambda picks the fields its command needs and passes them on. The
 * four command functions do their work inside refusable, so their bool tells whether the work ran
 * to its end. The hook's own answer can differ: both list commands drop that bool and answer
 * false.
 */
#include "staff/work_lists_ui/WorkListCommands.h"
#include "core/errors/ShowRefusals.h"
#include "core/log/Notice.h"
#include "core/module/NamedHooks.h"
#include "core/module/NamedWindows.h"
#include "core/report/ReportHost.h"
#include "core/state/AppState.h"
#include "staff/pay_sheet_ui/TF_Karkerd_Personel.h"
#include "staff/work_lists/DayComputation.h"
#include "staff/work_lists/NightShiftRepairs.h"
#include "staff/work_lists/WorkListPrints.h"
#include "staff/work_lists/WorkLists.h"

#include <QScreen>
#include <QWidget>

namespace clinic::staff {

namespace {

// A refused date is the attendance window's from-date box: the keyboard goes back to it.
bool refusable(const std::function<void()>& command, QWidget* window = nullptr) {
    // Set only after command() has returned, so a command that throws leaves it false and the
    // caller learns that the work did not finish.
    bool done = false;
    errors::runShowingRefusals([&] { command(); done = true; },
                               {[](const QString& t) { notice::show(t); }, {}, [window](const InputError& e) {
                                    // Only a refusal of the field "tarikh" moves the focus, and
                                    // only when the caller passed a window; a refusal of another
                                    // field leaves the keyboard where it is.
                                    if (!window || e.field() != QLatin1String("tarikh")) return;
                                    if (auto* box = window->findChild<QWidget*>(QStringLiteral("E_Az_Tarikh"))) box->setFocus();
                                }});
    return done;
}

}  // namespace

bool showDailyPresence(AppState& state, QWidget* window, const QString& tarikh, bool withOvertime) {
    return refusable([&] {
        const staff::worklists::PresenceList list = staff::worklists::dailyPresence(*state.db, state, tarikh, withOvertime);
        report::host().preview(staff::worklists::presencePrint(list, staff::worklists::centreTitle(*state.db)));
    }, window);
}

bool showPeriodWorkList(AppState& state, QWidget* parent, const QString& from, const QString& to, qint64 codePerson,
                        bool withOvertime) {
    return refusable([&] {
        // Runs before the wait notice and the reading: a period refused here by a throw ends the
        // command with neither of them.
        staff::worklists::checkPeriodList(state, from, to, codePerson);
        notice::show(staff::worklists::msg::periodWait());
        staff::worklists::PeriodList list = staff::worklists::periodWorkList(*state.db, state, from, to, codePerson, withOvertime);
        // The list is moved into the window, so it must not be read here afterwards. exec() holds
        // this function until the window closes, which keeps the stack object alive while it is
        // shown.
        TF_Karkerd_Personel w(state, std::move(list), parent);
        // Without a window manager (a kiosk session) maximising does nothing: fill the screen.
        if (QScreen* screen = w.screen()) w.setGeometry(screen->availableGeometry());
        // Or-ing the flag in keeps whatever other window states are already set.
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        w.exec();
    });
}

bool addMidnightRow(AppState& state, QWidget*, const QString& tarikh, const QString& saat, qint64 codePerson, int kind) {
    return refusable([&] { staff::worklists::addMovementRow(*state.db, state, tarikh, saat, codePerson, kind); });
}

bool runRepair(AppState& state, QWidget*, const QString& from, const QString& to, qint64 codePerson, int hour) {
    return refusable([&] {
        const staff::worklists::RepairRange range{from, to, codePerson};
        staff::worklists::RepairResult r;
        // N71, for example, arrives with hour 7 and repairs the rows before 7; any negative hour
        // reaches the last branch, not just -1.
        if (hour > 0) r = staff::worklists::repairBeforeHour(*state.db, state, range, hour);
        else if (hour == 0) r = staff::worklists::repairSingleMovementDays(*state.db, state, range);
        else r = staff::worklists::repairSecondMovements(*state.db, state, range);
        // Shown once the repair has returned, one notice per message; a repair that throws shows
        // none of them.
        for (const QString& m : r.messages) notice::show(m);
    });
}

namespace {

// What the attendance window shows when a command is chosen.
struct AttendanceView {
    QString from, to;
    qint64 codePerson = 0;
    bool withOvertime = false;
    // The midnight commands act on this row's date and person, while the lists and repairs use the
    // period and person above.
    QString rowTarikh;
    qint64 rowPerson = 0;
};

// A missing second argument or key is no error: value() then gives an empty map or variant, which
// becomes an empty text, 0 or false. The values must stay in the order of AttendanceView's fields,
// because the braces fill them by position.
AttendanceView viewOf(const QVariantList& args) {
    const QVariantMap m = args.value(1).toMap();
    return {m.value("from").toString(), m.value("to").toString(), m.value("code_person").toLongLong(),
            m.value("mohasebe_ezafeh_kasr_kar").toBool(), m.value("row_tarikh").toString(),
            m.value("row_code_person").toLongLong()};
}

void command(const char* name, std::function<bool(AppState&, QWidget*, const AttendanceView&)> run) {
    modules::setHook(QString::fromLatin1(name), [run](AppState& s, const QVariantList& a) {
        return QVariant(run(s, modules::hookParent(a), viewOf(a)));
    });
}

}  // namespace

void registerWorkLists() {
    // The lists change no rows: the window keeps its list as it is.
    command("N_List_Hozor_Va_Ghiab_Roz", [](AppState& s, QWidget* w, const AttendanceView& v) {
        // The daily list covers one day, the window's from-date; its to-date is not used.
        showDailyPresence(s, w, v.from, v.withOvertime);
        return false;
    });
    command("N_List_Karkerd", [](AppState& s, QWidget* w, const AttendanceView& v) {
        showPeriodWorkList(s, w, v.from, v.to, v.codePerson, v.withOvertime);
        return false;
    });
    command("N241", [](AppState& s, QWidget* w, const AttendanceView& v) {
        return addMidnightRow(s, w, v.rowTarikh, staff::worklists::kMidnightExit, v.rowPerson, staff::worklists::kind::Exit);
    });
    command("N001", [](AppState& s, QWidget* w, const AttendanceView& v) {
        return addMidnightRow(s, w, v.rowTarikh, staff::worklists::kMidnightEntry, v.rowPerson, staff::worklists::kind::Entry);
    });
    const std::pair<const char*, int> hours[] = {{"N2", 6}, {"N71", 7}, {"N61", 8}, {"N62", 9}};
    for (const auto& [name, hour] : hours) {
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        const int h = hour;
        command(name, [h](AppState& s, QWidget* w, const AttendanceView& v) {
            return runRepair(s, w, v.from, v.to, v.codePerson, h);
        });
    }
    command("N3", [](AppState& s, QWidget* w, const AttendanceView& v) { return runRepair(s, w, v.from, v.to, v.codePerson, 0); });
    command("N_Eslah_Vorod_Khoroj", [](AppState& s, QWidget* w, const AttendanceView& v) {
        return runRepair(s, w, v.from, v.to, v.codePerson, -1);
    });
}

}  // namespace clinic::staff
