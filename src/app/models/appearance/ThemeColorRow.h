#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One base or extra colour of the look being edited, as the editor's colour sections draw it.
struct ThemeColorRow {
    Q_GADGET
    QML_VALUE_TYPE(themeColorRow)
    // The colour's raw key, which the editor's calls take back.
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)
    // What the colour is for, or for an automatic extra colour the rule it follows.
    Q_PROPERTY(QString hint MEMBER hint)
    // The hex value in force; empty without a draft.
    Q_PROPERTY(QString value MEMBER value)
    // The same colour for the well to paint: the hex carries its opacity last (#RRGGBBAA), where a
    // colour text read by QML would take the first byte for it.
    Q_PROPERTY(QColor color MEMBER color)
    // Whether an extra colour is set rather than automatic; a base colour always is.
    Q_PROPERTY(bool isSet MEMBER isSet)
    // Whether the colour has a contrast to show, and its label, verdict and tooltip.
    Q_PROPERTY(bool hasRatio MEMBER hasRatio)
    Q_PROPERTY(QString ratio MEMBER ratio)
    Q_PROPERTY(bool passes MEMBER passes)
    Q_PROPERTY(QString tooltip MEMBER tooltip)

public:
    QString key{};
    QString label{};
    QString hint{};
    QString value{};
    QColor color{};
    bool isSet = true;
    bool hasRatio = false;
    QString ratio{};
    bool passes = true;
    QString tooltip{};

    friend bool operator==(const ThemeColorRow&, const ThemeColorRow&) = default;
};

}  // namespace tarnel
