#include "app/shell/Launcher.h"

int main(int argc, char** argv) { return tarnel::Launcher::main(argc, argv); }
