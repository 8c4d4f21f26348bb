/*
 * Keeps each pending request as a random id that the views read as text, empty when nothing is
 * pending. Asking stores a new id and signals; a view then takes the request, which clears it, so
 * one request is acted on once. Asking again before that replaces the id.
 */
#include "app/models/app/ComposerRequests.h"

#include "app/models/app/AppModel.h"

namespace tarnel {

namespace {

QString composerRequestText(const std::optional<QUuid>& request)
{
    return request ? request->toString(QUuid::WithoutBraces) : QString();
}

// Answers whether a request was pending, and clears it.
bool takeComposerRequest(std::optional<QUuid>& request)
{
    if (!request) return false;
    request.reset();
    return true;
}

}  // namespace

ComposerRequests::ComposerRequests(AppModel& app) : QObject(&app), app_(app) {}

void ComposerRequests::requestPasteList()
{
    app_.bringComposerForward();
    pasteListRequest_ = QUuid::createUuid();
    Q_EMIT requestsChanged();
}

void ComposerRequests::requestQuoteImport()
{
    // While a quote is being created the import is refused before the composer is brought forward
    // or anything is signalled.
    if (app_.quote().isCreating()) return;
    app_.bringComposerForward();
    quoteImportRequest_ = QUuid::createUuid();
    Q_EMIT requestsChanged();
}

bool ComposerRequests::takePasteListRequest()
{
    // Taking when nothing is pending emits no signal.
    if (!takeComposerRequest(pasteListRequest_)) return false;
    Q_EMIT requestsChanged();
    return true;
}

bool ComposerRequests::takeQuoteImportRequest()
{
    if (!takeComposerRequest(quoteImportRequest_)) return false;
    Q_EMIT requestsChanged();
    return true;
}

void ComposerRequests::renewCatalogReset()
{
    catalogReset_ = QUuid::createUuid();
    Q_EMIT catalogResetChanged();
}

QString ComposerRequests::pasteListRequestText() const { return composerRequestText(pasteListRequest_); }

QString ComposerRequests::quoteImportRequestText() const { return composerRequestText(quoteImportRequest_); }

}  // namespace tarnel
