/*
 * Sorts the arguments of a start and announces the links among them as signals. Sign-in callbacks
 * are answered in a first pass over the arguments; designs and the search link follow from sort.
 */
#include "app/shell/IncomingLinks.h"

#include "app/platform/QtText.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/quote/PlanwrightQuoteHandoff.h"
#include "core/shell/TarnelSearchLink.h"

#include <QUrl>

namespace tarnel {

namespace {

bool isSchemeLink(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(qtText(PlanwrightAPI::callbackScheme), Qt::CaseInsensitive) == 0;
}

}  // namespace

IncomingLinks::IncomingLinks(QObject* parent) : QObject(parent) {}

bool IncomingLinks::isSignInCallback(const QUrl& url)
{
    return isSchemeLink(url) && url.host() == QLatin1String("planwright") && url.path() == QLatin1String("/callback");
}

IncomingLinks::Sorted IncomingLinks::sort(const QStringList& arguments)
{
    Sorted sorted;
    for (const QString& argument : arguments) {
        const std::string text = argument.toStdString();
        // Tested first, so a text that both tests accept counts as a design.
        if (PlanwrightQuoteHandoff::isHandoff(text))
            sorted.designs.push_back(argument);
        else if (TarnelSearchLink::isSearchLink(text))
            sorted.search = argument;
        else
            sorted.rest.push_back(argument);
    }
    return sorted;
}

bool IncomingLinks::receive(const QStringList& arguments)
{
    bool any = false;
    for (const QString& argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        if (!isSchemeLink(url)) continue;
        // Set for a link of no known kind too: host "planwright" with path "/other" emits no
        // callback signal, yet the answer is true.
        any = true;
        if (isSignInCallback(url)) {
            // Calling an empty std::function throws, hence the test before the call.
            if (signInReceiver_ && signInReceiver_(argument.toStdString())) Q_EMIT signInCallbackTaken();
            else Q_EMIT signInCallbackDropped();
        }
    }
    // Given search A, design B, a callback and search C, the callback's signal has already gone
    // out; B follows, then C, and A is dropped.
    const Sorted sorted = sort(arguments);
    for (const QString& design : sorted.designs) Q_EMIT designLinkReceived(design);
    // Of the search links handed over together, only the last one is acted on.
    if (!sorted.search.isEmpty()) Q_EMIT searchLinkReceived(sorted.search);
    return any || !sorted.designs.isEmpty() || !sorted.search.isEmpty();
}

}  // namespace tarnel

#include "moc_IncomingLinks.cpp"
