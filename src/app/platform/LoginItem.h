#pragma once

#include <filesystem>

namespace tarnel {

// Opening the application at login: its entry in the user's XDG autostart folder. Enabled while
// the entry exists; the desktop starts it at the next login without asking anyone.
class LoginItem {
public:
    // The folders of the session (XDG_CONFIG_HOME, else ~/.config) and the running program.
    LoginItem();
    LoginItem(std::filesystem::path configHome, std::filesystem::path executable);

    bool isEnabled() const;
    // Writes or removes the entry. Throws std::filesystem::filesystem_error or std::invalid_argument.
    void setEnabled(bool enabled) const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::filesystem::path executable_;
};

}  // namespace tarnel
