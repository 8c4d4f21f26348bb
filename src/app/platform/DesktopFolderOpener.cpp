#include "app/platform/DesktopFolderOpener.h"

#include <QObject>
#include <QProcess>

#include <memory>
#include <utility>

namespace tarnel {

void DesktopFolderOpener::open(const std::filesystem::path& folder, QObject& context,
                               std::function<void(bool opened)> answered) const
{
    // No parent: a parent's end would kill the opener and, in a generic session, the file manager
    // it runs in the foreground. The process object goes once the opener has ended.
    auto* process = new QProcess();
    process->setProgram(program_);
    process->setArguments({QString::fromStdString(folder.string())});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    auto reply = std::make_shared<std::function<void(bool)>>(std::move(answered));
    const auto once = [reply](bool opened) {
        if (!*reply) return;
        const std::function<void(bool)> call = std::exchange(*reply, nullptr);
        call(opened);
    };
    QObject::connect(process, &QProcess::finished, &context,
                     [once](int code, QProcess::ExitStatus status) {
                         once(status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, &context, [once](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) once(false);
    });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) process->deleteLater();
    });
    process->start();
}

}  // namespace tarnel
