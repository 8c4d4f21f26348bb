// The session's published state in the forms the describe-a-quote sheet binds to.
#include "app/models/draft/DraftSession.h"

namespace tarnel {
namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

QStringList qtList(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) list.push_back(qt(text));
    return list;
}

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

QVariantMap lineMap(const DraftReview::Line& line)
{
    return {{QStringLiteral("sku"), qt(line.sku)},
            {QStringLiteral("name"), qt(line.name)},
            {QStringLiteral("included"), line.included},
            {QStringLiteral("fresh"), line.fresh},
            {QStringLiteral("assumed"), line.assumed},
            {QStringLiteral("reason"), qt(line.reason)},
            {QStringLiteral("mark"), markName(line.mark)},
            {QStringLiteral("sign"), qt(line.sign)},
            {QStringLiteral("quantity"), qt(line.quantity)},
            {QStringLiteral("price"), qt(line.price.value_or(""))},
            {QStringLiteral("stock"), qt(line.stock.value_or(""))}};
}

}  // namespace

QVariantMap DraftSession::progressMap() const
{
    if (!drafting_) return {};
    return {{QStringLiteral("by"), qt(drafting_->by)},
            {QStringLiteral("refining"), drafting_->refining},
            {QStringLiteral("attempt"), drafting_->attempt},
            {QStringLiteral("started"), drafting_->started.referenceSeconds}};
}

QVariantList DraftSession::streamedLineList() const
{
    QVariantList rows;
    for (const drafting::DraftStreamedLine& line : streamedLines()) {
        rows.push_back(QVariantMap{{QStringLiteral("id"), line.id},
                                   {QStringLiteral("sku"), qt(line.sku)},
                                   {QStringLiteral("name"), qt(line.name.value_or(""))},
                                   {QStringLiteral("count"), qt(line.count)},
                                   {QStringLiteral("removes"), line.removes},
                                   {QStringLiteral("assumed"), line.assumed},
                                   {QStringLiteral("area"), qt(line.area)}});
    }
    return rows;
}

QVariantMap DraftSession::reviewMap() const
{
    const std::optional<DraftReview> shown = review();
    if (!shown) return {};
    QVariantList questions;
    for (const DraftQuestion& question : shown->questions)
        questions.push_back(QVariantMap{{QStringLiteral("question"), qt(question.question)},
                                        {QStringLiteral("options"), qtList(question.options)}});
    QVariantList areas;
    for (const DraftReview::Area& area : shown->areas) {
        QVariantList lines;
        for (const DraftReview::Line& line : area.lines) lines.push_back(lineMap(line));
        areas.push_back(QVariantMap{{QStringLiteral("title"), qt(area.title)}, {QStringLiteral("lines"), lines}});
    }
    QVariantList suggestions;
    for (const DraftReview::Suggestion& suggestion : shown->suggestions)
        suggestions.push_back(QVariantMap{{QStringLiteral("sku"), qt(suggestion.sku)},
                                          {QStringLiteral("name"), qt(suggestion.name)},
                                          {QStringLiteral("quantity"), qt(suggestion.quantity)},
                                          {QStringLiteral("price"), qt(suggestion.price)},
                                          {QStringLiteral("reason"), qt(suggestion.reason)}});
    QVariantList lookups;
    for (const DraftReview::Lookup& lookup : shown->lookups)
        lookups.push_back(
            QVariantMap{{QStringLiteral("command"), qt(lookup.command)}, {QStringLiteral("title"), qt(lookup.title)}});
    return {{QStringLiteral("title"), qt(shown->title)},
            {QStringLiteral("details"), qtList(shown->details)},
            {QStringLiteral("questions"), questions},
            {QStringLiteral("areas"), areas},
            {QStringLiteral("suggestions"), suggestions},
            {QStringLiteral("assumptions"), qtList(shown->assumptions)},
            {QStringLiteral("problems"), qtList(shown->problems)},
            {QStringLiteral("lookups"), lookups},
            {QStringLiteral("message"), qt(shown->message.value_or(""))},
            {QStringLiteral("subtotal"), qt(shown->subtotal)},
            {QStringLiteral("note"), qt(shown->note)},
            {QStringLiteral("applyTitle"), qt(shown->applyTitle)},
            {QStringLiteral("applyDisabled"), shown->applyDisabled},
            {QStringLiteral("locked"), shown->locked}};
}

QVariantMap DraftSession::appliedMap() const
{
    if (!applied_) return {};
    QVariantList followUps;
    for (DraftFollowUp followUp : applied_->followUps) {
        const std::string_view raw = draftFollowUp::rawValue(followUp);
        const std::string_view title = draftFollowUp::title(followUp);
        followUps.push_back(QVariantMap{{QStringLiteral("id"), QString::fromUtf8(raw.data(), raw.size())},
                                        {QStringLiteral("title"), QString::fromUtf8(title.data(), title.size())}});
    }
    return {{QStringLiteral("summary"), qt(applied_->summary)}, {QStringLiteral("followUps"), followUps}};
}

QVariantMap DraftSession::pendingCustomerMap() const
{
    const std::optional<DraftCustomerOffer> offer = pendingCustomer();
    if (!offer) return {};
    return {{QStringLiteral("name"), qt(offer->name)}, {QStringLiteral("id"), qt(offer->id.value_or(""))}};
}

QVariantList DraftSession::historyList() const
{
    QVariantList exchanges;
    for (const DraftExchange& exchange : history_)
        exchanges.push_back(
            QVariantMap{{QStringLiteral("said"), qt(exchange.said)}, {QStringLiteral("reply"), qt(exchange.reply)}});
    return exchanges;
}

QStringList DraftSession::dictationHintList() const { return qtList(dictationHints()); }

}  // namespace tarnel
