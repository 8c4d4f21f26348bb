// The customer's name, phone and project and the Zoho customer, taken only when said; details
// taken off and the draft's Zoho customer taken back only when asked.
#include "core/drafting/ProposalGrounding.h"

#include "core/drafting/DetailsAndPricing.h"
#include "core/drafting/DraftText.h"

#include <algorithm>

namespace tarnel::drafting {

// The draft's value is looked at before the quote's. A detail found on neither is passed over, and
// one that wasn't called off stays with a problem noted.
void ProposalGrounding::takeOffDetails()
{
    const auto& customer = answer_.customer;
    for (const auto& name : tidiedTexts(customer ? customer->clearDetails : std::nullopt, 3)) {
        const auto& names = detailNames();
        auto detail = std::find_if(names.begin(), names.end(), [&name](const DetailRule& rule) { return rule.name == name; });
        if (detail == names.end()) {
            continue;
        }
        const bool drafted = draftDetails_.has(detail->key);
        const auto quoteValue = quoteDetails_[detail->key];
        const bool onQuote = quoteValue && quoteValue->isTruthy();
        std::optional<ToolValue> value;
        if (drafted) {
            value = draftDetails_[detail->key];
            // An empty text in the draft already marks the detail as taken off, so there is
            // nothing left to do.
            if (value->string() == std::string()) {
                continue;
            }
        } else if (onQuote) {
            value = quoteValue;
        } else {
            continue;
        }
        if (!calledOff(*detail->rule)) {
            problems_.push_back(std::string("Kept the ") + (drafted ? "draft's" : "quote's") + " " + name +
                                ": taking it off wasn't asked for.");
            continue;
        }
        // Kept so that detailArgs, run later by groundDetails, doesn't take the same value back
        // from this answer.
        cleared_.set(detail->key, *value);
        // Looks for a negated clause in the latest words that touches this detail. It decides
        // between blanking the quote's value and merely dropping the draft's entry, which leaves
        // the quote's value showing.
        bool refused = false;
        for (const auto& reading : latest_) {
            for (const auto& clause : clausesOf(reading, negation())) {
                refused = refused || (clause.negated && detail->rule->test(clause.text));
            }
        }
        if (onQuote && !refused) {
            draftDetails_.set(detail->key, ToolValue::text(""));
        } else {
            draftDetails_.remove(detail->key);
        }
    }
}

// Starts keptZoho_ from the draft and empties it only when the customer is called off.
// groundZohoCustomer reads it, so this must come first.
void ProposalGrounding::takeBackZohoCustomer()
{
    keptZoho_ = pending_ ? pending_->zohoCustomer : std::nullopt;
    if (!answer_.customer || !answer_.customer->dropZohoCustomer || !keptZoho_) {
        return;
    }
    if (calledOff(askedRules().zohoWords)) {
        keptZoho_.reset();
    } else {
        problems_.push_back("Kept the Zoho customer “" + *keptZoho_ + "”: not using it wasn't asked for.");
    }
}

// With no words heard, all values count as said. Otherwise a value is looked for in all the words
// heard, while whether another one replaced it is judged by the latest words.
ToolArgs ProposalGrounding::groundDetails()
{
    const auto heard = heard_;
    IdentityTest identified = [heard](const std::string& value, Identity identity) {
        return !heard || saidIdentity(*heard, value, identity);
    };
    return detailArgs(answer_.customer, identified, replacedTest(heard_, latest_), draftDetails_, cleared_, problems_);
}

std::optional<std::string> ProposalGrounding::groundZohoCustomer()
{
    const std::string named = tidied(answer_.customer ? answer_.customer->zohoCustomer : std::nullopt);
    // The draft's customer is gone from keptZoho_, so it was just called off; naming it again in
    // the same answer doesn't bring it back.
    if (!keptZoho_ && pending_ && pending_->zohoCustomer == named) {
        return std::nullopt;
    }
    // Refuses only a customer the answer names. With none named, the draft's customer still
    // carries on below.
    if (quote_.isNewCustomer() && !named.empty()) {
        problems_.push_back("Left out using the Zoho customer “" + named +
                            "”: a new customer is being set up on the quote. Finish or cancel it on the quote screen "
                            "first.");
        return std::nullopt;
    }
    if (named.empty()) {
        return keptZoho_;
    }
    // The draft's customer may be repeated without being said again. It falls only when the latest
    // words leave it out and hold a clause, not negated, that speaks of Zoho and fills in a name.
    if (keptZoho_ && named == *keptZoho_) {
        if (heard_ && !saidIdentity(latest_, named, Identity::name)) {
            for (const auto& reading : latest_) {
                for (const auto& clause : clausesOf(reading, negation())) {
                    if (!clause.negated && askedRules().zoho.test(clause.text) && fillsField(clause.text, Field::name)) {
                        problems_.push_back("Left out the Zoho customer “" + named + "”: another one was said.");
                        return std::nullopt;
                    }
                }
            }
        }
        return named;
    }
    // A customer new to the draft needs both its name said and the use of a Zoho customer asked
    // for. Failing either, the draft's customer stays, if there is one.
    if (heard_ && !saidIdentity(*heard_, named, Identity::name)) {
        problems_.push_back("Left out the Zoho customer “" + named + "”: it wasn't said.");
        return keptZoho_;
    }
    if (heard_ && !askedHeard(askedRules().zoho)) {
        problems_.push_back("Left out the Zoho customer “" + named + "”: using a Zoho customer wasn't asked for.");
        return keptZoho_;
    }
    return named;
}

}  // namespace tarnel::drafting
