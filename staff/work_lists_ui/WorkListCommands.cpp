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

#include <QMenu>

namespace clinic {

namespace {

bool refusable(const std::function<void()>& command) {
    bool done = false;
    errors::runShowingRefusals([&] { command(); done = true; }, {[](const QString& t) { notice::show(t); }, {}, {}});
    return done;
}

}  // namespace

bool showDailyPresence(AppState& state, QWidget*, const QString& tarikh, bool withOvertime) {
    return refusable([&] {
        const worklists::PresenceList list = worklists::dailyPresence(*state.db, state, tarikh, withOvertime);
        report::host().preview(worklists::presencePrint(list, worklists::centreTitle(*state.db)));
    });
}

bool showPeriodWorkList(AppState& state, QWidget* parent, const QString& from, const QString& to, qint64 codePerson,
                        bool withOvertime) {
    return refusable([&] {
        if (!state.right("ab_report_in_out")) throw InputError(worklists::msg::noRight());
        if (from.trimmed().isEmpty() || to.trimmed().isEmpty() || codePerson <= 0)
            throw InputError(worklists::msg::periodBoxes());
        notice::show(worklists::msg::periodWait());
        worklists::PeriodList list = worklists::periodWorkList(*state.db, state, from, to, codePerson, withOvertime);
        TF_Karkerd_Personel w(state, std::move(list), parent);
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        w.exec();
    });
}

bool addMidnightRow(AppState& state, QWidget*, const QString& tarikh, const QString& saat, qint64 codePerson, int kind) {
    return refusable([&] { worklists::addMovementRow(*state.db, state, tarikh, saat, codePerson, kind); });
}

bool runRepair(AppState& state, QWidget*, const QString& from, const QString& to, qint64 codePerson, int hour) {
    return refusable([&] {
        const worklists::RepairRange range{from, to, codePerson};
        worklists::RepairResult r;
        if (hour > 0) r = worklists::repairBeforeHour(*state.db, state, range, hour);
        else if (hour == 0) r = worklists::repairSingleMovementDays(*state.db, state, range);
        else r = worklists::repairSecondMovements(*state.db, state, range);
        for (const QString& m : r.messages) notice::show(m);
    });
}

void addWorkListCommands(QMenu* menu, AppState& state, QWidget* window, std::function<AttendanceView()> view,
                         std::function<void()> afterRows) {
    auto add = [&](const char* name, const QString& caption, std::function<bool(const AttendanceView&)> run) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        QObject::connect(a, &QAction::triggered, window, [view, afterRows, run] {
            if (run(view()) && afterRows) afterRows();
        });
    };
    AppState* s = &state;
    add("N_List_Hozor_Va_Ghiab_Roz", QStringLiteral("ليست حضور غياب روز"), [s, window](const AttendanceView& v) {
        showDailyPresence(*s, window, v.from, v.withOvertime);
        return false;
    });
    add("N_List_Karkerd", QStringLiteral("ليست كاركرد دوره"), [s, window](const AttendanceView& v) {
        showPeriodWorkList(*s, window, v.from, v.to, v.codePerson, v.withOvertime);
        return false;
    });
    add("N241", QStringLiteral("شيفت شب ايجاد خروج  23:59 "), [s, window](const AttendanceView& v) {
        return addMidnightRow(*s, window, v.rowTarikh, "23:59", v.rowPerson, worklists::kind::Exit);
    });
    add("N001", QStringLiteral("شيفت شب ايجاد ورود   00:00"), [s, window](const AttendanceView& v) {
        return addMidnightRow(*s, window, v.rowTarikh, "00:00", v.rowPerson, worklists::kind::Entry);
    });
    const std::pair<const char*, int> hours[] = {{"N2", 6}, {"N71", 7}, {"N61", 8}, {"N62", 9}};
    for (const auto& [name, hour] : hours) {
        const int h = hour;
        add(name, QStringLiteral("شيفت شب اصلاح كليه تردد هاي ناقص زودتر از %1 صبح").arg(h),
            [s, window, h](const AttendanceView& v) { return runRepair(*s, window, v.from, v.to, v.codePerson, h); });
    }
    add("N3", QStringLiteral("شیفت شب اصلاح کلیه تردد های ناقص"), [s, window](const AttendanceView& v) {
        return runRepair(*s, window, v.from, v.to, v.codePerson, 0);
    });
    add("N_Eslah_Vorod_Khoroj", QStringLiteral("اصلاح تردد دوم ورود به خروج "), [s, window](const AttendanceView& v) {
        return runRepair(*s, window, v.from, v.to, v.codePerson, -1);
    });
}

void registerWorkLists() {
    using modules::hookParent;
    modules::setHook("List_Hozor_Ghiab_Roz", [](AppState& s, const QVariantList& a) {
        return QVariant(showDailyPresence(s, hookParent(a), a.value(1).toString(), a.value(2).toBool()));
    });
    modules::setHook("List_Karkerd_Dore", [](AppState& s, const QVariantList& a) {
        return QVariant(showPeriodWorkList(s, hookParent(a), a.value(1).toString(), a.value(2).toString(),
                                           a.value(3).toLongLong(), a.value(4).toBool()));
    });
    modules::setHook("Sabt_Tardod_Dasti", [](AppState& s, const QVariantList& a) {
        return QVariant(addMidnightRow(s, hookParent(a), a.value(1).toString(), a.value(2).toString(),
                                       a.value(3).toLongLong(), a.value(4).toInt()));
    });
    modules::setHook("Eslah_Tardod_Ghabl_Az_Saat", [](AppState& s, const QVariantList& a) {
        const int hour = a.value(4).toInt();
        if (hour <= 0) return QVariant(false);
        return QVariant(runRepair(s, hookParent(a), a.value(1).toString(), a.value(2).toString(), a.value(3).toLongLong(), hour));
    });
    modules::setHook("Eslah_Tardod_Naghes_shift_shabe_", [](AppState& s, const QVariantList& a) {
        return QVariant(runRepair(s, hookParent(a), a.value(1).toString(), a.value(2).toString(), a.value(3).toLongLong(), 0));
    });
    modules::setHook("Eslah_Tardod_Dovom", [](AppState& s, const QVariantList& a) {
        return QVariant(runRepair(s, hookParent(a), a.value(1).toString(), a.value(2).toString(), a.value(3).toLongLong(), -1));
    });
}

}  // namespace clinic
