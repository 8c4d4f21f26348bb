#pragma once

#include "core/shell/ToastKind.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>
#include <string>

class QTimer;

namespace tarnel {

// The panel's toast: one short line that goes by itself after its time. A later toast takes the place
// of the shown one and starts its time again.
class Toast : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model owns the panel's toast.")
    Q_PROPERTY(QString text READ textValue NOTIFY changed)
    // The kind as its poster gave it: "confirmation", "notice", "failure" or "blocker".
    Q_PROPERTY(QString kind READ kindText NOTIFY changed)

public:
    explicit Toast(std::chrono::milliseconds shownFor, QObject* parent = nullptr);

    void show(const std::string& text, ToastKind kind);
    void clear();

    const std::optional<std::string>& text() const { return text_; }
    ToastKind kind() const { return kind_; }

Q_SIGNALS:
    void changed();

private:
    QString textValue() const;
    QString kindText() const;

    std::chrono::milliseconds shownFor_;
    QTimer* timer_ = nullptr;
    std::optional<std::string> text_;
    ToastKind kind_ = ToastKind::notice;
};

}  // namespace tarnel
