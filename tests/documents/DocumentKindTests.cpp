/*
 * Pins the fixed facts about each document kind: its raw text, its noun, and the Zoho names,
 * service and scope used for it. Rules that hold across kinds are checked in a loop over
 * allDocumentKinds, and the exceptions are spelled out one by one.
 */
#include "core/documents/DocumentKind.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarnel {
namespace {

TEST(DocumentKind, RawValuesAreExact)
{
    for (DocumentKind kind : allDocumentKinds) EXPECT_EQ(documentKindFromRaw(rawValue(kind)), kind);
    // Raw texts match by exact case, so "Quotes" is refused although the lowercase form names a
    // kind.
    for (const char* raw : {"items", "customers", "Quotes", ""}) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(documentKindFromRaw(raw), std::nullopt);
    }
    EXPECT_EQ(zohoServiceFromRaw("books"), ZohoService::books);
    EXPECT_EQ(zohoServiceFromRaw("Books"), std::nullopt);
}

TEST(DocumentKind, LowerSingularNamesOneRecordInASentence)
{
    const std::vector<std::pair<DocumentKind, std::string>> cases{{DocumentKind::quotes, "quote"},
                                                                  {DocumentKind::retainerInvoices, "retainer invoice"},
                                                                  {DocumentKind::salesOrders, "sales order"},
                                                                  {DocumentKind::paymentsReceived, "payment"}};
    for (const auto& [kind, noun] : cases) EXPECT_EQ(lowerSingular(kind), noun);
}

TEST(DocumentKind, ZohoMembersFollowTheKindRules)
{
    for (DocumentKind kind : allDocumentKinds) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        const DocumentKindInfo& kindInfo = info(kind);
        // The keys build on bodyKey, so a body key of "estimate" gives "estimate_id" and
        // "estimate_number".
        EXPECT_EQ(kindInfo.idKey, std::string(kindInfo.bodyKey) + "_id");
        EXPECT_EQ(kindInfo.numberKey, std::string(kindInfo.bodyKey) + "_number");
        // Payments break the plural rule: their endpoint is "customerpayments", not the body key
        // plus "s".
        if (kind != DocumentKind::paymentsReceived) {
            EXPECT_EQ(kindInfo.endpoint, std::string(kindInfo.bodyKey) + "s");
        }
        const bool books = kind == DocumentKind::quotes || kind == DocumentKind::paymentsReceived;
        EXPECT_EQ(kindInfo.service, books ? ZohoService::books : ZohoService::inventory);
    }
    // Quotes go by two names: "quotes" in web addresses and "estimates" in API requests. Swapping
    // them would break one or the other.
    EXPECT_EQ(info(DocumentKind::quotes).webEndpoint, "quotes");
    EXPECT_EQ(info(DocumentKind::quotes).endpoint, "estimates");
    EXPECT_EQ(info(DocumentKind::paymentsReceived).endpoint, "customerpayments");
    EXPECT_EQ(info(DocumentKind::paymentsReceived).webEndpoint, "paymentsreceived");
    // Retainer invoices have no scope of their own and are read under the one for invoices.
    EXPECT_EQ(info(DocumentKind::retainerInvoices).scope, "ZohoInventory.invoices.READ");
    EXPECT_EQ(info(DocumentKind::salesReturns).scope, "ZohoInventory.salesreturns.READ");
    EXPECT_FALSE(info(DocumentKind::salesOrders).listFilter.has_value());
    EXPECT_EQ(info(DocumentKind::packages).listFilter, "Status.All");
    EXPECT_FALSE(info(DocumentKind::packages).hasAmounts);
    EXPECT_FALSE(info(DocumentKind::quotes).balanceLabel.has_value());
    EXPECT_EQ(info(DocumentKind::creditNotes).balanceLabel, "Remaining credit");
}

}  // namespace
}  // namespace tarnel
