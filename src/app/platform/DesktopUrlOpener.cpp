#include "app/platform/DesktopUrlOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace tarnel {

namespace {

// The address as a web address, or an invalid one for anything else.
QUrl webAddress(const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) return {};
    return url;
}

}  // namespace

bool DesktopUrlOpener::open(const std::string& address) const
{
    const QUrl url = webAddress(address);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopUrlOpener::open(const std::string& address, std::function<void()> notOpened) const
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return open(address);
    return openWatched(address, std::move(notOpened));
}

bool DesktopUrlOpener::openWatched(const std::string& address, std::function<void()> notOpened) const
{
    const QUrl url = webAddress(address);
    if (!url.isValid()) return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return QDesktopServices::openUrl(url);
    // xdg-open may stay as long as the browser it started: it is watched, never waited for. With
    // no channel to this process, a browser it leaves behind outlives its end.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, notOpened](int code, QProcess::ExitStatus status) {
        if ((status != QProcess::NormalExit || code != 0) && notOpened) notOpened();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, notOpened](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        if (notOpened) notOpened();
        process->deleteLater();
    });
    process->start();
    return true;
}

}  // namespace tarnel
