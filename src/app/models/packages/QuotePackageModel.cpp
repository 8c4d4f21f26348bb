// The package draft and the operations that change it without asking a server.
#include "app/models/packages/QuotePackageModel.h"

#include "app/models/sellers/QuoteSellers.h"

#include "app/models/documents/DocumentModel.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/common/Format.h"
#include "core/common/Text.h"

#include <algorithm>

namespace tarnel {

// Keeps the quote package being put together and applies the user's edits to it. An edit copies
// the current draft, changes the copy and hands it to store(), which replaces the draft as a whole
// and signals the change, so listeners don't see a half-made edit. Changes to the quotes, their
// order, the deductions or the amounts are refused while a link is being created and drop a
// finished link, since it would no longer match the plan. Adding or removing a quote also discards
// the plan and reads the package again.
std::vector<DocumentRecord> QuotePackageDraft::chosenRecords() const
{
    std::vector<DocumentRecord> records;
    // Follows the order of the chosen ids, not that of the candidates. An id without a candidate
    // is skipped, so the result can be shorter than the choice.
    for (const std::string& wanted : chosen) {
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const DocumentRecord& record) { return record.id == wanted; });
        if (found != candidates.end()) records.push_back(*found);
    }
    return records;
}

std::string QuotePackageDraft::currency() const
{
    // The currency last read with the package wins; the anchor quote's stands in until there is
    // one.
    if (context && !context->currency.empty()) return context->currency;
    return anchor.currency;
}

std::vector<std::string> QuotePackageDraft::problems() const
{
    // An empty list here means that nothing has been read yet, not that the package has been found
    // to be in order.
    if (!plan || !context) return {};
    std::vector<std::string> found = plan->problems(context->deposits);
    for (const QuotePackageBlock& block : context->blocks)
        found.push_back("Quote " + (block.number.empty() ? block.estimateID : block.number) + ": " + block.message);
    return found;
}

QuotePackageModel::QuotePackageModel(QuotePackageService service, ChoosePlace choosePlace, Clock& clock,
                                     QuoteSellers& sellers, QObject* parent)
    : QObject(parent), service_(std::move(service)), sellers_(sellers), choosePlace_(std::move(choosePlace)),
      clock_(clock)
{
    // Queued: a read's answer lands in full before the press goes on.
    connect(&sellers_, &QuoteSellers::changed, this, &QuotePackageModel::resumeWaiting, Qt::QueuedConnection);
}

// Raises the revision with each replacement, as closePackage does, so a change of draft can be
// noticed by comparing numbers.
void QuotePackageModel::store(QuotePackageDraft draft)
{
    package_ = std::move(draft);
    ++revision_;
    Q_EMIT changed();
}

// Gives null once the package was closed or another begun, so work started for an earlier draft
// can't write into a later one. The pointer leads into package_ itself and must not be kept past a
// close.
QuotePackageDraft* QuotePackageModel::draftWith(const QUuid& id)
{
    return package_ && package_->id == id ? &*package_ : nullptr;
}

bool QuotePackageModel::isIdle() const { return tasks_.idle(); }

void QuotePackageModel::keep(ModelTask task) { tasks_.keep(std::move(task)); }

// Writes the amount of every quote in the plan as text. Callers replace all the typed texts with
// it after a deduction changes, so the fields show what the plan now charges.
std::map<std::string, std::string> QuotePackageModel::texts(const QuotePackagePlan& plan)
{
    std::map<std::string, std::string> made;
    for (const QuotePackageQuote& quote : plan.quotes)
        made.emplace(quote.estimateID, Format::amountText(plan.charge(quote.estimateID)));
    return made;
}

// Returns a copy, which stays valid when the caller goes on to replace the draft it came from.
std::optional<QuotePackageDeposit> QuotePackageModel::deposit(const std::string& key) const
{
    if (!package_ || !package_->context) return std::nullopt;
    for (const QuotePackageDeposit& each : package_->context->deposits)
        if (each.retainerID == key) return each;
    return std::nullopt;
}

// Starts with the given quote alone and replaces any package already open. The draft is stored
// even when nothing can be combined, with a message that says why.
void QuotePackageModel::beginPackage(const DocumentRecord& quote, const std::vector<DocumentRecord>& records)
{
    QuotePackageDraft draft;
    draft.anchor = quote;
    draft.candidates = QuotePackage::candidates(quote, records);
    draft.chosen = {quote.id};
    if (!quote.customerID) {
        draft.message = "This quote has no Books customer, so it can't be combined.";
    } else if (draft.candidates.size() <= 1) {
        // One candidate or none leaves no second quote to combine with.
        draft.message = "Tarnel doesn't know another open quote for " +
                        (quote.customer.empty() ? std::string("this customer") : quote.customer) +
                        ". Sync Quotes, or make the other quote first.";
    }
    store(std::move(draft));
}

void QuotePackageModel::beginFrom(DocumentModel* documents, const QString& quoteID)
{
    if (!documents) return;
    const std::string id = quoteID.toStdString();
    const std::vector<DocumentRecord> records = documents->allRecords();
    // The selected document is preferred to the listed record with the same id. An id found in
    // neither place leaves the current package as it is.
    if (documents->selected() && documents->selected()->id == id) {
        beginPackage(*documents->selected(), records);
        return;
    }
    const auto known = std::find_if(records.begin(), records.end(), [&](const DocumentRecord& each) { return each.id == id; });
    if (known != records.end()) beginPackage(*known, records);
}

void QuotePackageModel::closePackage()
{
    // With no package open there is no change to signal.
    if (!package_) return;
    package_.reset();
    ++revision_;
    Q_EMIT changed();
}

// Plan-changing operations wait while the link is made: the link shown must charge the plan shown.
void QuotePackageModel::togglePackageQuote(const QString& estimateID)
{
    if (!package_ || package_->isCreating) return;
    const std::string id = estimateID.toStdString();
    // The quote the package was begun from can't be taken out.
    if (id == package_->anchor.id) return;
    QuotePackageDraft draft = *package_;
    const auto found = std::find(draft.chosen.begin(), draft.chosen.end(), id);
    if (found != draft.chosen.end()) {
        draft.chosen.erase(found);
    } else if (draft.chosen.size() < QuotePackage::maxQuotes) {
        draft.chosen.push_back(id);
    }
    // What was read and planned belongs to the former choice of quotes, so none of it may stay
    // beside the new one.
    draft.context.reset();
    draft.plan.reset();
    draft.link.reset();
    draft.message.reset();
    store(std::move(draft));
    // Comes after store(), so that the new choice is already in package_ when the read starts.
    readPackage();
}

// Swaps two quotes and does not shift those between them: in A, B, C, moving A by 2 gives C, B, A.
// The set of quotes stays the same, so the plan is kept and only put in the new order.
void QuotePackageModel::movePackageQuote(const QString& estimateID, int offset)
{
    if (!package_ || package_->isLoading || package_->isCreating) return;
    QuotePackageDraft draft = *package_;
    const auto found = std::find(draft.chosen.begin(), draft.chosen.end(), estimateID.toStdString());
    if (found == draft.chosen.end()) return;
    const auto from = found - draft.chosen.begin();
    const auto to = from + offset;
    // Moves past either end are ignored: with three quotes, index 2 and offset 1 give 3, which is
    // refused.
    if (to < 0 || to >= static_cast<long>(draft.chosen.size())) return;
    std::swap(draft.chosen[static_cast<std::size_t>(from)], draft.chosen[static_cast<std::size_t>(to)]);
    // Rebuilds a list in the chosen order. A quote that isn't among the chosen drops out, and a
    // chosen id without an entry is passed over.
    const auto reorder = [&](std::vector<QuotePackageQuote>& quotes) {
        std::vector<QuotePackageQuote> ordered;
        for (const std::string& id : draft.chosen) {
            const auto quote = std::find_if(quotes.begin(), quotes.end(),
                                            [&](const QuotePackageQuote& each) { return each.estimateID == id; });
            if (quote != quotes.end()) ordered.push_back(*quote);
        }
        quotes = std::move(ordered);
    };
    if (draft.plan) reorder(draft.plan->quotes);
    if (draft.context) reorder(draft.context->quotes);
    draft.link.reset();
    store(std::move(draft));
}

void QuotePackageModel::togglePackageDeposit(const QString& key)
{
    if (const auto found = deposit(key.toStdString())) togglePackageDeposit(*found);
}

void QuotePackageModel::togglePackageDeposit(const QuotePackageDeposit& deposit)
{
    if (!package_ || !package_->plan || package_->isCreating) return;
    // A claim's retainer paid its quote already (or may have); only one ticked before that was known
    // may be unticked.
    if (deposit.taken() && !package_->deposits.contains(deposit.retainerID)) return;
    QuotePackageDraft draft = *package_;
    QuotePackagePlan& plan = *draft.plan;
    // Erasing doubles as the test: a count above zero means the deposit was ticked, so this press
    // unticks it. Otherwise nothing has been changed yet and a quote is sought for it.
    if (draft.deposits.erase(deposit.retainerID) > 0) {
        plan.remove(deposit.retainerID);
    } else {
        // What is left on a quote after the deductions already placed on it. The first search
        // wants a quote that is being charged and can hold the whole deposit. For a deposit of
        // 100, a quote with room for 80 is passed over, as is one with room for 300 but no charge;
        // one with room for 250 and a charge of 50 is taken.
        const auto room = [&](const QuotePackageQuote& quote) { return quote.left - plan.deducted(quote.estimateID); };
        auto chosen = std::find_if(plan.quotes.begin(), plan.quotes.end(), [&](const QuotePackageQuote& quote) {
            return plan.charge(quote.estimateID) > Decimal(0) && room(quote) >= deposit.available;
        });
        // Failing that, the first quote with any room will do, even if it can't hold the full
        // deposit or isn't charged now.
        if (chosen == plan.quotes.end()) {
            chosen = std::find_if(plan.quotes.begin(), plan.quotes.end(),
                                  [&](const QuotePackageQuote& quote) { return room(quote) > Decimal(0); });
        }
        // Only the message differs from the current draft at this point, so the plan, the ticks
        // and the link all stay.
        if (chosen == plan.quotes.end()) {
            draft.message = "No quote in the package has room left for " + text::decapitalized(deposit.label()) + ".";
            store(std::move(draft));
            return;
        }
        draft.deposits.insert(deposit.retainerID);
        plan.assign(deposit.retainerID, chosen->estimateID, deposit.available);
    }
    // Has to follow the change to the plan, because the texts are made from its charges.
    draft.chargeTexts = texts(plan);
    draft.link.reset();
    store(std::move(draft));
}

void QuotePackageModel::assignPackageDeposit(const QString& key, const QString& estimateID)
{
    if (const auto found = deposit(key.toStdString())) assignPackageDeposit(*found, estimateID.toStdString());
}

void QuotePackageModel::assignPackageDeposit(const QuotePackageDeposit& deposit, const std::string& estimateID)
{
    if (!package_ || !package_->plan || package_->isCreating || deposit.taken()) return;
    QuotePackageDraft draft = *package_;
    QuotePackagePlan& plan = *draft.plan;
    // Taken before the assignment, since plan refers into the draft and changes with it. The
    // comparison below decides whether the user is told of a new amount due or an old message is
    // cleared.
    const Decimal before = plan.dueNow();
    plan.assign(deposit.retainerID, estimateID, deposit.available);
    draft.chargeTexts = texts(plan);
    draft.link.reset();
    const auto quote = std::find_if(plan.quotes.begin(), plan.quotes.end(),
                                    [&](const QuotePackageQuote& each) { return each.estimateID == estimateID; });
    // Falls back to the id when the plan has no such quote, so the message still names something.
    const std::string name = quote != plan.quotes.end() ? quote->displayNumber() : estimateID;
    if (plan.dueNow() == before) {
        draft.message.reset();
    } else {
        draft.message = "Due now is " + Format::price(plan.dueNow(), plan.currency, 2) + ": quote " + name +
                        " is asked for no more than the deduction, so its amount stays as it was.";
    }
    store(std::move(draft));
}

void QuotePackageModel::setPackageCharge(const QString& estimateID, const QString& text)
{
    if (!package_ || package_->isCreating) return;
    QuotePackageDraft draft = *package_;
    const std::string id = estimateID.toStdString();
    // Keeps the text exactly as typed, even when it is no valid amount. Remaking the texts from
    // the plan here would overwrite what the user is still typing.
    draft.chargeTexts[id] = text.toStdString();
    // More fraction digits than the currency has is no amount: it would be sent unrounded.
    const auto value =
        PlanwrightPaymentModel::amount(text.toStdString(), Format::currencyDigits(draft.currency()));
    // Text that gives no amount charges zero: with two currency digits, 12.345 stays in the field
    // while the plan has 0 for that quote.
    if (draft.plan) draft.plan->charges[id] = value.value_or(Decimal(0));
    draft.link.reset();
    store(std::move(draft));
}

// Typing a card number changes neither plan nor charges, so the link stays and the edit is allowed
// even while a link is being created.
void QuotePackageModel::setPackageGiftCardNumber(const QString& text)
{
    if (!package_) return;
    QuotePackageDraft draft = *package_;
    draft.giftCardNumber = text.toStdString();
    store(std::move(draft));
}

}  // namespace tarnel

#include "moc_QuotePackageModel.cpp"
