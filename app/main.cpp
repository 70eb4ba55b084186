#include "app/AllModules.h"
#include "core/app/Application.h"
#include "core/state/Paths.h"

int main(int argc, char** argv) {
    // Before anything is created: the program folder holds patients' data and secrets.
    clinic::paths::restrictNewFilesToOwner();
    clinic::registerAllModules();
    return clinic::runApplication(argc, argv);
}
