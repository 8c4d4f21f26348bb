#include "app/shell/TrayMenu.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace tarnel {

TrayMenu::TrayMenu(QObject* parent) : QObject(parent), menu_(new QMenu()), icon_(new QSystemTrayIcon(this))
{
    icon_->setIcon(QIcon(QStringLiteral(":/icons/shippingbox.svg")));
    icon_->setToolTip(QStringLiteral("Brimmoral Tarnel"));
    icon_->setContextMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &TrayMenu::validate);
    // A click on the icon shows the menu too, as its only job is to carry it.
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) menu_->popup(icon_->geometry().bottomLeft());
    });
}

TrayMenu::~TrayMenu() { delete menu_; }

void TrayMenu::build(const std::vector<Group>& groups)
{
    menu_->clear();
    built_.clear();
    for (const Group& group : groups) {
        if (group.empty()) continue;
        if (!built_.empty()) menu_->addSeparator();
        for (const Entry& entry : group) {
            QAction* action = menu_->addAction(entry.title);
            connect(action, &QAction::triggered, this, [run = entry.action] { run(); });
            built_.push_back({action, entry});
        }
    }
    icon_->show();
}

void TrayMenu::validate()
{
    for (const Built& each : built_) {
        if (each.entry.currentTitle) each.action->setText(each.entry.currentTitle());
        each.action->setEnabled(each.entry.enabled());
    }
}

}  // namespace tarnel
