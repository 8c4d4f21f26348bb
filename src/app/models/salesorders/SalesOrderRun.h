#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// moc cannot read the core's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "core/common/Date.h"

#include <optional>
#include <string>
#include <string_view>
#endif

namespace tarnel {

struct SalesOrderView;

// One quote's check answer as its run view draws it, with the model's busy text and notice of the
// quote: the header, the stage chips, the outcome, the notice and the submit row. Made again at
// every change of the model, so the summary's relative time is that of the drawing.
struct SalesOrderRun {
    Q_GADGET
    QML_VALUE_TYPE(salesOrderRun)
    // False for a quote without a check answer; every other field is then empty.
    Q_PROPERTY(bool valid MEMBER valid)
    Q_PROPERTY(QString estimateID MEMBER estimateID)
    // The quote number, or "Quote".
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString badge MEMBER badge)
    // "error", "warning" or "pass".
    Q_PROPERTY(QString badgeLevel MEMBER badgeLevel)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(bool submitted MEMBER submitted)
    // The six stages: titles, levels ("error", "warning", "pass", empty for not yet), glyphs and
    // their accessible names ("Tax: pass").
    Q_PROPERTY(QStringList stageTitles MEMBER stageTitles)
    Q_PROPERTY(QStringList stageLevels MEMBER stageLevels)
    Q_PROPERTY(QStringList stageGlyphs MEMBER stageGlyphs)
    Q_PROPERTY(QStringList stageLabels MEMBER stageLabels)
    // "submitted" (the done card of the order), "issues" (the issue carousel) or "passed" (the
    // "Every check passed" card).
    Q_PROPERTY(QString outcome MEMBER outcome)
    Q_PROPERTY(QString doneTitle MEMBER doneTitle)
    Q_PROPERTY(QString doneDetail MEMBER doneDetail)
    // The done card's button, only with a Books sales order to reveal.
    Q_PROPERTY(bool canOpen MEMBER canOpen)
    Q_PROPERTY(QString openTitle MEMBER openTitle)
    Q_PROPERTY(bool hasNoted MEMBER hasNoted)
    Q_PROPERTY(bool hasPassed MEMBER hasPassed)
    Q_PROPERTY(int issueCount MEMBER issueCount)
    // The identity of what the fix forms edit: forms keep what was typed while it holds.
    Q_PROPERTY(QString formKey MEMBER formKey)
    // The request running for the quote, and the last failure's sentence.
    Q_PROPERTY(QString busy MEMBER busy)
    Q_PROPERTY(QString notice MEMBER notice)
    // The submit row: its status when no request runs, the button's title and whether the buttons work.
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString submitTitle MEMBER submitTitle)
    Q_PROPERTY(bool canSubmit MEMBER canSubmit)
    Q_PROPERTY(bool canRecheck MEMBER canRecheck)

public:
    bool valid = false;
    QString estimateID;
    QString title;
    QString badge;
    QString badgeLevel;
    QString summary;
    bool submitted = false;
    QStringList stageTitles;
    QStringList stageLevels;
    QStringList stageGlyphs;
    QStringList stageLabels;
    QString outcome;
    QString doneTitle;
    QString doneDetail;
    bool canOpen = false;
    QString openTitle;
    bool hasNoted = false;
    bool hasPassed = false;
    int issueCount = 0;
    QString formKey;
    QString busy;
    QString notice;
    QString status;
    QString submitTitle;
    bool canSubmit = false;
    bool canRecheck = false;

    friend bool operator==(const SalesOrderRun&, const SalesOrderRun&) = default;

#ifndef Q_MOC_RUN
    static SalesOrderRun of(const SalesOrderView& view, const std::optional<std::string>& busy,
                            const std::optional<std::string>& notice, Date now, std::string_view locale,
                            std::string_view timeZone = {});
#endif
};

}  // namespace tarnel
