// Whole quotes taken in: copied quote text, and an existing Zoho Books quote loaded into the editor.
// Each replaces the quote as one undo step.
#include "app/models/Blocking.h"
#include "app/models/QuoteModel.h"

#include "core/catalog/SearchIndex.h"
#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/planwright/TransportError.h"
#include "core/quote/QuoteTextImport.h"
#include "core/quoteediting/QuoteBooksMapping.h"
#include "core/zoho/ZohoClient.h"

#include <nlohmann/json.hpp>

#include <QPointer>

namespace tarnel {
namespace {

std::string displayNumberOf(const DocumentRecord& record)
{
    return record.number.empty() ? "ID " + record.id : record.number;
}

// A Books estimate object made from a demo document alone.
Json demoEstimate(const DocumentRecord& record)
{
    // Invents a steady customer ID from the record's own ID. With record ID "812" the customer_id
    // becomes "512"; an ID with letters keeps 501 and gives "201". The limit of 17 digits keeps
    // stoll within the range of long long.
    long long customer = 501;
    if (!record.id.empty() && text::isASCIIDigits(record.id) && record.id.size() < 18) customer = std::stoll(record.id);
    Json lines = Json::array();
    for (const DocumentLine& line : record.lines) {
        lines.push_back({{"name", line.name},
                         {"sku", line.sku},
                         {"description", line.description},
                         {"unit", line.unit},
                         {"quantity", line.quantity ? jsonNumber(*line.quantity) : Json(nullptr)},
                         {"rate", line.rate ? jsonNumber(*line.rate) : Json(nullptr)}});
    }
    // A record without a total is written with zero, whereas a missing quantity or rate on a line
    // stays null and can still be told from a real zero.
    return Json{{"estimate_id", record.id},
                {"customer_id", std::to_string(customer - 300)},
                {"customer_name", record.customer},
                {"currency_code", record.currency},
                {"total", jsonNumber(record.total.value_or(Decimal()))},
                {"line_items", std::move(lines)}};
}

}  // namespace

// Builds the complete draft from the text before anything in the model is replaced. The checks
// throw while the current quote is still untouched, and replaceDraft comes last.
void QuoteModel::importQuoteText(const std::string& text, const std::vector<InventoryItem>& inventoryItems,
                                 QuoteSheet sheet)
{
    if (isPricing_ || isCreating_ || isLoadingQuote_)
        throw TarnelError("Wait for the current Zoho request to finish before importing a quote.");
    const QuoteTextImport imported = QuoteTextImport::read(text);
    std::string organizationCurrency;
    // The Inventory organization's currency decides when both organizations are connected; the
    // Books currency is used just when there is no Inventory organization. If the text names no
    // currency or the organization's is empty, the comparison is skipped.
    if (inventoryOrganization_)
        organizationCurrency = inventoryOrganization_->currencyCode;
    else if (booksOrganization_)
        organizationCurrency = booksOrganization_->currencyCode;
    if (imported.currencyCode && !organizationCurrency.empty() &&
        text::lowercased(*imported.currencyCode) != text::lowercased(organizationCurrency))
        throw TarnelError("This quote uses " + *imported.currencyCode + ", but the selected organization uses " +
                          organizationCurrency + ". Choose a matching organization before importing.");

    std::vector<QuoteDraftLine> lines;
    // Inventory items already linked to a line. With two lines of the same SKU, the first insert
    // succeeds and sets sourceItemID; the second insert fails, so that line stays unlinked but can
    // still take the item's unit and its Books mapping.
    std::set<std::string> taken;
    for (QuoteDraftLine line : imported.lines) {
        const std::string key = SearchIndex::normalize(line.sku);
        std::optional<InventoryItem> item;
        if (!key.empty())
            item = quotetax::onlyMatch(inventoryItems, [&key](const InventoryItem& candidate) {
                return SearchIndex::normalize(candidate.sku) == key;
            });
        // The unit is filled in from inventory just for lines whose text had none, so a unit
        // written in the quote is kept.
        const bool withoutUnit = imported.linesWithoutUnits.count(line.id()) != 0;
        if (item && taken.insert(item->id).second) line.sourceItemID = item->id;
        if (item && withoutUnit) line.unit = item->unit;
        line.booksItemID = booksItemIDForSKU(line.sku, booksItems_);
        lines.push_back(std::move(line));
    }
    QuoteDraft draft(std::move(lines));
    draft.shippingCharge = imported.shippingCharge;
    draft.discount = imported.discount;
    // A subtotal without a computable discount amount means that the discount does not fit. If the
    // subtotal itself is unknown, the discount cannot be judged and the import goes on.
    if (draft.discount && draft.subtotal() && !draft.discountAmount())
        throw TarnelError("The discount exceeds the imported item subtotal. The current quote was kept.");
    if (imported.customerName) {
        const auto currency = imported.currencyCode;
        auto customer = quotetax::onlyMatch(customers_, [&](const BooksQuoteCustomer& candidate) {
            // A currency unknown on either side does not rule a customer out; two known ones must
            // agree, ignoring case.
            const bool currencyFits = !candidate.currencyCode || !currency ||
                                      text::lowercased(*candidate.currencyCode) == text::lowercased(*currency);
            return candidate.isActive() && quotetax::sameName(candidate.name, *imported.customerName) && currencyFits;
        });
        // Without a match the name from the text is kept as an unresolved customer, so the
        // information is not lost. Tax, exemption and location below follow the same pattern.
        draft.setCustomer(customer ? *customer : BooksQuoteCustomer::unresolved(*imported.customerName, currency));
    }
    // Tax and exemption exclude each other here: when the text names both, the tax wins. The
    // percentage must match along with the name, so a tax of the same name at another rate is not
    // taken.
    if (imported.taxName) {
        auto tax = quotetax::onlyMatch(taxes_, [&imported](const BooksTax& candidate) {
            return candidate.isActive() && quotetax::sameName(candidate.name, *imported.taxName) &&
                   candidate.percentage == imported.taxPercentage;
        });
        draft.setTax(tax ? *tax : BooksTax::unresolved(*imported.taxName, imported.taxPercentage, std::nullopt));
    } else if (imported.taxExemptionCode) {
        auto exemption = quotetax::onlyMatch(taxExemptions_, [&imported](const BooksTaxExemption& candidate) {
            return quotetax::sameName(candidate.code, *imported.taxExemptionCode);
        });
        draft.setTaxExemption(exemption ? *exemption
                                        : BooksTaxExemption::unresolved(*imported.taxExemptionCode, std::nullopt));
    }
    if (imported.locationName) {
        auto location = quotetax::onlyMatch(activeLocations(), [&imported](const BooksLocation& candidate) {
            return quotetax::sameName(candidate.name, *imported.locationName);
        });
        draft.setLocation(location ? *location : BooksLocation::unresolved(*imported.locationName, std::nullopt));
    }
    // Has to be in place before replaceDraft, which may stop to ask about the saved checkpoint.
    // Text, items and sheet are captured by value because confirmCheckpointSetAside runs the retry
    // after this call has ended. Errors are reported inside, as the retry has no caller that shows
    // them.
    checkpointRetry_ = [this, text, inventoryItems, sheet] {
        try {
            importQuoteText(text, inventoryItems, sheet);
        } catch (const std::exception& error) {
            report(error.what());
        }
    };
    if (!replaceDraft(std::move(draft), imported.currencyCode, std::move(sheet), "Imported a quote"))
        throw TarnelError(notice_.value_or("The saved quote could not be cleared."));
}

bool QuoteModel::replaceDraft(QuoteDraft draft, std::optional<std::string> currency, QuoteSheet sheet,
                              const std::string& title)
{
    // Comes before any change to the model: when the checkpoint cannot be cleared or needs the
    // user's consent, the current quote stays as it was.
    if (!clearNewCustomerCheckpoint()) return false;
    // Read now because leaveNewCustomerWorkflow below wipes the progress; the closing message
    // needs to know whether Zoho records were begun.
    const bool hadRecords = newCustomerStarted();
    // A new generation makes running reads stale. readBooksQuote, for instance, compares the value
    // it was started with and drops its result. quoteLoadTask_ is not cancelled here, since
    // booksQuoteRead calls this method from within that very task.
    generation_ = randomUUIDText();
    raiseQuoteIdentity();
    cancelTask(syncTask_);
    setIsSyncing(false);
    cancelTask(pipelineTask_);
    // Reset by hand because a cancelled pipeline read that finds itself outdated returns without
    // clearing the flag, and syncCRMPipelines refuses to start while it is set.
    isSyncingPipelines_ = false;
    cancelTask(customerTask_);
    customerRequestID_ = randomUUIDText();
    setIsResolvingCustomer(false);
    unconfirmedCreation_ = false;
    sourceCustomerID_.reset();
    pendingCustomerTaxDefaultsForID_.reset();
    invalidatedTaxSelection_ = false;
    leaveNewCustomerWorkflow();
    setSheet(std::move(sheet));
    automaticNumber_.reset();
    designNotes_.clear();
    importedCurrencyCode_ = std::move(currency);
    preservesImportedChoices_ = true;
    usesDefaultTax_ = false;
    // The rates of the incoming lines are marked as preserved. remapLinesToBooksItems hands this
    // set to the search for newly mapped lines, which decides whether prices are fetched again.
    preservedRateLineIDs_.clear();
    for (const QuoteDraftLine& line : draft.lines) preservedRateLineIDs_.insert(line.id());
    discountText_ = draft.discount ? draft.discount->value.toString() : "";
    discountError_.reset();
    shippingText_ = Format::amountText(draft.shippingCharge);
    shippingError_.reset();
    // Counted before the draft is moved into setDraft, after which its lines can no longer be
    // relied on.
    const std::size_t count = draft.lines.size();
    setDraft(std::move(draft));
    show();
    markEdited();
    nameEdit(title, false);
    // The set-aside note left by clearNewCustomerCheckpoint is attached to this message and used
    // up by it. One line reads "Loaded 1 quote line", three read "Loaded 3 quote lines".
    report(withSetAsideNote("Loaded " + std::to_string(count) + (count == 1 ? " quote line" : " quote lines") +
                            ", replacing the previous local quote." +
                            (hadRecords ? " Records already created remain in Zoho." : "")));
    return true;
}

// Starts a load that replaces any earlier one: the old task is cancelled and a new request ID is
// issued, so a late answer to the old request is recognized and dropped. Records that are not
// quotes are ignored.
void QuoteModel::loadQuote(const DocumentRecord& record, std::function<void()> onLoaded)
{
    if (record.kind != DocumentKind::quotes || isCreating_ || isPricing_) return;
    cancelTask(quoteLoadTask_);
    quoteLoadRequestID_ = randomUUIDText();
    setIsLoadingQuote(true);
    report("Loading " + displayNumberOf(record) + " into the quote editor…");
    quoteLoadTask_ = QuoteTask::start([&](std::stop_token stop) {
        return readBooksQuote(record, generation_, quoteLoadRequestID_, std::move(onLoaded), stop);
    });
}

// The arguments are taken by value because the coroutine can be suspended long after its caller
// has returned. Success and failure both end in booksQuoteRead, provided that the request is still
// the current one.
QCoro::Task<> QuoteModel::readBooksQuote(DocumentRecord record, std::string generation, std::string requestID,
                                         std::function<void()> onLoaded, std::stop_token stop)
{
    // The model may be destroyed while the read is waiting. The pointer then turns null, and it is
    // tested before any member is touched again.
    QPointer<QuoteModel> self(this);
    std::optional<BooksEstimateImport> read;
    std::exception_ptr failure;
    std::shared_ptr<ZohoClient> client = client_;
    // Client and organization are taken before the first suspension, so a change of organization
    // during the read cannot mix the two.
    const std::optional<std::string> organizationID =
        booksOrganization_ ? std::optional(booksOrganization_->id) : std::nullopt;
    try {
        if (isDemo_) {
            read = BooksEstimateImport::fromJson(demoEstimate(record));
        } else if (client && organizationID) {
            const std::string id = record.id;
            const std::string organization = *organizationID;
            auto readTask = onThreadPool(
                [client, id, organization, stop] { return client->quoteForEditing(id, organization, stop); });
            read = co_await std::move(readTask);
        } else {
            throw TarnelError("Connect your Books organization before loading a quote.");
        }
        // A result that arrives after a stop is turned into a cancellation, which booksQuoteRead
        // ends without a message.
        if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || self->generation_ != generation || self->quoteLoadRequestID_ != requestID) co_return;
    self->booksQuoteRead(record, std::move(read), failure, onLoaded);
}

void QuoteModel::booksQuoteRead(const DocumentRecord& record, std::optional<BooksEstimateImport> read,
                                const std::exception_ptr& failure, const std::function<void()>& onLoaded)
{
    std::exception_ptr problem = failure;
    if (!problem) {
        const std::string currency = text::lowercased(read->currencyCode());
        // Both organizations are checked, so a quote must agree with each one that has a currency.
        // An organization with an empty currency does not block the load.
        for (const auto& organization : {inventoryOrganization_, booksOrganization_}) {
            if (organization && !organization->currencyCode.empty() &&
                text::lowercased(organization->currencyCode) != currency)
                problem = std::make_exception_ptr(TarnelError("This quote uses a different currency from the selected "
                                                              "organization. The current quote was kept."));
        }
    }
    if (!problem) {
        QuoteSheet sheet;
        sheet.project = record.project;
        sheet.number = record.number;
        checkpointRetry_ = [this, record, onLoaded] { loadQuote(record, onLoaded); };
        if (replaceDraft(read->draft(), read->currencyCode(), std::move(sheet), "Opened " + displayNumberOf(record))) {
            // Set after replaceDraft, which clears the automatic number. The loading flag is
            // dropped before the callback, so the callback finds the model no longer loading.
            automaticNumber_ = record.number;
            setIsLoadingQuote(false);
            if (onLoaded) onLoaded();
            return;
        }
        setIsLoadingQuote(false);
        return;  // the checkpoint's own message stands
    }
    setIsLoadingQuote(false);
    try {
        std::rethrow_exception(problem);
    } catch (const TransportError& error) {
        // Caught separately so that a cancelled load stays silent while other transport errors are
        // shown.
        if (!error.isCancellation()) report(error.what());
    } catch (const std::exception& error) {
        report(error.what());
    }
}

}  // namespace tarnel
