#include "app/AllModules.h"
#include "core/app/Application.h"
#include "core/app/CommandLine.h"
#include "core/state/Paths.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (const auto answer = clinic::answerCommandLine(argc, argv)) {
        std::fputs(answer->text.toLocal8Bit().constData(), answer->exitCode == 0 ? stdout : stderr);
        return answer->exitCode;
    }
    // Before anything is created: the program folder holds patients' data and secrets.
    clinic::paths::restrictNewFilesToOwner();
    clinic::registerAllModules();
    return clinic::runApplication(argc, argv);
}
