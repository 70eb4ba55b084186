#include "core/settings_ui/CalendarBridge.h"
#include "core/settings_ui/Prompts.h"
#include "core/calendar/CalendarMessages.h"
#include "core/calendar/CalendarYear.h"

namespace clinic::settingswindow {

void generateCalendarYear(AppState&, Database& db, QWidget* parent, const QString& yearText, int firstWeekday) {
    tell(parent, calendar::msg::supportOnly());
    const QString year = yearText.trimmed();
    const QString refused = calendar::checkCreateYear(year, firstWeekday);
    if (!refused.isEmpty()) { tell(parent, refused); return; }
    // Every weekday of the year runs on from the first one, so a wrong choice would name every
    // day wrongly; the real weekday of 1 Farvardin is offered instead.
    int weekday = firstWeekday;
    if (const int real = calendar::realFirstWeekCode(year); real >= 0 && real != firstWeekday) {
        if (!ask(parent, calendar::msg::firstDayDiffers(year, calendar::weekName(db, firstWeekday),
                                                         calendar::weekName(db, real))))
            return;
        weekday = real;
    }
    if (!ask(parent, calendar::createQuestion(db, year, weekday))) return;
    for (const QString& m : calendar::generateYear(db, year, weekday).messages) tell(parent, m);
}

void deleteCalendarYear(AppState&, Database& db, QWidget* parent, const QString& yearText) {
    tell(parent, calendar::msg::supportOnly());
    const QString year = yearText.trimmed();
    if (!calendar::isYearText(year)) { tell(parent, calendar::msg::yearTextWrong()); return; }
    tell(parent, calendar::deleteNotice(year));
    if (!ask(parent, calendar::deleteQuestion(year))) return;
    for (const QString& m : calendar::deleteYear(db, year).messages) tell(parent, m);
}

void flipCalendarMark(Database& db, const QString& tarikh, const QString& column) {
    if (column == "tatil") calendar::flipTatil(db, tarikh);
    else if (column == "hedyeh") calendar::flipHedyeh(db, tarikh);
}

}  // namespace clinic::settingswindow
