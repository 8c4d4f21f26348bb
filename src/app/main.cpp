// The `tarnel` executable links only the core: `--mcp` starts the quoting server at once, without
// loading Qt's libraries; every other start loads the Qt application from its module (beside the
// executable in a build folder, in the package's private folder once installed), once it is known
// to be whole, of this build and the bytes it made (its digest, recorded when it was linked), and
// the session's bus is known not to be one that stalls, garbles or turns it away (such a bus is left
// out, and so is an accessibility service on it that does not answer).
// `--version` and `--help` answer before any of that, and an unknown option, or a Qt platform
// other than the desktop's own, is refused.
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
#include <optional>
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

constexpr const char* sessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";
constexpr const char* accessibilityBusVariable = "AT_SPI_BUS_ADDRESS";

// The application reaches the session bus through the bus's library (Qt's tray icon, accessibility
// and desktop portal; the keyring), on the GUI thread, which waits on a bus that took the connection
// and stopped answering at any step, so a hung desktop session would hold the start, SIGTERM
// unheard. Such a bus, one that says what no bus says, and one that turns the request down (where
// the library would go on asking), is replaced by one that refuses at once, for the whole
// application, before any of it runs; the bus is the run's. So is the accessibility bus that
// AT_SPI_BUS_ADDRESS names, which Qt's accessibility bridge connects to on the GUI thread as well.
// Returns what was heard.
tarnel::SessionBusProbe::Heard leaveAHeldBus(tarnel::SessionBusProbe::Check& bus, const char* variable,
                                             std::string_view said, std::string_view without)
{
    using tarnel::SessionBusProbe::Standing;
    const tarnel::SessionBusProbe::Heard heard = bus.heard();
    const Standing standing = heard.standing;
    if (standing != Standing::silent && standing != Standing::garbled && standing != Standing::refused) return heard;
    std::cerr << "tarnel: " << said
              << (standing == Standing::silent    ? " does not answer"
                  : standing == Standing::garbled ? " does not answer as a bus does"
                                                  : " turns Tarnel away")
              << ". Tarnel runs without " << without << ".\n";
    ::setenv(variable, std::string(tarnel::SessionBusProbe::refusingAddress).c_str(), 1);
    return heard;
}

// Qt's accessibility bridge asks the session bus's accessibility service whether it is wanted, on
// the GUI thread, with no bound of its own (25 s a question), once a run. One whose name has an owner
// that did not answer the probe is left out for the run: the bridge is pointed at a bus that refuses
// at once, as for a hung accessibility bus.
void leaveAHeldAccessibilityService(const tarnel::SessionBusProbe::Heard& session)
{
    if (session.standing != tarnel::SessionBusProbe::Standing::answers ||
        session.accessibility != tarnel::SessionBusProbe::Accessibility::silent)
        return;
    std::cerr << "tarnel: the desktop's accessibility service does not answer. Tarnel runs without it.\n";
    ::setenv(accessibilityBusVariable, std::string(tarnel::SessionBusProbe::refusingAddress).c_str(), 1);
}

int runApplication(int argc, char** argv)
{
    tarnel::SessionBusProbe::Check bus(busBound);
    const char* accessibilityAddress = std::getenv(accessibilityBusVariable);
    std::optional<tarnel::SessionBusProbe::Check> accessibilityBus;
    if (accessibilityAddress != nullptr && *accessibilityAddress != '\0') accessibilityBus.emplace(accessibilityAddress, busBound);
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
    const tarnel::SessionBusProbe::Heard session = leaveAHeldBus(
        bus, sessionBusVariable, "the desktop session's bus", "it, its keyring and the desktop's own settings");
    if (accessibilityBus)
        leaveAHeldBus(*accessibilityBus, accessibilityBusVariable, "the desktop's accessibility bus", "it");
    else
        leaveAHeldAccessibilityService(session);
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
    case tarnel::LaunchMode::Answer::misplacedOption:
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
    // Before Qt reads it: some of Qt's platforms open the screen to the network.
    if (const auto refused = tarnel::LaunchMode::platformRefusal(commandLine, std::getenv("QT_QPA_PLATFORM"))) {
        std::cerr << *refused;
        return 1;
    }
    return runApplication(argc, argv);
}
