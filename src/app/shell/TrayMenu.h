#pragma once

#include "core/theme/ThemePalette.h"

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace tarnel {

// The tray icon and its menu. Entries come in groups divided by separators; an entry whose feature
// is not in the application is left out, and a group left empty brings no separator. Each entry is
// re-validated every time the menu opens. The icon is put in the tray only when `showIcon` is called:
// Qt asks the desktop's tray watcher about it on the GUI thread as it is made.
class TrayMenu final : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QString title;
        std::function<void()> action;
        std::function<bool()> enabled = [] { return true; };
        std::function<QString()> currentTitle;  // when the title follows state
    };
    using Group = std::vector<Entry>;

    explicit TrayMenu(QObject* parent = nullptr);
    ~TrayMenu() override;

    void build(const std::vector<Group>& groups);
    // Puts the icon in the tray, with the menu; once.
    void showIcon();
    bool showsIcon() const { return icon_ != nullptr; }
    QMenu& menu() { return *menu_; }
    // Sets every entry's title and enabled state, as opening the menu does.
    void validate();
    // Draws the icon in the text colour of the desktop's scheme, ringed with the opposite tone, so it
    // shows on a light tray and a dark one whatever the scheme; the scheme it shows already draws nothing.
    void setScheme(ThemeScheme scheme);
    QIcon icon() const { return drawn_; }
    // Where the tray shows the icon, in screen coordinates; empty before it is shown.
    QRect iconGeometry() const;
    // A notification from the tray icon (none before it is shown); the last one stays readable.
    void notify(const QString& message);
    const QString& lastNotification() const { return lastNotification_; }

private:
    struct Built {
        QAction* action;
        Entry entry;
    };
    QMenu* menu_;
    QSystemTrayIcon* icon_ = nullptr;
    QIcon drawn_;
    std::vector<Built> built_;
    QString lastNotification_;
    std::optional<ThemeScheme> scheme_;
};

}  // namespace tarnel
