#include "app/platform/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tarnel {

bool DesktopUrlOpener::open(const std::string& address) const
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace tarnel
