/*
 * Turns the model's held state into the values QML draws and its button presses into requests.
 * Reads look up the maps by estimate ID or key and give an empty value when nothing current is
 * found. Actions go through start, which keeps the task and drops its result, so outcomes reach
 * the views through publish.
 */
#include "app/models/salesorders/SalesOrderModel.h"

#include "app/platform/QtText.h"
#include "core/common/Format.h"

#include <algorithm>

namespace tarnel {

namespace {

std::optional<std::string> underKey(const std::map<std::string, std::string>& texts, const std::string& key)
{
    const auto found = texts.find(key);
    if (found == texts.end()) return std::nullopt;
    return found->second;
}

// A view's request, whose answer comes back through what the model publishes.
QCoro::Task<> withoutResult(QCoro::Task<SalesOrderModel::Result> request) { co_await std::move(request); }

}  // namespace

// Has to follow a change of the held state. The revision and the rows are updated before the
// signal, so bindings evaluated by it see the new values.
void SalesOrderModel::publish()
{
    ++revision_;
    // Static so that show can be given a reference to an empty list when there is no current
    // pipeline.
    static const std::vector<SalesOrderEntry> none;
    rows_.show(hasPipeline() ? pipeline_->entries : none);
    Q_EMIT changed();
}

QList<SalesOrderPipelineTile> SalesOrderModel::tiles() const
{
    QList<SalesOrderPipelineTile> tiles;
    if (!hasPipeline()) return tiles;
    for (const SalesOrderPipeline::Tile& tile : pipeline_->tiles())
        tiles.append(SalesOrderPipelineTile{qtText(tile.label), tile.count, qtText(rawValue(tile.tone))});
    return tiles;
}

SalesOrderRun SalesOrderModel::run(const QString& estimateID) const
{
    const std::string id = estimateID.toStdString();
    const Result shown = view(id);
    // A default run is what the view gets without a current check answer.
    if (!shown) return {};
    return SalesOrderRun::of(*shown, underKey(busy_, id), underKey(notices_, id), clock_.now(), Format::currentLocale());
}

QString SalesOrderModel::busyText(const QString& key) const { return qtText(underKey(busy_, key.toStdString())); }

QString SalesOrderModel::noticeText(const QString& key) const { return qtText(underKey(notices_, key.toStdString())); }

QString SalesOrderModel::entrySummary(const QString& estimateID) const
{
    if (!hasPipeline()) return {};
    const std::string id = estimateID.toStdString();
    const auto& entries = pipeline_->entries;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&id](const SalesOrderEntry& entry) { return entry.estimateID == id; });
    return found == entries.end() ? QString() : qtText(found->summary());
}

void SalesOrderModel::start(QCoro::Task<Result> (SalesOrderModel::*request)(std::string), std::string argument)
{
    keepTask(ModelTask::start([this, request, argument = std::move(argument)](std::stop_token) {
        // The request takes its string by value, so the coroutine owns a copy and does not depend
        // on the lambda's capture.
        return withoutResult((this->*request)(argument));
    }));
}

void SalesOrderModel::check(const QString& estimateID) { start(&SalesOrderModel::open, estimateID.toStdString()); }

void SalesOrderModel::recheckQuote(const QString& estimateID)
{
    start(&SalesOrderModel::recheck, estimateID.toStdString());
}

void SalesOrderModel::submitQuote(const QString& estimateID)
{
    start(&SalesOrderModel::submit, estimateID.toStdString());
}

void SalesOrderModel::findQuote(const QString& typed)
{
    const QString number = typed.trimmed();
    if (number.isEmpty()) return;
    start(&SalesOrderModel::find, number.toStdString());
}

void SalesOrderModel::openSalesOrderOf(const QString& estimateID)
{
    // Without a current view this does nothing, so a press left over from an older sign-in opens
    // no order.
    if (const Result shown = view(estimateID.toStdString())) openSalesOrder(*shown);
}

}  // namespace tarnel
