/*
 * Moves a hand-off from the inbox to a single waiting review and signals what changed. A request
 * is filed by receive, taken out by id in review, and handed over once by takeReview, which
 * empties the slot. State changes before its signal goes out, so a connected reader sees the new
 * values.
 */
#include "app/models/handoff/QuoteHandOffModel.h"

#include <utility>

namespace tarnel {

QuoteHandOffModel::QuoteHandOffModel(Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

QuoteHandOffDelivery QuoteHandOffModel::receive(const QuoteHandOffRequest& request)
{
    const QuoteHandOffInbox before = inbox_;
    QuoteHandOffDelivery delivery = inbox_.receive(request, clock_.now());
    // A request that alters neither the pending hand-off nor the note sends no signal.
    if (inbox_.pending() != before.pending() || inbox_.note() != before.note()) Q_EMIT inboxChanged();
    return delivery;
}

void QuoteHandOffModel::dismiss()
{
    if (!inbox_.pending() && !inbox_.note()) return;
    inbox_.dismiss();
    Q_EMIT inboxChanged();
}

bool QuoteHandOffModel::review(int id, Kind kind)
{
    const std::optional<QuoteHandOff> taken = inbox_.take(id);
    if (!taken) return false;
    ++serial_;
    // Replaces a review nobody has taken yet. The raised serial tells apart two reviews with the
    // same kind and text.
    review_ = Review{serial_, kind, kind == Kind::importQuote ? taken->request.quoteText : taken->request.listText()};
    Q_EMIT inboxChanged();
    Q_EMIT reviewChanged();
    return true;
}

bool QuoteHandOffModel::reviewNamed(int id, const QString& kind)
{
    // Any word other than "list" counts as importQuote.
    if (!review(id, kind == QLatin1String("list") ? Kind::list : Kind::importQuote)) return false;
    Q_EMIT reviewStarted();
    return true;
}

std::optional<QuoteHandOffModel::Review> QuoteHandOffModel::takeReview()
{
    std::optional<Review> taken = std::exchange(review_, std::nullopt);
    if (taken) Q_EMIT reviewChanged();
    return taken;
}

QString QuoteHandOffModel::pendingTitle() const
{
    return pending() ? QString::fromStdString(pending()->title()) : QString();
}

QString QuoteHandOffModel::noteText() const { return note() ? QString::fromStdString(*note()) : QString(); }

QString QuoteHandOffModel::explanation(int lineCount)
{
    QString text = QStringLiteral(
        "Nothing changes until you review it. Review as new quote opens it in Import, which replaces the "
        "estimate when you import it; Add to this quote opens its lines in Paste a list");
    // Zero lines end the sentence here; 1 gives "1 line" and 3 gives "3 lines".
    if (lineCount <= 0) return text + QLatin1Char('.');
    return text + QStringLiteral(", to add to the %1 line%2 on the quote.")
                      .arg(lineCount)
                      .arg(lineCount == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace tarnel

#include "moc_QuoteHandOffModel.cpp"
