#pragma once

#include "core/documents/DocumentRecord.h"
#include "core/packages/QuotePackage.h"
#include "core/planwright/PlanwrightPaymentLink.h"

#include <QUuid>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {

// The quote package being put together: the quotes chosen in package order, what the server last
// said about them, the ticked deposits and credits, the plan, the typed amounts and the one message.
struct QuotePackageDraft {
    QUuid id = QUuid::createUuid();
    DocumentRecord anchor;
    std::vector<DocumentRecord> candidates;
    std::vector<std::string> chosen;
    std::optional<QuotePackageContext> context;
    std::set<std::string> deposits;
    std::vector<QuotePackageDeposit> giftCards;
    std::string giftCardNumber;
    bool isFindingCard = false;
    std::optional<QuotePackagePlan> plan;
    std::map<std::string, std::string> chargeTexts;
    bool isLoading = false;
    bool isCreating = false;
    bool isSaving = false;
    std::optional<std::string> message;
    std::optional<PlanwrightPaymentLink> link;
    QUuid readVersion = QUuid::createUuid();
    // A link request whose outcome is not known: why another is refused until the package is read.
    std::optional<std::string> uncertainLink;
    // Claimed quotes whose links weren't read when the package was: it is read again once they are.
    std::vector<std::string> linksAwaited;

    std::vector<DocumentRecord> chosenRecords() const;
    const std::string& customer() const { return anchor.customer; }
    std::string currency() const;
    std::vector<std::string> problems() const;
};

}  // namespace tarnel
