/*
 * Starts the workstation's imaging program for one patient. Link_Program_Bimar checks the code,
 * the active link_program row and the program file in that order, then builds the arguments, fills
 * the clipboard and starts the process. A refusal with a message goes through refuse, which shows
 * the same text that it returns. Effects on the desktop go through the functions of LinkDesktop;
 * an empty toClipboard or tell is skipped, while an empty start counts as a failed start.
 */
#include "dental/imaging/ProgramLink.h"
#include "core/db/Database.h"
#include "core/log/Trace.h"
#include "core/prompts/Prompts.h"
#include "core/state/AppState.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

namespace clinic::dental::imaging {

// Also serves as the list of supported codes: Link_Program_Bimar leaves a code with an empty
// default alone, even when its row has a template of its own. A new program therefore needs a case
// here.
QString defaultArgumentTemplate(int codeLinkProgram) {
    switch (codeLinkProgram) {
    case 4: return QStringLiteral("{code}");             // EasyDent V4 opens the chart it is given
    case 5: return QStringLiteral("--patient {code}");   // EzDent-i
    case 6: return QStringLiteral("{code} {name}");      // DrSuni looks up by code, shows the name
    default: return {};
    }
}

QStringList linkArguments(const QString& argumentTemplate, const QString& code, const QString& name) {
    QStringList out;
    // Split before the placeholders are filled, so blanks inside a value do not cut it: "--patient
    // {code}" with 1250 gives the two arguments --patient and 1250.
    for (QString word : argumentTemplate.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        word.replace(QStringLiteral("{code}"), code);
        word.replace(QStringLiteral("{name}"), name);
        if (!word.isEmpty()) out << word;   // a patient without a name adds no empty argument
    }
    return out;
}

LinkDesktop realDesktop() {
    LinkDesktop d;
    d.start = [](const QString& program, const QStringList& arguments) {
        // The program runs in its own folder and outlives this process; the result tells only
        // whether it could be started.
        return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
    };
    d.toClipboard = [](const QString& text) {
        if (!qGuiApp) return;   // no desktop session: nothing to paste into
        if (auto* c = QGuiApplication::clipboard()) c->setText(text);
    };
    d.tell = [](const QString& message) { prompting::tell(nullptr, message); };
    return d;
}

namespace {

LinkOutcome refuse(const LinkDesktop& desktop, const QString& message) {
    if (desktop.tell) desktop.tell(message);
    LinkOutcome o;
    o.message = message;
    return o;
}

}  // namespace

LinkOutcome Link_Program_Bimar(Database& db, const AppState& state, const QString& codeText,
                               const LinkDesktop& desktop) {
    bool number = false;
    const qint64 code = codeText.trimmed().toLongLong(&number);
    // An empty list hands an empty text: the same as no patient.
    if (!number || code == 0) return refuse(desktop, NoPatientChosen);

    // Read without a limit, because a second active row has to be seen to be refused.
    const Rows active = db.rows(QStringLiteral("SELECT code_link_program, program_path, argument_template "
                                               "FROM link_program WHERE active <> 0 ORDER BY code_link_program"));
    if (active.size() > 1) return refuse(desktop, TwoActivePrograms);
    const int linkCode = active.empty() ? 0 : int(active.front().integer(QStringLiteral("code_link_program")));
    if (linkCode == 0) return refuse(desktop, NoLinkProgram);
    if (defaultArgumentTemplate(linkCode).isEmpty()) return {};   // a program the desk does not serve

    const Row& row = active.front();
    const QString program = row.text(QStringLiteral("program_path")).trimmed();
    if (program.isEmpty()) return refuse(desktop, NoProgramPath);
    const QFileInfo file(program);
    // Tested before the clipboard is touched, so a wrong path leaves its content alone.
    if (!file.isFile() || !file.isExecutable()) return refuse(desktop, ProgramNotRunnable + program);

    QString templ = row.text(QStringLiteral("argument_template")).trimmed();
    if (templ.isEmpty()) templ = defaultArgumentTemplate(linkCode);
    QString name;
    // The patient is read only when the template asks for the name; an unknown code gives an empty
    // name.
    if (templ.contains(QStringLiteral("{name}"))) {
        const Row p = db.first(QStringLiteral("SELECT name, famil FROM bimaran WHERE code_bimar = ?"), {code});
        name = (p.text(QStringLiteral("name")).trimmed() + QLatin1Char(' ') + p.text(QStringLiteral("famil")).trimmed())
                   .trimmed();
    }
    LinkOutcome o;
    o.program = program;
    // The code is passed as it was typed, not as the parsed number: "007" stays 007 here, while
    // the name lookup uses 7.
    o.arguments = linkArguments(templ, codeText.trimmed(), name);
    Add_Debug_Log(state, QStringLiteral("Link_Program_Bimar ") + program + QLatin1Char(' ') + o.arguments.join(' '));
    // Filled before the start, so the code is ready to paste when the program opens, and also when
    // the start fails.
    if (desktop.toClipboard) desktop.toClipboard(codeText.trimmed());
    if (!desktop.start || !desktop.start(program, o.arguments)) {
        LinkOutcome failed = refuse(desktop, ProgramNotStarted + program);
        // refuse builds a fresh outcome, so what was tried is copied into it for the caller.
        failed.program = o.program;
        failed.arguments = o.arguments;
        return failed;
    }
    o.started = true;
    return o;
}

}  // namespace clinic::dental::imaging
