#pragma once

#include "core/palette/PaletteContext.h"

#include <string>

namespace tarnel {

class AppModel;
class ThemeStore;
struct PaletteAppActions;

// The command palette over the application model: the state its command table is built from, and a
// picked command carried out through the models or the shell's actions.
class PaletteCommands {
public:
    explicit PaletteCommands(AppModel& app) : app_(app) {}

    // Reads and changes nothing.
    PaletteContext context(const ThemeStore& themes, bool isDark, bool canCheckUpdates) const;
    // A picked command by its id; an unknown id does nothing.
    void run(const std::string& id, bool isDark, const PaletteAppActions& shell);
    // Asks the search field to take the focus, as the palette gives it back on closing.
    void requestSearchFocus();

private:
    AppModel& app_;
};

}  // namespace tarnel
