// The sent-message log's bookkeeping and the small rules the send rests on.
#include "app/models/messages/CustomerMessageModel.h"

#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightPaymentLink.h"
#include "core/zoho/PaymentLinkQuote.h"

#include <algorithm>

namespace tarnel {

// Work that began under `version` may end after reset() has started a newer generation, when log_
// belongs to another company or is empty. In that case the entries are read from the store for the
// organization and region the work started with, so a late send settles in its own log.
std::vector<SentMessage> CustomerMessageModel::currentLog(const std::string& organizationID, ZohoRegion region,
                                                          Generation version) const
{
    return generation_ == version ? log_ : store_.load(organizationID, region);
}

void CustomerMessageModel::record(const SentMessage& message, const std::string& organizationID, ZohoRegion region,
                                  Generation version)
{
    std::vector<SentMessage> entries = currentLog(organizationID, region, version);
    // Dropping whatever isSame() matches before appending makes this a replace: recording a
    // message a second time, now confirmed, leaves one entry and not two.
    std::erase_if(entries, [&](const SentMessage& entry) { return entry.isSame(message); });
    entries.push_back(message);
    // Saving comes before publishing, so if the save throws, the log in memory stays as it was and
    // the caller gets the error.
    store_.save(entries, organizationID, region);
    if (generation_ == version) publishLog(std::move(entries));
}

void CustomerMessageModel::forget(const SentMessage& message, const std::string& organizationID, ZohoRegion region,
                                  Generation version) noexcept
{
    try {
        std::vector<SentMessage> entries = currentLog(organizationID, region, version);
        std::erase_if(entries, [&](const SentMessage& entry) { return entry.isSame(message); });
        // The order is the reverse of record(): memory is updated first, so the entry leaves the
        // published log even when the save fails. The entries are copied and not moved because
        // save() still needs them.
        if (generation_ == version) publishLog(entries);
        store_.save(entries, organizationID, region);
    } catch (...) {
        // The published log is already without the entry; the file keeps it unconfirmed.
    }
}

std::string CustomerMessageModel::basis(const std::string& customerID, const std::string& number,
                                        const std::optional<Decimal>& total, const std::string& currency,
                                        const std::string& expiryDate)
{
    // The result is only useful for comparing as a whole, so the field order has to stay fixed. A
    // missing total leaves its place empty: customer "7", number "Q-1", no total, "USD" and no
    // expiry date give "7|Q-1||USD|".
    return customerID + "|" + number + "|" + (total ? total->toString() : "") + "|" + currency + "|" + expiryDate;
}

void CustomerMessageModel::checkSameCustomer(const std::string& customerID, const PlanwrightPaymentLink& link)
{
    if (customerID == link.customerID) return;
    // A link without an estimate number is named by its ID, so the sentence still says which quote
    // is meant.
    const std::string name = link.estimateNumber.empty() ? "ID " + link.estimateID : link.estimateNumber;
    throw TarnelError("Quote " + name +
                      " now belongs to another customer in Zoho Books, and this payment link was made for the one "
                      "before. Nothing was sent; make a new link for the quote's customer instead.");
}

std::string CustomerMessageModel::recipient(const PaymentLinkQuote& quote, MessageChannel channel)
{
    if (channel == MessageChannel::email) return quote.email;
    const std::optional<std::string> phone = phoneNumber(quote.phone);
    // A phone that phoneNumber() can't read is handed on as written, so the form shows what the
    // quote holds and not a blank.
    return phone ? displayPhone(*phone) : quote.phone;
}

std::string CustomerMessageModel::shownRecipient(MessageChannel channel, const std::string& key)
{
    if (channel == MessageChannel::text) return displayPhone(key);
    std::string shown;
    // Only the shown form gets the blanks: the key "a,b" is displayed as "a, b". Matching in
    // repeatWarning() uses the key itself.
    for (const char letter : key) shown += letter == ',' ? std::string(", ") : std::string(1, letter);
    return shown;
}

std::optional<std::string> CustomerMessageModel::repeatWarning(const std::string& target, MessageChannel channel,
                                                               const std::string& to) const
{
    const bool isEmail = channel == MessageChannel::email;
    const std::string shown = shownRecipient(channel, to);
    std::vector<const SentMessage*> matches;
    // The pointers refer into log_, which holds still for the length of this const method; they
    // must not be kept beyond it.
    for (const SentMessage& entry : log_)
        if (entry.target == target && entry.channel == channel && entry.to == to) matches.push_back(&entry);
    // Unconfirmed entries are looked at first and without a time limit: one from last week still
    // brings this warning, because nobody knows whether that message arrived.
    if (std::any_of(matches.begin(), matches.end(), [](const SentMessage* entry) { return !entry->confirmed; })) {
        return std::string("An earlier ") + (isEmail ? "email" : "text") + " to " + shown +
               " was not confirmed and may have arrived. Check " +
               (isEmail ? "the history in Zoho Books" : "the SMS log in Zoho Voice") +
               ", then choose Send again to send another.";
    }
    const Date now = clock_.now();
    const auto recent = std::find_if(matches.begin(), matches.end(), [&](const SentMessage* entry) {
        // The bound is exclusive: with a window of 600 seconds, a message sent 599 seconds ago
        // warns and one sent exactly 600 seconds ago does not.
        return now.secondsSince(entry->at) < repeatWindow;
    });
    if (recent == matches.end()) return std::nullopt;
    const double minutes = std::round(now.secondsSince((*recent)->at) / 60);
    // 89 seconds round to 1 and read "a minute", 90 seconds round to 2 and read "2 minutes"; 0
    // also reads "a minute", so "0 minutes" never appears.
    const std::string ago = minutes <= 1 ? "a minute" : std::to_string(static_cast<long long>(minutes)) + " minutes";
    return "You sent this to " + shown + " " + ago + " ago. Choose Send again to send it once more.";
}

}  // namespace tarnel
