#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>

class QMessageBox;

namespace tarnel {

// The shell's alerts, shown one at a time: each is application-modal but opened without a nested
// event loop, so no caller waits inside a signal while it is up; the next one shows when the one
// before is closed.
class AlertQueue final : public QObject {
    Q_OBJECT
public:
    struct Alert {
        QString message;
        QString informative;
    };

    explicit AlertQueue(QObject* parent = nullptr);
    ~AlertQueue() override;

    void show(Alert alert);
    // The alert on screen, if any.
    QMessageBox* current() const;
    qsizetype waiting() const { return static_cast<qsizetype>(waiting_.size()); }

private:
    void next();

    std::deque<Alert> waiting_;
    QPointer<QMessageBox> current_;
};

}  // namespace tarnel
