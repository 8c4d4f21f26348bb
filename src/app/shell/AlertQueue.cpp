#include "app/shell/AlertQueue.h"

#include <QMessageBox>

namespace tarnel {

AlertQueue::AlertQueue(QObject* parent) : QObject(parent) {}

AlertQueue::~AlertQueue()
{
    waiting_.clear();
    delete current_.data();
}

QMessageBox* AlertQueue::current() const { return current_.data(); }

void AlertQueue::show(Alert alert)
{
    waiting_.push_back(std::move(alert));
    if (!current_) next();
}

void AlertQueue::next()
{
    if (current_ || waiting_.empty()) return;
    const Alert alert = std::move(waiting_.front());
    waiting_.pop_front();
    auto* box = new QMessageBox(QMessageBox::Warning, alert.message, alert.message);
    box->setInformativeText(alert.informative);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    current_ = box;
    connect(box, &QMessageBox::finished, this, [this, box] {
        if (current_ == box) current_ = nullptr;
        // The next alert shows once this one has gone, from the event loop.
        QMetaObject::invokeMethod(this, &AlertQueue::next, Qt::QueuedConnection);
    });
    box->show();
}

}  // namespace tarnel
