/*
 * Holds the view state of the quote pane and decides when its two sheets open and close. Heading
 * values are read from the quote at each call, and the quote's signals are passed on so that QML
 * reads them again. Requests wait in the composer and the hand-off model until `serveRequests`
 * takes them, either on a signal or when the pane appears. A reviewed hand-off goes through
 * `openHandOff` to the list sheet, the import sheet or, in a pane without an import sheet,
 * straight into the quote.
 */
#include "app/models/quote/QuotePaneState.h"

#include "app/models/quote/CabinetListQuoteHost.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/handoff/QuoteHandOffModel.h"
#include "app/models/session/ListAssistantService.h"
#include "core/quote/QuoteComposerTexts.h"
#include "core/storage/QuotePictureRecords.h"

namespace tarnel {

QuotePaneState::QuotePaneState(QObject* parent) : QObject(parent) {}

QuotePaneState::~QuotePaneState()
{
    // Work still running for the sheet must not reach it once the pane is gone.
    if (listSheet_) {
        listSheet_->close();
        // Left to its parent, the sheet would be deleted only in the QObject base destructor,
        // after the members of this class are gone.
        delete listSheet_;
    }
}

void QuotePaneState::setModel(AppModel* model)
{
    // Setting the same model again would connect its signals twice.
    if (model_ == model) return;
    if (model_) {
        disconnect(model_, nullptr, this, nullptr);
        disconnect(&model_->quote(), nullptr, this, nullptr);
        disconnect(&model_->quote().references(), nullptr, this, nullptr);
        disconnect(&model_->handOffs(), nullptr, this, nullptr);
    }
    model_ = model;
    if (model_) {
        QuoteModel& quote = model_->quote();
        // Read before the signals are connected, so the first change is compared with this model's
        // quote and not with the former one's.
        wasNewCustomer_ = quote.isNewCustomer();
        connect(&quote, &QuoteModel::quoteChanged, this, &QuotePaneState::quoteChanged);
        connect(&quote.references(), &QuoteReferenceSync::changed, this, &QuotePaneState::headingChanged);
        connect(&model_->composer(), &QuoteComposer::requestsChanged, this, &QuotePaneState::serveRequests);
        // A pasted list belongs to the catalog it was pasted against.
        connect(&model_->composer(), &QuoteComposer::catalogResetChanged, this,
                &QuotePaneState::closePastedList);
        connect(model_, &AppModel::catalogRevisionChanged, this, &QuotePaneState::catalogRevised);
        // A replacement belongs to the catalog and the quote it was opened on.
        const auto closeReplace = [this] {
            if (model_) model_->replaceLines().closeReplace();
        };
        connect(&model_->composer(), &QuoteComposer::catalogResetChanged, this, closeReplace);
        connect(&quote, &QuoteModel::quoteIdentityChanged, this, closeReplace);
        connect(&model_->handOffs(), &QuoteHandOffModel::reviewChanged, this, &QuotePaneState::serveHandOffReview);
    }
    // Both signals go out for a null model too, and the heading then falls back to empty and false
    // values.
    Q_EMIT modelChanged();
    Q_EMIT headingChanged();
}

QuoteModel* QuotePaneState::quote() const { return model_ ? &model_->quote() : nullptr; }

// MARK: the heading

QString QuotePaneState::countText() const
{
    const QuoteModel* quote = this->quote();
    if (!quote) return {};
    return QString::fromStdString(composertext::lineAndItemCount(quote->lines().size(), quote->itemCount()));
}

bool QuotePaneState::isSyncing() const { return quote() && quote()->references().isSyncing(); }

bool QuotePaneState::canSync() const
{
    const QuoteModel* quote = this->quote();
    // A sync already under way, a demo quote or a missing Books organization each rule out a new
    // sync.
    return quote && !quote->references().isSyncing() && !quote->demoMode() && quote->hasBooksOrganization();
}

bool QuotePaneState::showsBooksSetup() const
{
    const QuoteModel* quote = this->quote();
    return quote && !quote->hasBooksOrganization() && !quote->demoMode();
}

bool QuotePaneState::isLoadingQuote() const { return quote() && quote()->isLoadingQuote(); }

void QuotePaneState::syncReferences()
{
    if (QuoteModel* quote = this->quote()) quote->syncReferences(true);
}

void QuotePaneState::retryCheckedStep()
{
    if (QuoteModel* quote = this->quote()) quote->newCustomer().retryCheckedStep();
}

void QuotePaneState::quoteChanged()
{
    Q_EMIT headingChanged();
    // The import sheet's button follows whether a Books estimate is being created.
    if (showingImport_) Q_EMIT importChanged();
    const bool isNewCustomer = quote()->isNewCustomer();
    // The cursor is moved only when the quote turns into a new customer's or back; otherwise each
    // edit would pull it to the first-name field.
    if (isNewCustomer == wasNewCustomer_) return;
    wasNewCustomer_ = isNewCustomer;
    Q_EMIT newCustomerFocus(wantsFirstNameFocus());
}

bool QuotePaneState::wantsFirstNameFocus() const
{
    const QuoteModel* quote = this->quote();
    // Once the creation has started the field no longer asks for the cursor.
    return quote && quote->isNewCustomer() && !quote->newCustomerStarted();
}

// MARK: requests and sheets

void QuotePaneState::appeared()
{
    // Sent without comparing with the former state, because the pane has only now come on screen.
    Q_EMIT newCustomerFocus(wantsFirstNameFocus());
    serveRequests();
}

void QuotePaneState::serveRequests()
{
    if (!model_) return;
    // Taking a request uses it up, even when `pasteList` then refuses to open a sheet.
    if (model_->composer().takePasteListRequest()) pasteList();
    // The model is checked again because opening the list emits signals, and a handler may have
    // changed or removed it.
    if (model_ && model_->composer().takeQuoteImportRequest()) importClipboard();
    serveHandOffReview();
}

void QuotePaneState::serveHandOffReview()
{
    if (!model_ || !model_->handOffs().hasReview()) return;
    // The review is taken out here, so a signal and the pane's appearing cannot open it twice. The
    // check above is what allows the result to be read without another test.
    const std::optional<QuoteHandOffModel::Review> review = model_->handOffs().takeReview();
    openHandOff(review->kind == QuoteHandOffModel::Kind::list ? QStringLiteral("list") : QStringLiteral("importQuote"),
                QString::fromStdString(review->text));
}

QString QuotePaneState::pastedListCatalogText() const
{
    return pastedListCatalog_.isNull() ? QString() : pastedListCatalog_.toString(QUuid::WithoutBraces);
}

CabinetListSheet* QuotePaneState::listSheet() const { return listSheet_; }

bool QuotePaneState::pastedListIsCurrent() const
{
    // The identifier stored when the list was pasted must equal the composer's present one; a null
    // identifier never counts as current.
    return model_ && pastedList_ && !pastedListCatalog_.isNull() &&
           pastedListCatalog_ == model_->composer().catalogReset();
}

void QuotePaneState::pasteList()
{
    const QuoteModel* quote = this->quote();
    // A list that is already open is kept, not replaced by the clipboard.
    if (!quote || !offersPasteList_ || !quote->canEditDraft() || pastedList_) return;
    openPastedList(model_->composer().clipboardText());
}

void QuotePaneState::openPastedList(std::string text)
{
    // The identifier is stored before the sheet is built, but `pastedList_` only afterwards, so
    // `pastedListIsCurrent` answers false while the sheet is being constructed.
    pastedListCatalog_ = model_->composer().catalogReset();
    CabinetListHost host = cabinetListHost(model_->quote());
    // The sheet's callbacks hold guarded pointers and not `this`: if the pane or the model is gone
    // they answer false or null, or do nothing.
    const QPointer<QuotePaneState> self(this);
    host.isCurrent = [self] { return self && self->pastedListIsCurrent(); };
    const QPointer<AppModel> model(model_);
    host.assistant = [model]() -> std::shared_ptr<ListAssistant> {
        return model ? listAssistant(model->payments()) : nullptr;
    };
    host.openSettings = [self] {
        if (self) Q_EMIT self->settingsRequested();
    };
    host.dismiss = [self] {
        if (self) self->closePastedList();
    };
    // The items and their revision number are passed together, here and in `catalogRevised`, so
    // the sheet can tell which catalog its items came from.
    listSheet_ = new CabinetListSheet(std::move(host), std::make_shared<const std::vector<InventoryItem>>(model_->listCatalog()),
                                      model_->catalogRevision(), std::move(text), this);
    // The list the sheet opened with: none when it refused a text past its limit.
    pastedList_ = listSheet_->text();
    Q_EMIT pastedListChanged();
}

void QuotePaneState::catalogRevised()
{
    // A revision updates the open sheet in place, while a reset of the catalog closes it through
    // `closePastedList`.
    if (listSheet_ && model_)
        listSheet_->catalogChanged(std::make_shared<const std::vector<InventoryItem>>(model_->listCatalog()),
                                   model_->catalogRevision());
}

void QuotePaneState::closePastedList()
{
    if (!pastedList_) return;
    // Cleared before the sheet is closed: should `close` come back here through the host's
    // `dismiss`, the check above ends that second call.
    pastedList_.reset();
    // The sheet may be the caller: it goes once its call has returned.
    if (listSheet_) {
        listSheet_->close();
        listSheet_->deleteLater();
        // The guarded pointer would stay set until the deferred deletion runs, so it is cleared by
        // hand and QML finds no sheet when the signal arrives.
        listSheet_ = nullptr;
    }
    Q_EMIT pastedListChanged();
}

void QuotePaneState::importClipboard()
{
    const QuoteModel* quote = this->quote();
    // An import sheet that is already open keeps its text; the clipboard does not overwrite it.
    if (!quote || !offersImport_ || quote->isCreating() || showingImport_) return;
    openImport(model_->composer().quoteImportStart());
}

void QuotePaneState::openImport(QuoteImportStart start)
{
    // Text, picture and error are all replaced before the signal, so nothing from an earlier
    // opening of the sheet is left.
    importText_ = std::move(start.text);
    importPicture_ = std::move(start.picture);
    importError_ = std::move(start.error);
    showingImport_ = true;
    Q_EMIT importChanged();
}

void QuotePaneState::setQuoteImportText(const QString& text)
{
    const std::string value = text.toStdString();
    // The editor writes back the text it was just given; stopping on equal text ends that loop and
    // keeps the error line.
    if (value == importText_) return;
    importText_ = value;
    // The error was about the text before this edit.
    importError_.reset();
    Q_EMIT importChanged();
}

void QuotePaneState::closeQuoteImport()
{
    if (!showingImport_) return;
    showingImport_ = false;
    // Announced before the held text is looked at, so QML sees the sheet close and then open
    // again, not just a change of text.
    Q_EMIT importChanged();
    // A hand-off that came while the user edited text of their own opens now, with its text.
    if (heldImport_) {
        // The held text is moved out and cleared first, so it opens one sheet and is not met again
        // at the next closing.
        std::string held = std::move(*heldImport_);
        heldImport_.reset();
        openImport(QuoteImportStart::ofText(std::move(held)));
    }
}

void QuotePaneState::openHandOff(const QString& kind, const QString& text)
{
    if (!model_) return;
    if (kind == QLatin1String("list")) {
        // The text is dropped when the pane has no list sheet, the draft cannot be edited or a
        // list is already open; unlike an import, a list is not held for later.
        if (!offersPasteList_ || !model_->quote().canEditDraft() || pastedList_) return;
        openPastedList(text.toStdString());
    } else if (kind == QLatin1String("importQuote") && offersImport_) {
        // Replacing the text the user is editing would lose it without a word: the hand-off waits
        // for the sheet to close. A later hand-off replaces one still waiting.
        if (showingImport_)
            heldImport_ = text.toStdString();
        else
            openImport(QuoteImportStart::ofText(text.toStdString()));
    } else if (kind == QLatin1String("importQuote")) {
        // Without an import sheet the text is imported at once, as one step the user can undo,
        // rather than taken out of the banner and dropped.
        try {
            model_->quote().importQuoteText(text.toStdString(), model_->allItems(), QuoteSheet{});
        } catch (const std::exception& error) {
            // There is no sheet with an error line in this case, so the refusal is shown as a
            // toast.
            model_->showToast(error.what(), ToastKind::failure);
        }
    }
}

}  // namespace tarnel

#include "moc_QuotePaneState.cpp"
