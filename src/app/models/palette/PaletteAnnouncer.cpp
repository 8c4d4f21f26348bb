#include "app/models/palette/PaletteAnnouncer.h"

#include <QAccessible>
#include <QQuickItem>

namespace tarnel {

void StatusItemAnnouncer::attach(QQuickItem* item) { item_ = item; }

void StatusItemAnnouncer::announce(const QString& text)
{
    const bool same = text == text_;
    text_ = text;
    // The item's name follows `text`, and a change of it is sent by Qt Quick itself; the same text
    // again is sent here, so that a repeated count is spoken too.
    if (!same) Q_EMIT textChanged();
    if (same && item_ && QAccessible::isActive()) {
        QAccessibleEvent event(item_.data(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace tarnel

#include "moc_PaletteAnnouncer.cpp"
