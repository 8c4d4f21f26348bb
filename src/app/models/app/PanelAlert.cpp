/*
 * Keeps one alert's text and open flag; closing leaves the text in place, and closing twice
 * signals only once.
 */
#include "app/models/app/PanelAlert.h"

namespace tarnel {

PanelAlert::PanelAlert(QObject* parent) : QObject(parent) {}

void PanelAlert::show(const QString& title, const QString& message)
{
    title_ = title;
    message_ = message;
    open_ = true;
    Q_EMIT changed();
}

void PanelAlert::close()
{
    if (!open_) return;
    open_ = false;
    Q_EMIT changed();
}

}  // namespace tarnel

#include "moc_PanelAlert.cpp"
