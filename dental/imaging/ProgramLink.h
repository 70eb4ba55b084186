#pragma once
// Hands the current patient to the dental imaging program of the workstation: the one
// active row of link_program names the program (code 4 EasyDent V4, 5 EzDent-i, 6 DrSuni),
// its path and an argument template. The program is started with an argument list built
// from the template ({code} the patient's code, {name} his name and family name; each
// blank-separated word one argument, so a name with blanks stays one argument and nothing
// reaches a shell), and the code is put on the clipboard for the program's search box.
#include <QString>
#include <QStringList>
#include <functional>

namespace clinic {
class Database;
struct AppState;
}  // namespace clinic

namespace clinic::dental {

namespace imaging {

inline const QString NoPatientChosen = QStringLiteral(" هیچ بیماری انتخاب نشده است ");
inline const QString NoLinkProgram = QStringLiteral(" هیچ برنامه ای جهت لینک انتخاب نشده است ");
inline const QString TwoActivePrograms =
    QStringLiteral(" Record Count for Active program must be One in link_porgram  ");
inline const QString NoProgramPath = QStringLiteral(" مسیر برنامه لینک در تنظیمات (Link Program) تعیین نشده است ");
// Followed by the path.
inline const QString ProgramNotRunnable = QStringLiteral(" برنامه لینک پیدا نشد یا قابل اجرا نیست : ");
inline const QString ProgramNotStarted = QStringLiteral(" برنامه لینک اجرا نشد : ");

// The template a row without one uses; empty for codes that start nothing.
QString defaultArgumentTemplate(int codeLinkProgram);
// The argument list of a template for one patient.
QStringList linkArguments(const QString& argumentTemplate, const QString& code, const QString& name);

// What the hand-over asks of the desktop; tests record instead.
struct LinkDesktop {
    std::function<bool(const QString& program, const QStringList& arguments)> start;
    std::function<void(const QString& text)> toClipboard;
    std::function<void(const QString& message)> tell;
};
// The desktop itself: a detached process, the system clipboard, a message box.
LinkDesktop realDesktop();

// What happened: started, or nothing with the message told (empty: a code that starts nothing).
struct LinkOutcome {
    bool started = false;
    QString message;
    QString program;
    QStringList arguments;
};
LinkOutcome Link_Program_Bimar(Database& db, const AppState& state, const QString& codeText,
                               const LinkDesktop& desktop);

}  // namespace imaging

}  // namespace clinic::dental
