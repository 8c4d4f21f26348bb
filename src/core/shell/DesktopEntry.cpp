#include "core/shell/DesktopEntry.h"

#include "core/storage/AppStorageIdentity.h"
#include "core/storage/AtomicFile.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace tarnel::DesktopEntry {

namespace {

constexpr std::string_view defaultsSection = "[Default Applications]";

std::filesystem::path xdgFolder(const char* variable, const char* fallback)
{
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/") / fallback;
}

std::vector<std::string> textLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

// The program as one argument of the Exec key. A path without the format's reserved characters
// stands alone: a launcher that splits the line on blanks itself (xdg-open without a desktop)
// takes quotes as part of the program's name. Otherwise it is quoted, with the characters that are
// special inside quotes escaped, and the backslashes of the whole value escaped once more, as the
// format reads string values before it splits the command line. "%" is doubled either way.
std::string execArgument(const std::string& path)
{
    constexpr std::string_view reserved = " \t\n\"'\\><~|&;$*?#()`";
    const bool quoted = path.empty() || path.find_first_of(reserved) != std::string::npos;
    std::string argument = quoted ? "\"" : "";
    for (const char c : path) {
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) argument += '\\';
        if (c == '%') argument += '%';
        argument += c;
    }
    if (!quoted) return argument;
    argument += '"';
    std::string value;
    for (const char c : argument) {
        if (c == '\\') value += '\\';
        value += c;
    }
    return value;
}

std::string fileName() { return std::string(AppStorageIdentity::bundleIdentifier()) + ".desktop"; }

std::string text(const std::filesystem::path& executable, std::string_view scheme)
{
    const std::string path = executable.string();
    if (path.find_first_of("\r\n") != std::string::npos) throw std::invalid_argument("The program's path holds a line break.");
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Brimmoral Tarnel\n"
           "Comment=Find catalog items, customers and documents, and build quotes\n"
           "Exec=" + execArgument(path) + " %u\n"
           "Icon=" + std::string(AppStorageIdentity::releaseBundleIdentifier()) + "\n"
           "Terminal=false\n"
           "Categories=Office;\n"
           "Keywords=quote;catalog;cabinet;customer;invoice;checkout;search;\n"
           "MimeType=x-scheme-handler/" + std::string(scheme) + ";\n";
}

std::string withDefaultHandler(std::string_view mimeapps, std::string_view scheme, std::string_view desktopFile)
{
    const std::string key = "x-scheme-handler/" + std::string(scheme);
    const std::string line = key + "=" + std::string(desktopFile);
    std::vector<std::string> lines = textLines(mimeapps);
    bool inSection = false;
    std::size_t sectionEnd = lines.size();
    bool sectionFound = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i].front() == '[') {
            if (inSection) {
                sectionEnd = i;
                break;
            }
            inSection = lines[i] == defaultsSection;
            sectionFound = sectionFound || inSection;
            continue;
        }
        if (inSection && lines[i].starts_with(key + "=")) {
            lines[i] = line;
            inSection = false;
            sectionEnd = lines.size() + 1;  // replaced in place
            break;
        }
    }
    if (!sectionFound) {
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        lines.emplace_back(defaultsSection);
        lines.push_back(line);
    } else if (sectionEnd <= lines.size()) {
        // Insert before the blank lines that close the section.
        std::size_t at = sectionEnd;
        while (at > 0 && lines[at - 1].empty()) --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    }
    std::string result;
    for (const std::string& each : lines) result += each + "\n";
    return result;
}

namespace {

// The file a path names once its symbolic links are followed (a dotfile manager's link to its own
// copy, say), so that a write replaces the target beside itself and leaves the link in place.
// A link that cannot be read is written over, as a file would be.
std::filesystem::path throughLinks(std::filesystem::path path)
{
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)) || error) return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

}  // namespace

void install(const std::filesystem::path& executable, const std::filesystem::path& data, const std::filesystem::path& config)
{
    const std::string scheme(AppStorageIdentity::releaseBundleIdentifier());
    const std::filesystem::path applications = data / "applications";
    AtomicFile::createFolders(applications);
    AtomicFile::write(throughLinks(applications / fileName()), text(executable, scheme),
                      AtomicFile::Durability::ordinary);
    AtomicFile::createFolders(config);
    const std::filesystem::path mimeapps = throughLinks(config / "mimeapps.list");
    const std::string current = AtomicFile::read(mimeapps).value_or("");
    const std::string updated = withDefaultHandler(current, scheme, fileName());
    if (updated != current) AtomicFile::writeKeepingMode(mimeapps, updated, AtomicFile::Durability::ordinary);
}

std::filesystem::path dataHome() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path configHome() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

}  // namespace tarnel::DesktopEntry
