#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The user's desktop entry of the application: how the desktop starts it and hands it links of its
// URL scheme (the browser's sign-in callback among them).
namespace tarnel::DesktopEntry {

// "<application identifier>.desktop"
std::string fileName();

// The program as one argument of an Exec key: quoted and escaped as the format reads it where
// its characters need it, as it is otherwise.
std::string execArgument(const std::string& path);

// The entry's text: starts `executable` with the link (%u), shows the icon the package installs
// under the release identifier and claims x-scheme-handler/<scheme>.
// Throws std::invalid_argument for a path that no desktop entry can hold (a line break in it).
std::string text(const std::filesystem::path& executable, std::string_view scheme);

// `mimeapps` (the text of a mimeapps.list, possibly empty) with the entry made the default
// handler of the scheme; every other line is kept as it was.
std::string withDefaultHandler(std::string_view mimeapps, std::string_view scheme, std::string_view desktopFile);

// Writes the entry into `dataHome`/applications and makes it the scheme's handler in
// `configHome`/mimeapps.list, each file replaced in one step. Throws std::filesystem::filesystem_error.
void install(const std::filesystem::path& executable, const std::filesystem::path& dataHome,
             const std::filesystem::path& configHome);

// The XDG data and configuration folders: the variables when they hold absolute paths, else the
// defaults under $HOME.
std::filesystem::path dataHome();
std::filesystem::path configHome();

}  // namespace tarnel::DesktopEntry
