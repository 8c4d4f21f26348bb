#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Format.h"
#include "core/drafting/DraftQuoteSnapshot.h"
#include "core/drafting/DraftingLimits.h"
#include "core/drafting/Proposal.h"
#include "core/quote/QuoteDraft.h"
#include "core/quote/QuoteDraftLine.h"
#include "core/storage/QuotePictureRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The quote as the drafting engine reads it.
class DraftQuote {
public:
    virtual ~DraftQuote() = default;
    virtual const std::vector<QuoteDraftLine>& lines() const = 0;
    virtual const QuoteDraft& draft() const = 0;
    virtual const QuoteSheet& sheet() const = 0;
    virtual const std::string& currencyCode() const = 0;
    virtual bool isNewCustomer() const = 0;
    // "custom", "exempt:<id>", "tax:<id>" or "none".
    virtual const std::string& taxChoice() const = 0;
    // Whether the quote's price list sets the rate of that line (or of a new line of that SKU).
    virtual bool pricesFromList(const std::string& sku, const std::string& lineID) const = 0;
};

// The quote model's snapshot as the engine reads it. The lines are copied when it is made, so it
// can be read off the main thread while the quote model goes on changing.
class SnapshotDraftQuote final : public DraftQuote {
public:
    explicit SnapshotDraftQuote(DraftQuoteSnapshot snapshot)
        : lines_(snapshot.lines()), snapshot_(std::move(snapshot))
    {
    }

    const std::vector<QuoteDraftLine>& lines() const override { return lines_; }
    const QuoteDraft& draft() const override { return snapshot_.draft; }
    const QuoteSheet& sheet() const override { return snapshot_.sheet; }
    const std::string& currencyCode() const override { return snapshot_.currencyCode; }
    bool isNewCustomer() const override { return snapshot_.isNewCustomer; }
    const std::string& taxChoice() const override { return snapshot_.taxChoice; }
    bool pricesFromList(const std::string& sku, const std::string& lineID) const override
    {
        return snapshot_.pricesFromList(sku, lineID);
    }

private:
    std::vector<QuoteDraftLine> lines_;
    DraftQuoteSnapshot snapshot_;
};

// What one drafting turn works from.
struct DraftContext {
    std::vector<InventoryItem> catalogItems;
    std::shared_ptr<const DraftQuote> quote;
    bool hasCatalog = false;
    bool isSyncing = false;
    std::string locale;

    // `hasCatalog`, when not given, is whether the catalog has items; the locale defaults to the
    // user's current one.
    DraftContext(std::vector<InventoryItem> items, DraftQuoteSnapshot snapshot,
                 std::optional<bool> catalogLoaded = std::nullopt, bool syncing = false, std::string localeName = {})
        : DraftContext(std::move(items), std::make_shared<SnapshotDraftQuote>(std::move(snapshot)), catalogLoaded,
                       syncing, std::move(localeName))
    {
    }
    DraftContext(std::vector<InventoryItem> items, std::shared_ptr<const DraftQuote> draftQuote,
                 std::optional<bool> catalogLoaded = std::nullopt, bool syncing = false, std::string localeName = {})
        : catalogItems(std::move(items)), quote(std::move(draftQuote)),
          hasCatalog(catalogLoaded.value_or(!catalogItems.empty())), isSyncing(syncing),
          locale(localeName.empty() ? Format::currentLocale() : std::move(localeName))
    {
    }
};

// One earlier exchange of the conversation.
struct DraftTurn {
    std::string said;
    std::string outcome;

    friend bool operator==(const DraftTurn&, const DraftTurn&) = default;
};

// The request of one drafting turn.
struct DraftAsk {
    std::vector<std::string> readings;  // what was said, the reading to draft from first
    std::vector<DraftTurn> earlier;
    std::optional<Proposal> pending;    // the proposal under review that this turn revises
    std::optional<std::string> note;    // added to the message (the retry about unknown SKUs)
    std::optional<std::string> answered;  // the question these words answer
};

}  // namespace tarnel
