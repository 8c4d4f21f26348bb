/*
 * Holds one text with its kind until a single-shot timer or clear empties it. Each change is told
 * through one signal, which both properties share.
 */
#include "app/models/app/Toast.h"

#include "app/platform/QtText.h"

#include <QTimer>

namespace tarnel {

Toast::Toast(std::chrono::milliseconds shownFor, QObject* parent)
    : QObject(parent), shownFor_(shownFor), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    // A coarse timer may fire up to 5 % early, cutting a toast short of its time.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (!text_) return;
        text_.reset();
        Q_EMIT changed();
    });
}

void Toast::show(const std::string& text, ToastKind kind)
{
    timer_->stop();
    text_ = text;
    kind_ = kind;
    Q_EMIT changed();
    // Started after the signal, so time spent in directly connected slots isn't taken from the
    // toast's.
    timer_->start(shownFor_);
}

void Toast::clear()
{
    timer_->stop();
    // With no toast shown there is no change to tell.
    if (!text_) return;
    text_.reset();
    Q_EMIT changed();
}

QString Toast::textValue() const { return qtText(text_); }

QString Toast::kindText() const { return qtText(rawValue(kind_)); }

}  // namespace tarnel

#include "moc_Toast.cpp"
