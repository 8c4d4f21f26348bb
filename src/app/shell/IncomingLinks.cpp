#include "app/shell/IncomingLinks.h"

#include "app/platform/QtText.h"
#include "core/planwright/PlanwrightAPI.h"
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

bool IncomingLinks::receive(const QStringList& arguments)
{
    bool any = false;
    QString search;
    for (const QString& argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        if (!isSchemeLink(url)) continue;
        any = true;
        if (isSignInCallback(url)) {
            if (signInReceiver_ && signInReceiver_(argument.toStdString())) Q_EMIT signInCallbackTaken();
            else Q_EMIT signInCallbackDropped();
        }
        // Of the search links handed over together, only the last one is acted on.
        if (TarnelSearchLink::isSearchLink(argument.toStdString())) search = argument;
        // Design hand-offs are read by the feature that owns them.
    }
    if (!search.isEmpty()) Q_EMIT searchLinkReceived(search);
    return any;
}

}  // namespace tarnel
