#include "AppTestSupport.h"

#include "core/storage/Preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QFile>
#include <QQmlEngine>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <string_view>
#include <vector>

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

void AppTestHome::chooseShortcut(const std::string& preset)
{
    Preferences preferences = Preferences::load(*defaults_);
    preferences.shortcut = preset;
    preferences.save(*defaults_);
}

void nextTurn() { QCoreApplication::processEvents(); }

void failOnQmlWarnings()
{
    // The engine names the file and line of every warning it gives, or says it is the engine.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|<Unknown File>|QQml|QQuick|qml:)")));
}

bool viewShown(QQuickView& view)
{
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError& error : view.errors()) qWarning("%s", qPrintable(error.toString()));
        return false;
    }
    return QTest::qWaitForWindowExposed(&view);
}

QString tarnelExecutable() { return qEnvironmentVariable("TARNEL_EXECUTABLE"); }

}  // namespace tarnel::testing

namespace tarnel::testing {

namespace {

// The FAIL! lines of one suite's plain-text log, each with the location line after it.
QStringList failuresIn(const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList failures;
    bool lastWasFailure = false;
    while (!log.atEnd()) {
        const QString line = QString::fromUtf8(log.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("FAIL!"))) {
            failures.append(line);
            lastWasFailure = true;
        } else {
            if (lastWasFailure && line.startsWith(QStringLiteral("Loc:"))) failures.append(QStringLiteral("    ") + line);
            lastWasFailure = false;
        }
    }
    return failures;
}

}  // namespace

int runSuites(int argc, char** argv, std::initializer_list<TestRunner> runners)
{
    // A caller that chose its own output keeps it; otherwise each suite also logs to a file
    // that is read back for the summary.
    bool callerChoseOutput = false;
    for (int index = 1; index < argc; ++index)
        if (std::string_view(argv[index]) == "-o") callerChoseOutput = true;
    const QTemporaryDir logs;
    const QByteArray logPath = (logs.path() + QStringLiteral("/suite.txt")).toLocal8Bit();
    const QByteArray toScreen = "-,txt";
    const QByteArray toFile = logPath + ",txt";
    std::vector<char*> arguments(argv, argv + argc);
    if (!callerChoseOutput) {
        static char option[] = "-o";
        for (const QByteArray* target : {&toScreen, &toFile}) {
            arguments.push_back(option);
            arguments.push_back(const_cast<char*>(target->constData()));
        }
    }
    int failed = 0;
    QStringList failures;
    for (const TestRunner run : runners) {
        QFile::remove(QString::fromLocal8Bit(logPath));
        failed += run(static_cast<int>(arguments.size()), arguments.data());
        failures += failuresIn(QString::fromLocal8Bit(logPath));
    }
    if (!failures.isEmpty()) {
        std::fputs("\nFailed functions:\n", stdout);
        for (const QString& line : failures) std::fprintf(stdout, "  %s\n", line.toLocal8Bit().constData());
        std::fflush(stdout);
    }
    return failed == 0 ? 0 : 1;
}

QQuickItem* findNamedItem(QQuickItem* item, QLatin1String name)
{
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findNamedItem(child, name)) return found;
    return nullptr;
}

void clickCentre(QQuickWindow& window, const QQuickItem& item)
{
    const QPointF centre = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

bool waitForFrame(QQuickWindow& window)
{
    QSignalSpy frame(&window, &QQuickWindow::frameSwapped);
    window.update();
    return frame.wait(5000);
}

bool showQmlSample(QQuickView& view, const QString& file, const QByteArray& source)
{
    QFile sample(file);
    if (!sample.open(QIODevice::WriteOnly) || sample.write(source) != source.size()) return false;
    sample.close();
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setSource(QUrl::fromLocalFile(file));
    if (view.status() != QQuickView::Ready) {
        qWarning("%s", qPrintable(view.errors().isEmpty() ? file : view.errors().first().toString()));
        return false;
    }
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

}  // namespace tarnel::testing
