/*
 * Derives what the actions section shows from a quote model held by QPointer. setQuote() wires the
 * quote's signals: quoteChanged goes through quoteStateChanged(), which drops the cached
 * Planwright outcome and then emits changed, while noticeChanged emits changed alone. The outcome
 * is worked out at its first read and then shared by the button and the note; the other values are
 * computed anew at each read.
 */
#include "app/models/quote/QuoteActionsState.h"

#include "app/models/quote/QuoteModel.h"
#include "core/quote/QuoteComposerTexts.h"
#include "core/shell/DesignShortcut.h"

namespace tarnel {

QuoteActionsState::QuoteActionsState(QObject* parent) : QObject(parent) {}

void QuoteActionsState::setQuote(QuoteModel* quote)
{
    if (quote_ == quote) return;
    // The null signal and slot arguments drop every connection from the former quote to this
    // object; otherwise its changes would still reset the outcome cached for the new one.
    if (quote_) disconnect(quote_, nullptr, this, nullptr);
    quote_ = quote;
    if (quote_) {
        connect(quote_, &QuoteModel::quoteChanged, this, &QuoteActionsState::quoteStateChanged);
        // A notice leaves the lines as they are: the Planwright outcome stands.
        connect(quote_, &QuoteModel::noticeChanged, this, &QuoteActionsState::changed);
    }
    Q_EMIT quoteChanged();
    // Called directly because the new quote has not signalled anything yet: the outcome cached for
    // the former quote must go and the bindings must read again.
    quoteStateChanged();
}

void QuoteActionsState::quoteStateChanged()
{
    // Reset before the signal, since a binding that reads again during changed would otherwise get
    // the old outcome.
    planwright_.reset();
    Q_EMIT changed();
}

bool QuoteActionsState::hasCreatedQuoteLink() const { return quote_ && quote_->createdQuoteURL().has_value(); }

bool QuoteActionsState::isCreating() const { return quote_ && quote_->isCreating(); }

bool QuoteActionsState::hasCreatedCurrentDraft() const { return quote_ && quote_->hasCreatedCurrentDraft(); }

QString QuoteActionsState::createSymbol() const
{
    // The quotes kind's symbol once the draft is the created one.
    return hasCreatedCurrentDraft() ? QStringLiteral("text.bubble") : QStringLiteral("text.badge.plus");
}

QString QuoteActionsState::createHelp() const
{
    const std::string keys = designShortcutLabel("\u2318\u21A9");
    return QString::fromStdString(
        hasCreatedCurrentDraft() ? "Show the created quote in Quotes \u00B7 " + keys
                                 : "Create a Books draft without sending it, then show it in Quotes \u00B7 " + keys);
}

const QuoteActionsState::PlanwrightOutcome& QuoteActionsState::planwrightOutcome() const
{
    // A quote that went takes its outcome with it.
    static const PlanwrightOutcome none;
    if (!quote_) return none;
    if (planwright_) return *planwright_;
    PlanwrightOutcome outcome;
    // A refusal arrives as an exception: canOpen then keeps its default of false and the note
    // takes the error's sentence. That outcome is cached too, so a refused link is not built again
    // until the quote changes.
    try {
        const PlanwrightLink link = quote_->layoutPlanwrightLink();
        outcome.canOpen = true;
        outcome.note =
            QString::fromStdString(composertext::planwrightOmitted(link.omittedLineCount).value_or(std::string()));
    } catch (const PlanwrightLinkError& error) {
        outcome.note = QString::fromStdString(error.sentence());
    }
    // The reference points into the cache and holds until the next reset, so callers copy what
    // they need from it at once.
    return planwright_.emplace(std::move(outcome));
}

bool QuoteActionsState::canOpenInPlanwright() const { return planwrightOutcome().canOpen; }

QString QuoteActionsState::planwrightNote() const
{
    if (!quote_ || quote_->lines().empty()) return {};
    return planwrightOutcome().note;
}

QString QuoteActionsState::blockerLine() const
{
    if (!quote_ || quote_->hasCreatedCurrentDraft()) return {};
    const std::optional<std::string> blocker = quote_->creationBlocker();
    // Refused, the quote's notice below says the same sentence: it is told once.
    if (!blocker || quote_->notice() == blocker) return {};
    return QString::fromStdString(*blocker);
}

bool QuoteActionsState::hasDesign() const { return quote_ && quote_->designLink().has_value(); }

QString QuoteActionsState::designTitle() const
{
    // hasDesign() covers both the quote pointer and the optional link, so both can be dereferenced
    // here.
    return hasDesign() ? QStringLiteral("From ") + QString::fromStdString(quote_->designLink()->title()) : QString();
}

bool QuoteActionsState::hasDesignURL() const { return quote_ && quote_->designURL().has_value(); }

// The Planwright note, when there is one, comes before the design's own notes.
QStringList QuoteActionsState::designNotes() const
{
    QStringList notes;
    if (!quote_) return notes;
    if (const std::optional<std::string> note = quote_->planwrightQuoteNote())
        notes.append(QString::fromStdString(*note));
    for (const std::string& note : quote_->designNotes()) notes.append(QString::fromStdString(note));
    return notes;
}

bool QuoteActionsState::designNamesReference() const
{
    return hasDesign() && quote_->designLink()->booksReference().has_value();
}

}  // namespace tarnel

#include "moc_QuoteActionsState.cpp"
