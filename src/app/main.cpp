// The `tarnel` executable links only the core: `--mcp` starts the quoting server at once, without
// loading Qt's libraries; every other start loads the Qt application from its module (beside the
// executable in a build folder, in the package's private folder once installed), once it is known
// to be whole, of this build and the bytes it made (its digest, recorded when it was linked), and
// the session's bus is known not to be one that never answers.
// `--version` and `--help` answer before any of that, and an unknown option is refused.
#include "app/launch/DesktopNotice.h"
#include "core/mcp/QuotingMCP.h"
#include "core/shell/BuildVersion.h"
#include "core/shell/InstallLayout.h"
#include "core/shell/LaunchMode.h"
#include "core/shell/ModuleFile.h"
#include "core/shell/ModuleLoad.h"
#include "core/shell/SessionBusProbe.h"
#include "modules/ApplicationDigest.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ApplicationMain = int (*)(int, char**);

// Said on standard error, with the module's path, and, for a start from the desktop's menu that
// has no terminal, as a desktop notice; `told` is the reason as the notice gives it, where the
// reason itself is the loader's own text.
int cannotLoad(const std::filesystem::path& module, const std::string& reason, const std::string& told = {})
{
    std::cerr << "tarnel: the application could not be loaded from " << module.string() << ": " << reason << ".\n";
    tarnel::DesktopNotice::show("Tarnel could not start",
                                "Its application could not be loaded: " + (told.empty() ? reason : told) + ".");
    return 1;
}

// A bus on this machine answers in a millisecond or two; the panel is to show within a second on one
// that never does. Asked while the module loads.
constexpr std::chrono::milliseconds busBound{300};

// The application reaches the session bus through the bus's library (Qt's tray icon, accessibility
// and desktop portal; the keyring), which waits without a bound on a bus that took the connection
// and never answers, so a hung desktop session would hold the start for good, SIGTERM unheard. Such
// a bus is replaced by one that refuses at once, for the whole application, before any of it runs.
void leaveASilentBus(tarnel::SessionBusProbe::Check& bus)
{
    if (bus.standing() != tarnel::SessionBusProbe::Standing::silent) return;
    std::cerr << "tarnel: the desktop session's bus does not answer. Tarnel runs without it, its keyring and "
                 "the desktop's own settings.\n";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", std::string(tarnel::SessionBusProbe::refusingAddress).c_str(), 1);
}

int runApplication(int argc, char** argv)
{
    tarnel::SessionBusProbe::Check bus(busBound);
    const std::filesystem::path executable = tarnel::InstallLayout::runningExecutable();
    if (executable.empty()) return cannotLoad(TARNEL_APPLICATION_MODULE, "the program's own path cannot be read");
    const std::filesystem::path module = tarnel::InstallLayout::find(executable, TARNEL_APPLICATION_MODULE);
    if (module.empty()) {
        return cannotLoad(executable.parent_path() / tarnel::InstallLayout::privateFolderFromExecutable() /
                              TARNEL_APPLICATION_MODULE,
                          "it is not installed");
    }
    // Loaded from the file checked: dpkg renames each new file in, perhaps while this start checks.
    const tarnel::ModuleLoad::Loaded loaded =
        tarnel::ModuleLoad::load(module, tarnel::ModuleFile::runningIdentity(), TARNEL_APPLICATION_DIGEST);
    switch (loaded.verdict) {
    case tarnel::ModuleFile::Verdict::sound:
        break;
    case tarnel::ModuleFile::Verdict::damaged:
        return cannotLoad(module, "the file" + std::string(tarnel::ModuleFile::damagedEnding));
    case tarnel::ModuleFile::Verdict::otherBuild: {
        const std::string_view sentence = tarnel::ModuleFile::otherBuildSentence();
        return cannotLoad(module, std::string(sentence.substr(0, sentence.size() - 1)));
    }
    }
    if (loaded.nameTaken) {
        constexpr std::string_view sentence = tarnel::ModuleLoad::nameTakenSentence;
        return cannotLoad(module, "the loader holds another file by its name",
                          std::string(sentence.substr(0, sentence.size() - 1)));
    }
    if (loaded.handle == nullptr) {
        return cannotLoad(module, loaded.failure, "a library it needs is missing or damaged. Reinstall Tarnel");
    }
    auto* start = reinterpret_cast<ApplicationMain>(::dlsym(loaded.handle, "tarnel_application_main"));
    if (start == nullptr) return cannotLoad(module, "it has no entry point");
    leaveASilentBus(bus);
    return start(argc, argv);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> commandLine(argv, argv + argc);
    switch (tarnel::LaunchMode::immediateAnswer(commandLine)) {
    case tarnel::LaunchMode::Answer::version:
        std::cout << "tarnel " << tarnel::BuildVersion::package() << "\n";
        return std::cout.flush() ? 0 : 1;
    case tarnel::LaunchMode::Answer::help:
        std::cout << tarnel::LaunchMode::helpText();
        return std::cout.flush() ? 0 : 1;
    case tarnel::LaunchMode::Answer::unknownOption:
        std::cerr << tarnel::LaunchMode::usageError(commandLine);
        return tarnel::LaunchMode::usageStatus;
    case tarnel::LaunchMode::Answer::none:
        break;
    }
    if (tarnel::LaunchMode::selectsQuotingServer(commandLine)) {
        // No display and no Qt: the quoting server lives on standard input and output.
        tarnel::QuotingMCP::run(commandLine, tarnel::BuildVersion::number());
        return 0;
    }
    return runApplication(argc, argv);
}
