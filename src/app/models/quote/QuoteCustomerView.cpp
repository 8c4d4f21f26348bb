/*
 * Feeds the composer's customer section and the new customer's form with texts, flags and option
 * lists read from the quote, its CRM choices and its new customer workflow. Those three objects
 * each have a change signal, and setQuote joins them into this view's one changed signal. The
 * form's fields run through one table from QML name to form member, used by formText for reading
 * and by setFormText for writing. Without a quote, reads of it give empty or false values, state
 * gives "none" and writes do nothing.
 */
#include "app/models/quote/QuoteCustomerView.h"

#include "app/models/ChoiceOptionList.h"
#include "app/models/quote/QuoteModel.h"
#include "app/platform/QtText.h"

#include "core/quotecustomer/CRMDealOptions.h"
#include "core/quotecustomer/QuoteCustomerTexts.h"

#include <array>
#include <string_view>
#include <utility>

namespace tarnel {
namespace {

// The texts of the form the fields write, by the name QML gives them.
constexpr std::array<std::pair<const char*, std::string NewCustomerQuoteForm::*>, 7> formTexts{{
    {"firstName", &NewCustomerQuoteForm::firstName},
    {"lastName", &NewCustomerQuoteForm::lastName},
    {"email", &NewCustomerQuoteForm::email},
    {"phone", &NewCustomerQuoteForm::phone},
    {"dealName", &NewCustomerQuoteForm::dealName},
    {"amount", &NewCustomerQuoteForm::amount},
    {"stage", &NewCustomerQuoteForm::stage},
}};

}  // namespace

void QuoteCustomerView::setQuote(QuoteModel* quote)
{
    if (quote_ == quote) return;
    // The old quote may live on, so its signals are cut sender by sender; disconnecting the quote
    // alone would not cover the two objects it hands out.
    if (quote_) {
        disconnect(quote_, nullptr, this, nullptr);
        disconnect(&quote_->crm(), nullptr, this, nullptr);
        disconnect(&quote_->newCustomer(), nullptr, this, nullptr);
    }
    quote_ = quote;
    if (quote_) {
        connect(quote_, &QuoteModel::quoteChanged, this, &QuoteCustomerView::changed);
        connect(&quote_->crm(), &QuoteCRMChoices::changed, this, &QuoteCustomerView::changed);
        connect(&quote_->newCustomer(), &QuoteNewCustomer::changed, this, &QuoteCustomerView::changed);
    }
    Q_EMIT quoteChanged();
    // The quote property listens to quoteChanged and the others to changed, so a new quote needs
    // both.
    Q_EMIT changed();
}

QString QuoteCustomerView::state() const
{
    if (!quote_) return QStringLiteral("none");
    // The order decides where states overlap: a new customer comes before matching, and matching
    // before a customer already in the draft. A draft that has a customer while matching still
    // runs therefore gives "matching".
    if (quote_->isNewCustomer()) return QStringLiteral("newCustomer");
    if (quote_->isResolvingCustomer()) return QStringLiteral("matching");
    return quote_->draft().customer() ? QStringLiteral("customer") : QStringLiteral("none");
}

bool QuoteCustomerView::isCreating() const { return quote_ && quote_->isCreating(); }
bool QuoteCustomerView::isLoadingQuote() const { return quote_ && quote_->isLoadingQuote(); }
// Guards the dereferences in customerName, customerCompany and matchLine, so it has to test both
// the quote and the customer.
bool QuoteCustomerView::hasCustomer() const { return quote_ && quote_->draft().customer(); }
QString QuoteCustomerView::customerName() const
{
    return hasCustomer() ? qtText(quote_->draft().customer()->name) : QString();
}

QString QuoteCustomerView::customerCompany() const
{
    return hasCustomer() ? qtText(customertext::companyLine(*quote_->draft().customer())) : QString();
}

QString QuoteCustomerView::matchLine() const
{
    return hasCustomer() ? qtText(customertext::matchLine(*quote_->draft().customer())) : QString();
}

bool QuoteCustomerView::showsCurrencyWarning() const
{
    return quote_ && (quote_->currencyMismatch() || quote_->customerCurrencyMismatch());
}

QString QuoteCustomerView::noCustomerText() { return qtText(customertext::noCustomer()); }
QString QuoteCustomerView::matchingText() { return QString::fromUtf8(customertext::matching); }
QString QuoteCustomerView::currencyWarningText() { return QString::fromUtf8(customertext::currencyWarning); }
QString QuoteCustomerView::newCustomerButtonTitle() { return qtText(customertext::newCustomerButton()); }

// Walks the table and reads the member it finds through its pointer: "email" gives the form's
// email text. A name missing from the table gives an empty text, so a new field needs an entry
// there as well as a getter.
QString QuoteCustomerView::formText(const char* field) const
{
    if (quote_)
        for (const auto& [name, member] : formTexts)
            if (std::string_view(field) == name) return qtText(quote_->newCustomerForm().*member);
    return {};
}

bool QuoteCustomerView::newCustomerStarted() const { return quote_ && quote_->newCustomerStarted(); }

bool QuoteCustomerView::dealLocked() const
{
    if (!quote_) return false;
    const NewCustomerQuoteProgress& progress = quote_->newCustomerProgress();
    return progress.converted || progress.pendingStep;
}

QString QuoteCustomerView::currencyCode() const { return quote_ ? qtText(quote_->currencyCode()) : QString(); }
bool QuoteCustomerView::demoMode() const { return quote_ && quote_->demoMode(); }

QVariantList QuoteCustomerView::campaignOptions() const
{
    if (!quote_) return {};
    const QuoteCRMChoices& crm = quote_->crm();
    // Whether the campaigns were loaded goes along with the list, since an empty list alone cannot
    // tell none from not yet loaded.
    return choiceOptionList(choiceoptions::campaigns(quote_->newCustomerForm(), crm.selectedCampaignID(),
                                                     crm.campaigns(), crm.campaignsLoaded()));
}

QString QuoteCustomerView::selectedCampaignID() const
{
    return quote_ ? qtText(quote_->crm().selectedCampaignID()) : QString();
}

QVariantList QuoteCustomerView::pipelineOptions() const
{
    if (!quote_) return {};
    const QuoteCRMChoices& crm = quote_->crm();
    // Here a sync time serves as the loaded flag; just its presence counts, not its age.
    return choiceOptionList(
        choiceoptions::pipelines(quote_->newCustomerForm(), crm.pipelines(), crm.pipelinesSyncedAt().has_value()));
}

QString QuoteCustomerView::selectedPipelineID() const
{
    return quote_ ? qtText(quote_->crm().selectedPipelineID()) : QString();
}
bool QuoteCustomerView::isSyncingPipelines() const { return quote_ && quote_->crm().isSyncing(); }
QString QuoteCustomerView::pipelineSyncError() const
{
    return quote_ ? qtText(quote_->crm().pipelineSyncError()) : QString();
}
QString QuoteCustomerView::campaignSyncError() const
{
    return quote_ ? qtText(quote_->crm().campaignSyncError()) : QString();
}

QString QuoteCustomerView::previousPipelineNote() const
{
    return quote_ ? qtText(customertext::previousPipelineNote(quote_->newCustomerForm())) : QString();
}

QString QuoteCustomerView::closingDateLine() const
{
    if (!quote_) return {};
    return qtText(customertext::closingDateLine(quote_->newCustomerClosingDate(), quote_->newCustomerForm().isWalkIn()));
}

QString QuoteCustomerView::leadLine() const
{
    return quote_ ? qtText(customertext::leadLine(quote_->newCustomerProgress())) : QString();
}

QString QuoteCustomerView::conversionLine() const
{
    return quote_ ? qtText(customertext::conversionLine(quote_->newCustomerProgress())) : QString();
}

QString QuoteCustomerView::estimateLine() const
{
    return quote_ ? qtText(customertext::estimateLine(quote_->newCustomerProgress())) : QString();
}

QString QuoteCustomerView::workflowStatus() const
{
    return quote_ ? qtText(quote_->newCustomer().workflowStatus()) : QString();
}

bool QuoteCustomerView::showsRecovery() const
{
    // A step pending during a running creation does not count: recovery is offered once nothing is
    // being created.
    return quote_ && quote_->newCustomerProgress().pendingStep && !quote_->isCreating();
}

bool QuoteCustomerView::canRecoverBooksImport() const { return quote_ && quote_->canRecoverBooksImport(); }
QString QuoteCustomerView::retryTitle() const { return qtText(customertext::retryTitle(canRecoverBooksImport())); }

void QuoteCustomerView::setFormText(const QString& field, const QString& text)
{
    if (!quote_) return;
    for (const auto& [name, member] : formTexts) {
        // A field the table does not know runs through the loop and changes nothing.
        if (field != QLatin1String(name)) continue;
        // The form is copied, one text replaced and the whole handed back, so the other members
        // stay as they are and the change passes through the quote's own setter.
        NewCustomerQuoteForm form = quote_->newCustomerForm();
        form.*member = text.toStdString();
        quote_->setNewCustomerForm(std::move(form));
        return;
    }
}

void QuoteCustomerView::selectCampaign(const QString& id)
{
    // An empty ID gets no special treatment: it is passed on when something is selected and
    // ignored when nothing is.
    if (quote_ && id != selectedCampaignID()) quote_->crm().selectCampaign(id.toStdString());
}

void QuoteCustomerView::selectPipeline(const QString& id)
{
    if (quote_ && id != selectedPipelineID()) quote_->crm().selectPipeline(id.toStdString());
}

void QuoteCustomerView::finishEditingDealAmount()
{
    if (quote_) quote_->crm().finishEditingDealAmount();
}

void QuoteCustomerView::refreshPipelines()
{
    // Progress and errors are read from this same object, and its changed signal brings
    // isSyncingPipelines and the two sync errors up to date.
    if (quote_) quote_->crm().sync(true);
}

}  // namespace tarnel

#include "moc_QuoteCustomerView.cpp"
