#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One case of an editor picker: the raw value the editor's calls take back and the title shown.
struct ThemeEditorOption {
    Q_GADGET
    QML_VALUE_TYPE(themeEditorOption)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString title MEMBER title)
public:
    QString value;
    QString title;

    friend bool operator==(const ThemeEditorOption&, const ThemeEditorOption&) = default;
};

// The picker of one of the theme's setting enumerations: its label and its cases in order.
struct ThemeEditorChoice {
    Q_GADGET
    QML_VALUE_TYPE(themeEditorChoice)
    Q_PROPERTY(QString field MEMBER field)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QList<tarnel::ThemeEditorOption> options MEMBER options)
public:
    QString field;
    QString label;
    QList<ThemeEditorOption> options;

    friend bool operator==(const ThemeEditorChoice&, const ThemeEditorChoice&) = default;
};

// A switch of one of the draft's on-or-off fields, with its title.
struct ThemeEditorSwitch {
    Q_GADGET
    QML_VALUE_TYPE(themeEditorSwitch)
    Q_PROPERTY(QString field MEMBER field)
    Q_PROPERTY(QString title MEMBER title)
public:
    QString field;
    QString title;

    friend bool operator==(const ThemeEditorSwitch&, const ThemeEditorSwitch&) = default;
};

// A slider of one of the draft's numbers: its title, range and step.
struct ThemeEditorSlider {
    Q_GADGET
    QML_VALUE_TYPE(themeEditorSlider)
    Q_PROPERTY(QString field MEMBER field)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(double from MEMBER from)
    Q_PROPERTY(double to MEMBER to)
    Q_PROPERTY(double step MEMBER step)
public:
    QString field;
    QString title;
    double from = 0;
    double to = 1;
    double step = 0;

    friend bool operator==(const ThemeEditorSlider&, const ThemeEditorSlider&) = default;
};

}  // namespace tarnel
