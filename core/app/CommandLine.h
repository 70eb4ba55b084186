#pragma once
// The few command-line words a Linux desktop program answers without opening a window:
// --help and --version. Anything else is left to Qt (e.g. -platform) and the program starts.
#include <QString>
#include <optional>

namespace clinic {

struct CommandLineAnswer {
    QString text;   // printed on standard output
    int exitCode = 0;
};

// The answer to give and exit with, or nothing when the program should start.
std::optional<CommandLineAnswer> answerCommandLine(int argc, char** argv);

// "Pezvan 1397/04/18" for the program version 13970418.
QString versionLine();

}  // namespace clinic
