/*
 * Turns a step of the tour into a value QML can read, passing its shortcuts through the same
 * conversion as those of the help topics.
 */
#pragma once

#include "app/models/help/HelpTopicRow.h"
#include "core/help/TourStep.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One card of the tour as the overlay draws it.
struct TourStepRow {
    Q_GADGET
    QML_VALUE_TYPE(tourStepRow)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QList<tarnel::HelpShortcutRow> shortcuts MEMBER shortcuts)
public:
    QString symbol, title, message;
    QList<HelpShortcutRow> shortcuts;

    static TourStepRow of(const TourStep& step)
    {
        // Filled by position: the order must match the declared fields, and the empty braces are
        // the shortcuts added next.
        TourStepRow row{qtText(step.symbol), qtText(step.title), qtText(step.message), {}};
        for (const HelpShortcut& shortcut : step.shortcuts) row.shortcuts.append(HelpShortcutRow::of(shortcut));
        return row;
    }
    friend bool operator==(const TourStepRow&, const TourStepRow&) = default;
};

}  // namespace tarnel
