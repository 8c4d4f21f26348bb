// The list of every checkout of the organization, page by page, newest first; each page is merged
// into the model's copies, so the quotes' cards learn from it too.
#include "app/models/checkout/CheckoutModel.h"

#include "app/models/StaleGuard.h"
#include "app/models/checkout/CheckoutListRows.h"
#include "core/planwright/PlanwrightError.h"

#include <algorithm>

namespace tarnel {

namespace {
// The list's notice shares the notices_ map with the quotes' notices, under this fixed key in
// place of a quote id.
constexpr const char* listNoticeKey = "list";
}  // namespace

void CheckoutModel::showList()
{
    sync();
    listShown_ = true;
    loadList();
    announce();
}

void CheckoutModel::closeList() { setListShown(false); }

// Reads the newest page and replaces the list with it. At most one list request is out at a time,
// first page or older page alike.
void CheckoutModel::loadList()
{
    sync();
    if (service_.isDemo()) {
        showDemoList();
        announce();
        return;
    }
    const auto access = service_.access();
    if (!access) {
        noAccessNotice(listNoticeKey);
        announce();
        return;
    }
    if (loadingList_) {
        // Remembered rather than sent: listEnded reads again once the running request is done.
        // Three calls during one request still lead to a single further read.
        listReload_ = true;
        return;
    }
    listReload_ = false;
    loadingList_ = true;
    notices_.erase(listNoticeKey);
    Sent sent{*access, ++sequence_, service_.accountChecks()};
    keep(ModelTask::start([&](std::stop_token) { return readList(sent, std::nullopt); }));
    announce();
}

// Asks for the page after the last one taken. Without a list, a next position or access, or while
// another load runs, the call does nothing and is not remembered.
void CheckoutModel::loadMore()
{
    sync();
    if (service_.isDemo()) return;
    const auto access = service_.access();
    if (!listIDs_ || !listNext_ || !access || loadingList_) return;
    loadingList_ = true;
    notices_.erase(listNoticeKey);
    Sent sent{*access, ++sequence_, service_.accountChecks()};
    // The position is noted so that readList can tell whether the list still ends there when the
    // page arrives.
    const std::optional<long long> before = listNext_;
    keep(ModelTask::start([&](std::stop_token) { return readList(sent, before); }));
    announce();
}

QCoro::Task<> CheckoutModel::readList(Sent sent, std::optional<long long> before)
{
    const StaleGuard<CheckoutModel> guard(this);
    auto call = service_.checkouts(sent.access, std::nullopt, before);
    auto got = co_await call;
    if (guard.stale()) co_return;
    CheckoutModel& model = *guard;
    // Judged before reportSignedOut can alter the session, so a failure that ends the sign-in
    // still leaves its notice on the list.
    const bool current = model.stillSent(sent);
    if (const std::exception_ptr failure = blocking::failure(got)) {
        model.reportSignedOut(failure, sent.access.client);
        if (current) model.failed(failure, listNoticeKey, sent.access.client);
        model.listEnded(sent.access.key, false);
        co_return;
    }
    const RegisterCheckoutList& page = blocking::value(got);
    bool stale = !current;
    if (before) {
        // An older page belongs to the list on show only; a dropped one is not read again.
        const bool taken = current && model.listChecks_ == sent.accountChecks && model.listIDs_ &&
                           model.listNext_ == before;
        if (taken) {
            model.absorbPage(page.checkouts, sent.number);
            // Ids already listed keep their place. A list of 9, 8 that receives a page of 8, 7
            // becomes 9, 8, 7.
            for (const RegisterCheckout& each : page.checkouts)
                if (std::find(model.listIDs_->begin(), model.listIDs_->end(), each.id) == model.listIDs_->end())
                    model.listIDs_->push_back(each.id);
            model.listNext_ = page.next;
        }
        stale = false;
        // liveShown_ is the number of the request whose flag is on show. If request 7 has set it,
        // a late answer to request 5 leaves it alone.
        if (taken && model.liveShown_ < sent.number) {
            model.liveShown_ = sent.number;
            model.live_ = page.live;
        }
    } else if (current) {
        model.absorbPage(page.checkouts, sent.number);
        std::vector<std::string> ids;
        ids.reserve(page.checkouts.size());
        for (const RegisterCheckout& each : page.checkouts) ids.push_back(each.id);
        // A first page replaces the whole order, older pages included; the copies in known_ stay,
        // since the quotes' cards use them.
        model.listIDs_ = std::move(ids);
        model.listNext_ = page.next;
        model.listChecks_ = sent.accountChecks;
        if (model.liveShown_ < sent.number) {
            model.liveShown_ = sent.number;
            model.live_ = page.live;
        }
    }
    model.listEnded(sent.access.key, stale);
}

void CheckoutModel::listEnded(const std::string& accessKey, bool stale)
{
    // Another sign-in may have its own load running, so loadingList_ is left as it is.
    if (currentKey() != accessKey) {
        announce();
        return;
    }
    // Cleared before loadList is called; otherwise loadList would see a load under way, set
    // listReload_ and send nothing.
    loadingList_ = false;
    if ((stale || listReload_) && listShown_ && service_.access()) {
        loadList();
        return;
    }
    listReload_ = false;
    announce();
}

// Merges a page and then updates each quote it touched once, after all its checkouts are in. began
// is the sequence number of the page's request.
void CheckoutModel::absorbPage(const std::vector<RegisterCheckout>& page, std::int64_t began)
{
    std::map<std::string, std::string> before;
    std::vector<std::string> met;
    std::vector<std::string> changedQuotes;
    for (const RegisterCheckout& each : page) {
        const std::string quoteID = quoteOf(each);
        // The shown checkout is noted once per quote, before its first merge; a later checkout on
        // the same page could otherwise hide the change.
        if (!before.count(quoteID)) {
            before[quoteID] = baseline(checkout(quoteID));
            met.push_back(quoteID);
        }
        const auto heldBefore = known_.find(each.id);
        const std::string was = heldBefore == known_.end() ? std::string() : baseline(heldBefore->second);
        merge(each);
        // An older copy that merge passes over leaves the baseline equal, so its quote does not
        // count as changed.
        if (baseline(known_.at(each.id)) != was &&
            std::find(changedQuotes.begin(), changedQuotes.end(), quoteID) == changedQuotes.end())
            changedQuotes.push_back(quoteID);
    }
    for (const std::string& quoteID : changedQuotes) {
        // Some checkout of the quote changed, but not the one its card shows, so the page does not
        // settle the quote.
        if (baseline(checkout(quoteID)) == before[quoteID]) {
            reconcile(quoteID, false);
            continue;
        }
        settle(quoteID, began);
        const auto doubt = doubted_.find(quoteID);
        // A page asked for before the doubt arose cannot remove it. With a doubt at 12, page
        // request 10 gives false and 15 gives true; no doubt counts as 0.
        reconcile(quoteID, (doubt == doubted_.end() ? 0 : doubt->second) < began);
    }
    // Runs over every quote on the page, changed or not: an unchanged checkout can also show that
    // a start has landed.
    for (const std::string& quoteID : met) {
        const auto doubt = doubted_.find(quoteID);
        if ((doubt == doubted_.end() ? 0 : doubt->second) < began && showsCard(quoteID)) startSettled(quoteID);
    }
}

void CheckoutModel::showDemoList()
{
    std::vector<std::string> ids;
    for (const RegisterCheckout& each : demo_.checkouts) {
        store(each);
        ids.push_back(each.id);
    }
    listIDs_ = std::move(ids);
    // Demo data comes as one page, so there is no next position and no older page to ask for.
    listNext_.reset();
    listChecks_ = service_.accountChecks();
}

void CheckoutModel::refreshRows()
{
    // Only the open sheet shows rows; a closed one is not rebuilt on every answer.
    const auto shown = listShown_ ? list() : std::nullopt;
    listRows_->show(shown ? shown->checkouts : std::vector<RegisterCheckout>{});
}

}  // namespace tarnel
