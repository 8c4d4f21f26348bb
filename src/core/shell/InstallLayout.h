#pragma once

#include <filesystem>
#include <string_view>

// Where the application's own files sit beside `tarnel`: in a build folder, next to the
// executable; once installed, in the package's private folder under the install prefix
// (`<prefix>/lib/<arch>/tarnel`), found from the executable's own place so that an installed
// program never runs anything from a build tree.
namespace tarnel::InstallLayout {

// The private folder as the install rules put it, relative to the folder of `tarnel`.
std::filesystem::path privateFolderFromExecutable();

// The file `name` of the application beside `executable`, else in the private folder of the
// prefix `executable` was installed under; empty when neither holds it.
std::filesystem::path find(const std::filesystem::path& executable, std::string_view name);

// The file `name` as `find` finds it, else, only for an `executable` inside a build folder (the
// nearest folder above it holding CMake's cache; tests and benchmarks live elsewhere in it),
// `built`, where that build put it: relative to that folder, as the build names it to the code so
// that no build's path is compiled in, or absolute. Empty otherwise: a path compiled into a package
// may be anyone's to create.
std::filesystem::path findOrBuilt(const std::filesystem::path& executable, std::string_view name,
                                  const std::filesystem::path& built);

// The path of the running program (`/proc/self/exe` followed); empty when it cannot be read.
std::filesystem::path runningExecutable();

}  // namespace tarnel::InstallLayout
