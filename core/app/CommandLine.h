#pragma once
// The few command-line words a Linux desktop program answers without opening a window:
// --help and --version. Qt's own options (e.g. -platform offscreen) are left to Qt and the
// program starts; any other word prints the usage and the program exits with an error.
#include <QString>
#include <optional>

namespace clinic {

struct CommandLineAnswer {
    QString text;   // printed on standard output, or on standard error when exitCode is not 0
    int exitCode = 0;
};

// The answer to give and exit with, or nothing when the program should start.
std::optional<CommandLineAnswer> answerCommandLine(int argc, char** argv);

// "Pezvan 0.9.0 (commit 1a2b3c4d5e6f), program version 1397/04/18": this build's version and
// the commit it was built from, beside the version the settings and databases carry.
QString versionLine();

}  // namespace clinic
