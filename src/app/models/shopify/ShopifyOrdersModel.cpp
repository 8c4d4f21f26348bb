/*
 * Reads the orders in pages and keeps the list, the opened order and the reading state in step
 * with the session. show(), refresh() and more() lead to read(), which answers at once in demo
 * mode or starts run(); run() ends in apply(), fail(), a renewal followed by a new read, or
 * nothing when outdated. generation_ decides which read may still write: read(), close() and
 * clearList() raise it, and a run with an older number leaves the list alone. sync() handles
 * session changes and starts the read that waitingForAccess_ left pending.
 */
#include "app/models/shopify/ShopifyOrdersModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/PlanwrightFailure.h"
#include "app/models/StaleGuard.h"
#include "core/common/Error.h"
#include "core/common/Format.h"
#include "core/planwright/RequestTicket.h"
#include "core/shopify/ShopifyOrderDemo.h"

#include <QCoroTimer>

#include <chrono>
#include <set>

namespace tarnel {

namespace {

// Stands where the sign-in key would, so entering or leaving demo mode looks like a change of key
// to sync().
constexpr std::string_view ordersDemoKey = "demo";

QString ordersText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ShopifyOrdersModel::ShopifyOrdersModel(ShopifyOrdersService service, Clock& clock, QObject* parent)
    : QObject(parent), service_(std::move(service)), clock_(clock)
{
    // The starting key and checks are noted before watching, so sync() has values to compare the
    // first change with.
    key_ = currentKey();
    checks_ = service_.accountChecks();
    service_.watch(this, [this] { sync(); });
}

ShopifyOrdersModel::~ShopifyOrdersModel() { invalidateTicket(); }

std::string ShopifyOrdersModel::currentKey() const
{
    return service_.isDemo() ? std::string(ordersDemoKey) : service_.signInKey();
}

void ShopifyOrdersModel::invalidateTicket()
{
    if (ticket_) ticket_->invalidate();
}

const ShopifyOrder* ShopifyOrdersModel::opened() const
{
    // A session message hides the opened order without forgetting it. The pointer refers into
    // orders_ and is good only until the list changes.
    if (!openID_ || message()) return nullptr;
    for (const auto& order : orders_)
        if (order.id == *openID_) return &order;
    return nullptr;
}

void ShopifyOrdersModel::show()
{
    isShown_ = true;
    openID_.reset();
    orders_.clear();
    next_.reset();
    loaded_ = false;
    askedRenewal_ = false;
    read(std::nullopt);
}

void ShopifyOrdersModel::refresh()
{
    // Unlike in show(), openID_ is kept, so the opened order comes back if the new first page has
    // it.
    orders_.clear();
    next_.reset();
    loaded_ = false;
    askedRenewal_ = false;
    read(std::nullopt);
}

void ShopifyOrdersModel::more()
{
    // A second call while loading would raise the generation and discard the page already on its
    // way.
    if (!next_ || loading_) return;
    read(next_);
}

void ShopifyOrdersModel::close()
{
    isShown_ = false;
    openID_.reset();
    ++generation_;
    invalidateTicket();
    // The outdated run returns without touching loading_, so it is ended here.
    loading_ = false;
    waitingForAccess_ = false;
    Q_EMIT changed();
}

void ShopifyOrdersModel::open(const QString& id) { open(id.toStdString()); }

void ShopifyOrdersModel::open(const std::string& id)
{
    for (const auto& order : orders_) {
        if (order.id != id) continue;
        openID_ = id;
        Q_EMIT changed();
        return;
    }
}

void ShopifyOrdersModel::back()
{
    openID_.reset();
    Q_EMIT changed();
}

QCoro::Task<> ShopifyOrdersModel::idle()
{
    const auto guard = StaleGuard<ShopifyOrdersModel, std::int64_t>::whileAlive(this);
    for (int check = 0; check < 200; ++check) {
        if (guard.gone() || !guard->loading_) co_return;
        co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    }
}

void ShopifyOrdersModel::read(std::optional<std::string> after)
{
    // Raised before anything else, so an earlier read is outdated even if this one ends without a
    // request.
    ++generation_;
    invalidateTicket();
    if (service_.isDemo()) {
        orders_ = ShopifyOrderDemo::page(clock_.now()).orders;
        next_.reset();
        loaded_ = true;
        loading_ = false;
        notice_.reset();
        waitingForAccess_ = false;
        Q_EMIT changed();
        return;
    }
    Started started{generation_, {}, service_.accountChecks(), !after.has_value()};
    ticket_ = std::make_shared<RequestTicket>();
    auto access = service_.access();
    if (!access) {
        loading_ = false;
        notice_.reset();
        // Only a first page is waited for; a refused later page leaves the list as it is, and
        // more() can ask again.
        waitingForAccess_ = started.first && isShown_;
        Q_EMIT changed();
        return;
    }
    started.access = std::move(*access);
    loading_ = true;
    notice_.reset();
    waitingForAccess_ = false;
    Q_EMIT changed();
    tasks_.keep(ModelTask::start([this, started = std::move(started), after = std::move(after),
                                  ticket = ticket_](std::stop_token) mutable {
        return run(std::move(started), std::move(after), std::move(ticket));
    }));
}

bool ShopifyOrdersModel::holds(const Started& started) const
{
    return started.access.key == service_.signInKey() && !service_.message() &&
           service_.accountChecks() == started.checks;
}

bool ShopifyOrdersModel::stillCurrent(const Started& started) const
{
    return generation_ == started.generation && isShown_ && holds(started);
}

ShopifyOrdersService::StillCurrent ShopifyOrdersModel::currentCheck(Started started)
{
    // Holds the guard and a copy of started, not a bare this, so it can be asked after the model
    // is gone.
    return [guard = StaleGuard<ShopifyOrdersModel, std::int64_t>::whileAlive(this), started] {
        return !guard.gone() && guard->stillCurrent(started);
    };
}

QCoro::Task<> ShopifyOrdersModel::run(Started started, std::optional<std::string> after,
                                      std::shared_ptr<RequestTicket> ticket)
{
    const auto guard = StaleGuard<ShopifyOrdersModel, std::int64_t>::whileAlive(this);
    // The outcome of this save is not looked at; the read follows either way.
    auto save = outcomeOf(service_.keepSignInSaved(started.access.client));
    co_await save;
    if (guard.gone()) co_return;
    auto call = service_.read(started.access, after, std::move(ticket), currentCheck(started));
    auto got = co_await call;
    if (guard.gone()) co_return;
    const std::exception_ptr failure = blocking::failure(got);
    if (!failure) {
        apply(started, std::move(blocking::value(got)));
        co_return;
    }
    std::optional<PlanwrightError> holder;
    const PlanwrightError* error = planwrightError(failure, holder);
    // Told to the session before the generation check, so even an outdated read reports the
    // sign-out.
    if (error && error->errorCase() == PlanwrightError::Case::signedOut)
        service_.signedOut(started.access.client, error->message());
    if (generation_ != started.generation) co_return;
    // Cancelling is no failure to show: the list and its next page stay.
    if (kindOf(failure) == ErrorKind::cancelled) {
        loading_ = false;
        Q_EMIT changed();
        co_return;
    }
    // askedRenewal_ outlives the read that follows a renewal: if that one expires too, it fails
    // here rather than renewing again. An applied page, show() or refresh() clears it.
    const bool expired = error && error->code() == "token_expired" && error->status() == 0;
    if (!expired || askedRenewal_ || !isShown_ || !holds(started)) {
        fail(Failures::sentence(failure));
        co_return;
    }
    askedRenewal_ = true;
    auto renewal = outcomeOf(service_.renewSignIn(started.access.client));
    auto renewed = co_await renewal;
    if (guard.gone() || generation_ != started.generation) co_return;
    if (const std::exception_ptr refused = blocking::failure(renewed)) {
        if (kindOf(refused) == ErrorKind::cancelled) {
            loading_ = false;
            Q_EMIT changed();
        } else {
            fail(Failures::sentence(refused));
        }
        co_return;
    }
    // The list starts over from the first page, even if a later page met the expiry.
    orders_.clear();
    next_.reset();
    loaded_ = false;
    openID_.reset();
    if (isShown_ && holds(started)) {
        read(std::nullopt);
        co_return;
    }
    // The session no longer gives what the read started under, so the next read is left to sync().
    waitingForAccess_ = isShown_;
    loading_ = false;
    Q_EMIT changed();
}

void ShopifyOrdersModel::apply(const Started& started, ShopifyOrderPage page)
{
    if (generation_ != started.generation) return;
    if (!holds(started)) {
        waitingForAccess_ = started.first && isShown_;
        loading_ = false;
        Q_EMIT changed();
        return;
    }
    askedRenewal_ = false;
    if (started.first) {
        orders_ = std::move(page.orders);
    } else {
        // Orders already listed are skipped: with a and b listed, a page of b and c adds only c.
        std::set<std::string> listed;
        for (const auto& order : orders_) listed.insert(order.id);
        for (auto& order : page.orders)
            if (listed.insert(order.id).second) orders_.push_back(std::move(order));
    }
    next_ = std::move(page.next);
    loaded_ = true;
    loading_ = false;
    Q_EMIT changed();
}

void ShopifyOrdersModel::fail(std::string sentence)
{
    orders_.clear();
    next_.reset();
    loaded_ = false;
    openID_.reset();
    notice_ = std::move(sentence);
    loading_ = false;
    Q_EMIT changed();
}

void ShopifyOrdersModel::clearList()
{
    ++generation_;
    invalidateTicket();
    orders_.clear();
    next_.reset();
    loaded_ = false;
    loading_ = false;
    notice_.reset();
    openID_.reset();
    // No signal is sent here, since sync() does so after its last step.
    waitingForAccess_ = isShown_;
}

void ShopifyOrdersModel::sync()
{
    Q_EMIT changed();
    const std::string key = currentKey();
    if (key != key_) {
        key_ = key;
        clearList();
    }
    const std::int64_t checks = service_.accountChecks();
    const bool newCheck = checks != checks_;
    checks_ = checks;
    const bool holding = loaded_ || loading_ || !orders_.empty() || next_;
    // After a key change holding is false, so the list is not cleared twice. If a message caused
    // the clearing, the read below waits until sync() runs without one.
    if ((newCheck || service_.message()) && !service_.isDemo() && holding) clearList();
    if (isShown_ && waitingForAccess_ && !service_.message()) read(std::nullopt);
    Q_EMIT changed();
}

QString ShopifyOrdersModel::messageText() const { return ordersText(message().value_or("")); }
QString ShopifyOrdersModel::noticeText() const { return ordersText(notice_.value_or("")); }

QString ShopifyOrdersModel::title() const
{
    // The same lookup decides the title, the facts and the lines, so they fall back together when
    // no order is open.
    const ShopifyOrder* order = opened();
    return order ? QStringLiteral("Shopify order ") + ordersText(order->name) : QStringLiteral("Shopify orders");
}

QList<ShopifyOrderCard> ShopifyOrdersModel::cards() const
{
    // The view reads the cards on every change of the model; their relative dates and prices are
    // what costs, so they are made again only for other orders, another locale or a later minute.
    const Date now = clock_.now();
    std::string locale = Format::currentLocale();
    CardsMade& made = cardsMade_;
    const double age = now.secondsSince(made.at);
    // An age of 59 seconds reuses the cards and 60 makes them again; a negative age, from a clock
    // set back, does too.
    if (made.orders == orders_ && made.locale == locale && age >= 0 && age < 60) return made.cards;
    made.cards.clear();
    made.cards.reserve(static_cast<qsizetype>(orders_.size()));
    for (const auto& order : orders_) made.cards.append(ShopifyOrderCard::of(order, now));
    made.orders = orders_;
    made.locale = std::move(locale);
    made.at = now;
    return made.cards;
}

QList<ShopifyOrderFact> ShopifyOrdersModel::facts() const
{
    const ShopifyOrder* order = opened();
    return order ? ShopifyOrderFact::of(*order) : QList<ShopifyOrderFact>{};
}

QList<ShopifyOrderLine> ShopifyOrdersModel::paymentLines() const
{
    const ShopifyOrder* order = opened();
    return order ? ShopifyOrderLine::payments(*order, clock_.now()) : QList<ShopifyOrderLine>{};
}

QList<ShopifyOrderLine> ShopifyOrdersModel::refundLines() const
{
    const ShopifyOrder* order = opened();
    return order ? ShopifyOrderLine::refunds(*order, clock_.now()) : QList<ShopifyOrderLine>{};
}

}  // namespace tarnel

#include "moc_ShopifyOrdersModel.cpp"
