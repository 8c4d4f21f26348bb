/*
 * Flattens one SalesOrderView into the strings, lists and flags that QML draws. The run is a
 * snapshot: it doesn't follow the view, the busy text or the clock afterwards, so a change shows
 * only once `of` is called again. Outcome, done card, status and buttons are settled in that one
 * call, from the same view.
 */
#include "app/models/salesorders/SalesOrderRun.h"

#include "app/platform/QtText.h"
#include "core/salesorders/SalesOrderTexts.h"
#include "core/salesorders/SalesOrderView.h"

namespace tarnel {

namespace {

QString stageGlyph(const std::optional<SalesOrderCheck::Level>& level)
{
    if (!level) return QStringLiteral("\u2192");
    switch (*level) {
    case SalesOrderCheck::Level::pass: return QStringLiteral("\u2713");
    case SalesOrderCheck::Level::warning: return QStringLiteral("!");
    case SalesOrderCheck::Level::error: return QStringLiteral("\u2715");
    }
    // Reached only by a value outside the three levels; without a default case, a compiler can
    // warn when a level is added and not drawn here.
    return {};
}

}  // namespace

SalesOrderRun SalesOrderRun::of(const SalesOrderView& view, const std::optional<std::string>& busy,
                                const std::optional<std::string>& notice, Date now, std::string_view locale,
                                std::string_view timeZone)
{
    SalesOrderRun run;
    run.valid = true;
    run.estimateID = qtText(view.estimateID);
    run.title = view.estimateNumber.empty() ? QStringLiteral("Quote") : qtText(view.estimateNumber);
    const SalesOrderView::Badge badge = view.badge();
    run.badge = qtText(badge.text);
    run.badgeLevel = qtText(rawValue(badge.level));
    run.summary = qtText(SalesOrderTexts::summary(view, now, locale));
    run.submitted = view.isSubmitted();
    // The four lists grow in step, so one index reads the same stage in each. A stage titled Tax
    // without a level adds an empty level, the arrow and "Tax: not yet".
    for (const SalesOrderView::Stage& stage : view.stages()) {
        const QString level = stage.level ? qtText(rawValue(*stage.level)) : QString();
        run.stageTitles.append(qtText(stage.title));
        run.stageLevels.append(level);
        run.stageGlyphs.append(stageGlyph(stage.level));
        run.stageLabels.append(qtText(stage.title) + QStringLiteral(": ") +
                               (level.isEmpty() ? QStringLiteral("not yet") : level));
    }
    run.issueCount = static_cast<int>(view.issues().size());
    // Being submitted outranks open issues: a submitted order with two issues has the outcome
    // "submitted" and still an issueCount of 2.
    if (run.submitted) {
        run.outcome = QStringLiteral("submitted");
        run.doneTitle = qtText(view.successTitle());
        run.doneDetail = qtText(SalesOrderTexts::submittedDetail(view, locale, timeZone));
        run.canOpen = view.salesOrderID.has_value();
        run.openTitle = qtText(view.openTitle());
    } else if (run.issueCount > 0) {
        run.outcome = QStringLiteral("issues");
    } else {
        run.outcome = QStringLiteral("passed");
        run.doneTitle = QStringLiteral("Every check passed");
        run.doneDetail = QStringLiteral("Nothing to fix or acknowledge.");
    }
    run.hasNoted = !view.noted().empty();
    run.hasPassed = !view.passed().empty();
    run.formKey = qtText(view.fixFormKey());
    run.busy = qtText(busy);
    run.notice = qtText(notice);
    run.status = busy ? run.busy : qtText(SalesOrderTexts::submitStatus(view));
    run.submitTitle = view.state == SalesOrderState::uncertain ? QStringLiteral("Check Books again")
                                                               : QStringLiteral("Submit sales order");
    // Busy counts by being present, not by its text: even an empty busy string turns both buttons
    // off.
    run.canSubmit = !busy && view.canSubmit();
    run.canRecheck = !busy;
    return run;
}

}  // namespace tarnel

#include "moc_SalesOrderRun.cpp"
