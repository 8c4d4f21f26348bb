/*
 * Feeds one quote's cards from the shared model. A change of the model, of the quote id or of the
 * model pointer leads to read(), which takes a fresh copy of the held view and spreads it over
 * three row lists and a few plain values. The buttons go the other way, as requests handed to the
 * model's start().
 */
#include "SalesOrderChecks.h"

#include "app/models/salesorders/SalesOrderModel.h"

namespace tarnel {

SalesOrderChecks::SalesOrderChecks(QObject* parent) : QObject(parent) {}

void SalesOrderChecks::setOrders(SalesOrderModel* orders)
{
    if (orders == orders_) return;
    // The old connection must go, or changes of the former model would still cause reads here.
    disconnect(watch_);
    orders_ = orders;
    if (orders_ != nullptr) watch_ = connect(orders_, &SalesOrderModel::changed, this, &SalesOrderChecks::read);
    Q_EMIT ordersChanged();
    read();
}

void SalesOrderChecks::setEstimateID(const QString& estimateID)
{
    if (estimateID == estimateID_) return;
    estimateID_ = estimateID;
    Q_EMIT estimateIDChanged();
    read();
}

void SalesOrderChecks::read()
{
    const std::string id = estimateID_.toStdString();
    const std::optional<SalesOrderView> view = orders_ != nullptr ? orders_->view(id) : std::nullopt;
    // Without a model or a held answer an empty view stands in and each list is set to no checks,
    // which clears the cards of the quote shown before.
    const SalesOrderView shown = view.value_or(SalesOrderView{});
    issues_.set(view ? shown.issues() : std::vector<SalesOrderCheck>{}, shown);
    noted_.set(view ? shown.noted() : std::vector<SalesOrderCheck>{}, shown);
    passed_.set(view ? shown.passed() : std::vector<SalesOrderCheck>{}, shown);
    const QString key = view ? QString::fromStdString(shown.fixFormKey()) : QString();
    if (key != fixFormKey_) {
        fixFormKey_ = key;
        Q_EMIT fixFormKeyChanged();
    }
    // Three values share one signal, so all are stored before it goes out and a handler never sees
    // a mix of two answers.
    if (view.has_value() != known_ || shown.isSubmitted() != isSubmitted_ || shown.canOverride != canOverride_) {
        known_ = view.has_value();
        isSubmitted_ = view && shown.isSubmitted();
        canOverride_ = view && shown.canOverride;
        Q_EMIT answerChanged();
    }
    // Asked apart from the view, as a request can run for a quote that has no held answer.
    const bool running = orders_ != nullptr && orders_->isBusy(id);
    if (running != busy_) {
        busy_ = running;
        Q_EMIT busyChanged();
    }
}

void SalesOrderChecks::acknowledge(const QString& checkID, bool acknowledged)
{
    if (orders_ == nullptr) return;
    orders_->start([estimate = estimateID_.toStdString(), check = checkID.toStdString(),
                    acknowledged](SalesOrderModel& model) { return model.acknowledge(estimate, check, acknowledged); });
}

void SalesOrderChecks::override(const QString& checkID, const QString& reason)
{
    if (orders_ == nullptr) return;
    orders_->start([estimate = estimateID_.toStdString(), check = checkID.toStdString(),
                    reason = reason.toStdString()](SalesOrderModel& model) {
        return model.override(estimate, check, reason);
    });
}

}  // namespace tarnel

#include "moc_SalesOrderChecks.cpp"
