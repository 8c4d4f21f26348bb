#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QStringList>

#include <deque>
#include <functional>

class QMessageBox;

namespace tarnel {

// The shell's alerts, shown one at a time: each is application-modal but opened without a nested
// event loop, so no caller waits inside a signal while it is up; the next one shows when the one
// before is closed.
class AlertQueue final : public QObject {
    Q_OBJECT
public:
    struct Alert {
        Alert(QString title, QString detail, QStringList named = {}, std::function<void(int button)> onAnswer = {})
            : message(std::move(title)), informative(std::move(detail)), buttons(std::move(named)),
              answered(std::move(onAnswer))
        {
        }

        QString message;
        QString informative;
        // Buttons named in order, the first the default and the last the one Escape presses; none
        // gives the platform's single button. `answered` is told the index of the button pressed.
        QStringList buttons;
        std::function<void(int button)> answered;
    };

    explicit AlertQueue(QObject* parent = nullptr);
    ~AlertQueue() override;

    void show(Alert alert);
    // The alert on screen, if any.
    QMessageBox* current() const;
    qsizetype waiting() const { return static_cast<qsizetype>(waiting_.size()); }
    // Runs `step` once no alert is shown or waiting: at once when none is.
    void whenClear(std::function<void()> step);

private:
    void next();

    std::deque<Alert> waiting_;
    std::deque<std::function<void()>> afterwards_;
    QPointer<QMessageBox> current_;
};

}  // namespace tarnel
