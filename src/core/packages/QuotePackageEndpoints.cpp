// The combined payment links of quote packages: one link over several quotes of one customer.
#include "core/packages/QuotePackageEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightNeverTwice.h"
#include "core/planwright/PlanwrightUnmatchedLink.h"
#include "core/planwright/PlanwrightPaymentLinkEndpoints.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel::QuotePackageEndpoints {

namespace {

// Reading a package and creating its link share this path; the gift card lookup appends its own
// segment to it.
constexpr const char* combinedPath = "/api/tarnel/payment-links/combined";
constexpr std::string_view otherQuotes = "The Planwright answered about other quotes. Try again.";

// The objects of an array member; none when it is missing or not an array of objects.
std::vector<const Json*> packageEntries(const Json& answer, std::string_view key)
{
    std::vector<const Json*> entries;
    const Json* list = JSONValue::objectList(answer, key);
    if (list == nullptr) return entries;
    for (const Json& entry : *list) entries.push_back(&entry);
    return entries;
}

// A missing text becomes empty, which displayNumber() then replaces with "ID " and the id.
std::string packageText(const Json& json, std::string_view key) { return JSONValue::string(json, key).value_or(""); }

// Reads the quotes strictly: one entry without a string id or a total fails the whole answer,
// whereas an unusable deposit or credit is merely skipped. Charges are planned from these figures,
// so a partial list of quotes is of no use.
std::vector<QuotePackageQuote> packageQuotes(const Json& answer, const std::vector<std::string>& estimateIDs)
{
    std::vector<QuotePackageQuote> quotes;
    for (const Json* entry : packageEntries(answer, "quotes")) {
        const Json* id = JSONValue::member(*entry, "estimateId");
        const auto total = JSONValue::number(*entry, "total");
        if (id == nullptr || !id->is_string() || !total) throw PlanwrightError::unavailable(otherQuotes);
        const Decimal asked = JSONValue::number(*entry, "asked").value_or(Decimal(0));
        // Fallback for an answer without its own "left": a total of 100 with 120 asked gives -20,
        // which becomes 0. When the server does send "left", that figure is taken as it is.
        Decimal left = *total - asked;
        if (left < Decimal(0)) left = Decimal(0);
        quotes.push_back({id->get<std::string>(), packageText(*entry, "number"), *total, asked,
                          JSONValue::number(*entry, "left").value_or(left)});
    }
    // The server answers for exactly the asked quotes, in the asked order.
    if (quotes.size() != estimateIDs.size()) throw PlanwrightError::unavailable(otherQuotes);
    // Compared position by position, because the package order carries through to the plan and to
    // the link. With the sizes already equal, this also rules out a missing, extra or swapped
    // quote.
    for (std::size_t index = 0; index < quotes.size(); ++index) {
        if (quotes[index].estimateID != estimateIDs[index]) throw PlanwrightError::unavailable(otherQuotes);
    }
    return quotes;
}

// Order counts here too: a link over quotes B, A does not cover a package of A, B. A link that
// isn't combined covers nothing.
bool coversExactly(const PlanwrightPaymentLink& link, const std::vector<std::string>& estimateIDs)
{
    if (!link.combined || link.combined->quotes.size() != estimateIDs.size()) return false;
    for (std::size_t index = 0; index < estimateIDs.size(); ++index) {
        if (link.combined->quotes[index].estimateID != estimateIDs[index]) return false;
    }
    return true;
}

}  // namespace

// Reads one credit, or nothing when the entry can't be used. The package read drops such an entry
// and carries on, while giftCard() turns it into an error because the card was all it asked for.
std::optional<QuotePackageDeposit> credit(const Json& json)
{
    const auto kind = paymentDeductionKindFromRaw(JSONValue::string(json, "kind").value_or(""));
    const Json* creditID = JSONValue::member(json, "creditId");
    const auto total = JSONValue::number(json, "total");
    const auto available = JSONValue::number(json, "available");
    // The deposit kind is refused because its key would have no kind prefix, so its deductions
    // would count as deposits. An empty id is refused because it could not identify the credit,
    // and an available amount of 0 or less leaves nothing to deduct.
    if (!kind || *kind == PaymentDeductionKind::deposit || creditID == nullptr || !creditID->is_string() ||
        creditID->get<std::string>().empty() || !total || !available || !(*available > Decimal(0))) {
        return std::nullopt;
    }
    Decimal usable = *available;
    // Caps what can be used at the credit's total: a total of 50 with 80 available gives 50. A
    // total of 0 or less sets no cap, so 30 available stays 30.
    if (*total > Decimal(0) && *total < usable) usable = *total;
    return QuotePackageDeposit::credit(*kind, creditID->get<std::string>(), packageText(json, "number"),
                                       packageText(json, "date"), *total, usable);
}

// Asks about the quotes in package order and turns the answer into a context. Wrong or incomplete
// quotes throw; deposits, credits, link and blocks that don't fit are left out, and the rest of
// the context still stands.
QuotePackageContext quotePackage(PlanwrightClient& client, std::string_view organizationID,
                                 std::string_view customerID, const std::vector<std::string>& estimateIDs,
                                 std::stop_token stop)
{
    std::string joined;
    for (const std::string& id : estimateIDs) joined += (joined.empty() ? "" : ",") + id;
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)},
                     {"customerId", std::string(customerID)},
                     {"estimateIds", joined}};
    const Json answer = client.send("GET", combinedPath, PlanwrightScope::payments, options, stop);

    QuotePackageContext context;
    context.quotes = packageQuotes(answer, estimateIDs);
    for (const Json* entry : packageEntries(answer, "deposits")) {
        const Json* retainerID = JSONValue::member(*entry, "retainerId");
        const auto total = JSONValue::number(*entry, "total");
        const auto available = JSONValue::number(*entry, "available");
        if (retainerID == nullptr || !retainerID->is_string() || retainerID->get<std::string>().empty() || !total ||
            !available || !(*available > Decimal(0))) {
            continue;
        }
        // No more than the deposit's total can be used, so a total of 200 with 250 available is
        // kept as 200.
        context.deposits.push_back(QuotePackageDeposit::deposit(retainerID->get<std::string>(),
                                                                packageText(*entry, "number"),
                                                                packageText(*entry, "date"), *total,
                                                                *available > *total ? *total : *available));
    }
    // Appended after the deposits, which keeps the order the context promises.
    for (const Json* entry : packageEntries(answer, "credits")) {
        if (auto found = credit(*entry)) context.deposits.push_back(std::move(*found));
    }
    if (const Json* linkObject = JSONValue::member(answer, "link"); linkObject && linkObject->is_object()) {
        auto link = PlanwrightPaymentLink::read(*linkObject);
        // A link for another organization, customer or list of quotes leaves context.link null, as
        // if there were none.
        if (link.organizationID == organizationID && link.customerID == customerID &&
            coversExactly(link, estimateIDs)) {
            context.link = std::make_shared<const PlanwrightPaymentLink>(std::move(link));
        }
    }
    for (const Json* entry : packageEntries(answer, "other")) {
        const Json* id = JSONValue::member(*entry, "estimateId");
        if (id == nullptr || !id->is_string()) continue;
        // An entry about a quote that wasn't asked for says nothing about this package, so it must
        // not block it.
        if (std::find(estimateIDs.begin(), estimateIDs.end(), id->get<std::string>()) == estimateIDs.end()) continue;
        context.blocks.push_back(
            {id->get<std::string>(), packageText(*entry, "number"),
             JSONValue::string(*entry, "message").value_or("This quote has an unfinished payment link made elsewhere.")});
    }
    // Without a clear yes from the server, the package counts as not configured.
    context.configured = JSONValue::boolean(answer, "configured").value_or(false);
    context.currency = text::uppercased(packageText(answer, "currency"));
    context.creditsProblem = JSONValue::string(answer, "creditsProblem");
    return context;
}

// Looks up one gift card by its number for these quotes. The card is only returned, so adding it
// to a context's deposits is left to the caller.
QuotePackageDeposit giftCard(PlanwrightClient& client, std::string_view organizationID, std::string_view customerID,
                             const std::vector<std::string>& estimateIDs, std::string_view number,
                             std::stop_token stop)
{
    const Json body = {{"organizationId", std::string(organizationID)},
                       {"customerId", std::string(customerID)},
                       {"estimateIds", estimateIDs},
                       {"gan", std::string(number)}};
    PlanwrightClient::SendOptions options;
    // The options hold a pointer to the body, so the body has to outlive the send.
    options.body = &body;
    const Json answer =
        client.send("POST", std::string(combinedPath) + "/gift-card", PlanwrightScope::payments, options, stop);
    const Json* entry = JSONValue::member(answer, "credit");
    auto card = entry && entry->is_object() ? credit(*entry) : std::nullopt;
    // credit() accepts other kinds as well, so a credit note returned here is refused like a
    // missing card.
    if (!card || card->kind != PaymentDeductionKind::giftcard) {
        throw PlanwrightError::unavailable("The Planwright didn't return the gift card. Try again.");
    }
    return std::move(*card);
}

// Creates the link for the plan and returns it only when the answer agrees with what was sent. The
// plan is the source of both the request body and the check, so the two can't drift apart.
PlanwrightPaymentLink createCombinedLink(PlanwrightClient& client, std::string_view organizationID,
                                         std::string_view customerID, const QuotePackagePlan& plan,
                                         std::function<bool()> stillCurrent, std::stop_token stop)
{
    const Json body = plan.body(organizationID, customerID);
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.stillCurrent = std::move(stillCurrent);
    // Sent through PlanwrightNeverTwice rather than the client directly, because a lost answer
    // doesn't mean that no link was made. The text tells the user to look for it before asking
    // again.
    const Json answer = PlanwrightNeverTwice::send(
        client, "POST", combinedPath, PlanwrightScope::payments, options,
        "The Planwright may have made the package's payment link before its answer was lost. Refresh the package "
        "to see its quotes' links before asking again.",
        stop);

    auto link = PlanwrightPaymentLinkEndpoints::answeredLink(answer);
    // A link for the right customer is not enough: matches() also compares the quotes in order,
    // each charge and the deductions, so a link that charges another amount is never returned as
    // this plan's.
    if (link.organizationID != organizationID || link.customerID != customerID || !plan.matches(link)) {
        // The link travels inside the exception because the server did answer with one, and
        // whoever catches it can still tell which.
        throw PlanwrightUnmatchedLink(
            PlanwrightError::unavailable("The Planwright answered with another payment link. Nothing was copied; "
                                         "refresh the package to see its quotes' links."),
            std::move(link));
    }
    return link;
}

}  // namespace tarnel::QuotePackageEndpoints
