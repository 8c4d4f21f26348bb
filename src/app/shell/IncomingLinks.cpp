#include "app/shell/IncomingLinks.h"

#include "core/planwright/PlanwrightAPI.h"

#include <QUrl>

namespace tarnel {

namespace {

bool isSchemeLink(const QUrl& url)
{
    return url.isValid() &&
           url.scheme().compare(QString::fromUtf8(PlanwrightAPI::callbackScheme.data(),
                                                  static_cast<qsizetype>(PlanwrightAPI::callbackScheme.size())),
                                Qt::CaseInsensitive) == 0;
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
    for (const QString& argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        if (!isSchemeLink(url)) continue;
        any = true;
        if (isSignInCallback(url)) {
            if (signInReceiver_ && signInReceiver_(argument.toStdString())) Q_EMIT signInCallbackTaken();
            else Q_EMIT signInCallbackDropped();
        }
        // Search links and design hand-offs are read by the features that own them.
    }
    return any;
}

}  // namespace tarnel
