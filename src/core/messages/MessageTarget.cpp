/*
 * Builds the three kinds of message target and derives the log key, number, document kind and
 * title from whichever one the variant holds. The factories only move their arguments in and check
 * nothing. key() and documentKey() have to agree on the prefix for quotes, because log entries are
 * found again by that text.
 */
#include "core/messages/MessageTarget.h"

namespace tarnel {

namespace {

// Joins several lambdas into one overload set, so std::visit picks the one for the held type. A
// new alternative in the variant without a lambda of its own then fails to compile.
template <class... Cases>
struct Visit : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
Visit(Cases...) -> Visit<Cases...>;

}  // namespace

MessageTarget MessageTarget::quote(std::string estimateID, std::string number, std::string customer,
                                   std::optional<Decimal> total, std::string currency, std::string expiryDate)
{
    return {Quote{std::move(estimateID), std::move(number), std::move(customer), std::move(total), std::move(currency),
                  std::move(expiryDate)}};
}

MessageTarget MessageTarget::paymentLink(std::string requestID, std::string estimateID, std::string number)
{
    return {PaymentLink{std::move(requestID), std::move(estimateID), std::move(number)}};
}

MessageTarget MessageTarget::document(DocumentKind kind, std::string id, std::string number)
{
    return {Document{kind, std::move(id), std::move(number)}};
}

std::string MessageTarget::documentKey(DocumentKind kind, std::string_view id)
{
    // Must stay the same prefix as the Quote case in key(): estimate 42 gives "quote:42" by either
    // way.
    if (kind == DocumentKind::quotes) return "quote:" + std::string(id);
    return std::string(rawValue(kind)) + ":" + std::string(id);
}

std::string MessageTarget::key() const
{
    return std::visit(Visit{[](const Quote& quote) { return "quote:" + quote.estimateID; },
                            [](const PaymentLink& link) { return "link:" + link.requestID; },
                            [](const Document& document) { return documentKey(document.kind, document.id); }},
                      value);
}

const std::string& MessageTarget::number() const
{
    // The written return type keeps this a reference into the target; a deduced one would copy the
    // string and leave the caller a dangling reference. The result lives as long as the target is
    // neither changed nor destroyed.
    return std::visit([](const auto& target) -> const std::string& { return target.number; }, value);
}

bool MessageTarget::isPaymentLink() const { return asPaymentLink() != nullptr; }

DocumentKind MessageTarget::kind() const
{
    return std::visit(Visit{[](const Quote&) { return DocumentKind::quotes; },
                            [](const PaymentLink&) { return DocumentKind::retainerInvoices; },
                            [](const Document& document) { return document.kind; }},
                      value);
}

std::string MessageTarget::title() const
{
    // Handled first, because kind() reports a payment link as a retainer invoice and the general
    // form below would name it so.
    if (const PaymentLink* link = asPaymentLink()) return "payment link for quote " + link->number;
    return lowerSingular(kind()) + " " + number();
}

}  // namespace tarnel
