/*
 * Keeps alerts in arrival order, puts one message box on screen at a time and runs deferred steps
 * when none is left. Both show and the closing of a box lead to next, which either opens the front
 * alert or works through the steps. current_ decides whether a box is up, and it empties by itself
 * if the box is deleted elsewhere.
 */
#include "app/shell/AlertQueue.h"

#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace tarnel {

AlertQueue::AlertQueue(QObject* parent) : QObject(parent) {}

// The box has no parent widget, so it is deleted here; with none open this deletes null, which
// does nothing.
AlertQueue::~AlertQueue()
{
    waiting_.clear();
    afterwards_.clear();
    delete current_.data();
}

QMessageBox* AlertQueue::current() const { return current_.data(); }

void AlertQueue::show(Alert alert)
{
    waiting_.push_back(std::move(alert));
    if (!current_) next();
}

void AlertQueue::whenClear(std::function<void()> step)
{
    if (!current_ && waiting_.empty())
        step();
    else
        afterwards_.push_back(std::move(step));
}

void AlertQueue::next()
{
    // An answer may already have opened another alert by the time the queued call arrives, which
    // then ends here.
    if (current_) return;
    if (waiting_.empty()) {
        // A step may show an alert of its own; the steps after it wait for that one too.
        while (!afterwards_.empty() && !current_ && waiting_.empty()) {
            // Taken off the queue before it runs, because a step that shows an alert comes back
            // into next and must not find itself there.
            std::function<void()> step = std::move(afterwards_.front());
            afterwards_.pop_front();
            step();
        }
        return;
    }
    Alert alert = std::move(waiting_.front());
    waiting_.pop_front();
    auto* box = new QMessageBox(alert.buttons.isEmpty() ? QMessageBox::Warning : QMessageBox::Question, alert.message,
                                alert.message);
    box->setInformativeText(alert.informative);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    std::vector<QAbstractButton*> buttons;
    for (qsizetype index = 0; index < alert.buttons.size(); ++index) {
        // A lone button is not treated as the last: it stays the accepting default. Of two, index
        // 0 is the default and index 1 answers Escape.
        const bool last = index + 1 == alert.buttons.size() && index > 0;
        QPushButton* button =
            box->addButton(alert.buttons.at(index), last ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (index == 0) box->setDefaultButton(button);
        if (last) box->setEscapeButton(button);
        buttons.push_back(button);
    }
    current_ = box;
    connect(box, &QMessageBox::finished, this, [this, box, buttons, answered = std::move(alert.answered)] {
        // Cleared before the answer runs, so an alert shown from the answer can open at once.
        if (current_ == box) current_ = nullptr;
        if (answered) {
            // The position in this list is the index reported. Closing a two-button alert without
            // a choice gives 1; an alert with no named buttons gives 0 - 1 = -1.
            const auto pressed = std::find(buttons.begin(), buttons.end(), box->clickedButton());
            // Closed without a button: the last one, as Escape would.
            answered(pressed != buttons.end() ? static_cast<int>(pressed - buttons.begin())
                                              : static_cast<int>(buttons.size()) - 1);
        }
        // The next alert shows once this one has gone, from the event loop.
        QMetaObject::invokeMethod(this, &AlertQueue::next, Qt::QueuedConnection);
    });
    box->show();
}

}  // namespace tarnel

#include "moc_AlertQueue.cpp"
