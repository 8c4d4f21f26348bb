#include "app/shell/TrayMenu.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <algorithm>

namespace tarnel {

namespace {

// The symbol in `color` inside a ring of `halo` at the sizes trays ask for. A tray's own ground
// need not follow the desktop's scheme (a light panel under a dark desktop is common), so the ring
// keeps the glyph apart from a ground of either tone.
QIcon outlined(const QColor& color, const QColor& halo)
{
    const QIcon symbol(QStringLiteral(":/icons/shippingbox.svg"));
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        const int ring = std::max(1, size / 24);
        const int inner = size - 2 * ring;
        const auto painted = [&](const QColor& tone) {
            QPixmap glyph = symbol.pixmap(inner, inner);
            QPainter painter(&glyph);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(glyph.rect(), tone);
            return glyph;
        };
        const QPixmap ringGlyph = painted(halo);
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx) painter.drawPixmap(ring + dx, ring + dy, ringGlyph);
        painter.drawPixmap(ring, ring, painted(color));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

TrayMenu::TrayMenu(QObject* parent) : QObject(parent), menu_(new QMenu())
{
    setScheme(ThemeScheme::light);
    connect(menu_, &QMenu::aboutToShow, this, &TrayMenu::validate);
}

void TrayMenu::showIcon()
{
    if (icon_ != nullptr) return;
    icon_ = new QSystemTrayIcon(drawn_, this);
    icon_->setToolTip(QStringLiteral("Brimmoral Tarnel"));
    icon_->setContextMenu(menu_);
    // A click on the icon shows the menu too, as its only job is to carry it.
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) menu_->popup(icon_->geometry().bottomLeft());
    });
    icon_->show();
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
}

void TrayMenu::setScheme(ThemeScheme scheme)
{
    // Told on every change of the application's appearance, the desktop's scheme mostly unchanged.
    if (scheme_ == scheme) return;
    scheme_ = scheme;
    // The desktop's own text colour, ringed with the other one.
    const QColor dark(0x24, 0x24, 0x24);
    const QColor light(0xf2, 0xf2, 0xf2);
    drawn_ = scheme == ThemeScheme::dark ? outlined(light, dark) : outlined(dark, light);
    if (icon_ != nullptr) icon_->setIcon(drawn_);
}

QRect TrayMenu::iconGeometry() const { return icon_ != nullptr ? icon_->geometry() : QRect(); }

void TrayMenu::validate()
{
    for (const Built& each : built_) {
        if (each.entry.currentTitle) each.action->setText(each.entry.currentTitle());
        each.action->setEnabled(each.entry.enabled());
    }
}

void TrayMenu::notify(const QString& message)
{
    lastNotification_ = message;
    if (icon_ != nullptr)
        icon_->showMessage(QStringLiteral("Brimmoral Tarnel"), message, QSystemTrayIcon::Information);
}

}  // namespace tarnel

#include "moc_TrayMenu.cpp"
