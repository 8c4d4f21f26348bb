/*
 * Composes the login entry's location and text and the message for a failed change; it writes
 * nothing itself. The file name and the quoting of the program's path come from DesktopEntry, so
 * both entries follow the same rules.
 */
#include "core/shell/AutostartEntry.h"

#include "core/shell/DesktopEntry.h"

#include <cctype>
#include <stdexcept>

namespace tarnel::AutostartEntry {

std::filesystem::path file(const std::filesystem::path& configHome)
{
    return configHome / "autostart" / DesktopEntry::fileName();
}

std::string text(const std::filesystem::path& executable)
{
    const std::string path = executable.string();
    // A line break would end the Exec line early and turn the rest of the path into a line of its
    // own, so it is refused before any text is built.
    if (path.find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("The program's path holds a line break.");
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Brimmoral Tarnel\n"
           "Comment=Opens Brimmoral Tarnel when you log in\n"
           "Exec=" +
           DesktopEntry::execArgument(path) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string failure(std::string_view reason)
{
    std::string sentence(reason);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes outside ASCII can have. "permission denied" becomes "Permission denied."
    if (!sentence.empty())
        sentence.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
    if (sentence.empty() || (sentence.back() != '.' && sentence.back() != '!' && sentence.back() != '?'))
        sentence += '.';
    return "Could not change login setting: " + sentence;
}

}  // namespace tarnel::AutostartEntry
