/*
 * Runs pngcheck through the shell and gathers its output, error messages included, and its exit
 * status into one result.
 */
#include "support/PngCheck.h"

#include "support/NeededTools.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace tarnel::testing {

PngCheck pngcheck(const std::filesystem::path& file)
{
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and opens them again: a'b.png becomes 'a'\''b.png'.
    for (const char c : file.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    PngCheck check;
    check.output = missingProgram("pngcheck", "pngcheck");
    if (!check.output.empty()) return check;
    FILE* pipe = ::popen(("pngcheck -v " + quoted + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return check;
    std::array<char, 4096> buffer{};
    while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        check.output.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    check.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return check;
}

}  // namespace tarnel::testing
