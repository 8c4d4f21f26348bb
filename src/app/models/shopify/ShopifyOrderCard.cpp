/*
 * Turns one order into the display texts of its card, its fact rows and its payment and refund
 * lines. The file-local helpers settle the common cases, such as a missing time or link, and the
 * builders put their results together. Nothing is cached here: the relative times are measured
 * from the now passed in, so the caller must build again for them to move on.
 */
#include "app/models/shopify/ShopifyOrderCard.h"

#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/shopify/ShopifyOrder.h"

namespace tarnel {

namespace {

// The length is passed along because a string_view need not end in a null byte.
QString qText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString relative(const std::optional<Date>& at, Date now)
{
    if (!at) return {};
    return qText(Format::relativeDate(*at, now, Format::currentLocale()));
}

QString money(const Decimal& amount, const std::string& currency)
{
    return qText(Format::price(amount, currency, std::string_view("en_US")));
}

// No link gives "Not linked yet"; a link with id 42 and an empty label gives "ID 42"; otherwise
// the label stands.
QString linkText(const std::optional<ShopifyBooksLink>& link)
{
    if (!link) return QStringLiteral("Not linked yet");
    if (link->label.empty()) return QStringLiteral("ID ") + qText(link->id);
    return qText(link->label);
}

}  // namespace

QString shopifyMoney(const Decimal& amount, const QString& currency) { return money(amount, currency.toStdString()); }

ShopifyOrderCard ShopifyOrderCard::of(const ShopifyOrder& order, Date now)
{
    ShopifyOrderCard card;
    card.id = qText(order.id);
    card.name = qText(order.name);
    card.status = qText(order.paymentLabel() + " · " + order.fulfillmentLabel());
    // Unlike the Customer fact, a card stays blank without a customer and does not fall back to
    // the id.
    if (order.customer) card.customer = qText(order.customer->label);
    card.bookkeeping = qText(order.bookkeeping());
    card.total = money(order.total, order.currency);
    card.placed = relative(order.createdAt, now);
    card.attention = order.needsAttention();
    return card;
}

QList<ShopifyOrderFact> ShopifyOrderFact::of(const ShopifyOrder& order)
{
    QList<ShopifyOrderFact> facts;
    // Without a time the row is left out, as is Refunded below for a zero amount.
    if (order.createdAt)
        facts.append({"Placed", qText(Format::dateShortTime(*order.createdAt, Format::currentLocale()))});
    facts.append({"Total", money(order.total, order.currency)});
    facts.append({"Payment", qText(order.paymentLabel())});
    facts.append({"Fulfillment", qText(order.fulfillmentLabel())});
    if (order.refunded > Decimal(0)) facts.append({"Refunded", money(order.refunded, order.currency)});
    facts.append({"Customer", linkText(order.customer)});
    facts.append({"Sales order", linkText(order.salesOrder)});
    facts.append({"Invoice", linkText(order.invoice)});
    return facts;
}

QList<ShopifyOrderLine> ShopifyOrderLine::payments(const ShopifyOrder& order, Date now)
{
    QList<ShopifyOrderLine> lines;
    // The values fill the fields by position: key, title, amount, label, at, note. As these are
    // all strings, a changed field order would still compile and show texts in the wrong place.
    for (const auto& payment : order.payments)
        lines.append({qText(payment.id), qText(payment.gatewayLabel()), money(payment.amount, order.currency),
                      qText(tarnel::label(payment.state)), relative(payment.processedAt, now),
                      qText(payment.note.value_or(""))});
    return lines;
}

QList<ShopifyOrderLine> ShopifyOrderLine::refunds(const ShopifyOrder& order, Date now)
{
    QList<ShopifyOrderLine> lines;
    for (const auto& refund : order.refunds)
        lines.append({qText(refund.id), QStringLiteral("Refund"), money(refund.amount, order.currency),
                      qText(refund.label()), relative(refund.createdAt, now), qText(refund.note.value_or(""))});
    return lines;
}

}  // namespace tarnel

#include "moc_ShopifyOrderCard.cpp"
