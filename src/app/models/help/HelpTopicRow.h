#pragma once

#include "app/platform/QtText.h"
#include "core/help/HelpTopic.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One row of a shortcut table: keys empty for a section heading.
struct HelpShortcutRow {
    Q_GADGET
    QML_VALUE_TYPE(helpShortcutRow)
    Q_PROPERTY(QString keys MEMBER keys)
    Q_PROPERTY(QString action MEMBER action)
    Q_PROPERTY(bool isSection MEMBER isSection)
public:
    QString keys, action;
    bool isSection = false;

    static HelpShortcutRow of(const HelpShortcut& shortcut)
    {
        return {qtText(shortcut.keys), qtText(shortcut.action), shortcut.isSection()};
    }
    friend bool operator==(const HelpShortcutRow&, const HelpShortcutRow&) = default;
};

// One block of a topic body: "heading", "paragraph", "tip", "steps" or "bullets", with its texts.
struct HelpBlockRow {
    Q_GADGET
    QML_VALUE_TYPE(helpBlockRow)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QStringList texts MEMBER texts)
public:
    QString kind;
    QStringList texts;

    friend bool operator==(const HelpBlockRow&, const HelpBlockRow&) = default;
};

// A help topic as the window lists and reads it; `heading` is the group heading shown above it in
// the list, empty for none.
struct HelpTopicRow {
    Q_GADGET
    QML_VALUE_TYPE(helpTopicRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(QString heading MEMBER heading)
    Q_PROPERTY(QList<tarnel::HelpBlockRow> blocks MEMBER blocks)
    Q_PROPERTY(QList<tarnel::HelpShortcutRow> shortcuts MEMBER shortcuts)
public:
    QString id, title, symbol, summary, heading;
    QList<HelpBlockRow> blocks;
    QList<HelpShortcutRow> shortcuts;

    static HelpTopicRow of(const HelpTopic& topic, const QString& heading);
    friend bool operator==(const HelpTopicRow&, const HelpTopicRow&) = default;
};

}  // namespace tarnel
