/*
 * Works out how several quotes of one customer are combined into one payment link, and which
 * deposits and credits come off which quote. markClaimRetainers first ties listed deposits to
 * claimed register sales, or blocks a quote where that can't be told. QuotePackagePlan then holds
 * the quotes, a charge for each and the deductions; assign and remove change charges and
 * deductions together, problems lists what stands in the way, body writes the request, and matches
 * compares the plan with a link. candidates picks the quotes that can join a given one.
 */
#include "core/packages/QuotePackage.h"

#include "core/common/Date.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/PlanwrightPaymentLink.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

Decimal smaller(const Decimal& a, const Decimal& b) { return b < a ? b : a; }

std::string money(const Decimal& amount, const std::string& currency) { return Format::price(amount, currency, 2); }

template <class List, class Amount>
Decimal sumOf(const List& list, Amount amount)
{
    Decimal sum;
    for (const auto& entry : list) sum += amount(entry);
    return sum;
}

}  // namespace

// A given left is taken as it is; otherwise it is what the total leaves after the amount asked,
// never below zero. Total 1000 with 400 asked leaves 600, and with 1200 asked leaves 0.
QuotePackageQuote QuotePackageQuote::make(std::string estimateID, std::string number, Decimal total, Decimal asked,
                                          std::optional<Decimal> left)
{
    if (!left) {
        left = total - asked;
        if (*left < Decimal(0)) left = Decimal(0);
    }
    return {std::move(estimateID), std::move(number), total, asked, *left};
}

std::string QuotePackageQuote::displayNumber() const { return number.empty() ? "ID " + estimateID : number; }

// Lowers what is left to what is owed and counts the difference as asked, so the sum of the two
// stays the same: asked 400 and left 600 with 450 owed become 550 and 450. An owed amount of left
// or more changes nothing.
void QuotePackageQuote::leaveOnly(const Decimal& owed)
{
    if (!(owed < left)) return;
    // Uses the old left, so it has to come before the next assignment.
    asked = asked + (left - owed);
    left = owed;
}

namespace {

bool listsID(const std::vector<std::string>& list, const std::string& value)
{
    return std::ranges::find(list, value) != list.end();
}

// The deposit may be the retainer of `claim`: not known as the customer's own, nor dated before
// the day before the Planwright's day of the claim (Books dates it in the organization's zone,
// which may be a day behind).
bool mayBeRetainerOf(const QuotePackageDeposit& deposit, const QuotePackageContext::Claim& claim)
{
    if (listsID(claim.notRetainers, deposit.retainerID)) return false;
    const std::optional<Date> claimed = dayStart(claim.claimedOn);
    const std::optional<Date> earliest = claimed ? addingCalendarDays(*claimed, -1) : std::nullopt;
    const std::optional<Date> dated = dayStart(deposit.date);
    // A day that can't be read on either side doesn't rule the deposit out. For a claim of 10 May,
    // a deposit dated 9 May passes and one of 8 May doesn't.
    return !earliest || !dated || !(*dated < *earliest);
}

}  // namespace

// Takes the claims in three steps: those with a known retainer mark it, those not counted note the
// customer's own deposits, and the rest are settled or held back by amount. It changes deposits
// and blocks but not the claims; what it finds out about them is returned.
std::vector<QuotePackageContext::Learned> QuotePackageContext::markClaimRetainers(const std::vector<Claim>& claims)
{
    std::vector<Learned> learned;
    // Leaves out deposits that already have a claim, so the loop for known retainers must run
    // first. Otherwise a deposit that belongs to one claim could be matched to another of the same
    // amount.
    const auto unmatched = [](const QuotePackageDeposit& deposit, const Decimal& amount) {
        return !deposit.isCredit() && deposit.claimedFor.empty() && deposit.total == amount;
    };
    for (const Claim& claim : claims)
        for (QuotePackageDeposit& deposit : deposits)
            if (!claim.retainerID.empty() && !deposit.isCredit() && deposit.retainerID == claim.retainerID)
                deposit.claimedFor = claim.quote;
    // Not counted yet, the claim has no retainer: the deposits of its amount listed now are the
    // customer's own, whatever their day.
    for (const Claim& claim : claims) {
        // recorded has three states: true is counted, false is not counted, and unset is not read
        // yet. Comparing with false keeps the unset ones out of this step and in the next.
        if (!claim.retainerID.empty() || claim.recorded != false) continue;
        std::vector<std::string> own = claim.notRetainers;
        for (const QuotePackageDeposit& deposit : deposits)
            if (unmatched(deposit, claim.amount) && !listsID(own, deposit.retainerID)) own.push_back(deposit.retainerID);
        // Reported only when the list grew, so a claim that already names these deposits gives no
        // entry.
        if (own != claim.notRetainers) learned.push_back({claim.paymentID, {}, std::move(own)});
    }
    // The claims that may have a retainer listed, by amount: each of one amount may be any of theirs.
    std::vector<const Claim*> unsettled;
    for (const Claim& claim : claims)
        if (claim.retainerID.empty() && claim.recorded != false) unsettled.push_back(&claim);
    // The quotes blocked so far in this call, so one with several claims gets a single block.
    std::set<std::string> held;
    std::vector<Decimal> seen;
    for (const Claim* first : unsettled) {
        // The first claim of an amount handles its whole group; later ones of that amount are
        // skipped here.
        if (std::ranges::find(seen, first->amount) != seen.end()) continue;
        seen.push_back(first->amount);
        std::vector<const Claim*> group;
        for (const Claim* each : unsettled)
            if (each->amount == first->amount) group.push_back(each);
        // A deposit is a candidate when it could belong to at least one claim of the group, not
        // necessarily to each.
        std::vector<QuotePackageDeposit*> candidates;
        for (QuotePackageDeposit& deposit : deposits)
            if (unmatched(deposit, first->amount) &&
                std::ranges::any_of(group, [&](const Claim* claim) { return mayBeRetainerOf(deposit, *claim); }))
                candidates.push_back(&deposit);
        // None listed: the retainers are used already, or not listed.
        if (candidates.empty()) continue;
        // One claim not read yet is enough to leave the whole group undecided. So are more
        // candidates than claims: of three 500 deposits for two counted 500 claims, one is the
        // customer's own and nothing here tells which.
        const bool known = std::ranges::all_of(group, [](const Claim* claim) { return claim->recorded == true; });
        // Counted, each of their amount not known as the customer's own is one of theirs.
        if (known && candidates.size() <= group.size()) {
            for (std::size_t at = 0; at < candidates.size(); ++at) {
                candidates[at]->claimedFor = group[at]->quote;
                // The claim's notRetainers go along unchanged, so the entry carries them beside
                // the retainer found.
                learned.push_back({group[at]->paymentID, candidates[at]->retainerID, group[at]->notRetainers});
            }
            continue;
        }
        // Until it can be told which is the claim's, none of them comes off another quote either.
        std::vector<std::string> numbers;
        for (QuotePackageDeposit* each : candidates) {
            numbers.push_back(each->displayNumber());
            // Always finds a claim, since each candidate was accepted by this same test over the
            // same group; that is why the result is used without a check. With several fitting
            // claims the first one's quote is named.
            const auto claim = std::ranges::find_if(group, [&](const Claim* one) { return mayBeRetainerOf(*each, *one); });
            each->mayBeClaimedFor = (*claim)->quote;
        }
        for (const Claim* claim : group) {
            if (!held.insert(claim->estimateID).second) continue;
            const std::string sale = "the " + money(claim->amount, currency.empty() ? "USD" : currency) +
                                     " Square Register sale claimed for " + claim->quote;
            const std::string message =
                known ? "Tarnel can't tell which of the deposits " + text::joined(numbers, ", ") +
                            " is the retainer the Planwright recorded for " + sale + ", which paid it already, so " +
                            claim->quote +
                            " isn't put in a package's link until its records tell. Leave it out of the package for "
                            "now, or ask the back office which deposit the sale became."
                      : "Tarnel hasn't read yet whether the Planwright counts " + sale +
                            ", so it can't tell whether a deposit listed is the sale's. " + claim->quote +
                            " is put in the package's link once its payment links are read; if they can't be, "
                            "choose Refresh to read them again.";
            blocks.push_back({claim->estimateID, claim->quote, message});
        }
    }
    return learned;
}

// The plan ---------------------------------------------------------------------------------------

QuotePackagePlan QuotePackagePlan::initial(const QuotePackageContext& context, const std::set<std::string>& ticked)
{
    QuotePackagePlan plan;
    plan.quotes = context.quotes;
    plan.currency = context.currency;
    for (const QuotePackageQuote& quote : plan.quotes) plan.charges.emplace(quote.estimateID, quote.left);
    for (const QuotePackageDeposit& deposit : context.deposits) {
        if (!ticked.contains(deposit.retainerID) || !(deposit.available > Decimal(0)) || deposit.taken())
            continue;
        auto chosen = std::find_if(plan.quotes.begin(), plan.quotes.end(), [&](const QuotePackageQuote& quote) {
            return plan.charge(quote.estimateID) >= deposit.available;
        });
        if (chosen == plan.quotes.end()) {
            chosen = std::find_if(plan.quotes.begin(), plan.quotes.end(), [&](const QuotePackageQuote& quote) {
                return plan.charge(quote.estimateID) > Decimal(0);
            });
        }
        // Nothing is left to charge, so the deposit stays out of the plan.
        if (chosen == plan.quotes.end()) continue;
        const Decimal charged = plan.charge(chosen->estimateID);
        const Decimal amount = smaller(charged, deposit.available);
        plan.charges[chosen->estimateID] = charged - amount;
        plan.deductions.push_back({deposit.retainerID, chosen->estimateID, amount});
    }
    return plan;
}

// Rebuilds a plan from an existing link, or an empty one when the link isn't combined. The link's
// amount stands in for both total and left, with nothing asked, so total() and earlier() of such a
// plan don't speak of the quotes' own figures.
QuotePackagePlan QuotePackagePlan::of(const PlanwrightPaymentLink& link)
{
    QuotePackagePlan plan;
    if (!link.combined) return plan;
    plan.currency = link.currency;
    for (const auto& part : link.combined->quotes) {
        plan.quotes.push_back({part.estimateID, part.estimateNumber, part.amount, Decimal(0), part.amount});
        plan.charges.emplace(part.estimateID, part.amount);
        for (const auto& deposit : part.deposits)
            plan.deductions.push_back({deposit.retainerID, part.estimateID, deposit.amount});
    }
    return plan;
}

// Puts the deposit or credit with this key on the given quote, moving it there if another quote
// has it. An unknown quote, or one with no room beside its other deductions, leaves the plan as it
// was.
void QuotePackagePlan::assign(const std::string& key, const std::string& estimateID, const Decimal& available)
{
    const auto quote = std::find_if(quotes.begin(), quotes.end(),
                                    [&](const QuotePackageQuote& each) { return each.estimateID == estimateID; });
    if (quote == quotes.end()) return;
    Decimal others;
    // The key's own deduction is left out, so that it doesn't count against itself.
    for (const QuotePackageDeduction& deduction : deductions)
        if (deduction.estimateID == estimateID && deduction.retainerID != key) others += deduction.amount;
    if (!(quote->left - others > Decimal(0))) return;

    bool moved = false;
    const auto existing = std::find_if(deductions.begin(), deductions.end(),
                                       [&](const QuotePackageDeduction& deduction) { return deduction.retainerID == key; });
    if (existing != deductions.end()) {
        if (existing->estimateID == estimateID) return;
        // The old quote gets the amount back on its charge. This has to come before the erase,
        // which ends the iterator's use.
        charges[existing->estimateID] = charge(existing->estimateID) + existing->amount;
        deductions.erase(existing);
        moved = true;
    }
    Decimal room = quote->left - deducted(estimateID);
    // Takes no more than the quote has room for: 500 available against room for 300 deducts 300.
    const Decimal amount = smaller(room < Decimal(0) ? Decimal(0) : room, available);
    if (!(amount > Decimal(0))) return;
    deductions.push_back({key, estimateID, amount});
    const Decimal charged = charge(estimateID);
    // A quote with 1000 left and a charge of 500 takes a deposit of 300. Moved from another quote,
    // it lowers the charge to 200. Newly added, it leaves the charge at 500, since charge and
    // deposit still fit within 1000; a charge of 1000 would drop to 700. A move that would bring
    // the charge to zero or below follows the second rule too.
    if (moved && charged - amount > Decimal(0))
        charges[estimateID] = smaller(charged - amount, room - amount);
    else
        charges[estimateID] = smaller(charged, room - amount);
}

// Drops the deduction and puts its amount back on the quote's charge, so 700 after a deduction of
// 300 becomes 1000. A key that isn't deducted changes nothing.
void QuotePackagePlan::remove(const std::string& key)
{
    const auto existing = std::find_if(deductions.begin(), deductions.end(),
                                       [&](const QuotePackageDeduction& deduction) { return deduction.retainerID == key; });
    if (existing == deductions.end()) return;
    charges[existing->estimateID] = charge(existing->estimateID) + existing->amount;
    deductions.erase(existing);
}

Decimal QuotePackagePlan::charge(const std::string& estimateID) const
{
    // Looked up with find because the method is const and an unknown quote must count as zero
    // without gaining an entry.
    const auto found = charges.find(estimateID);
    return found == charges.end() ? Decimal(0) : found->second;
}

Decimal QuotePackagePlan::deducted(const std::string& estimateID) const
{
    return sumOf(deductions, [&](const QuotePackageDeduction& deduction) {
        return deduction.estimateID == estimateID ? deduction.amount : Decimal(0);
    });
}

Decimal QuotePackagePlan::dueNow() const
{
    // Goes through the quotes and not the charges, so a charge whose quote isn't in the plan isn't
    // counted.
    return sumOf(quotes, [&](const QuotePackageQuote& quote) { return charge(quote.estimateID); });
}

Decimal QuotePackagePlan::total() const
{
    return sumOf(quotes, [](const QuotePackageQuote& quote) { return quote.total; });
}

Decimal QuotePackagePlan::earlier() const
{
    return sumOf(quotes, [](const QuotePackageQuote& quote) { return quote.asked; });
}

Decimal QuotePackagePlan::depositsDeducted() const
{
    return sumOf(deductions, [](const QuotePackageDeduction& deduction) { return deduction.amount; });
}

// A part of depositsDeducted, which counts credits too; adding the two would count credits twice.
Decimal QuotePackagePlan::creditsDeducted() const
{
    return sumOf(deductions, [](const QuotePackageDeduction& deduction) {
        return deduction.isCredit() ? deduction.amount : Decimal(0);
    });
}

// Collects the problems it finds instead of stopping at the first, and checks the deductions
// against the deposits given now, not those the plan was made from. An empty result means none of
// these checks failed.
std::vector<std::string> QuotePackagePlan::problems(const std::vector<QuotePackageDeposit>& deposits) const
{
    std::vector<std::string> found;
    if (quotes.size() < 2) {
        found.emplace_back("Choose at least two quotes to combine.");
    } else if (quotes.size() > QuotePackage::maxQuotes) {
        found.push_back("A package has at most " + std::to_string(QuotePackage::maxQuotes) + " quotes.");
    }
    for (const QuotePackageQuote& quote : quotes) {
        const Decimal charged = charge(quote.estimateID);
        const Decimal taken = deducted(quote.estimateID);
        // A quote whose deposits cover it in full fails here as well, because something must be
        // collected for each quote.
        if (!(charged > Decimal(0))) {
            // Charge and deductions together may not pass what is left: with 600 left, a charge of
            // 500 after 200 of deposits comes to 700 and is reported.
            found.push_back("Enter an amount to collect for quote " + quote.displayNumber() + ".");
        } else if (quote.left < charged + taken) {
            found.push_back("Quote " + quote.displayNumber() + " has " + money(quote.left, currency) +
                            " left, so it can't be asked for " + money(charged, currency) +
                            (taken > Decimal(0) ? " after " + money(taken, currency) + " of deposits and credits" : "") +
                            ".");
        }
    }
    std::set<std::string> seen;
    for (const QuotePackageDeduction& deduction : deductions) {
        const auto deposit = std::find_if(deposits.begin(), deposits.end(), [&](const QuotePackageDeposit& each) {
            return each.retainerID == deduction.retainerID;
        });
        const bool known = deposit != deposits.end();
        // Falls back to the plan's own key, because an unlisted deposit has no label to read.
        const std::string name =
            known ? deposit->label() : (deduction.isCredit() ? "Credit " : "Deposit ") + deduction.retainerID;
        if (!seen.insert(deduction.retainerID).second) found.push_back(name + " is deducted twice.");
        if (!(deduction.amount > Decimal(0))) found.push_back(name + " deducts nothing.");
        if (!known) {
            found.push_back(std::string("A ") + (deduction.isCredit() ? "credit" : "deposit") +
                            " is no longer available. Refresh, then choose again.");
            // The checks below read the listed deposit, and there is none here.
            continue;
        }
        if (deposit->available < deduction.amount)
            found.push_back(deposit->label() + " has only " + money(deposit->available, currency) + " left to deduct.");
        if (std::none_of(quotes.begin(), quotes.end(),
                         [&](const QuotePackageQuote& quote) { return quote.estimateID == deduction.estimateID; }))
            found.push_back(deposit->label() + " is deducted from a quote that isn't in the package.");
    }
    return found;
}

// Writes the request with the charge of each quote and sorts the deductions into two lists by the
// form of their key.
Json QuotePackagePlan::body(std::string_view organizationID, std::string_view customerID) const
{
    Json quoteList = Json::array();
    for (const QuotePackageQuote& quote : quotes)
        quoteList.push_back({{"estimateId", quote.estimateID}, {"amount", jsonNumber(charge(quote.estimateID))}});
    Json deposits = Json::array();
    Json credits = Json::array();
    for (const QuotePackageDeduction& deduction : deductions) {
        // A key with a colon is a credit, split at the first one into its kind and its ID; a later
        // colon stays in the ID. A key without a colon is a retainer's ID.
        const std::size_t colon = deduction.retainerID.find(':');
        if (colon == std::string::npos) {
            deposits.push_back({{"retainerId", deduction.retainerID},
                                {"estimateId", deduction.estimateID},
                                {"amount", jsonNumber(deduction.amount)}});
        } else {
            credits.push_back({{"kind", deduction.retainerID.substr(0, colon)},
                               {"creditId", deduction.retainerID.substr(colon + 1)},
                               {"estimateId", deduction.estimateID},
                               {"amount", jsonNumber(deduction.amount)}});
        }
    }
    return {{"organizationId", std::string(organizationID)},
            {"customerId", std::string(customerID)},
            {"quotes", std::move(quoteList)},
            {"deposits", std::move(deposits)},
            {"credits", std::move(credits)}};
}

// Tells whether the link asks for just these quotes, charges and deductions. Quotes are compared
// by position, so the same ones in another order don't match, while the order of deductions within
// a quote doesn't matter.
bool QuotePackagePlan::matches(const PlanwrightPaymentLink& link) const
{
    if (!link.combined || link.combined->quotes.size() != quotes.size()) return false;
    for (std::size_t index = 0; index < quotes.size(); ++index) {
        const auto& part = link.combined->quotes[index];
        if (part.estimateID != quotes[index].estimateID) return false;
        if (!(part.amount == charge(part.estimateID))) return false;
        // Each deduction becomes one text of key and amount, and both lists are sorted before
        // comparing. Lists keep repeated entries, which a set would merge.
        std::vector<std::string> planned;
        for (const QuotePackageDeduction& deduction : deductions)
            if (deduction.estimateID == part.estimateID)
                planned.push_back(deduction.retainerID + "=" + Format::amountText(deduction.amount));
        std::vector<std::string> linked;
        for (const auto& deposit : part.deposits)
            linked.push_back(deposit.retainerID + "=" + Format::amountText(deposit.amount));
        std::sort(planned.begin(), planned.end());
        std::sort(linked.begin(), linked.end());
        if (planned != linked) return false;
    }
    return true;
}

// Candidates -------------------------------------------------------------------------------------

namespace QuotePackage {

// Written in lower case, as the status is lowercased before the lookup.
const std::set<std::string> closedStatuses = {"declined", "expired", "invoiced"};

// Gives the anchor followed by the customer's other open quotes, newest first. An anchor that
// isn't a quote or has no customer gives an empty list, without even the anchor.
std::vector<DocumentRecord> candidates(const DocumentRecord& anchor, const std::vector<DocumentRecord>& records)
{
    if (anchor.kind != DocumentKind::quotes || !anchor.customerID) return {};
    std::vector<DocumentRecord> kept;
    for (const DocumentRecord& record : records) {
        if (record.kind != DocumentKind::quotes || record.id == anchor.id) continue;
        if (!record.customerID || *record.customerID != *anchor.customerID) continue;
        if (closedStatuses.contains(text::lowercased(record.status))) continue;
        // A currency missing on either side doesn't exclude the quote; only two different known
        // ones do.
        if (!record.currency.empty() && !anchor.currency.empty() && record.currency != anchor.currency) continue;
        kept.push_back(record);
    }
    // Equal dates fall back to the higher number, and the stable sort keeps full ties in the order
    // they came.
    std::stable_sort(kept.begin(), kept.end(), [](const DocumentRecord& a, const DocumentRecord& b) {
        if (a.date != b.date) return a.date > b.date;
        return a.number > b.number;
    });
    // Inserted after the sort, so the anchor leads whatever its date; its own status isn't tested
    // either.
    kept.insert(kept.begin(), anchor);
    return kept;
}

}  // namespace QuotePackage

}  // namespace tarnel
