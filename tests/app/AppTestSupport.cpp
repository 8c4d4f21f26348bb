#include "AppTestSupport.h"

#include <QDir>

namespace tarnel::testing {

AppTestHome::AppTestHome()
{
    for (const char* folder : {"runtime", "data", "config", "cache"}) QDir(folder_.path()).mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(folder_.path() + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    defaults_ = std::make_unique<JsonFileDefaultsStore>((folder_.path() + QStringLiteral("/config/defaults.json")).toStdString());
}

QProcessEnvironment AppTestHome::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path() + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path() + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("HOME"), path());
    return environment;
}

void AppTestHome::useInThisProcess() const
{
    const QProcessEnvironment environment = this->environment();
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, environment.value(QString::fromLatin1(name)).toUtf8());
}

QString tarnelExecutable() { return qEnvironmentVariable("TARNEL_EXECUTABLE"); }

}  // namespace tarnel::testing
