// The session's published state in the forms the describe-a-quote sheet binds to.
#include "app/models/draft/DraftSession.h"

#include "app/platform/QtText.h"

namespace tarnel {
namespace {

// The words are keys for the sheet, not text to show, so changing one means changing its reader
// too. With no default label, a compiler's switch warning can point out a mark added later; the
// last return covers a value outside the enum.
QString markName(DraftReview::Mark mark)
{
    switch (mark) {
    case DraftReview::Mark::add:
        return QStringLiteral("add");
    case DraftReview::Mark::remove:
        return QStringLiteral("remove");
    case DraftReview::Mark::keep:
        return QStringLiteral("keep");
    case DraftReview::Mark::change:
        return QStringLiteral("change");
    }
    return {};
}

// Each key is present for each line. A missing price or stock becomes an empty string, so the
// sheet tests for empty text rather than for an absent key.
QVariantMap lineMap(const DraftReview::Line& line)
{
    return {{QStringLiteral("sku"), qtText(line.sku)},
            {QStringLiteral("name"), qtText(line.name)},
            {QStringLiteral("included"), line.included},
            {QStringLiteral("fresh"), line.fresh},
            {QStringLiteral("assumed"), line.assumed},
            {QStringLiteral("reason"), qtText(line.reason)},
            {QStringLiteral("mark"), markName(line.mark)},
            {QStringLiteral("sign"), qtText(line.sign)},
            {QStringLiteral("quantity"), qtText(line.quantity)},
            {QStringLiteral("price"), qtText(line.price.value_or(""))},
            {QStringLiteral("stock"), qtText(line.stock.value_or(""))}};
}

}  // namespace

QVariantMap DraftSession::progressMap() const
{
    // An empty map means that no turn is running.
    if (!drafting_) return {};
    return {{QStringLiteral("by"), qtText(drafting_->by)},
            {QStringLiteral("refining"), drafting_->refining},
            {QStringLiteral("attempt"), drafting_->attempt},
            {QStringLiteral("started"), drafting_->started.referenceSeconds}};
}

QVariantList DraftSession::streamedLineList() const
{
    QVariantList rows;
    for (const drafting::DraftStreamedLine& line : streamedLines()) {
        // A line whose name hasn't been found yet carries an empty name, while its other fields
        // are filled as usual.
        rows.push_back(QVariantMap{{QStringLiteral("id"), line.id},
                                   {QStringLiteral("sku"), qtText(line.sku)},
                                   {QStringLiteral("name"), qtText(line.name.value_or(""))},
                                   {QStringLiteral("count"), qtText(line.count)},
                                   {QStringLiteral("removes"), line.removes},
                                   {QStringLiteral("assumed"), line.assumed},
                                   {QStringLiteral("area"), qtText(line.area)}});
    }
    return rows;
}

// Tells whether reviewShown_ still matches what a fresh build would start from. A map built at
// quote revision 4 is out of date at revision 5 even if the proposal is the same, and the same
// goes for the stock revision. The two numbers are compared first, so the full proposal comparison
// runs only when both agree.
bool DraftSession::reviewCurrent() const
{
    DraftSessionHost* const host = this->host();
    // With nothing to review, the right state is to hold no stored map.
    if (!proposal_ || !host) return !reviewShown_;
    return reviewShown_ && reviewShown_->quoteRevision == quoteRevision_ &&
           reviewShown_->stockRevision == host->stockRevision() && reviewShown_->proposal == *proposal_;
}

QVariantMap DraftSession::reviewMap() const
{
    // Built as if nothing ran: what a running turn or apply locks is the `busy` property's.
    if (!proposal_ || !host()) {
        // Dropping the stored map here keeps reviewCurrent true while there is no proposal or
        // host.
        reviewShown_.reset();
        return {};
    }
    if (reviewCurrent()) return reviewShown_->map;
    // The proposal and both revisions are stored beside the map they produced, and reviewCurrent
    // compares exactly these three. Anything else that comes to affect the map must be added to
    // both places, or reads would go on returning the old one. Until one of them moves, repeated
    // reads return the stored map without building the review again.
    reviewShown_ = ReviewShown{*proposal_, quoteRevision_, host()->stockRevision(), reviewMapOf(reviewOf(false))};
    return reviewShown_->map;
}

// Works from the review alone and reads no session state, so whatever the map shows must already
// be in DraftReview. No review gives an empty map; otherwise each top-level key is present, with
// empty lists where there is nothing to show.
QVariantMap DraftSession::reviewMapOf(const std::optional<DraftReview>& shown)
{
    if (!shown) return {};
    QVariantList questions;
    for (const DraftQuestion& question : shown->questions)
        questions.push_back(QVariantMap{{QStringLiteral("question"), qtText(question.question)},
                                        {QStringLiteral("options"), qtList(question.options)}});
    QVariantList areas;
    for (const DraftReview::Area& area : shown->areas) {
        QVariantList lines;
        // Lines are nested under their area, and both keep the order the review gave them.
        for (const DraftReview::Line& line : area.lines) lines.push_back(lineMap(line));
        areas.push_back(QVariantMap{{QStringLiteral("title"), qtText(area.title)}, {QStringLiteral("lines"), lines}});
    }
    QVariantList suggestions;
    for (const DraftReview::Suggestion& suggestion : shown->suggestions)
        suggestions.push_back(QVariantMap{{QStringLiteral("sku"), qtText(suggestion.sku)},
                                          {QStringLiteral("name"), qtText(suggestion.name)},
                                          {QStringLiteral("quantity"), qtText(suggestion.quantity)},
                                          {QStringLiteral("price"), qtText(suggestion.price)},
                                          {QStringLiteral("reason"), qtText(suggestion.reason)}});
    QVariantList lookups;
    for (const DraftReview::Lookup& lookup : shown->lookups)
        lookups.push_back(
            QVariantMap{{QStringLiteral("command"), qtText(lookup.command)}, {QStringLiteral("title"), qtText(lookup.title)}});
    return {{QStringLiteral("title"), qtText(shown->title)},
            {QStringLiteral("details"), qtList(shown->details)},
            {QStringLiteral("questions"), questions},
            {QStringLiteral("areas"), areas},
            {QStringLiteral("suggestions"), suggestions},
            {QStringLiteral("assumptions"), qtList(shown->assumptions)},
            {QStringLiteral("problems"), qtList(shown->problems)},
            {QStringLiteral("lookups"), lookups},
            {QStringLiteral("message"), qtText(shown->message.value_or(""))},
            {QStringLiteral("subtotal"), qtText(shown->subtotal)},
            {QStringLiteral("note"), qtText(shown->note)},
            {QStringLiteral("applyTitle"), qtText(shown->applyTitle)},
            {QStringLiteral("applyDisabled"), shown->applyDisabled}};
}

QVariantMap DraftSession::appliedMap() const
{
    if (!applied_) return {};
    QVariantList followUps;
    for (DraftFollowUp followUp : applied_->followUps) {
        const std::string_view raw = draftFollowUp::rawValue(followUp);
        const std::string_view title = draftFollowUp::title(followUp);
        // The id is the raw value that runFollowUpNamed turns back into a follow-up. The length is
        // passed because a string_view need not end in a null character.
        followUps.push_back(QVariantMap{{QStringLiteral("id"), QString::fromUtf8(raw.data(), raw.size())},
                                        {QStringLiteral("title"), QString::fromUtf8(title.data(), title.size())}});
    }
    return {{QStringLiteral("summary"), qtText(applied_->summary)}, {QStringLiteral("followUps"), followUps}};
}

// Asks pendingCustomer on each read, so the offer disappears once the quote's customer changes,
// without applied_ being touched. An empty id marks an offer that useCustomer can only search for
// by name.
QVariantMap DraftSession::pendingCustomerMap() const
{
    const std::optional<DraftCustomerOffer> offer = pendingCustomer();
    if (!offer) return {};
    return {{QStringLiteral("name"), qtText(offer->name)}, {QStringLiteral("id"), qtText(offer->id.value_or(""))}};
}

// Exchanges come out in the order history_ holds them.
QVariantList DraftSession::historyList() const
{
    QVariantList exchanges;
    for (const DraftExchange& exchange : history_)
        exchanges.push_back(
            QVariantMap{{QStringLiteral("said"), qtText(exchange.said)}, {QStringLiteral("reply"), qtText(exchange.reply)}});
    return exchanges;
}

QStringList DraftSession::dictationHintList() const { return qtList(dictationHints()); }

}  // namespace tarnel
