/*
 * Keeps the sales and review lists in step with the current session and reads them page by page
 * from the service, or from built-in demo data. Public entry points call sync() before they touch
 * state, because a changed session clears what is shown and swaps the held writes of one
 * organization for another's. Reads run as coroutines that carry the access key and counters they
 * started with, and an answer is applied only if these still match. Pages then pass through the
 * merge steps, where newer local answers and held writes are weighed against them. The claim sheet
 * narrows the same two lists to what the open document may take.
 */
#include "app/models/square/SquareSalesModel.h"

#include "app/models/sellers/QuoteSellers.h"

#include "app/models/PlanwrightFailure.h"
#include "app/models/Blocking.h"
#include "app/models/ClockAlarm.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/square/SquareReviewRows.h"
#include "app/models/square/SquareSaleRows.h"
#include "core/planwright/PlanwrightError.h"
#include "core/square/SquareDemo.h"
#include "core/square/SquareSales.h"

#include <algorithm>
#include <regex>

namespace tarnel {

namespace {

// Accepts 1 to 40 ASCII digits and nothing else: "0012" passes, while "", "-5" and "12a" do not.
// The pattern is compiled once, on the first call.
bool isDigits(const std::string& text)
{
    static const std::regex digits("^[0-9]{1,40}$");
    return std::regex_match(text, digits);
}

}  // namespace

SquareSalesModel::SquareSalesModel(SquareSalesService service, std::optional<SquareHoldStore> store, Clock& clock,
                                   QuoteSellers& sellers, QObject* parent)
    : QObject(parent),
      service_(std::move(service)),
      sellers_(sellers),
      store_(std::move(store)),
      clock_(clock),
      saleRows_(new SquareSaleRows(this)),
      claimRows_(new SquareSaleRows(this)),
      reviewRows_(new SquareReviewRows(this)),
      claimItemRows_(new SquareReviewRows(this))
{
    // The claim sheet's refusal and what the quote owes follow the quote's other sellers.
    // The kept claims are read after the demo's sales are filled: a sale claimed before a restart
    // goes from the list as soon as they are.
    connect(&sellers_, &QuoteSellers::changed, this, [this] {
        // When demo sales were dropped, one publish covers both reasons, hence the early return.
        // With nothing dropped, the change matters only while a claim sheet is open.
        if (isDemo() && dropClaimedDemoSales()) {
            publish();
            return;
        }
        // The rows weigh what the quote owes too.
        if (claimFor_) publish();
    });
    // The first sync() sets up the lists and holds but starts no page read. hadAccess_ is still
    // false here, so the next session change that finds access starts the reads.
    service_.watch(this, [this] { sessionChanged(); });
    sync();
}

SquareSalesModel::~SquareSalesModel()
{
    // The tasks' coroutines were started with this model's pointer, so they are asked to stop
    // before the members go.
    for (ModelTask& task : tasks_) task.cancel();
}

// MARK: the session

std::string SquareSalesModel::sessionKey() const
{
    // The second half tells a sign-in that may use Square from the same sign-in while a message
    // stands in the way, so the arrival or end of that message counts as a session change too.
    if (isDemo()) return "demo";
    return service_.signInKey() + "|" + (message() ? "none" : "square");
}

std::string SquareSalesModel::readKey(const std::string& accessKey) const
{
    // The epoch makes keys unique over time. A read sent as "k#3" stays dead if the session
    // changes and then returns to "k", since two changes have made the live key "k#5".
    return accessKey + "#" + std::to_string(epoch_);
}

std::optional<SquareSalesModel::Access> SquareSalesModel::readAccess()
{
    auto access = service_.access();
    // From here on access->key is the read key with its epoch, the form live() compares. The plain
    // sign-in key would never match there.
    if (access) access->key = readKey(access->key);
    return access;
}

// Syncs first, so a session change not yet noticed is taken in before the comparison. It may
// therefore clear the lists and the open claim: call it before using any of them, and keep no
// references into them across the call.
bool SquareSalesModel::live(const std::string& key)
{
    sync();
    return key == readKey(service_.signInKey()) && !message();
}

void SquareSalesModel::clearShown()
{
    // Only what belongs to the session's display is cleared. Held writes are left to sync(), which
    // handles them by organization, and the chosen tab, the resolved switch and whether the panel
    // is shown survive.
    sales_.clear();
    salesNext_.reset();
    review_.reset();
    health_.reset();
    healthReadAt_.reset();
    loading_ = false;
    notice_.reset();
    notices_.clear();
    salesOrderUnconfirmed_.clear();
    claimFor_.reset();
    fresh_.clear();
}

void SquareSalesModel::sync()
{
    const std::string key = sessionKey();
    // Makes repeated calls cheap, which matters because nearly every entry point and each live()
    // check comes through here.
    if (keySeen_ && key == key_) return;
    keySeen_ = true;
    key_ = key;
    // Raised before anything is cleared or read, so that answers still under way for the former
    // session can no longer pass live().
    ++epoch_;
    ++pickerToken_;
    clearShown();
    // The demo counts as having no organization, so entering it parks the real holds and leaving
    // it brings them back.
    const std::optional<std::string> organization = isDemo() ? std::nullopt : service_.organizationID();
    if (organization != heldOrganization_) {
        // Holds stay in memory when their organization goes. Going from A to B and back to A parks
        // A's holds, loads B's, then takes A's from parked_ without restoring them from the store
        // again. Entries held under no organization are not parked.
        if (heldOrganization_)
            parked_[*heldOrganization_] = SquareHolds{std::move(held_), operationsKnown_, legacyKnown_};
        heldOrganization_ = organization;
        SquareHolds holds;
        if (organization) {
            if (const auto found = parked_.find(*organization); found != parked_.end()) {
                holds = std::move(found->second);
                parked_.erase(found);
            } else {
                holds = restore(*organization);
            }
        }
        held_ = std::move(holds.held);
        operationsKnown_ = holds.operations;
        legacyKnown_ = holds.legacy;
        // The waiting times belong to the former organization's operation keys.
        asked_.clear();
    }
    if (isDemo()) fillDemo();
    publish();
}

void SquareSalesModel::fillDemo()
{
    sales_ = SquareDemo::sales();
    dropClaimedDemoSales();
    const SquareReviewPage page = SquareDemo::review();
    // The full list is kept apart from review_, so switching the resolved view off can bring the
    // items back, and the health count stays the same in either view.
    demoItems_ = page.items;
    health_ = SquareDemo::health(static_cast<std::int64_t>(demoItems_.size()), clock_.now());
    if (showResolved_)
        review_ = SquareReviewPage{{}, std::nullopt, page.canResolve, page.canRecover};
    else
        review_ = page;
}

bool SquareSalesModel::dropClaimedDemoSales()
{
    // A demo sale claimed on this computer, before a restart too, is no longer offered.
    return std::erase_if(sales_, [this](const SquareSale& sale) { return sellers_.claims(sale.paymentID); }) > 0;
}

void SquareSalesModel::sessionChanged()
{
    sync();
    const bool access = service_.access().has_value();
    // Only the step from no access to access starts reads; other session changes end with the
    // sync. Visible lists or an open claim sheet need a full refresh, otherwise the health alone
    // is read.
    if (access && !hadAccess_) {
        if (shown_ || claimFor_) {
            refresh();
        } else {
            sync();
            if (!isDemo())
                if (auto again = readAccess()) readHealth(*again);
        }
    }
    hadAccess_ = access;
}

// Gives true only for a signed-out error. The client that made the request goes along, so the
// service is told which sign-in the error concerns.
bool SquareSalesModel::reportSignedOut(const std::exception_ptr& error, const std::shared_ptr<PlanwrightClient>& client)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* found = planwrightError(error, holder);
    if (!found || found->errorCase() != PlanwrightError::Case::signedOut) return false;
    service_.signedOut(client, found->message());
    return true;
}

std::optional<std::string> SquareSalesModel::readFailure(const std::exception_ptr& error,
                                                         const std::shared_ptr<PlanwrightClient>& client)
{
    std::optional<PlanwrightError> holder;
    const PlanwrightError* found = planwrightError(error, holder);
    // A request refused because its client was replaced is no failure to report: the session's own
    // message is shown, or that the sign-in is being checked.
    if (found && found->errorCase() == PlanwrightError::Case::refused && found->status() == 0 &&
        found->message() == PlanwrightError::replaced)
        return message().value_or(std::string(checking));
    // A cancelled read has no sentence, which callers must tell apart from one to show.
    if (kindOf(error) == ErrorKind::cancelled) return std::nullopt;
    reportSignedOut(error, client);
    return Failures::sentence(error);
}

void SquareSalesModel::keep(ModelTask task)
{
    // Finished tasks are swept whenever a new one is added, so the list holds little more than the
    // running reads and the destructor has only those to cancel.
    std::erase_if(tasks_, [](const ModelTask& each) { return each.isFinished(); });
    tasks_.push_back(std::move(task));
}

// MARK: reads

void SquareSalesModel::show(const QString& tab) { show(squareTabFromRaw(tab.toStdString())); }

void SquareSalesModel::show(std::optional<Tab> tab)
{
    sync();
    shown_ = true;
    // Without a tab, or with text that names none, the last one stays chosen.
    if (tab) tab_ = *tab;
    refresh();
}

void SquareSalesModel::close()
{
    // Hides the panel only. Reads under way go on and may still update the lists.
    shown_ = false;
    publish();
}

void SquareSalesModel::setTabText(const QString& tab)
{
    // Unknown text is ignored. No read is needed on a switch, since a refresh fetches the first
    // pages of both lists.
    if (const auto chosen = squareTabFromRaw(tab.toStdString()); chosen && *chosen != tab_) {
        tab_ = *chosen;
        publish();
    }
}

void SquareSalesModel::refresh()
{
    sync();
    if (isDemo()) {
        publish();
        return;
    }
    // All three counters move before access is checked, so even a refresh that cannot read
    // overtakes earlier ones. The stamp orders first pages, the token decides who may set the
    // notice and end loading, and the timeline dates the pages against local answers.
    const std::int64_t stamp = ++stamp_;
    const std::int64_t token = ++loadToken_;
    const std::int64_t timeline = ++timeline_;
    auto access = readAccess();
    if (!access) {
        loading_ = false;
        // The reason shown is the first one known: the session's message, then a problem with the
        // account, then the line that the sign-in is being checked.
        notice_ = message();
        if (!notice_) notice_ = service_.accountProblem();
        if (!notice_) notice_ = std::string(checking);
        publish();
        return;
    }
    // Captured now, so the review read keeps the filter it was asked with even if the switch is
    // flipped meanwhile.
    const bool resolved = showResolved_;
    loading_ = true;
    notice_.reset();
    readHealth(*access);
    recoverHolds(access->organizationID);
    resolveOperations(*access);
    keep(ModelTask::start([this, access = *access, stamp, token, timeline, resolved](std::stop_token stop) {
        return readFirstPages(access, stamp, token, timeline, resolved, std::move(stop));
    }));
    publish();
}

QCoro::Task<> SquareSalesModel::readFirstPages(Access access, std::int64_t stamp, std::int64_t token,
                                               std::int64_t timeline, bool resolved, std::stop_token stop)
{
    // The model may be destroyed during any co_await. After each one the guard must be tested
    // before the model is touched again.
    auto guard = StaleGuard<SquareSalesModel>::whileAlive(this, std::move(stop));
    auto salesCall = service_.sales(access, std::nullopt);
    auto reviewCall = service_.review(access, resolved, std::nullopt);
    auto salesGot = co_await salesCall;
    if (guard.stale()) co_return;
    const bool salesCurrent = guard->live(access.key) && guard->stamp_ == stamp;
    // Sales are shown as soon as they arrive, without waiting for the review answer.
    if (salesCurrent && salesGot.index() == 0) guard->applySalesPage(blocking::value(salesGot), false, timeline);
    auto reviewGot = co_await reviewCall;
    if (guard.stale()) co_return;
    SquareSalesModel& model = *guard;
    // Checked again because a session change or a newer refresh may have come during the second
    // wait. An overtaken read changes no list or notice, but a sign-out it met is still passed on.
    if (!model.live(access.key) || model.stamp_ != stamp) {
        for (const auto& error : {blocking::failure(salesGot), blocking::failure(reviewGot)})
            if (error) model.reportSignedOut(error, access.client);
        co_return;
    }
    if (reviewGot.index() == 0) model.applyReviewPage(blocking::value(reviewGot), false, timeline);
    // Marks which first pages the lists now start from. A later page asked for under another stamp
    // continues an older list and is dropped.
    model.shownStamp_ = stamp;
    std::optional<std::string> first;
    std::optional<std::string> signedOut;
    for (const auto& error : {blocking::failure(salesGot), blocking::failure(reviewGot)}) {
        if (!error) continue;
        std::optional<PlanwrightError> holder;
        const PlanwrightError* found = planwrightError(error, holder);
        const auto sentence = model.readFailure(error, access.client);
        // A cancelled read leaves an empty sentence here, which shows no notice. A signed-out
        // sentence outranks the first error, whichever read met it.
        if (!first) first = sentence.value_or("");
        if (found && found->errorCase() == PlanwrightError::Case::signedOut && !signedOut) signedOut = sentence;
    }
    if (model.loadToken_ == token) {
        if (signedOut)
            model.notice_ = signedOut;
        else if (first && !first->empty())
            model.notice_ = first;
        model.loading_ = false;
    }
    model.publish();
}

void SquareSalesModel::applySalesPage(const SquareSalesPage& page, bool later, std::int64_t timeline)
{
    if (!later) {
        sales_ = page.sales;
    } else {
        // Rows already shown are updated in place and keep their position, and new ones follow in
        // page order: A, B shown and a page of B', C give A, B', C. The map points into the page,
        // so it must not outlive this call.
        std::map<std::string, const SquareSale*> byKey;
        for (const SquareSale& sale : page.sales) byKey.emplace(sale.paymentID, &sale);
        std::set<std::string> shownKeys;
        for (SquareSale& sale : sales_) {
            shownKeys.insert(sale.paymentID);
            if (const auto found = byKey.find(sale.paymentID); found != byKey.end()) sale = *found->second;
        }
        for (const SquareSale& sale : page.sales)
            if (shownKeys.insert(sale.paymentID).second) sales_.push_back(sale);
    }
    salesNext_ = page.next;
    // Runs after the merge, so answers newer than the page can be laid over its rows before the
    // held writes are compared with it.
    applyFresh(Tab::sales, timeline, later);
    reconciled(Tab::sales, timeline, page.sales, {}, later);
    std::vector<std::string> waiting;
    // Only a sale that is unclaimed and carries neither a claim nor a review counts as free.
    for (const SquareSale& sale : page.sales)
        if (sale.state == "unclaimed" && !sale.claim && !sale.review) waiting.push_back(sale.paymentID);
    shownWaiting(std::move(waiting), timeline);
}

void SquareSalesModel::applyReviewPage(const SquareReviewPage& page, bool later, std::int64_t timeline)
{
    // A later page with no list to extend becomes the list itself.
    if (!later || !review_) {
        review_ = page;
    } else {
        std::map<std::string, const SquareReviewItem*> byKey;
        for (const SquareReviewItem& item : page.items) byKey.emplace(item.id, &item);
        std::set<std::string> shownKeys;
        for (SquareReviewItem& item : review_->items) {
            shownKeys.insert(item.id);
            if (const auto found = byKey.find(item.id); found != byKey.end()) item = *found->second;
        }
        for (const SquareReviewItem& item : page.items)
            if (shownKeys.insert(item.id).second) review_->items.push_back(item);
        // The cursor and both permissions come from the newest page, also for items read earlier.
        review_->next = page.next;
        review_->canResolve = page.canResolve;
        review_->canRecover = page.canRecover;
    }
    applyFresh(Tab::review, timeline, later);
    reconciled(Tab::review, timeline, {}, page.items, later);
    std::vector<std::string> waiting;
    for (const SquareReviewItem& item : page.items)
        if (const auto* payment = item.subject.as<SquareReviewSubject::Payment>();
            payment && payment->state == "unclaimed" && !payment->claim)
            waiting.push_back(item.subjectID);
    shownWaiting(std::move(waiting), timeline);
}

// Tells the sellers which claims no longer stand, after taking out payments whose page may be out
// of date. Without that filter, a page asked for before a claim was answered would undo the claim
// just made.
void SquareSalesModel::shownWaiting(std::vector<std::string> paymentIDs, std::int64_t timeline)
{
    // A sale this computer wrote or heard of since the page was asked for stands as it heard it.
    std::erase_if(paymentIDs, [&](const std::string& paymentID) {
        if (held_.contains(paymentID)) return true;
        // A hold made from the review list is keyed by its item, so its payment is found through
        // the subject.
        if (std::ranges::any_of(held_, [&](const auto& each) { return each.second.subject == paymentID; }))
            return true;
        return std::ranges::any_of(fresh_, [&](const auto& each) {
            const Fresh& row = each.second;
            // With a page asked for at timeline 5, a row marked 5 or more is newer and protects
            // its payment, while one marked 4 does not.
            return row.after >= timeline && (row.key == paymentID || (row.sale && row.sale->paymentID == paymentID) ||
                                             (row.item && row.item->subjectID == paymentID));
        });
    });
    sellers_.claimsGone(paymentIDs);
}

// Gives none, and starts nothing, without access, while another load runs, before the first review
// page is there, or when the last page has been reached.
std::optional<ModelTask> SquareSalesModel::loadMore(Tab list)
{
    sync();
    auto access = readAccess();
    if (!access || loading_) return std::nullopt;
    std::optional<std::string> cursor;
    if (list == Tab::review) {
        if (!review_) return std::nullopt;
        cursor = review_->next;
    } else {
        cursor = salesNext_;
    }
    if (!cursor) return std::nullopt;
    // Takes a new token but leaves the stamp alone, as this extends the first pages and does not
    // replace them.
    const std::int64_t token = ++loadToken_;
    const std::int64_t timeline = ++timeline_;
    loading_ = true;
    auto task = ModelTask::start([this, access = *access, list, cursor = *cursor, token, timeline,
                                  shownStamp = shownStamp_, resolved = showResolved_](std::stop_token stop) {
        return readPage(access, list, cursor, token, timeline, shownStamp, resolved, std::move(stop));
    });
    keep(task);
    publish();
    return task;
}

void SquareSalesModel::loadMoreNamed(const QString& list)
{
    if (const auto tab = squareTabFromRaw(list.toStdString())) (void)loadMore(*tab);
}

QCoro::Task<> SquareSalesModel::readPage(Access access, Tab list, std::string cursor, std::int64_t token,
                                         std::int64_t timeline, std::int64_t shownStamp, bool resolved,
                                         std::stop_token stop)
{
    auto guard = StaleGuard<SquareSalesModel>::whileAlive(this, std::move(stop));
    std::exception_ptr error;
    if (list == Tab::sales) {
        auto call = service_.sales(access, cursor);
        auto got = co_await call;
        if (guard.stale()) co_return;
        error = blocking::failure(got);
        // The page must still belong to the session, be the latest load and continue the same
        // first pages. Otherwise its rows would be appended to a list they do not follow.
        if (!error && guard->live(access.key) && guard->loadToken_ == token && guard->shownStamp_ == shownStamp)
            guard->applySalesPage(blocking::value(got), true, timeline);
    } else {
        auto call = service_.review(access, resolved, cursor);
        auto got = co_await call;
        if (guard.stale()) co_return;
        error = blocking::failure(got);
        if (!error && guard->live(access.key) && guard->loadToken_ == token && guard->shownStamp_ == shownStamp &&
            guard->review_)
            guard->applyReviewPage(blocking::value(got), true, timeline);
    }
    SquareSalesModel& model = *guard;
    // An overtaken read must leave loading_ and notice_ to the load that replaced it, so it
    // reports no more than a sign-out.
    const bool current = model.live(access.key) && model.loadToken_ == token;
    if (error) {
        if (current)
            model.notice_ = model.readFailure(error, access.client);
        else
            model.reportSignedOut(error, access.client);
    }
    if (current) model.loading_ = false;
    model.publish();
}

void SquareSalesModel::toggleResolved()
{
    sync();
    showResolved_ = !showResolved_;
    if (isDemo() && review_) {
        // The demo has no resolved items, so the resolved view is empty and the open one is
        // refilled from the kept list.
        review_ = SquareReviewPage{showResolved_ ? std::vector<SquareReviewItem>{} : demoItems_, std::nullopt,
                                   review_->canResolve, review_->canRecover};
        publish();
        return;
    }
    // The old rows go at once, so they do not stand under the other filter until the answer comes.
    review_.reset();
    refresh();
}

void SquareSalesModel::openClaim(const ClaimDocument& document)
{
    // Both numbers must be digits only; otherwise the request is dropped without a notice.
    if (!isDigits(document.id) || !isDigits(document.customerID)) return;
    sync();
    if (message()) return;
    claimFor_ = document;
    // Gives this opening of the sheet its own number, apart from earlier openings.
    ++pickerToken_;
    if (document.kind == SquareClaimKind::quote)
        sellers_.ask(document.id, document.number, document.stage, document.total, QuoteSale::Seller::claim);
    // The sheet draws its items from review_, which must therefore hold the open ones. The demo
    // list is put back here because refresh() reads nothing in the demo.
    if (showResolved_) {
        showResolved_ = false;
        if (isDemo() && review_)
            review_ = SquareReviewPage{demoItems_, std::nullopt, review_->canResolve, review_->canRecover};
        else
            review_.reset();
    }
    refresh();
}

void SquareSalesModel::claimDocumentChanged(const ClaimDocument& document)
{
    // Follows only the document the sheet was opened for. An unchanged copy is ignored, which
    // spares a needless publish.
    if (!claimFor_ || claimFor_->kind != document.kind || claimFor_->id != document.id || *claimFor_ == document)
        return;
    claimFor_ = document;
    publish();
}

void SquareSalesModel::closeClaim()
{
    if (!claimFor_) return;
    claimFor_.reset();
    publish();
}

// A payment or item with no held request, or whose request names no target, is open to any
// document. One held for a target is offered only to that document and customer: a sale held for
// quote 12 shows for quote 12, but not for quote 13 or invoice 12.
bool SquareSalesModel::forOpenDocument(const std::string& key) const
{
    const auto found = held_.find(key);
    if (found == held_.end() || !found->second.path.request) return true;
    const auto& target = found->second.path.request->target;
    if (!target) return true;
    return claimFor_ && target->kind == rawValue(claimFor_->kind) && target->id == claimFor_->id &&
           found->second.path.request->customerID == claimFor_->customerID;
}

std::vector<SquareSale> SquareSalesModel::claimable() const
{
    // Sales held for another document go first; the rest are weighed by what is owed and the
    // currency. Both are none when no sheet is open.
    std::vector<SquareSale> offered;
    for (const SquareSale& sale : sales_)
        if (forOpenDocument(sale.paymentID)) offered.push_back(sale);
    return SquareSales::salesFor(offered, claimFor_ ? owedMinor() : std::nullopt,
                                 claimFor_ ? std::optional(claimFor_->currency) : std::nullopt);
}

std::vector<SquareReviewItem> SquareSalesModel::claimableItems() const
{
    std::vector<SquareReviewItem> items;
    if (!claimFor_ || !review_) return items;
    // An item must both allow the claim action and pass the hold check, here under the item's own
    // id and not its payment's.
    for (const SquareReviewItem& item : review_->items)
        if (SquareSales::allowed(*review_, item, SquareReviewAction::claim) && forOpenDocument(item.id))
            items.push_back(item);
    return items;
}

bool SquareSalesModel::allowed(const SquareReviewItem& item, SquareReviewAction action) const
{
    // Before a review page has been read, no action is allowed.
    return review_ && SquareSales::allowed(*review_, item, action);
}

}  // namespace tarnel

// The invokables take the document model, whose metatype moc's code needs complete.
#include "app/models/documents/DocumentModel.h"
#include "moc_SquareSalesModel.cpp"
