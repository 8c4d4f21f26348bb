#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The entry that starts the application when the user logs in: a desktop entry in the XDG autostart
// folder, which the desktop reads at login and which needs nobody's approval.
namespace tarnel::AutostartEntry {

// `configHome`/autostart/<application identifier>.desktop
std::filesystem::path file(const std::filesystem::path& configHome);

// The entry's text: starts `executable` with no arguments. Throws std::invalid_argument for a path
// that no desktop entry can hold (a line break in it).
std::string text(const std::filesystem::path& executable);

// "Could not change login setting: " and the reason, a sentence.
std::string failure(std::string_view reason);

}  // namespace tarnel::AutostartEntry
