// Whole quotes taken in: copied quote text, and an existing Zoho Books quote loaded into the editor.
// Each replaces the quote as one undo step.
#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/quote/QuoteModel.h"

#include "core/catalog/SearchIndex.h"
#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/planwright/TransportError.h"
#include "core/quote/QuoteDemoReferences.h"
#include "core/quote/QuoteTextImport.h"
#include "core/quoteediting/QuoteBooksMapping.h"
#include "core/zoho/ZohoClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>

namespace tarnel {
namespace {

// A Books estimate object made from a demo document, as Books would send it: each line names the
// demo Books item of its SKU, so a line of a catalog item stays linked with its stock.
// Its customer is named as Books names the contact, not as the document's list shows it.
Json demoEstimate(const DocumentRecord& record, const std::vector<BooksQuoteItem>& booksItems,
                  const std::vector<BooksQuoteCustomer>& customers)
{
    // The customer ID made below is this number less 300. A document ID of "507" gives customer
    // "207"; an ID that isn't a whole number falls back to 501 and so to customer "201".
    long long customer = 501;
    std::string_view digits = record.id;
    // from_chars takes a minus sign but no plus, so one leading plus is dropped and "+507" reads
    // as 507. A plus before a minus stays, so that "+-5" counts as no number instead of reading as
    // -5.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    long long read = 0;
    // from_chars stops at the first character it can't use and still succeeds, so the comparison
    // of end below is what turns "507a" away. A number too large for long long comes back as a
    // problem.
    const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
    // A number too small to take 300 from counts as no number.
    if (!digits.empty() && problem == std::errc() && end == digits.data() + digits.size() &&
        read >= std::numeric_limits<long long>::min() + 300)
        customer = read;
    Json lines = Json::array();
    for (const DocumentLine& line : record.lines) {
        Json object{{"name", line.name},
                    {"sku", line.sku},
                    {"description", line.description},
                    {"unit", line.unit},
                    {"quantity", line.quantity ? jsonNumber(*line.quantity) : Json(nullptr)},
                    {"rate", line.rate ? jsonNumber(*line.rate) : Json(nullptr)}};
        if (const std::optional<std::string> item = booksItemIDForSKU(line.sku, booksItems)) object["item_id"] = *item;
        lines.push_back(std::move(object));
    }
    const std::string customerID = std::to_string(customer - 300);
    const auto contact = std::find_if(customers.begin(), customers.end(),
                                      [&customerID](const BooksQuoteCustomer& books) { return books.id == customerID; });
    return Json{{"estimate_id", record.id},
                {"customer_id", customerID},
                {"customer_name", contact != customers.end() ? contact->name : record.customer},
                {"currency_code", record.currency},
                {"total", jsonNumber(record.total.value_or(Decimal()))},
                {"line_items", std::move(lines)}};
}

// A demo Books item is a demo catalog item: a loaded demo line of one becomes that item's line, with
// its stock, as a line added from the catalog is (once per item, as line identities are unique).
void adoptDemoItems(QuoteDraft& draft)
{
    // Filled with every line's current identity before one is changed, so that an adopted catalog
    // ID can't collide with an ID that a later line already carries.
    std::set<std::string> taken;
    for (const QuoteDraftLine& line : draft.lines) taken.insert(line.sourceItemID);
    for (QuoteDraftLine& line : draft.lines) {
        if (!line.booksItemID) continue;
        const std::optional<std::string> item = QuoteDemoReferences::catalogID(*line.booksItemID);
        // insert tells whether the ID was still free. When two lines name the same demo item, the
        // second keeps the identity it was loaded with.
        if (item && taken.insert(*item).second) line.sourceItemID = *item;
    }
}

}  // namespace

// Clears the quote through startFresh, fills the empty draft with designLines, then hands it to
// commitPrices. The checks come first because startFresh discards the current quote. A refusal
// calls done with false, and a run repeated after the checkpoint question calls done again with
// its own outcome.
void QuoteModel::startDesignQuote(const PlanwrightQuoteHandoff& handoff,
                                  const std::vector<InventoryItem>& inventoryItems, Done done)
{
    const auto refuse = [this, &done](const std::string& text) {
        report(text, ToastKind::blocker);
        if (done) done(false);
    };
    if (isPricing_ || isCreating_ || isLoadingQuote_)
        return refuse("Wait for the current Zoho request to finish, then use Finish in Tarnel again.");
    if (newCustomerStarted()) return refuse(std::string(newCustomerHandoffBlocker));
    const std::string name = handoff.design().name;
    // Registered before startFresh, because that is where the checkpoint can refuse to be cleared.
    // The handoff, the items and done are copied into the callback, since it can run after this
    // call's references are gone.
    newCustomer_->askFor([this, handoff, inventoryItems, done] { startDesignQuote(handoff, inventoryItems, done); });
    if (!startFresh("Opening " + name + " from the Planwright…")) {
        if (done) done(false);
        return;
    }
    newCustomer_->askFor(nullptr);
    nameEdit("Opened " + name, false);

    // Copied only now, after startFresh has emptied draft_ and applied its default location and
    // tax, so the design's lines join those defaults.
    QuoteDraft draft = draft_;
    draft.designLink = DesignLink{handoff.design().id, name, handoff.design().cloud, handoff.booksQuote()};
    std::vector<std::string> matchedLineIDs;
    const std::vector<std::string> unmatched = designLines(draft, handoff, inventoryItems, matchedLineIDs);
    QuoteSheet sheet = sheet_;
    sheet.project = name;
    setSheet(std::move(sheet));

    std::vector<std::string> notes;
    if (!unmatched.empty()) {
        const bool one = unmatched.size() == 1;
        notes.push_back((one ? std::string("1 SKU isn't") : std::to_string(unmatched.size()) + " SKUs aren't") +
                        " in the catalog as one active item: " + text::joined(unmatched, ", ") +
                        ". Pick an item or enter a rate for " + (one ? "it" : "them") + ".");
    }
    const std::size_t count = handoff.items().size();
    // Pricing can finish after this call has returned, so what it needs is captured by value and
    // the guard tells whether the model may still be touched. When it is stale, done still hears
    // false, so the caller isn't left waiting.
    const Done finished = [guard = StaleGuard<QuoteModel>(this), notes, name, count, done](bool priced) {
        if (guard.stale()) {
            if (done) done(false);
            return;
        }
        if (priced) {
            guard->designNotes_ = notes;
            guard->setNotice("Opened " + name + " from the Planwright: " + std::to_string(count) +
                             (count == 1 ? " item." : " items.") + guard->unpricedByList_);
        }
        if (done) done(priced);
    };
    // Only lines matched to a catalog item are priced. A line made for an unknown SKU goes in
    // without a rate, and the notes ask for one.
    commitPrices(std::move(draft), std::set<std::string>(matchedLineIDs.begin(), matchedLineIDs.end()), {},
                 std::nullopt, {}, false, finished);
}

// Adds the design's items to the caller's draft and returns the SKUs that found no item, in the
// design's order. matchedLineIDs collects the lines to price, each ID once. The model itself isn't
// changed, so the caller decides when the draft is published.
std::vector<std::string> QuoteModel::designLines(QuoteDraft& draft, const PlanwrightQuoteHandoff& handoff,
                                                 const std::vector<InventoryItem>& inventoryItems,
                                                 std::vector<std::string>& matchedLineIDs) const
{
    std::vector<std::string> unmatched;
    for (const PlanwrightQuoteHandoff::Item& wanted : handoff.items()) {
        const std::string key = SearchIndex::normalize(wanted.sku);
        std::optional<InventoryItem> item;
        // An empty key would equal that of every item without a SKU, so the search is skipped and
        // the entry is listed as unmatched.
        if (!key.empty())
            item = quotetax::onlyMatch(inventoryItems, [&key](const InventoryItem& candidate) {
                return candidate.isActive() && SearchIndex::normalize(candidate.sku) == key;
            });
        if (item) {
            const std::string id = draft.add(*item, booksItemIDForSKU(item->sku, booksItems_), wanted.quantity);
            if (std::find(matchedLineIDs.begin(), matchedLineIDs.end(), id) == matchedLineIDs.end())
                matchedLineIDs.push_back(id);
            continue;
        }
        unmatched.push_back(wanted.sku);
        QuoteDraftLine line;
        // Line identities must be unique, so a random suffix keeps two unmatched entries of the
        // same SKU as separate lines.
        line.sourceItemID = "import-" + randomUUIDText();
        line.booksItemID = booksItemIDForSKU(wanted.sku, booksItems_);
        line.name = wanted.sku;
        line.sku = wanted.sku;
        line.quantity = wanted.quantity;
        draft.lines.push_back(std::move(line));
    }
    return unmatched;
}

void QuoteModel::addDesignNote(const std::string& note)
{
    if (!draft_.designLink) return;
    // A repeated note is dropped before announceChange, so the views aren't told of a change that
    // didn't happen.
    if (std::find(designNotes_.begin(), designNotes_.end(), note) != designNotes_.end()) return;
    designNotes_.push_back(note);
    announceChange();
}

// Runs the picture's text through importQuoteText, then marks a filled-in number. Failures are
// thrown to the caller, while a repeat after the checkpoint question reports its own failure,
// having no caller here to catch it.
void QuoteModel::importQuotePicture(const PictureQuote& picture, const std::vector<InventoryItem>& inventoryItems)
{
    try {
        importQuoteText(picture.text, inventoryItems, picture.sheet);
    } catch (...) {
        // Once the staff confirm setting the checkpoint aside, the picture is imported again whole.
        if (newCustomer_->checkpointQuestion()) {
            // Takes the place of the repeat that importQuoteText registered: that one would bring
            // back the text and the sheet, but not the mark on the filled-in number.
            newCustomer_->askFor([this, picture, inventoryItems] {
                try {
                    importQuotePicture(picture, inventoryItems);
                } catch (const std::exception& error) {
                    report(error.what(), ToastKind::failure);
                }
            });
        }
        throw;
    }
    // Must follow the import, because replaceDraft clears both fields. The printed content is kept
    // beside the number as the state that later edits are compared with.
    if (picture.filledInNumber) {
        automaticNumber_ = picture.filledInNumber;
        automaticContent_ = printedContent();
    }
}

// Builds the whole draft from the text before touching the quote, so a throw on the way leaves the
// current quote as it was. The change itself happens in replaceDraft at the end.
void QuoteModel::importQuoteText(const std::string& text, const std::vector<InventoryItem>& inventoryItems,
                                 QuoteSheet sheet)
{
    if (isPricing_ || isCreating_ || isLoadingQuote_)
        throw TarnelError("Wait for the current Zoho request to finish before importing a quote.");
    const QuoteTextImport imported = QuoteTextImport::read(text);
    std::string organizationCurrency;
    if (inventoryOrganization_)
        organizationCurrency = inventoryOrganization_->currencyCode;
    else if (booksOrganization_)
        organizationCurrency = booksOrganization_->currencyCode;
    // Case doesn't matter, so "usd" fits "USD". If the text names no currency or the
    // organization's is empty, there is nothing to compare and the import goes on.
    if (imported.currencyCode && !organizationCurrency.empty() &&
        text::lowercased(*imported.currencyCode) != text::lowercased(organizationCurrency))
        throw TarnelError("This quote uses " + *imported.currencyCode + ", but the selected organization uses " +
                          organizationCurrency + ". Choose a matching organization before importing.");

    std::vector<QuoteDraftLine> lines;
    std::set<std::string> taken;
    for (QuoteDraftLine line : imported.lines) {
        const std::string key = SearchIndex::normalize(line.sku);
        std::optional<InventoryItem> item;
        if (!key.empty())
            item = quotetax::onlyMatch(inventoryItems, [&key](const InventoryItem& candidate) {
                // Unlike designLines, this search doesn't filter out inactive items, so a quoted
                // item that is no longer active can still be linked.
                return SearchIndex::normalize(candidate.sku) == key;
            });
        // Looked up before sourceItemID changes, because linesWithoutUnits holds the IDs the lines
        // had when the text was read.
        const bool withoutUnit = imported.linesWithoutUnits.count(line.id()) != 0;
        // Only the first line of an item takes its catalog ID. A second line with the same SKU
        // keeps its imported identity, yet still gets a missing unit and the Books item below.
        if (item && taken.insert(item->id).second) line.sourceItemID = item->id;
        if (item && withoutUnit) line.unit = item->unit;
        line.booksItemID = booksItemIDForSKU(line.sku, booksItems_);
        lines.push_back(std::move(line));
    }
    QuoteDraft draft(std::move(lines));
    draft.shippingCharge = imported.shippingCharge;
    draft.discount = imported.discount;
    // A subtotal without a discount amount means the discount doesn't fit the lines. With no
    // subtotal the discount can't be judged, and the import goes on with it.
    if (draft.discount && draft.subtotal() && !draft.discountAmount())
        throw TarnelError("The discount exceeds the imported item subtotal. The current quote was kept.");
    if (imported.customerName) {
        const auto currency = imported.currencyCode;
        auto customer = quotetax::onlyMatch(customers_, [&](const BooksQuoteCustomer& candidate) {
            const bool currencyFits = !candidate.currencyCode || !currency ||
                                      text::lowercased(*candidate.currencyCode) == text::lowercased(*currency);
            return candidate.isActive() && quotetax::sameName(candidate.name, *imported.customerName) && currencyFits;
        });
        // Without a match the name stays on the quote as an unresolved customer. Tax, exemption
        // and location below follow the same pattern.
        draft.setCustomer(customer ? *customer : BooksQuoteCustomer::unresolved(*imported.customerName, currency));
    }
    if (imported.taxName) {
        auto tax = quotetax::onlyMatch(taxes_, [&imported](const BooksTax& candidate) {
            // Name and percentage must both agree: a text with 8% doesn't take a tax of the same
            // name at 8.25%. An exemption code is looked at only when the text names no tax.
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
    // Registered just before replaceDraft, whose checkpoint step can refuse. The sheet is copied
    // here because the call below moves it away.
    newCustomer_->askFor([this, text, inventoryItems, sheet] {
        try {
            importQuoteText(text, inventoryItems, sheet);
        } catch (const std::exception& error) {
            report(error.what(), ToastKind::failure);
        }
    });
    if (!replaceDraft(std::move(draft), imported.currencyCode, std::move(sheet), "Imported a quote"))
        throw TarnelError(notice_.value_or("The saved quote could not be cleared."));
}

// Common end of the text import and the Books load. It swaps in a finished draft and resets what
// belonged to the old quote, such as customer work, design notes and the automatic number. It
// returns false only when the checkpoint isn't cleared, and then nothing has been replaced.
bool QuoteModel::replaceDraft(QuoteDraft draft, std::optional<std::string> currency, QuoteSheet sheet,
                              const std::string& title)
{
    if (!newCustomer_->clearCheckpoint()) return false;
    // However many of the quote's fields it sets, the views read the replaced quote once.
    const ChangeHold hold(*this);
    // Read before leaveNewCustomerWorkflow runs, since the closing message speaks of the quote
    // being replaced.
    const bool hadRecords = newCustomerStarted();
    generation_ = Generation::fresh();
    raiseQuoteIdentity();
    references_->stop();
    crm_->stop();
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
    automaticContent_.reset();
    designNotes_.clear();
    importedCurrencyCode_ = std::move(currency);
    preservesImportedChoices_ = true;
    usesDefaultTax_ = false;
    preservedRateLineIDs_.clear();
    // Every loaded line is entered, with or without a rate. The line edits ask keepsRate before
    // they send a line for pricing, so that rates which came with the quote can hold.
    for (const QuoteDraftLine& line : draft.lines) preservedRateLineIDs_.insert(line.id());
    discountText_ = draft.discount ? draft.discount->value.toString() : "";
    discountError_.reset();
    shipping_->showCharge(draft.shippingCharge);
    const std::size_t count = draft.lines.size();
    setDraft(std::move(draft));
    if (!isPresented_) {
        isPresented_ = true;
        Q_EMIT isPresentedChanged();
    }
    markEdited();
    nameEdit(title, false);
    report(newCustomer_->withSetAsideNote("Loaded " + std::to_string(count) +
                                          (count == 1 ? " quote line" : " quote lines") +
                                          ", replacing the previous local quote." +
                                          (hadRecords ? " Records already created remain in Zoho." : "")),
           ToastKind::confirmation);
    return true;
}

// Starts a load; a second call while one is running takes its place. Documents other than quotes,
// and calls during pricing or creation, are ignored without a message. onLoaded runs only if the
// quote opens.
void QuoteModel::loadQuote(const DocumentRecord& record, std::function<void()> onLoaded)
{
    if (record.kind != DocumentKind::quotes || isCreating_ || isPricing_) return;
    cancelTask(quoteLoadTask_);
    // readBooksQuote compares this ID when its answer arrives, so an older load that was already
    // past cancelling is dropped.
    quoteLoadRequestID_ = randomUUIDText();
    setIsLoadingQuote(true);
    report("Loading " + record.displayNumber() + " into the quote editor…", ToastKind::notice);
    quoteLoadTask_ = ModelTask::start(
        [&](std::stop_token stop) { return readBooksQuote(record, quoteLoadRequestID_, std::move(onLoaded), stop); });
}

// Reads the quote and brings the outcome to booksQuoteRead as either a value or an exception_ptr.
// The parameters are taken by value because the coroutine can be suspended after the caller's
// references have ended.
QCoro::Task<> QuoteModel::readBooksQuote(DocumentRecord record, std::string requestID, std::function<void()> onLoaded,
                                         std::stop_token stop)
{
    const StaleGuard<QuoteModel> guard(this, stop);
    std::optional<BooksEstimateImport> read;
    std::exception_ptr failure;
    std::shared_ptr<ZohoClient> client = client_;
    if (isDemo_) {
        try {
            read = BooksEstimateImport::fromJson(demoEstimate(record, booksItems_, customers_));
        } catch (...) {
            failure = std::current_exception();
        }
    } else if (client && booksOrganization_) {
        // The worker gets copies of the IDs and a shared pointer to the client, but not the model,
        // so it doesn't depend on the model's lifetime.
        auto call = startOnThreadPool([client, id = record.id, organization = booksOrganization_->id, stop] {
            return client->quoteForEditing(id, organization, stop);
        });
        auto got = co_await call;
        failure = blocking::failure(got);
        if (!failure) read = std::move(blocking::value(got));
    } else {
        failure = std::make_exception_ptr(TarnelError("Connect your Books organization before loading a quote."));
    }
    // The answer may have arrived just as the load was stopped. Turning it into a cancelled
    // failure keeps the quote from opening after all.
    if (!failure && stop.stop_requested())
        failure = std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
    // A stopped load still reaches the model, which ends its busy state.
    if (guard.outdated() || guard->quoteLoadRequestID_ != requestID) co_return;
    guard->booksQuoteRead(record, std::move(read), failure, onLoaded);
}

// Ends the load: checks the currency, replaces the draft, then clears the busy state on success
// and failure alike. read must hold a value when failure is null.
void QuoteModel::booksQuoteRead(const DocumentRecord& record, std::optional<BooksEstimateImport> read,
                                const std::exception_ptr& failure, const std::function<void()>& onLoaded)
{
    std::exception_ptr problem = failure;
    if (!problem) {
        const std::string currency = text::lowercased(read->currencyCode());
        // Both organizations are checked, where the text import checks one. Either can turn the
        // quote away; one that is absent or has no currency is passed over.
        for (const auto& organization : {inventoryOrganization_, booksOrganization_}) {
            if (organization && !organization->currencyCode.empty() &&
                text::lowercased(organization->currencyCode) != currency)
                problem = std::make_exception_ptr(TarnelError("This quote uses a different currency from the selected "
                                                              "organization. The current quote was kept."));
        }
    }
    bool opened = false;
    if (!problem) {
        QuoteSheet sheet;
        sheet.project = record.project;
        sheet.number = record.number;
        newCustomer_->askFor([this, record, onLoaded] { loadQuote(record, onLoaded); });
        QuoteDraft draft = read->draft();
        if (isDemo_) adoptDemoItems(draft);
        opened = replaceDraft(std::move(draft), read->currencyCode(), std::move(sheet), "Opened " + record.displayNumber());
        if (opened) {
            // The Books number counts as filled in: the first edit that changes the printed quote takes it off.
            automaticNumber_ = record.number;
            automaticContent_ = printedContent();
        }
    }
    // The busy state ends before onLoaded, so a callback that starts another import isn't refused
    // on account of this load.
    setIsLoadingQuote(false);
    quoteLoadTask_.reset();
    if (opened && onLoaded) onLoaded();
    if (!problem) return;  // unless opened, the checkpoint's own message stands
    if (kindOf(problem) != ErrorKind::cancelled) report(Failures::sentence(problem), ToastKind::failure);
}

}  // namespace tarnel
