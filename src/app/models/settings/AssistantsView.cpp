/*
 * Shows whether the built-in assistant can answer and hands out set-up snippets for outside ones.
 * The status is worked out anew on each read from the model and its payment session, whose signals
 * lead to `changed`. The snippets depend on neither: they are built once for the running program
 * and stay the same. Copying them does need the model, since its selection actions do the work.
 */
#include "app/models/settings/AssistantsView.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/platform/QtText.h"

#include "core/mcp/QuotingMCP.h"
#include "core/planwright/BrimmoralAIStatus.h"
#include "core/storage/AppStorageIdentity.h"

namespace tarnel {

namespace {

// The snippets name the running program, as the assistant is to start it.
const QuotingMCP::Configuration& setUp()
{
    // A local static is built on the first call and shared by all later ones, so the returned
    // reference stays valid and the displayed and the copied text come from the same
    // configuration.
    static const QuotingMCP::Configuration configuration = QuotingMCP::configuration(QuotingMCP::executablePath());
    return configuration;
}

}  // namespace

AssistantsView::AssistantsView(QObject* parent) : QObject(parent) {}

void AssistantsView::setModel(AppModel* model)
{
    if (model_ == model) return;
    // The handles are kept so that exactly these connections are cut, from the model as well as
    // from its session, without reaching the old session again.
    for (const QMetaObject::Connection& watch : watches_) disconnect(watch);
    watches_.clear();
    model_ = model;
    if (model_) {
        PlanwrightPaymentModel& payments = model_->payments();
        // These signals stand for the inputs that `current` reads; an input added there needs its
        // signal here, or the status goes stale.
        watches_ = {connect(model_, &AppModel::connectionChanged, this, &AssistantsView::changed),
                    connect(&payments, &PlanwrightPaymentModel::connectionChanged, this, &AssistantsView::changed),
                    connect(&payments, &PlanwrightPaymentModel::signingInChanged, this, &AssistantsView::changed),
                    connect(&payments, &PlanwrightPaymentModel::accountChanged, this, &AssistantsView::changed),
                    connect(&payments, &PlanwrightPaymentModel::demoChanged, this, &AssistantsView::changed)};
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

QString AssistantsView::assistantName() const
{
    // Both branches must have one type, so the generic name used without a model is wrapped in a
    // string.
    return qtText(model_ ? model_->payments().assistantName() : std::string(PlanwrightAccount::genericAssistant));
}

BrimmoralAIStatus::Status AssistantsView::current() const
{
    if (!model_) return {};
    const PlanwrightPaymentModel& payments = model_->payments();
    // The first five arguments are all yes or no values, so swapping two of them would still
    // compile and give a wrong status. Keep them in the order of `describe`.
    return BrimmoralAIStatus::describe(AppStorageIdentity::preview().has_value(), model_->isDemo(),
                                       payments.assistantAvailable(), payments.isSigningIn(), payments.isConnected(),
                                       payments.assistantName());
}

bool AssistantsView::available() const { return current().available; }

QString AssistantsView::status() const { return qtText(current().text); }

QString AssistantsView::jsonSetUp() const { return qtText(setUp().json); }

void AssistantsView::copySettings()
{
    // Copies the same text that `jsonSetUp` shows; the second argument names it for the user.
    if (model_) model_->selection().copy(setUp().json, "MCP settings");
}

void AssistantsView::copyClaudeCode()
{
    if (model_) model_->selection().copy(setUp().claudeCode, "Claude Code command");
}

void AssistantsView::copyCodex()
{
    if (model_) model_->selection().copy(setUp().codex, "ChatGPT and Codex settings");
}

}  // namespace tarnel

#include "moc_AssistantsView.cpp"
