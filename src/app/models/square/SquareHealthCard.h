#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

struct SquareHealth;

// The health summary of the Square sales sheet as its lines: the level's tint ("danger",
// "warning", "success"), the title, the Zoho calls, the reasons, the status line and the payouts.
struct SquareHealthCard {
    Q_GADGET
    QML_VALUE_TYPE(squareHealthCard)
    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(QString tint MEMBER tint)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool notLive MEMBER notLive)
    Q_PROPERTY(QString calls MEMBER calls)
    Q_PROPERTY(QStringList reasons MEMBER reasons)
    Q_PROPERTY(QString statusLine MEMBER statusLine)
    Q_PROPERTY(QString payoutsLine MEMBER payoutsLine)
    Q_PROPERTY(QStringList payoutLines MEMBER payoutLines)
    Q_PROPERTY(QStringList payoutTints MEMBER payoutTints)

public:
    bool present = false;
    QString tint;
    QString title;
    bool notLive = false;
    QString calls;
    QStringList reasons;
    QString statusLine;
    QString payoutsLine;
    QStringList payoutLines;
    // "danger" for an unbalanced payout, else "secondary".
    QStringList payoutTints;

    bool operator==(const SquareHealthCard&) const = default;

    static SquareHealthCard of(const SquareHealth& health);
};

}  // namespace tarnel
