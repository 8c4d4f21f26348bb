// The entry of the application module, which the `tarnel` executable loads for every start but the
// quoting server's: its only exported symbol.
#include "app/shell/Launcher.h"

extern "C" __attribute__((visibility("default"))) int tarnel_application_main(int argc, char** argv)
{
    return tarnel::Launcher::runApplication(argc, argv);
}
