#pragma once

#include <string>
#include <string_view>

namespace tarnel::testing {

// The programs and fonts a test depends on are named, each with the Debian package that brings it,
// where the test starts the program or measures in the font: such a test fails with a sentence
// naming what to install rather than with an empty output or a size. scripts/setup.sh installs
// every one, and the fresh-machine check's key reads these calls.

// Empty when `program` can be started from PATH; otherwise that sentence.
std::string missingProgram(std::string_view program, std::string_view debianPackage);

// Empty when `found`, the family the application's default font resolves to, is `family`;
// otherwise that sentence.
std::string missingFontSentence(std::string_view family, std::string_view found, std::string_view debianPackage);

}  // namespace tarnel::testing
