#pragma once
// A date typed in part, or in a form a window's own rule reads rather than the date box's: a
// calendar's "go to a day" beginning ("1403/05/1" finds the first day that starts with it), a
// referral letter's "yy/mm/dd" whose century comes from the working year, a search bound that
// the search itself refuses when it names no day. Blanks around it are dropped, Persian and
// Arabic-Indic digits are read as Latin ones and "-" or "." between the parts is written "/",
// as the date box reads them; nothing is filled in or checked, so the caller's rule still sees
// what was typed.
#include <QString>

namespace clinic::date {

QString partial(const QString& typed);

}  // namespace clinic::date
