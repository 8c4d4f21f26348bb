/*
 * Keeps the drafting status text current: a new model, a new session or a change of the session
 * runs tick(), which writes the words and sets the alarm for the next tick while a draft runs.
 */
#include "app/models/describe/DraftingRowModel.h"

#include "app/models/ClockAlarm.h"
#include "app/models/app/AppModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/platform/QtText.h"
#include "core/drafting/DraftingStatus.h"

#include <chrono>

namespace tarnel {

DraftingRowModel::DraftingRowModel(QObject* parent) : QObject(parent) {}

DraftingRowModel::~DraftingRowModel() = default;

void DraftingRowModel::setModel(AppModel* model)
{
    if (model_ == model) return;
    model_ = model;
    Q_EMIT inputsChanged();
    tick();
}

void DraftingRowModel::setSession(DraftSession* session)
{
    if (session_ == session) return;
    // Otherwise the former session's changes would still run tick().
    QObject::disconnect(sessionChanged_);
    session_ = session;
    if (session_) sessionChanged_ = connect(session_, &DraftSession::changed, this, &DraftingRowModel::tick);
    Q_EMIT inputsChanged();
    tick();
}

void DraftingRowModel::tick()
{
    // Dropped first, so that no alarm remains once the draft has ended or an input is gone.
    alarm_.reset();
    QString status;
    if (model_ && session_ && session_->drafting()) {
        Clock& clock = model_->clock();
        status = qtText(drafting::draftingStatus(*session_->drafting(), clock.now()));
        alarm_ = std::make_unique<ClockAlarm>(clock, clock.monotonic() + std::chrono::seconds(1), [this] { tick(); });
    }
    // Views hear only of changed words.
    if (status == status_) return;
    status_ = status;
    Q_EMIT statusChanged();
}

}  // namespace tarnel

#include "moc_DraftingRowModel.cpp"
