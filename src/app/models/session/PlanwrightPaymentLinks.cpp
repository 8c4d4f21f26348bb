// The Square payment links of each quote: their reading, the amount form, new links, retries,
// package links, and the one runner every operation on an existing link goes through.
//
// A link is never created twice on the application's own initiative: a request for a quote cannot
// start while one runs, a failure is only shown, and only the staff's retry of a link the server
// still reports as being created sends a creation again, with that link's own amount.

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"
#include "core/packages/QuotePackage.h"
#include "core/packages/QuotePackageEndpoints.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/PlanwrightPaymentLinkEndpoints.h"
#include "core/planwright/PlanwrightUnmatchedLink.h"
#include "core/zoho/PaymentLinkQuote.h"
#include "core/zoho/ZohoClient.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace tarnel {

namespace {

constexpr std::string_view enterAmount = "Enter the amount to charge, such as 1250.00.";
// Beyond any currency's minor digits: used to tell a too-precise amount from an unreadable one.
constexpr int anyFractionDigits = 30;

// The prefixes keep these keys apart from the bare link ids that run uses in the same tasks_ map:
// for quote 42, making a link is new:42 and reading its links is load:42.
std::string busyKeyOfNewLink(const std::string& quoteID) { return "new:" + quoteID; }
std::string taskKeyOfRead(const std::string& quoteID) { return "load:" + quoteID; }

// A Square link for an amount the currency cannot hold would come back rounded, made but refused
// as a link for another amount; so the form refuses it, in its own words.
std::string tooPreciseAmount(int digits)
{
    // Without digits the example below would end in a bare point, so whole units get their own
    // sentence. With 2 digits the example reads 1250.00, with 1 it reads 1250.0.
    if (digits <= 0) return "Enter the amount to charge in whole units, such as 1250.";
    return "Enter the amount to charge with at most " + std::to_string(digits) + (digits == 1 ? " digit" : " digits") +
           " after the point, such as 1250." + std::string(static_cast<std::size_t>(digits), '0') + ".";
}

std::string amountProblem(std::string_view typed, int digits)
{
    // Asked once the amount has been refused, to find out why. With 2 digits allowed, 12.345 can
    // be read here and gets the sentence about precision; abc and 0.00 fail this test and get the
    // general one.
    const auto precise = PlanwrightPaymentModel::amount(typed, anyFractionDigits);
    if (precise && *precise > Decimal(0)) return tooPreciseAmount(digits);
    return std::string(enterAmount);
}

// Written by the server before its answer was lost, perhaps: the quote may already have the link.
bool mayHaveMadeLink(const std::exception_ptr& failure)
{
    // Rethrowing is how the type inside an exception_ptr is found. The pointer must not be null,
    // and makeLink asks only in its failure branch.
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        return error.code() == "uncertain";
    } catch (...) {
        return false;
    }
}

}  // namespace

// State ------------------------------------------------------------------------------------------

void PlanwrightPaymentModel::copyToClipboard(const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

// Keeps the quote the form is open for and changes just the text.
void PlanwrightPaymentModel::setAmountText(std::string text) { setForm(formQuoteID_, std::move(text)); }

QString PlanwrightPaymentModel::formQuoteIDText() const
{
    return QString::fromStdString(formQuoteID_.value_or(std::string()));
}

QString PlanwrightPaymentModel::amountFieldText() const { return QString::fromStdString(amountText_); }

void PlanwrightPaymentModel::setAmountFieldText(const QString& text) { setAmountText(text.toStdString()); }

void PlanwrightPaymentModel::setForm(std::optional<std::string> quoteID, std::string amountText)
{
    // Quote and text change together under one signal. Equal values emit nothing, so a field that
    // writes back the text it was just given sets off no further round.
    if (quoteID == formQuoteID_ && amountText == amountText_) return;
    formQuoteID_ = std::move(quoteID);
    amountText_ = std::move(amountText);
    Q_EMIT paymentFormChanged();
}

void PlanwrightPaymentModel::setNotice(const std::string& quoteID, std::optional<std::string> notice)
{
    // No notice removes the entry, a sentence adds or replaces it. Removing what is not there and
    // setting the same sentence again both end without a signal.
    auto known = notices_.find(quoteID);
    if (!notice) {
        if (known == notices_.end()) return;
        notices_.erase(known);
    } else if (known == notices_.end()) {
        notices_.emplace(quoteID, std::move(*notice));
    } else if (known->second != *notice) {
        known->second = std::move(*notice);
    } else {
        return;
    }
    Q_EMIT noticesChanged();
}

void PlanwrightPaymentModel::setBusy(const std::string& key, bool busy)
{
    // insert and erase tell whether the set changed, so a repeated call is harmless. makeLink and
    // runLinkCall count on this: they free the key before load and once more at their end.
    const bool changed = busy ? busyIDs_.insert(key).second : busyIDs_.erase(key) > 0;
    if (changed) Q_EMIT linksChanged();
}

void PlanwrightPaymentModel::dropLinkWork()
{
    // Clears the marks only; stopping the tasks behind them is the work of cancelTasks, which
    // calls this.
    if (busyIDs_.empty() && loadingQuotes_.empty()) return;
    busyIDs_.clear();
    loadingQuotes_.clear();
    Q_EMIT linksChanged();
}

void PlanwrightPaymentModel::forgetQuotes()
{
    if (quotes_.empty()) return;
    quotes_.clear();
    Q_EMIT linksChanged();
}

std::vector<PlanwrightPaymentLink> PlanwrightPaymentModel::links(const std::string& quoteID) const
{
    // A quote that was never read and one without links both give an empty list.
    auto known = quotes_.find(quoteID);
    if (known == quotes_.end()) return {};
    return known->second.links;
}

std::optional<PlanwrightPaymentLink> PlanwrightPaymentModel::link(const std::string& id) const
{
    // A package link is listed once under each of its quotes with the same id. The first copy met
    // is returned, and its estimateID decides which quote's notice and list an operation then
    // updates.
    for (const auto& [quote, entry] : quotes_) {
        for (const PlanwrightPaymentLink& listed : entry.links)
            if (listed.id == id) return listed;
    }
    return std::nullopt;
}

// Reading a quote's links ------------------------------------------------------------------------

void PlanwrightPaymentModel::load(const std::string& quoteID)
{
    if (setupMessage()) return;  // the pane shows the message instead
    if (!client_ || !organization_) return;
    if (loadingQuotes_.count(quoteID) > 0) return;
    // The token marks this read as the quote's latest. Once forgetRead removes it or a later load
    // replaces it, readLinks throws its answer away.
    const Generation token = Generation::fresh();
    loadingQuotes_.insert(quoteID);
    quoteReads_[quoteID] = token;
    Q_EMIT linksChanged();
    // The lambda borrows this call's locals and is good only while load runs; readLinks takes its
    // arguments by value, so its coroutine keeps its own copies across the await.
    tasks_.insert_or_assign(taskKeyOfRead(quoteID), ModelTask::start([&](std::stop_token stop) {
                                return readLinks(quoteID, token, client_, organization_->id, stop);
                            }));
}

QCoro::Task<> PlanwrightPaymentModel::readLinks(std::string quoteID, Generation token,
                                                std::shared_ptr<PlanwrightClient> client, std::string organizationID,
                                                std::stop_token stop)
{
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    auto reading = startOnThreadPool([client, organizationID, quoteID, stop] {
        return PlanwrightPaymentLinkEndpoints::links(*client, organizationID, quoteID, stop);
    });
    auto answer = co_await reading;
    // Only the quote's latest read, under the same generation, may deliver.
    const auto delivers = [&] {
        if (guard.stale()) return false;
        auto read = guard->quoteReads_.find(quoteID);
        return read != guard->quoteReads_.end() && read->second == token;
    };
    if (!delivers()) co_return;
    // A failure that keeps the session leaves the list read earlier in place and only sets the
    // notice.
    if (const auto failure = blocking::failure(answer)) {
        guard->handle(failure, quoteID, stop.stop_requested());
    } else {
        guard->quotes_[quoteID] = std::get<0>(std::move(answer));
        Q_EMIT guard->linksChanged();
    }
    if (!delivers()) co_return;  // the failure signed the session out
    // The marks go after the list is stored, so the quote counts as loading until its new links
    // are there. The second signal announces the end of loading, after a failure too.
    guard->loadingQuotes_.erase(quoteID);
    guard->quoteReads_.erase(quoteID);
    guard->tasks_.erase(taskKeyOfRead(quoteID));
    Q_EMIT guard->linksChanged();
}

void PlanwrightPaymentModel::forgetRead(const std::string& quoteID)
{
    // Without a read under way nothing changes and nothing is emitted. Otherwise the missing token
    // makes the late answer fail the delivers test, so it can neither replace the list nor clear
    // the marks of a newer read.
    if (quoteReads_.erase(quoteID) == 0) return;
    loadingQuotes_.erase(quoteID);
    tasks_.erase(taskKeyOfRead(quoteID));  // not stopped: its answer is simply never taken
    Q_EMIT linksChanged();
}

void PlanwrightPaymentModel::upsert(const PlanwrightPaymentLink& link)
{
    const std::string& quoteID = link.estimateID;
    // A list read before the change must not overwrite the link the change returned.
    forgetRead(quoteID);
    // A quote without a list gets a provisional entry with just this link; an existing entry keeps
    // its other values. Where a load follows, as in makeLink, the server's answer replaces the
    // whole entry.
    auto entry = quotes_.try_emplace(quoteID, PlanwrightQuoteLinks{true, {}, Decimal(0), std::nullopt}).first;
    auto& listed = entry->second.links;
    auto same = std::find_if(listed.begin(), listed.end(),
                             [&](const PlanwrightPaymentLink& known) { return known.id == link.id; });
    // A known id is replaced where it stands, so rows keep their order; a new link goes to the
    // front.
    if (same != listed.end())
        *same = link;
    else
        listed.insert(listed.begin(), link);
    Q_EMIT linksChanged();
}

void PlanwrightPaymentModel::handle(const std::exception_ptr& error, const std::string& quoteID, bool cancelled)
{
    // Cancelled work yields no sentence, and the quote's notice then stays as it was. A signed-out
    // failure ends the session inside packageFailed and still leaves its message on the quote.
    if (auto shown = packageFailed(error, cancelled)) setNotice(quoteID, std::move(*shown));
}

// The amount form ----------------------------------------------------------------------------------

void PlanwrightPaymentModel::beginRequest(const DocumentRecord& quote)
{
    setNotice(quote.id, std::nullopt);
    // What was paid toward the quote and what its open links ask already isn't asked for again.
    const std::optional<Decimal> left = sellers_.sale(quote).owed().amount;
    // When the amount still owed is not known the field starts empty, not at zero.
    std::string suggestion = left ? Format::amountText(*left) : std::string();
    setForm(quote.id, std::move(suggestion));
}

void PlanwrightPaymentModel::cancelRequest() { setForm(std::nullopt, std::string()); }

std::optional<Decimal> PlanwrightPaymentModel::amount(std::string_view text, int fractionDigits)
{
    // Takes an optional dollar sign, then plain digits or groups of three: 1250, $1,250.00 and 0.5
    // match, while 12,50, .5 and -5 do not. The pattern is compiled once, on the first call.
    static const auto typedAmount = text::Regex::compile(R"(^\$?(\d+|\d{1,3}(,\d{3})+)(\.\d+)?$)");
    const std::string trimmed = text::trimmed(text);
    const auto groups = typedAmount->wholeMatch(trimmed);
    if (!groups) return std::nullopt;
    // This group holds the point and the digits after it, or nothing. Trailing zeros do not count
    // as precision: with 2 digits allowed, 1250.500 becomes .5, two characters, and passes, while
    // .345 has four and is refused. With 0 digits allowed, 1250.00 leaves just the point and
    // passes.
    std::string fraction = groups->at(3);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // The point itself stays in the group.
    if (fraction.size() > static_cast<std::size_t>(std::max(fractionDigits, 0)) + 1) return std::nullopt;
    // Only commas and the dollar sign are taken out, so $1,250.50 is parsed as 1250.50.
    std::string plain;
    for (const char character : trimmed)
        if (character != ',' && character != '$') plain += character;
    return Decimal::parse(plain);
}

// New links ----------------------------------------------------------------------------------------

void PlanwrightPaymentModel::requestPayment(const DocumentRecord& quote)
{
    const std::string& quoteID = quote.id;
    // The checks run from the general to the particular: setup, the sellers' refusal, an amount
    // that cannot be read, an amount beyond what is left. The first that fails becomes the notice
    // and nothing is sent.
    if (auto message = setupMessage()) {
        setNotice(quoteID, std::move(*message));
        return;
    }
    if (!client_ || !zoho_ || !organization_) return;
    const std::string key = busyKeyOfNewLink(quoteID);
    if (isBusy(key)) return;  // one request per quote at a time
    if (std::optional<std::string> why = sellers_.refusal(quote, QuoteSale::Seller::paymentLink)) {
        setNotice(quoteID, std::move(*why));
        return;
    }
    // The earlier notice goes before the amount is judged, so what shows afterwards belongs to
    // this attempt.
    setNotice(quoteID, std::nullopt);
    const int digits = Format::currencyDigits(quote.currency);
    const auto charged = amount(amountText_, digits);
    if (!charged || !(*charged > Decimal(0))) {
        setNotice(quoteID, amountProblem(amountText_, digits));
        return;
    }
    if (std::optional<std::string> why = sellers_.sale(quote).beyond(*charged)) {
        setNotice(quoteID, std::move(*why));
        return;
    }
    // The key is taken before the task starts, so a second request for the quote stops at the
    // isBusy test above.
    setBusy(key, true);
    tasks_.insert_or_assign(key, ModelTask::start([&](std::stop_token stop) {
                                return makeLink(quoteID, *charged, client_, zoho_, organization_->id, stop);
                            }));
}

QCoro::Task<> PlanwrightPaymentModel::makeLink(std::string quoteID, Decimal amount,
                                               std::shared_ptr<PlanwrightClient> client,
                                               std::shared_ptr<ZohoClient> zoho, std::string organizationID,
                                               std::stop_token stop)
{
    // Works in three steps: read the quote's facts from Zoho, create the link, then update the
    // model. The guard is asked after each await, since the session may have changed during the
    // wait.
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    auto reading = startOnThreadPool(
        [zoho, quoteID, organizationID, stop] { return zoho->paymentLinkQuote(quoteID, organizationID, stop); });
    auto facts = co_await reading;
    // Nothing is created for a sign-in or organization that is no longer the session's.
    if (guard.stale()) co_return;
    std::exception_ptr failure = blocking::failure(facts);
    if (!failure) {
        // The form checked the amount against the currency of the document it was given; this
        // checks it against the one Zoho reports now. With 2 digits 10.005 differs from its
        // rounded value and is refused, while 10.50 equals it and passes.
        const int digits = Format::currencyDigits(std::get<0>(facts).currencyCode);
        if (!(amount == amount.roundedHalfEven(digits)))
            failure = std::make_exception_ptr(TarnelError(tooPreciseAmount(digits)));
    }
    // Every value that lives across an await stays at the coroutine's outer scope (see Blocking.h).
    std::optional<blocking::ThreadPoolCall<PlanwrightPaymentLink>> creating;
    if (!failure) {
        // The quote and customer ids come from the facts just read, not from the document behind
        // the form.
        creating = startOnThreadPool([client, organizationID, quote = std::get<0>(facts), amount, stop] {
            return PlanwrightPaymentLinkEndpoints::createLink(*client, organizationID, quote.estimateID,
                                                              quote.customerID, amount, stop);
        });
    }
    // Starting from the failure lets one outcome carry each way this can end: a failed read, a
    // refused amount, or whatever the creation returns. When the pointer is null, creating is set
    // and the await replaces it.
    blocking::Outcome<PlanwrightPaymentLink> created{std::in_place_index<1>, failure};
    if (creating) created = co_await *creating;
    failure = blocking::failure(created);
    // Points into created, which lives in the coroutine's frame until the end, so no copy is
    // needed.
    const PlanwrightPaymentLink* made = failure ? nullptr : &std::get<0>(created);
    if (guard.stale()) co_return;
    const std::string key = busyKeyOfNewLink(quoteID);
    if (made) {
        guard->upsert(*made);
        guard->setForm(std::nullopt, std::string());
        // A link that has its page is copied at once. One without a page shows the problem the
        // server named, if there is one.
        if (made->url) {
            if (guard->copyText) guard->copyText(*made->url);
            Q_EMIT guard->status("Square link for quote " + std::get<0>(facts).displayNumber() + " copied",
                                 ToastKind::confirmation);
        } else if (made->problem) {
            guard->setNotice(quoteID, *made->problem);
        }
        guard->setBusy(key, false);
        guard->load(quoteID);
    } else {
        guard->handle(failure, quoteID, stop.stop_requested());
        // handle may have signed the session out, which renews the generation, so the guard is
        // asked again before each further step. Some failures carry a link the server answered
        // with; it is listed although the creation counts as failed.
        if (const auto answered = PlanwrightUnmatchedLink::of(failure); answered && !guard.stale())
            guard->linkAnswered(*answered, {quoteID});
        // Only a failure coded uncertain closes the form while the session goes on; after others
        // the typed amount stays for another try. A form opened meanwhile for a different quote is
        // left alone.
        if (!guard.stale() && mayHaveMadeLink(failure)) {
            // The link may exist: show what the server has, and leave no form that invites a
            // second one.
            if (guard->formQuoteID_ == quoteID) guard->setForm(std::nullopt, std::string());
            // Freed before linksLost, so the quote is no longer shown as busy with a new link
            // while its list is read again.
            guard->setBusy(key, false);
            guard->linksLost({quoteID});
        }
    }
    // After a change of session tasks_ may already hold newer work under the same key, and that
    // entry must not be erased here.
    if (guard.stale()) co_return;
    guard->setBusy(key, false);
    guard->tasks_.erase(key);
}

// The runner ---------------------------------------------------------------------------------------

void PlanwrightPaymentModel::run(const std::string& key, const std::string& quoteID, LinkCall call, LinkFollowUp after)
{
    // Makes no checks of its own: callers first make sure that client_ is set and the link is not
    // busy. The key is the link's id, which allows one operation per link at a time.
    setBusy(key, true);
    setNotice(quoteID, std::nullopt);
    tasks_.insert_or_assign(key, ModelTask::start([&](std::stop_token stop) {
                                return runLinkCall(key, quoteID, std::move(call), std::move(after), client_, stop);
                            }));
}

QCoro::Task<> PlanwrightPaymentModel::runLinkCall(std::string key, std::string quoteID, LinkCall call,
                                                  LinkFollowUp after, std::shared_ptr<PlanwrightClient> client,
                                                  std::stop_token stop)
{
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    // call runs on a pool thread and may use only what it captured and the client it is given.
    // after runs past the guard below and may therefore touch the model.
    auto calling = startOnThreadPool([call, client, stop] { return call(*client, stop); });
    auto outcome = co_await calling;
    if (guard.stale()) co_return;
    if (const auto failure = blocking::failure(outcome)) {
        guard->handle(failure, quoteID, stop.stop_requested());
        if (const auto answered = PlanwrightUnmatchedLink::of(failure); answered && !guard.stale())
            guard->linkAnswered(*answered, {quoteID});
    } else {
        const PlanwrightPaymentLink& answer = std::get<0>(outcome);
        guard->upsert(answer);
        // The upsert above covers one quote; a package link also has to appear under the others it
        // pays for.
        if (answer.combined) guard->packageLinkMade(answer);
        if (after) after(*guard, answer);
        // run cleared the notice at the start, so a problem that comes with a successful answer is
        // shown as new.
        if (answer.problem) guard->setNotice(quoteID, *answer.problem);
        guard->setBusy(key, false);
        // upsert has dropped any older read, so this one can start. For a package, packageLinkMade
        // may have begun it already, and then load returns at once.
        guard->load(quoteID);
    }
    if (guard.stale()) co_return;
    guard->setBusy(key, false);
    guard->tasks_.erase(key);
}

void PlanwrightPaymentModel::retry(const std::string& linkID)
{
    const auto found = link(linkID);
    // Any state other than creating is turned away, so a link that has left that state is not sent
    // for creation again.
    if (!found || found->state != PlanwrightPaymentLink::State::creating) return;
    if (!client_ || !organization_ || isBusy(linkID)) return;
    const std::string organizationID = organization_->id;
    if (!found->combined) {
        // The link's own quote, customer and amount: never the amount form's.
        run(linkID, found->estimateID,
            [organizationID, retried = *found](PlanwrightClient& client, std::stop_token stop) {
                return PlanwrightPaymentLinkEndpoints::createLink(client, organizationID, retried.estimateID,
                                                                  retried.customerID, retried.amount, stop);
            });
        return;
    }
    // The plan and the check in current are made now, because the lambda runs on the pool without
    // a model to ask.
    run(linkID, found->estimateID,
        [organizationID, retried = *found, plan = QuotePackagePlan::of(*found),
         current = stillCurrent(client_)](PlanwrightClient& client, std::stop_token stop) {
            auto made = QuotePackageEndpoints::createCombinedLink(client, organizationID, retried.customerID, plan,
                                                                  current, stop);
            // Labelled as the copy that was retried, so it replaces that copy in its quote's list.
            const auto& parts = retried.combined->quotes;
            auto own = std::find_if(parts.begin(), parts.end(), [&](const PlanwrightPaymentLink::Combined::Part& part) {
                return part.estimateID == retried.estimateID;
            });
            // For a package of 300 and 200 retried from the second quote, the answer goes back
            // with that quote's id, number and 200. Without a matching part it keeps the labels it
            // came with.
            if (own != parts.end()) {
                made.estimateID = own->estimateID;
                made.estimateNumber = own->estimateNumber;
                made.amount = own->amount;
            }
            return made;
        });
}

// Package links ------------------------------------------------------------------------------------

void PlanwrightPaymentModel::packageLinkMade(const PlanwrightPaymentLink& link)
{
    if (!link.combined) return;
    // A package link over quotes of 300 and 200 becomes two copies with the same id, each with its
    // own quote, number and amount. The link passed in must not refer to an entry of quotes_,
    // since upsert changes those lists while the loop still reads it.
    for (const auto& part : link.combined->quotes) {
        PlanwrightPaymentLink copy = link;
        copy.estimateID = part.estimateID;
        copy.estimateNumber = part.estimateNumber;
        copy.amount = part.amount;
        upsert(copy);
        load(part.estimateID);
    }
}

void PlanwrightPaymentModel::linkAnswered(const PlanwrightPaymentLink& link, const std::vector<std::string>& asked)
{
    // Collects the quotes asked about, then the link's own and those of its package, leaving out
    // empty and repeated ids: asked about A, with a link for B over A and B, it gives A and B.
    std::vector<std::string> quotes = asked;
    const auto name = [&](const std::string& quoteID) {
        if (!quoteID.empty() && std::ranges::find(quotes, quoteID) == quotes.end()) quotes.push_back(quoteID);
    };
    name(link.estimateID);
    if (link.combined)
        for (const auto& part : link.combined->quotes) name(part.estimateID);
    for (const std::string& quoteID : quotes) {
        // Only the quote id is changed here; number and amount stay as answered until load brings
        // the quote's own list.
        PlanwrightPaymentLink copy = link;
        copy.estimateID = quoteID;
        upsert(copy);
        load(quoteID);
    }
}

void PlanwrightPaymentModel::linksLost(const std::vector<std::string>& quoteIDs)
{
    // load returns early while a read is under way, and that read may have begun before the link
    // was made. Forgetting it first makes sure a new one can start, and the old list goes so that
    // it is not taken for current.
    for (const std::string& quoteID : quoteIDs) {
        forgetRead(quoteID);
        quotes_.erase(quoteID);
        load(quoteID);
    }
    // load may return without a signal, for instance when setup is incomplete, so the erased lists
    // are announced here in any case.
    Q_EMIT linksChanged();
}

std::optional<std::string> PlanwrightPaymentModel::packageFailed(const std::exception_ptr& error, bool cancelled)
{
    // The signed-out case is looked at before cancelled, so a sign-in that has ended is acted on
    // even when the work was stopped. Any other exception passes through the empty catch to the
    // lines below.
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& failure) {
        if (failure.errorCase() == PlanwrightError::Case::signedOut) {
            signedOut(failure.message());
            return failure.message();
        }
    } catch (...) {
    }
    if (cancelled || kindOf(error) == ErrorKind::cancelled) return std::nullopt;
    return Failures::sentence(error);
}

void PlanwrightPaymentModel::copyPackageLink(const std::string& url, const std::string& numbers)
{
    if (copyText) copyText(url);
    Q_EMIT status("Square link for quotes " + numbers + " copied", ToastKind::confirmation);
}

}  // namespace tarnel
