/*
 * Looks for a program in the folders of PATH, or compares two font family names, and turns a miss
 * into a sentence for the test to fail with. Both checks end in the same words about the package,
 * and an empty string means nothing is missing.
 */
#include "support/NeededTools.h"

#include <unistd.h>

#include <cstdlib>

namespace tarnel::testing {

namespace {

std::string installSentence(std::string_view debianPackage)
{
    return "install the Debian package " + std::string(debianPackage) + " (scripts/setup.sh lists it).";
}

bool onPath(std::string_view program)
{
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty folder in PATH means the current one, so "/usr/bin::/bin" also tries "./" plus
        // the program.
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        // The last folder has no colon after it; npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        if (colon == std::string_view::npos) break;
        folders.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace

std::string missingProgram(std::string_view program, std::string_view debianPackage)
{
    if (onPath(program)) return {};
    return "The test starts " + std::string(program) + ", which is not installed: " + installSentence(debianPackage);
}

std::string missingFontSentence(std::string_view family, std::string_view found, std::string_view debianPackage)
{
    if (found == family) return {};
    return "The test's sizes are those of " + std::string(family) + ", but the application's font here is " +
           std::string(found) + ": " + installSentence(debianPackage);
}

}  // namespace tarnel::testing
