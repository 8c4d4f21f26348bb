/*
 * Shows the CRM deal linked to one quote and lets it be linked, swapped or unlinked. Opening a
 * live quote starts a coroutine that reads its state through the service, while a demo quote gets
 * its state at once and never reaches the service. A change needs a loaded state, and its answer
 * replaces that state whole, so the picker's choice follows what is stored. Opening, reopening and
 * closing each take a fresh generation, and coroutines drop their answer when their guard finds it
 * stale.
 */
#include "app/models/records/QuoteDealModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/ModelTask.h"
#include "app/models/StaleGuard.h"
#include "core/common/Error.h"

#include <QVariantMap>

namespace tarnel {

namespace {

// The record changed elsewhere or may hold the save: the deal is opened again before anything else.
bool changedUnderneath(const std::exception_ptr& failure)
{
    const ErrorKind kind = kindOf(failure);
    return kind == ErrorKind::uncertain || kind == ErrorKind::conflict;
}

QVariantMap option(const std::string& value, const std::string& title)
{
    return {{"value", QString::fromStdString(value)}, {"title", QString::fromStdString(title)}};
}

}  // namespace

QuoteDealModel::QuoteDealModel(std::optional<Service> service, OpenURL openURL, QObject* parent)
    : QObject(parent), service_(std::move(service)), openURL_(std::move(openURL))
{
}

void QuoteDealModel::open(const std::string& quoteID, const std::string& number, const std::string& customerName,
                          bool demo)
{
    // The new generation comes first, so that an answer still under way for the previous quote
    // can't land in the state cleared below.
    generation_ = Generation::fresh();
    quoteID_ = quoteID;
    isDemo_ = demo;
    state_.reset();
    message_.reset();
    needsReopen_ = false;
    isChanging_ = false;
    choice_.clear();
    if (demo) {
        // The demo state is taken before the signal, so listeners find it filled. An empty
        // customer name becomes "Demo customer".
        take(QuoteDealState::demo(quoteID, number, customerName.empty() ? "Demo customer" : customerName));
        Q_EMIT changed();
        return;
    }
    Q_EMIT changed();
    load();
}

void QuoteDealModel::reopen()
{
    // Refused during a change: a fresh generation here would orphan the change's answer, and
    // nothing in this method clears isChanging_. The old state, choice and needsReopen_ stay until
    // the read succeeds.
    if (!quoteID_ || isChanging_) return;
    generation_ = Generation::fresh();
    message_.reset();
    Q_EMIT changed();
    load();
}

void QuoteDealModel::close()
{
    generation_ = Generation::fresh();
    quoteID_.reset();
    state_.reset();
    // Both flags are cleared here because a coroutine that finds itself stale returns without
    // touching them.
    isLoading_ = false;
    isChanging_ = false;
    message_.reset();
    needsReopen_ = false;
    choice_.clear();
    Q_EMIT changed();
}

void QuoteDealModel::setChoice(const QString& choice)
{
    const std::string chosen = choice.toStdString();
    // Setting the same choice again emits nothing, which keeps a bound picker from signalling in
    // circles.
    if (chosen == choice_) return;
    choice_ = chosen;
    Q_EMIT changed();
}

bool QuoteDealModel::canLink() const
{
    // An absent deal differs from any choice, so a quote without a deal can link "D1", while one
    // already linked to "D1" can't link it again.
    return state_ && state_->changeable() && isIdle() && !choice_.empty() && state_->dealID != choice_;
}

bool QuoteDealModel::canUnlink() const { return state_ && state_->dealID && state_->changeable() && isIdle(); }

void QuoteDealModel::link()
{
    if (canLink()) change(choice_);
}

void QuoteDealModel::unlink()
{
    // No deal identifier means unlinking; both actions share the same path from here.
    if (canUnlink()) change(std::nullopt);
}

void QuoteDealModel::take(QuoteDealState state)
{
    // The choice is read before the state is moved from; in the other order it would read a
    // moved-from object.
    choice_ = state.dealID.value_or("");
    state_ = std::move(state);
}

// MARK: reading

void QuoteDealModel::load()
{
    if (!quoteID_) return;
    if (!service_) {
        message_ = std::string(quoteDealsUnavailable);
        Q_EMIT changed();
        return;
    }
    isLoading_ = true;
    Q_EMIT changed();
    readTask_ = ModelTask::start([&](std::stop_token) { return read(*service_, *quoteID_); });
}

QCoro::Task<> QuoteDealModel::read(Service service, std::string quoteID)
{
    const StaleGuard<QuoteDealModel> guard(this);
    auto reading = outcomeOf(service.load(std::move(quoteID)));
    auto answer = co_await reading;
    // This check comes before any write: by now the model may show another quote, whose flags and
    // message must be left alone.
    if (guard.stale()) co_return;
    guard->isLoading_ = false;
    if (const std::exception_ptr failure = blocking::failure(answer)) {
        // A cancellation comes from outside and has nothing to show; the flag is cleared so that
        // the editor is not left busy.
        if (kindOf(failure) != ErrorKind::cancelled) guard->message_ = Failures::sentence(failure);
        Q_EMIT guard->changed();
        co_return;
    }
    guard->take(std::move(blocking::value(answer)));
    // Only a successful read lifts this; after a failed one the earlier state stays beside the
    // message, and so does the need to reopen.
    guard->needsReopen_ = false;
    Q_EMIT guard->changed();
}

// MARK: changing

void QuoteDealModel::change(std::optional<std::string> dealID)
{
    if (!quoteID_ || !state_) return;
    message_.reset();
    if (isDemo_) {
        try {
            // When demoChanged throws, take is not reached, so the linked deal and the choice stay
            // as they were.
            take(state_->demoChanged(dealID));
        } catch (const std::exception& error) {
            message_ = error.what();
            Q_EMIT changed();
            return;
        }
        Q_EMIT changed();
        Q_EMIT linkChanged(*state_);
        return;
    }
    if (!service_) {
        Q_EMIT changed();
        return;
    }
    isChanging_ = true;
    Q_EMIT changed();
    changeTask_ =
        ModelTask::start([&](std::stop_token) { return send(*service_, *quoteID_, dealID, state_->dealID); });
}

QCoro::Task<> QuoteDealModel::send(Service service, std::string quoteID, std::optional<std::string> dealID,
                                   std::optional<std::string> expected)
{
    const StaleGuard<QuoteDealModel> guard(this);
    auto changing = outcomeOf(service.change(std::move(quoteID), std::move(dealID), std::move(expected)));
    auto answer = co_await changing;
    if (guard.stale()) co_return;
    guard->isChanging_ = false;
    if (const std::exception_ptr failure = blocking::failure(answer)) {
        if (kindOf(failure) != ErrorKind::cancelled) {
            guard->message_ = Failures::sentence(failure);
            // Other failures show their sentence but ask for no reopening; the state and the
            // choice are kept in every case.
            if (changedUnderneath(failure)) guard->needsReopen_ = true;
        }
        Q_EMIT guard->changed();
        co_return;
    }
    guard->take(std::move(blocking::value(answer)));
    Q_EMIT guard->changed();
    // Sent only after a change succeeded, and after the new state is taken, so receivers get the
    // link as the service answered it.
    Q_EMIT guard->linkChanged(*guard->state_);
}

// MARK: what the section shows

void QuoteDealModel::openCRM()
{
    if (const QString address = crmURL(); !address.isEmpty()) openURL_(address.toStdString());
}

void QuoteDealModel::openDriveFolder()
{
    if (const QString address = driveFolderURL(); !address.isEmpty()) openURL_(address.toStdString());
}

QString QuoteDealModel::dealName() const
{
    if (!state_ || !state_->dealID) return {};
    // A linked deal whose details are absent is named by its identifier, such as "Deal 42".
    return QString::fromStdString(state_->deal ? state_->deal->name : "Deal " + *state_->dealID);
}

QString QuoteDealModel::dealIDNumber() const
{
    const auto number = state_ && state_->deal ? state_->deal->dealIDNumber : std::nullopt;
    return QString::fromStdString(number.value_or("—"));
}

QString QuoteDealModel::dealStage() const
{
    return state_ && state_->deal ? QString::fromStdString(state_->deal->stage) : QString();
}

QString QuoteDealModel::crmURL() const
{
    return state_ && state_->deal ? QString::fromStdString(state_->deal->crmURL.value_or("")) : QString();
}

QString QuoteDealModel::driveFolderURL() const
{
    return state_ && state_->deal ? QString::fromStdString(state_->deal->driveFolderURL.value_or("")) : QString();
}

QVariantList QuoteDealModel::options() const
{
    QVariantList list{option("", "Choose a deal…")};
    if (!state_) return list;
    const auto& deals = state_->deals;
    // A linked deal missing from the offered ones gets its own entry, otherwise the current choice
    // would match no option. With "A" and "B" offered and "C" linked, the list runs: the empty
    // choice, "C" marked as linked, "A", "B".
    if (state_->dealID && std::none_of(deals.begin(), deals.end(),
                                       [&](const QuoteCRMDeal& deal) { return deal.id == *state_->dealID; })) {
        const std::string title = state_->deal ? state_->deal->title() : "Deal " + *state_->dealID;
        list.append(option(*state_->dealID, title + " (linked)"));
    }
    for (const QuoteCRMDeal& deal : deals) list.append(option(deal.id, deal.title()));
    return list;
}

}  // namespace tarnel

#include "moc_QuoteDealModel.cpp"
