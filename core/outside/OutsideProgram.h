#pragma once
// Starting a helper program of the desktop (calculator, printer or network settings) beside
// the program. Such programs come with the desktop, not with every workstation: when one is
// missing the user is told so by name, never left wondering why nothing opened.
#include <QString>
#include <QStringList>

namespace clinic::outside {

// " برنامه «galculator» روی این رایانه نصب نیست " and the like.
QString notInstalledText(const QString& program);
QString notStartedText(const QString& program);

// Starts the program on its own (an argument list, no shell). False, after telling the user
// which program is missing or would not start, when it did not.
bool start(const QString& program, const QStringList& arguments = {});

}  // namespace clinic::outside
