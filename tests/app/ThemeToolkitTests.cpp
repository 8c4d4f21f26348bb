/*
 * Checks the theme toolkit along the path a choice takes: a ThemeStore keeps and publishes it, an
 * AppAppearance adds the desktop's wishes, a ThemedRoot resolves both for one QML engine, and the
 * toolkit's items draw the result. The helpers supply a picture with known pixels, a desktop
 * portal on a thread of its own, and a window with its own store. The drawing tests load a small
 * QML sample, wait for a frame and compare grabbed pixels with a QPainter drawing, with another
 * window or with known colours. Counters and signal spies are read as differences around a step,
 * because setting up may already have drawn or published. A root is given its theme before the
 * sample loads wherever the first frame depends on it.
 */
#include "AppTestSupport.h"

#include "app/models/appearance/ThemeStore.h"
#include "app/platform/AppAppearance.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemeLook.h"
#include "app/theme/SharedPictureItem.h"
#include "app/theme/ThemePictureData.h"
#include "app/theme/SymbolImages.h"
#include "app/theme/ThemedRoot.h"
#include "core/theme/ThemePictureSizes.h"
#include "core/theme/Wallpaper.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtMath>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The square covers pixels 10 to 29 both ways, so a test can sample (2, 2) for the clear margin
// and (20, 20) for solid red, each several pixels away from the edge, where lossy compression
// blurs.
QImage redSquareOnClear()
{
    // The format has to carry alpha: without it the clear margin would already be opaque before
    // the code under test sees it.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 30; ++x) image.setPixelColor(x, y, Qt::red);
    }
    return image;
}

// The day is the same in each call, so two results differ by their time of day alone.
QDateTime at(int hour, int minute) { return QDateTime(QDate(2026, 3, 2), QTime(hour, minute)); }

// The settings of a desktop portal, as the portal serves them: `Read` answers the colour scheme
// (a variant in a variant), and `SettingChanged` tells a change.
class PortalSettings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // The test starts from 0 and expects it to come out as the light scheme.
    std::atomic<uint> colorScheme{0};

public Q_SLOTS:
    // Only the colour scheme is known here. Any other group or key gets a D-Bus error, so a caller
    // sees a failed read and not an empty value.
    QDBusVariant Read(const QString& group, const QString& key)
    {
        // The outer variant is the slot's return type and the inner one holds the number, so a
        // reader has to unwrap twice to reach the uint.
        if (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(colorScheme.load())));
        // After an error reply Qt D-Bus ignores the slot's return value, so the empty variant
        // returned below never goes out as a second answer.
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Requested setting not found"));
        return {};
    }

Q_SIGNALS:
    // Here the value sits in one variant, while Read answers with two; a listener that shares its
    // unwrapping between them has to cope with both depths.
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

// A desktop portal on the session bus, on a connection and a thread of its own, as another
// process would be: the application's blocking reads get their answers.
class FakeDesktopPortal {
public:
    // Starts the thread, then exports the portal from it. The blocking call holds the constructor
    // until the lambda has run, so registered_ is settled, and can be read without a lock, once
    // the object exists.
    FakeDesktopPortal() : anchor_(new QObject)
    {
        // An object can be pushed to another thread only from the thread it lives in and only
        // while it has no parent, so this comes before anything else uses it.
        anchor_->moveToThread(&thread_);
        // The thread has to be running its event loop before the blocking call below, which would
        // otherwise wait for ever.
        thread_.start();
        // The object, its export and its removal all happen on the portal's thread.
        QMetaObject::invokeMethod(anchor_, [this] {
            // Created inside the lambda so that it belongs to the portal's thread; the calls
            // coming in from the bus are then answered there even while the test's thread is
            // blocked in a read.
            settings_ = new PortalSettings;
            // A connection under its own name is separate from the application's session bus
            // connection, so requests really travel over the bus.
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QString::fromLatin1(connectionName));
            // The steps stop at the first failure. The service name is claimed last, so whoever
            // finds the name also finds the object behind it. Claiming fails when another program,
            // such as a real portal, already owns the name.
            registered_ = bus.isConnected() &&
                          bus.registerObject(QString::fromLatin1(path), settings_,
                                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
                          bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
        }, Qt::BlockingQueuedConnection);
    }
    // Undoes the constructor on the same thread. The blocking call returns only when the objects
    // are gone, so the thread is then stopped with no work left on it.
    ~FakeDesktopPortal()
    {
        QMetaObject::invokeMethod(anchor_, [this] {
            // Built from a name alone, a QDBusConnection refers to the connection already open
            // under that name and opens no new one.
            QDBusConnection(QString::fromLatin1(connectionName)).unregisterObject(QString::fromLatin1(path));
            // Closing the connection also gives up the service name, which leaves it free for the
            // next portal on this bus.
            QDBusConnection::disconnectFromBus(QString::fromLatin1(connectionName));
            // Deleted in the thread it lives in, after the export is withdrawn, so no call can
            // reach it any more.
            delete settings_;
            // The anchor goes last because this very lambda was delivered through it.
            delete anchor_;
        }, Qt::BlockingQueuedConnection);
        // Destroying a QThread that is still running aborts the program, so its end is waited for
        // before the member goes.
        thread_.quit();
        thread_.wait();
    }
    // A copy would hold the same raw pointers and delete them a second time.
    FakeDesktopPortal(const FakeDesktopPortal&) = delete;
    FakeDesktopPortal& operator=(const FakeDesktopPortal&) = delete;

    // False when there is no bus, or when the object or the service name could not be registered;
    // a test should check it before it relies on any answer.
    bool registered() const { return registered_; }
    // The desktop turns light (0) or dark (1).
    void changeScheme(uint scheme)
    {
        // The value is stored before the signal goes out, so a listener that reads again on the
        // signal gets the new scheme. The call returns once the signal is sent, not once it is
        // received, which is why the test waits for the effect.
        QMetaObject::invokeMethod(anchor_, [this, scheme] {
            settings_->colorScheme = scheme;
            Q_EMIT settings_->SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                                             QDBusVariant(scheme));
        }, Qt::BlockingQueuedConnection);
    }

private:
    // Qt's label for the connection inside this process, not a name on the bus. The destructor
    // finds the connection by it, so both uses have to match.
    static constexpr const char* connectionName = "tarnel-test-portal";
    static constexpr const char* path = "/org/freedesktop/portal/desktop";
    QThread thread_;
    // Does nothing itself: it is the receiver whose thread decides where the lambdas run.
    QObject* anchor_;
    // Created, used and deleted on thread_; the test's thread reaches it only through the blocking
    // calls.
    PortalSettings* settings_ = nullptr;
    bool registered_ = false;
};

// A window of the toolkit's items over a store of its own, showing one sample file.
struct ThemedSample {
    // The order of these members matters. The store is built from the home's defaults, and members
    // are destroyed in reverse, so the window whose engine was given the store's address goes
    // before the store does.
    AppTestHome home;
    ThemeStore store{home.defaults()};
    TarnelWindow view;
    QTemporaryDir folder;

    // Installed before show() loads a sample, so the first bindings of the sample already read
    // this store's theme.
    ThemedSample() { ThemedRoot::install(*view.engine(), &store, nullptr); }
    bool show(const QByteArray& source) { return showQmlSample(view, folder.filePath(QStringLiteral("sample.qml")), source); }
    QQuickItem* find(const char* name) { return findNamedItem(view.contentItem(), QLatin1String(name)); }
};

}  // namespace

// The Qt side of the resolved theme: the store's signals, the root's rules under the desktop's
// wishes, the forced light or dark scheme, and theme pictures.
class ThemeToolkitTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so it is in
    // force for every case.
    void init() { failOnQmlWarnings(); }

    // Every symbol a view names as it is written is one the symbol table draws: an unknown name
    // draws an empty square.
    void everySymbolTheViewsNameIsDrawn()
    {
        // Matches a literal name in the same block as the icon: `SymbolIcon { size: 12; name:
        // "pin" }` gives pin. The class `[^{}]` stops the search at the first brace, so the name
        // of a nested or later item is not taken for the icon's own. A name worked out by an
        // expression is not matched.
        const QRegularExpression named(QStringLiteral(R"re(SymbolIcon\s*\{[^{}]*?\bname:\s*"([^"]+)")re"));
        // Catches the other spelling, a `symbol:` property on any item, again only where a quoted
        // text follows directly.
        const QRegularExpression symbol(QStringLiteral(R"re(\bsymbol:\s*"([^"]+)")re"));
        QStringList unknown;
        int seen = 0;
        // Walks the QML built into the program's resources, subfolders included, so the files
        // checked are those the application would load.
        QDirIterator files(QStringLiteral(":/qt/qml/Tarnel/qml"), {QStringLiteral("*.qml")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpression* pattern : {&named, &symbol}) {
                QRegularExpressionMatchIterator matches = pattern->globalMatch(text);
                while (matches.hasNext()) {
                    const QString name = matches.next().captured(1);
                    ++seen;
                    // Names are collected instead of failing at the first, so one run reports each
                    // unknown symbol with the file that holds it.
                    if (SymbolNames::resource(name).isEmpty()) unknown << path + QStringLiteral(": ") + name;
                }
            }
        }
        // Guards against an empty search: if the folder moved or the patterns stopped matching,
        // the list of unknown names would be empty and the next check would pass with nothing
        // examined.
        QVERIFY(seen > 50);
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral("; "))));
    }
    // Follows one store through a choice and a draft. Each signal is expected exactly once per
    // change, since a second one would make every listener resolve the theme again.
    void storePublishesTheResolvedThemeAfterEachChange()
    {
        AppTestHome home;
        ThemeStore store(home.defaults());
        QCOMPARE(store.appTheme().theme.id, std::string(Theme::defaultID));
        // Opening a store only reads: no settings are written until something is chosen.
        QVERIFY(!home.defaults().value(AppearanceStore::key));
        QSignalSpy settings(&store, &ThemeStore::settingsChanged);
        QSignalSpy resolved(&store, &ThemeStore::appThemeChanged);
        store.use(QStringLiteral("preset:sunset"));
        QCOMPARE(settings.count(), 1);
        QCOMPARE(resolved.count(), 1);
        QCOMPARE(store.appTheme().theme.id, std::string("preset:sunset"));
        // No delay was asked for with storeSoonAfterChanges, so the choice is already written when
        // use() returns.
        QVERIFY(home.defaults().value(AppearanceStore::key));

        // A draft stands in for the chosen theme: the resolved theme carries the draft's id until
        // the draft is discarded, and then the earlier choice is back without being chosen again.
        QSignalSpy draft(&store, &ThemeStore::draftChanged);
        store.customize();
        QCOMPARE(draft.count(), 1);
        QVERIFY(store.hasDraft());
        QCOMPARE(store.appTheme().theme.id, store.draft()->id);
        store.discardDraft();
        QCOMPARE(store.appTheme().theme.id, std::string("preset:sunset"));
    }

    // The shell draws a chosen theme first and stores it after: on disk soon after the choice,
    // at once when asked, and whatever is left when the store goes (the application quits).
    void storeSoonAfterChangesLosesNoChoice()
    {
        AppTestHome home;
        // Builds a new AppearanceStore for each reading, so it tells what has really been written
        // and not what the ThemeStore holds in memory.
        const auto storedActive = [&home] { return AppearanceStore(home.defaults()).settings().active; };
        {
            ThemeStore store(home.defaults());
            // Even a delay of 0 puts the writing off until the event loop turns. That is why
            // nothing is stored straight after use(), and why QTRY_COMPARE, which runs the loop,
            // sees it arrive.
            store.storeSoonAfterChanges(0);
            QSignalSpy resolved(&store, &ThemeStore::appThemeChanged);
            store.use(QStringLiteral("preset:sunset"));
            QCOMPARE(resolved.count(), 1);
            QVERIFY(!home.defaults().value(AppearanceStore::key));
            QTRY_COMPARE(storedActive(), std::string("preset:sunset"));

            // No events run between these three lines, so arctic can only have been written by
            // storeNow().
            store.use(QStringLiteral("preset:arctic"));
            store.storeNow();
            QCOMPARE(storedActive(), std::string("preset:arctic"));

            // With the default delay, and no events processed before the check, maple is still
            // waiting and the stored choice stays arctic. The end of the block then destroys the
            // store with that write outstanding.
            store.storeSoonAfterChanges();
            store.use(QStringLiteral("preset:maple"));
            QCOMPARE(storedActive(), std::string("preset:arctic"));
        }
        // Read after the store is gone: its destruction has to write the waiting choice, or the
        // old arctic would be found here.
        QCOMPARE(storedActive(), std::string("preset:maple"));
    }

    // The desktop's light or dark preference is read at the start, its answer taken as it comes
    // (a hung portal holds nothing back), and followed while running: the portal's signal turns the
    // root dark at once.
    void theDesktopSchemeIsFollowedWhileRunning()
    {
        if (!QDBusConnection::sessionBus().isConnected()) QSKIP("No session bus: run the tests under dbus-run-session.");
        // Declared before the appearance, so it is on the bus when watchDesktop() asks and is torn
        // down after the appearance.
        FakeDesktopPortal portal;
        QVERIFY(portal.registered());
        AppAppearance appearance;
        // Set to dark on purpose, the opposite of what the portal will answer. The turn to light
        // then proves that an answer arrived; starting from light, the check would pass with no
        // portal at all.
        appearance.setSystemScheme(ThemeScheme::dark);
        appearance.watchDesktop();
        // The answer comes through the event loop some time after watchDesktop() returns, so the
        // scheme is polled and not compared at once.
        QTRY_COMPARE(appearance.scheme(), ThemeScheme::light);
        ThemedRoot root(nullptr);
        root.follow(nullptr, &appearance);
        QVERIFY(!root.dark());

        QSignalSpy changed(&root, &ThemedRoot::changed);
        // changeScheme() blocks this thread without turning its event loop, so the change cannot
        // be delivered before wait() begins to listen for it.
        portal.changeScheme(1);
        QVERIFY(changed.wait());
        QVERIFY(root.dark());
        portal.changeScheme(0);
        QVERIFY(changed.wait());
        QVERIFY(!root.dark());
    }

    // Takes one root through the wishes of the desktop and the settings in turn. The steps build
    // on each other: increased contrast stays on when the dark scheme is forced, so the last
    // colours come from the dark, increased set.
    void rootFollowsTheStoreAndTheDesktop()
    {
        AppTestHome home;
        ThemeStore store(home.defaults());
        AppAppearance appearance;
        appearance.setSystemScheme(ThemeScheme::light);
        ThemedRoot root(nullptr);
        root.follow(&store, &appearance);
        QVERIFY(!root.reduceMotion());
        // A duration passes through unchanged while motion is allowed and becomes 0 once it is
        // reduced, so an animation given it ends at once.
        QCOMPARE(root.motion(150), 150);

        // The desktop's reduce motion adds to the settings' switch.
        appearance.setSystemReducesMotion(true);
        QVERIFY(root.reduceMotion());
        QCOMPARE(root.motion(150), 0);
        // The living accent stands on its half glow.
        QCOMPARE(root.livingGlow(1234.5).value(QStringLiteral("opacity")).toDouble(), 0.4);
        // The time handed in is arbitrary: with motion reduced the glow and the hue rest at fixed
        // values and no longer depend on it.
        QCOMPARE(root.livingGlow(1234.5).value(QStringLiteral("radius")).toDouble(), 6.5);
        QCOMPARE(root.livingHue(6), 0.0);
        // The desktop's wish is withdrawn first, so the reduced motion seen next can only come
        // from the settings.
        appearance.setSystemReducesMotion(false);
        store.update([](AppearanceSettings& s) { s.reduceMotion = true; });
        QVERIFY(root.reduceMotion());

        // The settings' increased contrast picks the increased colour set.
        store.update([](AppearanceSettings& s) { s.increaseContrast = true; });
        QCOMPARE(root.colors()->text(), toQColor(store.appTheme().colorSet(ThemeScheme::light, true).text));
        // Increased contrast also lifts faint lines: a stroke asked for at 0.1 comes back as 0.45.
        QCOMPARE(root.stroke(0.1), 0.45);

        // A forced scheme wins over the light one the desktop was given above.
        appearance.setForced(ThemeScheme::dark);
        QVERIFY(root.dark());
        QCOMPARE(root.colors()->background(), toQColor(store.appTheme().colorSet(ThemeScheme::dark, true).background));
    }

    // A theme whose base forces a scheme reaches a window twice: through the appearance, which the
    // shell moves first, and through the store. The window works out what it shows once, in the
    // scheme the base forces.
    void aChosenThemeIsPublishedOnce_data()
    {
        // The columns `from` and `to` are the bases of the theme in use and of the one chosen
        // next. `dark` is the scheme expected afterwards with the desktop at light, so a system
        // base ends up light.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("dark");
        QTest::newRow("to a dark base") << int(ThemeBase::system) << int(ThemeBase::dark) << true;
        QTest::newRow("dark to light base") << int(ThemeBase::dark) << int(ThemeBase::light) << false;
        // With equal bases the appearance has nothing to change, so the single publish has to come
        // from the store alone.
        QTest::newRow("same base") << int(ThemeBase::system) << int(ThemeBase::system) << false;
    }
    // Two routes lead to the root for one choice, and the count of publishes shows whether they
    // were joined into one.
    void aChosenThemeIsPublishedOnce()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, dark);
        AppTestHome home;
        ThemeStore store(home.defaults());
        store.update([&](AppearanceSettings& settings) {
            const std::vector<Theme>& presets = Theme::presets();
            for (int i = 0; i < 2; ++i) {
                // The first preset is skipped: i = 0 copies presets[1] and i = 1 copies
                // presets[2], so the two themes come from different presets even in the row where
                // their bases agree. At least three presets are needed.
                Theme theme = presets[static_cast<std::size_t>(i + 1)];
                // Ids have to be unique for use() to pick the right one; these become
                // custom:base-0 and custom:base-1.
                theme.id = "custom:base-" + std::to_string(i);
                theme.name = "Base " + std::to_string(i);
                theme.base = static_cast<ThemeBase>(i == 0 ? from : to);
                settings.themes.push_back(theme);
            }
        });
        AppAppearance appearance;
        appearance.setSystemScheme(ThemeScheme::light);
        // Plays the shell's part: it derives the forced scheme from the theme just chosen and
        // hands it to the appearance.
        const auto applyBase = [&] {
            appearance.apply(AppearanceChoice::system, store.settings(), store.appTheme().theme);
        };
        // Connected before root.follow(), because Qt calls slots in the order they were connected.
        // The appearance is thus moved before any slot that follow() adds runs for the same
        // signal.
        QObject::connect(&store, &ThemeStore::appThemeChanged, &appearance, applyBase);
        store.use(QStringLiteral("custom:base-0"));
        ThemedRoot root(nullptr);
        root.follow(&store, &appearance);

        // Whatever was published while setting up is left out by counting from here.
        const int before = root.publishes();
        QSignalSpy changed(&root, &ThemedRoot::changed);
        store.use(QStringLiteral("custom:base-1"));
        QCOMPARE(root.publishes() - before, 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(root.dark(), dark);
        QCOMPARE(root.appTheme().theme.id, std::string("custom:base-1"));
        const ThemeScheme scheme = dark ? ThemeScheme::dark : ThemeScheme::light;
        QCOMPARE(root.colors()->background(), toQColor(store.appTheme().colorSet(scheme, false).background));

        // The desktop's own change is still taken.
        appearance.setSystemIncreasesContrast(true);
        // The second publish has no store change behind it, which shows that joining the two
        // routes does not swallow a change that comes through the appearance alone.
        QCOMPARE(root.publishes() - before, 2);
        QCOMPARE(root.colors()->text(), toQColor(store.appTheme().colorSet(scheme, true).text));
    }

    // The size is rounded after scaling: 13 × 1.15 = 14.95 becomes 15, and at 0.75 points to a
    // logical pixel that makes 11.25 points.
    void fontScalesWithTheTextSize()
    {
        AppTestHome home;
        ThemeStore store(home.defaults());
        ThemedRoot root(nullptr);
        root.follow(&store, nullptr);
        store.update([](AppearanceSettings& s) { s.textSize = 1.15; });
        // 15 of the theme's points, one logical pixel each.
        QCOMPARE(root.fontOf(13, QString(), QString()).pointSizeF(), 15 * 0.75);
        // Bold text moves the body font up to Medium, while a heading that is already semibold
        // keeps its weight.
        store.update([](AppearanceSettings& s) { s.boldText = true; });
        QCOMPARE(root.fontOf(13, QString(), QString()).weight(), QFont::Medium);
        QCOMPARE(root.headingWeight(QStringLiteral("semibold")), QStringLiteral("semibold"));
    }

    // Runs the same change with motion allowed and with motion reduced. A new engine for each pass
    // gives each its own root, so the first setting cannot reach the second.
    void swapSymbolCrossFadesOnlyWhenMotionIsAllowed()
    {
        for (const bool reduce : {false, true}) {
            QQmlEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            AppearanceSettings settings;
            settings.reduceMotion = reduce;
            // Shown before the component is created, so the symbol has its motion rule from its
            // first binding.
            ThemedRoot::of(engine)->show(AppTheme(Theme::defaultTheme(), settings), ThemeScheme::light);
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport Tarnel\nSwapSymbol { systemName: \"pin\" }", QUrl());
            // create() leaves the object to the caller, who has to delete it; it is null when the
            // QML fails, and errorString() then tells why.
            std::unique_ptr<QObject> symbol(component.create());
            QVERIFY2(symbol, qPrintable(component.errorString()));
            symbol->setProperty("systemName", QStringLiteral("pin.fill"));
            // Both items are fetched after the change, because by then `shown` has to be the one
            // carrying the new name.
            auto* shown = symbol->property("shown").value<QQuickItem*>();
            auto* hidden = symbol->property("hidden").value<QQuickItem*>();
            QCOMPARE(shown->property("name").toString(), QStringLiteral("pin.fill"));
            if (reduce) {
                // At once: the new symbol in full, the old one gone.
                QCOMPARE(shown->opacity(), 1.0);
                QCOMPARE(hidden->opacity(), 0.0);
            } else {
                // No events have run since the change, so the fade is still under way; the two
                // polls below turn the loop until it ends.
                QVERIFY(shown->opacity() < 1.0);
                QTRY_COMPARE(shown->opacity(), 1.0);
                QTRY_COMPARE(hidden->opacity(), 0.0);
                // The leaving symbol also shrinks, to 0.85 of its size.
                QCOMPARE(hidden->scale(), 0.85);
            }
        }
    }

    // Two options share the value "b", so the title depends on the order of the options: "Second"
    // comes before "Again" and wins.
    void dropdownShowsTheFirstMatchingTitleAndWritesTheChoice()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport Tarnel\nDropdown { title: \"Mode\"; selection: \"b\"; options: ["
            "{title: \"First\", value: \"a\"}, {title: \"Second\", value: \"b\"}, {title: \"Again\", value: \"b\"}] }",
            QUrl());
        std::unique_ptr<QObject> dropdown(component.create());
        QVERIFY2(dropdown, qPrintable(component.errorString()));
        QCOMPARE(dropdown->property("currentTitle").toString(), QStringLiteral("Second"));
        // A selection that matches no option gives an empty title and not the title chosen before.
        dropdown->setProperty("selection", QStringLiteral("none of them"));
        QCOMPARE(dropdown->property("currentTitle").toString(), QString());
        // Without any options the index is -1, the usual mark for no entry.
        dropdown->setProperty("options", QVariantList());
        QCOMPARE(dropdown->property("selectedIndex").toInt(), -1);
    }

    // The views read the theme's looks by name, and hear of a change only when a look differs.
    void theLooksFollowTheThemeByName()
    {
        // Counts how often the look announces itself, next to what it says, so a needless signal
        // fails as surely as a missing one.
        ThemedRoot root(nullptr);
        ThemeLook* look = root.look();
        QSignalSpy changed(look, &ThemeLook::changed);
        const AppearanceSettings settings;
        root.show(AppTheme(*Theme::preset("preset:linen"), settings), ThemeScheme::light);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(look->fields(), QStringLiteral("underline"));
        QCOMPARE(look->pattern(), QStringLiteral("crosses"));
        QVERIFY(!look->dividers());
        QCOMPARE(look->wallpaperStrength(), 0.25);
        root.show(AppTheme(*Theme::preset("preset:linen"), settings), ThemeScheme::dark);
        // The same theme in the other scheme leaves the count at 1: none of these looks depends on
        // light or dark.
        QCOMPARE(changed.count(), 1);
        root.show(AppTheme(*Theme::preset("preset:sunset"), settings), ThemeScheme::dark);
        // One more signal, although several looks differ at once between the two themes.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(look->wallpaperGradient(), QStringLiteral("radial"));
        QCOMPARE(look->id(), QStringLiteral("preset:sunset"));
    }

    // A change wakes the bindings of the kinds of rule whose inputs differ, and those follow it;
    // the others are not evaluated again. A change of scheme wakes all but the corners'.
    void eachKindOfRuleWakesOnlyItsOwnBindings()
    {
        // Counts evaluations rather than values, since a binding woken for nothing gives the right
        // answer and shows up only as extra work.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        ThemedRoot* root = ThemedRoot::of(engine);
        const AppearanceSettings settings;
        Theme theme = Theme::defaultTheme();
        root->show(AppTheme(theme, settings), ThemeScheme::light);
        // Each binding below has the form `(Theme.revision, Theme.spacing(10))`. A comma
        // expression yields its last part, but reading the revision property makes the binding
        // depend on it; the method call alone would not. The binding therefore runs again when
        // that revision changes, and adds one to its counter as it does.
        QQmlComponent component(&engine);
        // The runs are counted in a plain object, which no binding depends on.
        component.setData(R"(
import QtQuick
import Tarnel
QtObject {
    readonly property var runs: ({metric: 0, color: 0, gradient: 0, ink: 0, corner: 0})
    readonly property real gap: { runs.metric += 1; return (Theme.revision, Theme.spacing(10)) }
    readonly property real corner: { runs.corner += 1; return (Theme.cornerRevision, Theme.radius(10)) }
    readonly property var border: { runs.color += 1; return (Theme.colorRevision, Theme.chosen("border")) }
    readonly property point start: { runs.gradient += 1; return (Theme.gradientRevision, Theme.buttonGradient().start) }
    readonly property color ink: { runs.ink += 1; return Theme.colors.text }
}
)",
                          QUrl());
        std::unique_ptr<QObject> bindings(component.create());
        QVERIFY2(bindings, qPrintable(component.errorString()));
        // Puts the counters in the order that the `woken` arrays use: metric, colour rule,
        // gradient, plain colour, corner. The order in the QML object is different, so an index
        // has to be read against this list.
        const auto runs = [&] {
            const QVariantMap counts = bindings->property("runs").toMap();
            return std::array{counts.value(QStringLiteral("metric")).toInt(), counts.value(QStringLiteral("color")).toInt(),
                              counts.value(QStringLiteral("gradient")).toInt(), counts.value(QStringLiteral("ink")).toInt(),
                              counts.value(QStringLiteral("corner")).toInt()};
        };
        // Creating the object evaluates each binding once; a higher number here would mean that
        // one already ran twice while loading.
        QCOMPARE(runs(), (std::array{1, 1, 1, 1, 1}));
        QCOMPARE(bindings->property("corner").toDouble(), 10.0);
        // The default theme chooses no border colour, so the rule answers with an undefined value.
        QVERIFY(!bindings->property("border").isValid());
        QCOMPARE(bindings->property("start").toPointF(), QPointF(0.5, 0));

        // One edit to the theme and the number of extra runs it may cause in each kind of binding.
        struct Step {
            const char* change;
            std::function<void(Theme&)> edit;
            // Runs of the metric, colour-rule, gradient, plain-colour and corner bindings.
            std::array<int, 5> woken;
        };
        // The edits pile up on one theme, so each step is compared with the look left by the step
        // before and not with the default. Where a row holds only zeros, the theme did change but
        // nothing these bindings read did.
        const std::vector<Step> steps = {
            {"a colour only", [](Theme& t) { t.light.setExtra(ThemeExtraColorKey::border, "#aa3300"); }, {0, 1, 0, 1, 0}},
            {"a gradient only", [](Theme& t) { t.gradientAngle = 90; }, {0, 0, 1, 0, 0}},
            {"the hue shift, in the gradients and their ends", [](Theme& t) { t.gradientShift = 30; }, {0, 0, 1, 0, 0}},
            {"the corners only", [](Theme& t) { t.roundness = 1.5; }, {0, 0, 0, 0, 1}},
            {"a metric only", [](Theme& t) { t.density = ThemeDensity::compact; }, {1, 0, 0, 0, 0}},
            {"the name only", [](Theme& t) { t.name = "Renamed"; }, {0, 0, 0, 0, 0}},
            {"the wallpaper's strength, read by the looks", [](Theme& t) { t.wallpaperStrength = 0.8; }, {0, 0, 0, 0, 0}},
            {"the accent, in the colours and the gradients", [](Theme& t) { t.light.accent = "#225588"; }, {0, 1, 1, 1, 0}},
        };
        for (const Step& step : steps) {
            const auto before = runs();
            step.edit(theme);
            // Stays in the light scheme throughout, which is why the steps edit the light palette;
            // an edit to the dark one would not show.
            root->show(AppTheme(theme, settings), ThemeScheme::light);
            const auto after = runs();
            for (std::size_t kind = 0; kind < after.size(); ++kind)
                QVERIFY2(after[kind] - before[kind] == step.woken[kind],
                         qPrintable(QStringLiteral("%1: kind %2 ran %3 times")
                                        .arg(QLatin1String(step.change))
                                        .arg(kind)
                                        .arg(after[kind] - before[kind])));
        }
        // Counting runs does not prove that the new values were taken, so the sum of the steps is
        // checked too: a radius of 10 at roundness 1.5 is 15, and the angle of 90 moves the
        // gradient's start from (0.5, 0) to (0, 0.5).
        QCOMPARE(bindings->property("corner").toDouble(), 15.0);
        QCOMPARE(bindings->property("border").value<QColor>(), QColor(QStringLiteral("#aa3300")));
        QCOMPARE(bindings->property("start").toPointF(), QPointF(0, 0.5));

        const auto before = runs();
        root->show(AppTheme(theme, settings), ThemeScheme::dark);
        const auto after = runs();
        // The first four kinds run once more each. The corner count at index 4 stays as it was,
        // since roundness belongs to the theme and not to a scheme.
        QCOMPARE(after, (std::array{before[0] + 1, before[1] + 1, before[2] + 1, before[3] + 1, before[4]}));
    }

    // A title's size follows its text and its font, and nothing else it is given; what it draws
    // follows its text, font, underline and width, and goes back to the same picture with them.
    void titlesFollowTheirTextFontAndSize()
    {
        // Changes one property at a time and keeps every picture, so later steps can be compared
        // with earlier ones pixel by pixel.
        ThemedSample sample;
        QQuickView& view = sample.view;
        QVERIFY(sample.show(R"(
import QtQuick
import Tarnel
Rectangle {
    width: 240
    height: 60
    color: "white"
    TitleLabel {
        objectName: "title"
        x: 10
        y: 10
        width: implicitWidth
        height: implicitHeight
        text: "Quote"
        font.pixelSize: 14
        color: "black"
    }
}
)"));
        QQuickItem* label = sample.find("title");
        QVERIFY(label);
        // Works out the expected size from the label's own current text and font, rounded up to
        // whole pixels, so the same lambda holds after each step.
        const auto measured = [&] {
            const QFontMetricsF metrics(label->property("font").value<QFont>());
            return QSizeF(std::ceil(metrics.horizontalAdvance(label->property("text").toString())), std::ceil(metrics.height()));
        };
        // The wait lets a pending change reach the screen before the grab, and the copy limits the
        // picture to the sample's own 240 by 60.
        const auto drawn = [&] {
            waitForFrame(view);
            return view.grabWindow().copy(0, 0, 240, 60);
        };
        QCOMPARE(label->implicitWidth(), measured().width());
        // Starts from the label's font and changes the pixel size alone, so the family and weight
        // cannot account for a difference.
        QFont larger = label->property("font").value<QFont>();
        larger.setPixelSize(20);
        struct Step {
            const char* change;
            const char* property;
            QVariant value;
            // The step whose picture this one repeats, or -1 for one unlike the step before.
            int sameAs;
        };
        // Steps that repeat a picture show that nothing of the change before is left behind:
        // taking the underline away has to give the plain "Order" again, and a colour set back has
        // to give the very first picture.
        const std::vector<Step> steps = {
            {"another text", "text", QStringLiteral("Order"), -1},
            {"an underline", "underline", true, -1},
            {"no underline again", "underline", false, 0},
            {"the first text again", "text", QStringLiteral("Quote"), -2},
            {"a colour", "color", QColor(QStringLiteral("#aa3300")), -1},
            {"the first colour again", "color", QColor(Qt::black), -2},
            {"a larger font", "font", larger, -1},
            {"a longer text", "text", QStringLiteral("Quote 1042 for the Lindqvist kitchen"), -1},
        };
        // The picture before any step sits at index 0, so step k is stored at k + 1. The third
        // step names step 0 and is thus compared with pictures[1].
        std::vector<QImage> pictures{drawn()};
        for (const Step& step : steps) {
            label->setProperty(step.property, step.value);
            // The size is checked before any frame is drawn: a layout reads it at once, so it may
            // not lag behind the text or the font.
            QVERIFY2(QSizeF(label->implicitWidth(), label->implicitHeight()) == measured(), step.change);
            pictures.push_back(drawn());
            const QImage& now = pictures.back();
            // -2 is the first picture of all.
            if (step.sameAs == -2) QVERIFY2(now == pictures.front(), step.change);
            else if (step.sameAs >= 0) QVERIFY2(now == pictures[static_cast<std::size_t>(step.sameAs) + 1], step.change);
            else QVERIFY2(now != pictures[pictures.size() - 2], step.change);
        }
        // Narrower than its text: the title ends in an ellipsis instead of running on.
        label->setWidth(60);
        // The last step left the label at its full text, so a narrower width has to change what is
        // drawn.
        QVERIFY(drawn() != pictures.back());
    }

    // A focus ring shows the corners and accent of the theme in use, whether it was shown or
    // hidden while the theme changed.
    void focusRingsShowTheThemeInUse()
    {
        // Covers a ring that is visible during a change and one that is hidden during it, then
        // changes back while both are visible.
        ThemedSample sample;
        ThemeStore& store = sample.store;
        QVERIFY(sample.show(R"(
import QtQuick
import Tarnel
Rectangle {
    width: 200
    height: 80
    Item { x: 20; y: 20; width: 60; height: 30; FocusRing { objectName: "shownRing" } }
    Item { x: 120; y: 20; width: 60; height: 30; FocusRing { objectName: "hiddenRing"; visible: false } }
}
)"));
        ThemedRoot* root = ThemedRoot::of(*sample.view.engine());
        // Kept as a copy, because it is needed for comparing and for going back after the store
        // has moved on to another theme.
        const Theme first = store.appTheme().theme;
        // Looks for a preset that differs from the first one in both roundness and accent;
        // otherwise a ring that kept its old look could still match one of the two checks.
        const auto other = std::find_if(Theme::presets().begin(), Theme::presets().end(), [&](const Theme& theme) {
            return theme.roundness != first.roundness && theme.light.accent != first.light.accent;
        });
        QVERIFY(other != Theme::presets().end());
        // Compares the ring with what the root answers at this moment. The ring's base radius of 9
        // goes through the same rule as any other corner.
        const auto showsTheTheme = [&](const char* name) {
            QQuickItem* ring = sample.find(name);
            return ring && ring->property("radius").toDouble() == root->radius(9) &&
                   ring->property("border").value<QObject*>()->property("color").value<QColor>() ==
                       root->colors()->property("accent").value<QColor>();
        };
        QVERIFY(showsTheTheme("shownRing"));
        store.use(QString::fromStdString(other->id));
        QVERIFY(showsTheTheme("shownRing"));
        // The theme changed while this ring was hidden, so it has to have caught up by the time it
        // becomes visible.
        sample.find("hiddenRing")->setVisible(true);
        QVERIFY(showsTheTheme("hiddenRing"));
        store.use(QString::fromStdString(first.id));
        QVERIFY(showsTheTheme("hiddenRing"));
    }

    // The drawn items hear of every difference in what the root shows, the plain properties'
    // inputs among them, and of nothing when the same is shown again.
    void drawnItemsHearOfEachDifferenceAndOfNothingElse()
    {
        // No engine, store or desktop takes part: the root gets its inputs directly, so a signal
        // can have no other source.
        ThemedRoot root(nullptr);
        Theme theme = Theme::defaultTheme();
        AppearanceSettings settings;
        ThemeScheme scheme = ThemeScheme::light;
        bool increased = false;
        // Resolves a new AppTheme on each call. Showing the same again therefore hands over an
        // equal object and not the identical one, and the root has to compare contents.
        const auto showAll = [&] { root.show(AppTheme(theme, settings), scheme, increased); };
        // The first look is shown before the spy exists, so the counts below belong to the steps
        // alone.
        showAll();
        QSignalSpy changed(&root, &ThemedRoot::changed);
        struct Step {
            const char* change;
            std::function<void()> edit;
        };
        // The name changes no drawn pixel, yet it counts as a difference here, unlike in the
        // bindings' test, where renaming wakes none of them. The edits build on one another.
        const std::vector<Step> steps = {
            {"a colour", [&] { theme.light.text = "#3a1d5c"; }},
            {"the picture", [&] { theme.picture = "data:image/png;base64,iVBORw0KGgo="; }},
            {"the panes' opacity", [&] { theme.panelOpacity = 0.8; }},
            {"the corners", [&] { theme.roundness = 1.5; }},
            {"the name", [&] { theme.name = "Renamed"; }},
            {"the text size", [&] { settings.textSize = 1.15; }},
            {"reduce motion", [&] { settings.reduceMotion = true; }},
            {"the scheme", [&] { scheme = ThemeScheme::dark; }},
            {"the desktop's contrast", [&] { increased = true; }},
        };
        // Each step is shown twice: the first time has to add exactly one signal, and the second
        // has to leave the count at 1.
        for (const Step& step : steps) {
            changed.clear();
            step.edit();
            showAll();
            QVERIFY2(changed.count() == 1, step.change);
            showAll();
            QVERIFY2(changed.count() == 1, qPrintable(QStringLiteral("%1, shown again").arg(QLatin1String(step.change))));
        }
    }

    // A window hidden while the theme changes shows the new theme from its first frame when it is
    // shown again.
    void aHiddenWindowShowsTheNewThemeWhenShownAgain()
    {
        // The store and the window are set up by hand, as the test hides the window and shows it
        // again.
        AppTestHome home;
        ThemeStore store(home.defaults());
        TarnelWindow view;
        ThemedRoot::install(*view.engine(), &store, nullptr);
        QTemporaryDir folder;
        QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("ground.qml")), R"(
import QtQuick
import Tarnel
Rectangle { width: 120; height: 80; color: Theme.colors.background }
)"));
        QVERIFY(waitForFrame(view));
        // (60, 40) is the middle of the 120 by 80 ground.
        const QColor before = view.grabWindow().pixelColor(60, 40);
        view.hide();
        // Two changes while hidden: the last is shown.
        store.use(QString::fromStdString(Theme::presets().at(2).id));
        // Index 1 is chosen last, after index 2, so a window that kept only the first change it
        // missed would show the wrong ground.
        store.use(QString::fromStdString(Theme::presets().at(1).id));
        const QColor after = toQColor(store.appTheme().colors(ThemeScheme::light, false).background);
        // Were the two grounds alike, the checks after showing would pass without any change being
        // followed.
        QVERIFY(after != before);
        view.show();
        // The property is right before a new frame is drawn; the pixel after the wait shows that
        // the drawing followed as well.
        QCOMPARE(view.rootObject()->property("color").value<QColor>(), after);
        QVERIFY(waitForFrame(view));
        QCOMPARE(view.grabWindow().pixelColor(60, 40), after);
    }

    // A symbol's drawing is kept and coloured again for each request: every drawn pixel takes the
    // colour asked for, and each request draws as a provider that never drew before would.
    void keptSymbolDrawingsTakeEachNewColour()
    {
        // One provider serves every request and so can reuse its drawings, while `fresh` starts
        // with none each time. Equal pictures mean that reuse cannot be seen from outside.
        SymbolImages kept;
        // The id is what follows the provider's name in an image address. `%23` stands for the #
        // of the colour, and eight digits begin with the alpha: `80008000` is green 0x80 at alpha
        // 0x80, as in the matching QColor.
        struct Ask {
            const char* id;
            QSize size;
            QColor ink;
        };
        // The first three requests differ in the colour alone; the others change the weight, the
        // size and the symbol, so a drawing reused for the wrong one of these would show.
        const std::vector<Ask> asks = {
            {"checkmark.circle.fill?color=%23ff0000&weight=regular", {28, 28}, QColor(0xff, 0, 0)},
            {"checkmark.circle.fill?color=%230000ff&weight=regular", {28, 28}, QColor(0, 0, 0xff)},
            {"checkmark.circle.fill?color=%2380008000&weight=regular", {28, 28}, QColor(0, 0x80, 0, 0x80)},
            {"checkmark.circle.fill?color=%230000ff&weight=semibold", {28, 28}, QColor(0, 0, 0xff)},
            {"checkmark.circle.fill?color=%230000ff&weight=regular", {40, 40}, QColor(0, 0, 0xff)},
            {"pin?color=%23ff0000&weight=regular", {28, 28}, QColor(0xff, 0, 0)},
        };
        for (const Ask& ask : asks) {
            const QString id = QString::fromLatin1(ask.id);
            QSize size;
            const QImage image = kept.requestImage(id, &size, ask.size);
            QCOMPARE(size, ask.size);
            SymbolImages fresh;
            QVERIFY2(image == fresh.requestImage(id, nullptr, ask.size), ask.id);
            int drawn = 0;
            int strongest = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // A fully clear pixel has no colour worth comparing.
                    if (pixel.alpha() == 0) continue;
                    ++drawn;
                    strongest = std::max(strongest, pixel.alpha());
                    // rgb() leaves the alpha out, so a smoothed edge passes as long as only its
                    // opacity differs from that of the solid parts.
                    QVERIFY2(pixel.rgb() == ask.ink.rgb(), ask.id);
                }
            }
            // A blank picture would pass the colour check without one pixel tested, so a minimum
            // is required.
            QVERIFY2(drawn > 20, ask.id);
            // The strongest pixel has to come near the ink's alpha and not exceed it: for 0x80
            // that means 65 to 128, and for an opaque ink 128 to 255. A translucent colour applied
            // twice would come out too faint, and one ignored too strong.
            QVERIFY2(strongest <= ask.ink.alpha() && strongest > ask.ink.alpha() / 2, ask.id);
        }
        // The weight is drawn, not only kept apart.
        QVERIFY(kept.requestImage(QString::fromLatin1(asks[1].id), nullptr, {28, 28}) !=
                kept.requestImage(QString::fromLatin1(asks[3].id), nullptr, {28, 28}));
    }

    // A window that follows a change of one kind draws just as one opened after it: no binding of
    // the toolkit reads the wrong revision and keeps the old look.
    void aWindowFollowingAChangeDrawsAsANewOneDoes()
    {
        // The sample brings together headers, titles, text, fields, buttons and rows, so each kind
        // of change has something in it to alter. A binding that misses its wake-up shows as a
        // difference between the two windows.
        const QByteArray sample = R"(
import QtQuick
import Tarnel
ThemeWindowBackground {
    width: 520; height: 420
    ThemeHeader { width: parent.width; height: 44 }
    Card {
        x: 16; y: 56; width: 488; height: 348
        Column {
            x: 14; y: 14; spacing: 8; width: 460
            ThemeTitle { text: "Quote 1042" }
            PersonName { text: "Dana Whitcombe"; size: 15; weight: "semibold" }
            SectionLabel { label: "Lines" }
            ThemeText { text: "Names, amounts, and everything you read"; headingColor: true }
            ThemeLink { text: "Open the quote" }
            Row {
                spacing: 8
                PrimaryButton { text: "Send" }
                SecondaryButton { text: "Keep" }
                SegmentedControl { selection: "a"; options: [{title: "One", value: "a"}, {title: "Two", value: "b"}] }
            }
            ThemedField { width: 220; text: "Kitchen" }
            Row {
                spacing: 12
                ThemedCheckbox { checked: true }
                ThemedSwitch { checked: true }
                Dropdown { title: "Mode"; selection: "a"; options: [{title: "First", value: "a"}] }
            }
            SelectableRow { width: 300; height: 26; selected: true }
            PaneDivider { width: 300 }
        }
    }
}
)";
        // Titles, names and the header are drawn as gradients, so the gradient rules leave visible
        // traces in every comparison.
        Theme base = Theme::defaultTheme();
        base.titles = ThemeTitleLook::gradient;
        base.names = ThemeNames::gradient;
        base.header = ThemeHeaderLook::gradient;
        struct Change {
            const char* name;
            // The theme, and the palette of the look shown.
            std::function<void(Theme&, ThemePalette&)> edit;
        };
        const std::vector<Change> changes = {
            {"colours", [](Theme&, ThemePalette& p) {
                 p.text = "#3a1d5c";
                 p.surface = "#fdf6e3";
                 p.setExtra(ThemeExtraColorKey::border, "#c05030");
                 p.setExtra(ThemeExtraColorKey::heading, "#6a2040");
                 p.setExtra(ThemeExtraColorKey::input, "#f0e0d0");
             }},
            {"gradients", [](Theme& t, ThemePalette&) {
                 t.gradientAngle = 45;
                 t.gradientShift = 40;
             }},
            {"metrics", [](Theme& t, ThemePalette&) {
                 t.roundness = 1.8;
                 t.font = ThemeFontChoice::serif;
                 t.borders = ThemeBorderStrength::strong;
                 t.headingWeight = ThemeHeadingWeight::heavy;
             }},
            {"accent", [](Theme&, ThemePalette& p) { p.accent = "#aa3355"; }},
            // Alone, as the corners wake only the radius bindings.
            {"corners", [](Theme& t, ThemePalette&) { t.roundness = 0.25; }},
        };
        // At rest, two grabs taken at different moments can be equal pixel for pixel; a running
        // animation would make them differ by chance.
        AppearanceSettings settings;
        settings.reduceMotion = true;
        QTemporaryDir folder;
        const QString gallery = QStringLiteral(TARNEL_GALLERY_OUTPUT "/theme");
        // QImage::save() creates no folders, so the target has to exist before the first picture
        // is written.
        QDir().mkpath(gallery);
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            const QString look = scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
            for (const Change& change : changes) {
                Theme changed = base;
                // The edit gets the palette of the scheme on show. A change to the other palette
                // would leave the window as it was and fail the check that something changed.
                change.edit(changed, scheme == ThemeScheme::dark ? changed.dark : changed.light);
                TarnelWindow live;
                // The base theme is shown before the sample loads, so this window begins with the
                // old look and has to follow the change.
                ThemedRoot::of(*live.engine())->show(AppTheme(base, settings), scheme);
                QVERIFY(showQmlSample(live, folder.filePath(QStringLiteral("live.qml")), sample));
                QVERIFY(waitForFrame(live));
                const QImage before = live.grabWindow();
                ThemedRoot::of(*live.engine())->show(AppTheme(changed, settings), scheme);
                QVERIFY(waitForFrame(live));
                const QImage followed = live.grabWindow();
                // Makes sure the change is visible at all, since two windows that both ignored it
                // would also be equal.
                QVERIFY2(followed != before, change.name);

                // This window never knew the base theme: it shows the changed one before its
                // sample is loaded.
                TarnelWindow fresh;
                ThemedRoot::of(*fresh.engine())->show(AppTheme(changed, settings), scheme);
                QVERIFY(showQmlSample(fresh, folder.filePath(QStringLiteral("fresh.qml")), sample));
                QVERIFY(waitForFrame(fresh));
                const QImage opened = fresh.grabWindow();
                const QString name = QStringLiteral("%1-%2").arg(QLatin1String(change.name), look);
                // Both pictures are written before they are compared, so a failure leaves a pair
                // to look at, such as followed-corners-dark.png and opened-corners-dark.png.
                followed.save(gallery + QStringLiteral("/followed-") + name + QStringLiteral(".png"));
                opened.save(gallery + QStringLiteral("/opened-") + name + QStringLiteral(".png"));
                QVERIFY2(followed == opened, qPrintable(QStringLiteral("%1: the window that followed the change and "
                                                                       "the one opened after it differ (%2)")
                                                            .arg(name, gallery)));
            }
        }
    }

    // A dot pattern given a new colour (every theme change) shows the pixels of its dots filled in
    // that colour on a clear layer, for opaque, translucent, light and faint colours alike.
    void patternDotsTakeANewColourPixelForPixel()
    {
        // Builds the expected picture with QPainter from the same dots that the core computes, so
        // what is tested is the colouring and not the position of the dots.
        QTemporaryDir folder;
        TarnelWindow view;
        QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("Pattern.qml")), R"(import QtQuick
import Tarnel
Rectangle {
    width: 300
    height: 200
    color: "white"
    PatternLayer { objectName: "pattern"; anchors.fill: parent; pattern: "dots"; color: "#3366cc" }
}
)"));
        QQuickItem* layer = findNamedItem(view.contentItem(), QLatin1String("pattern"));
        QVERIFY(layer);
        // Computed for the layer's own 300 by 200, as the dots depend on the area they fill.
        const auto path = Wallpaper::pattern(ThemePattern::dots, 300, 200);
        QPainterPath dots;
        for (const auto& dot : path.dots) dots.addEllipse(QPointF(dot.x, dot.y), path.dotRadius, path.dotRadius);
        // The first colour is the one the sample starts with and it returns at the end, so going
        // back to an earlier colour is covered too. The alphas of 140 and 30 bring in the rounding
        // of translucent ink.
        for (const QColor& color : {QColor(0x33, 0x66, 0xcc), QColor(200, 30, 90, 140), QColor(0xfa, 0xfa, 0xfa),
                                    QColor(0, 0, 0, 30), QColor(0x33, 0x66, 0xcc)}) {
            layer->setProperty("color", color);
            QVERIFY(waitForFrame(view));
            // The dots are filled on a clear image first and laid on white afterwards. Filling
            // straight onto white could round the smoothed edges differently and break an exact
            // comparison.
            QImage filled(300, 200, QImage::Format_ARGB32_Premultiplied);
            filled.fill(Qt::transparent);
            {
                // The block ends this painter before the image is read below; each painter in this
                // test is closed the same way.
                QPainter painter(&filled);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.fillPath(dots, color);
            }
            QImage expected(300, 200, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::white);
            {
                QPainter painter(&expected);
                painter.drawImage(0, 0, filled);
            }
            // QImage treats images of different formats as unequal, so both sides are brought to
            // the same one.
            const QImage shown = view.grabWindow().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(shown == expected.convertToFormat(QImage::Format_RGB32), qPrintable(color.name(QColor::HexArgb)));
        }
    }

    // Shapes of one look draw one picture; a shape hidden and shown again, or a sheet opened again,
    // draws none, and a changed look draws its own.
    void shapesOfOneLookShareOnePicture()
    {
        QTemporaryDir folder;
        TarnelWindow view;
        // The counter is shared by the whole process and earlier tests have raised it, so only
        // differences from here mean anything.
        const int before = SharedPictureItem::drawnCount();
        // Colours no other test draws, so that no picture of theirs is found.
        QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("Shapes.qml")), R"(import QtQuick
import Tarnel
Rectangle {
    width: 200
    height: 100
    color: "white"
    property alias shown: group.visible
    property alias third: third
    Item {
        id: group
        ThemeShape { x: 10; y: 10; width: 60; height: 40; radius: 8; fill: "#0b0c0d"; stroke: "#d0e1f2"; strokeWidth: 2 }
        ThemeShape { x: 100; y: 10; width: 60; height: 40; radius: 8; fill: "#0b0c0d"; stroke: "#d0e1f2"; strokeWidth: 2 }
        ThemeShape { id: third; x: 10; y: 60; width: 60; height: 30; fill: "#0b0c0d" }
    }
}
)"));
        QVERIFY(waitForFrame(view));
        // Three shapes need two pictures: the first two agree in size, radius, fill and stroke,
        // and the third has a look of its own.
        QCOMPARE(SharedPictureItem::drawnCount() - before, 2);
        // The five points are the inside of the first and second shape, the first one's outermost
        // corner, its left border and the inside of the third shape. Its box begins at (10, 10),
        // so (11, 11) lies in the part that a radius of 8 cuts away.
        const auto pixelsShown = [&view] {
            const QImage frame = view.grabWindow();
            return std::array{frame.pixelColor(40, 30), frame.pixelColor(130, 30), frame.pixelColor(11, 11),
                              frame.pixelColor(10, 30), frame.pixelColor(40, 75)};
        };
        const auto drawn = pixelsShown();
        QCOMPARE(drawn[0], QColor(0x0b, 0x0c, 0x0d));
        QCOMPARE(drawn[1], QColor(0x0b, 0x0c, 0x0d));
        // The rounded corner lets the ground show; the border lies inside the shape.
        QCOMPARE(drawn[2], QColor(Qt::white));
        QCOMPARE(drawn[3], QColor(0xd0, 0xe1, 0xf2));

        // Hides the group of all three shapes, and the white pixel shows that they really left the
        // window before they come back.
        view.rootObject()->setProperty("shown", false);
        QVERIFY(waitForFrame(view));
        QCOMPARE(view.grabWindow().pixelColor(40, 30), QColor(Qt::white));
        view.rootObject()->setProperty("shown", true);
        QVERIFY(waitForFrame(view));
        // Showing them again adds nothing to the count, so the pictures drawn before are still in
        // use.
        QCOMPARE(SharedPictureItem::drawnCount() - before, 2);
        QCOMPARE(pixelsShown(), drawn);

        view.rootObject()->property("third").value<QObject*>()->setProperty("fill", QColor(0x1a, 0x2b, 0x3c));
        QVERIFY(waitForFrame(view));
        // One more picture for the one shape whose fill changed.
        QCOMPARE(SharedPictureItem::drawnCount() - before, 3);
        QCOMPARE(view.grabWindow().pixelColor(40, 75), QColor(0x1a, 0x2b, 0x3c));
    }

    // A large rounded shape is drawn from its corners out; its pixels are those of the whole
    // outline filled and its border stroked inside it, at any size, radius and border.
    void largeShapesDrawAsTheirWholeOutline_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("strokeWidth");
        // The fill stopping at the border, as a rectangle's does.
        QTest::addColumn<bool>("fillInsideStroke");
        QTest::newRow("card") << QStringLiteral("rounded") << QSizeF(300, 120) << 8.0 << 1.0 << false;
        // Sizes that are not whole leave the last column and row partly covered, which a drawing
        // put together from corners has to reproduce exactly.
        QTest::newRow("part pixels") << QStringLiteral("rounded") << QSizeF(300.5, 80.25) << 12.0 << 2.0 << false;
        QTest::newRow("square") << QStringLiteral("rounded") << QSizeF(400, 40) << 0.0 << 1.0 << false;
        // A radius of 40 does not fit a height of 30 and is limited to half of it, 15.
        QTest::newRow("radius past half") << QStringLiteral("rounded") << QSizeF(260, 30) << 40.0 << 1.0 << false;
        // A capsule takes half of its shorter side whatever the radius says, here 18.
        QTest::newRow("capsule") << QStringLiteral("capsule") << QSizeF(250, 36) << 0.0 << 1.5 << false;
        QTest::newRow("tall") << QStringLiteral("rounded") << QSizeF(40, 300) << 9.0 << 1.0 << false;
        QTest::newRow("small") << QStringLiteral("rounded") << QSizeF(20, 20) << 8.0 << 1.0 << false;
        // At 3 wide the two corners of 8 would overlap, so the radius falls to 1.5; the row after
        // it does the same across the height, where 2.5 gives 1.25.
        QTest::newRow("narrower than a corner") << QStringLiteral("rounded") << QSizeF(3, 200) << 8.0 << 1.0 << false;
        QTest::newRow("lower than a corner") << QStringLiteral("rounded") << QSizeF(300, 2.5) << 8.0 << 1.0 << false;
        QTest::newRow("fill inside the border") << QStringLiteral("rounded") << QSizeF(300.5, 80.25) << 12.0 << 2.0 << true;
        QTest::newRow("fill inside, past half") << QStringLiteral("rounded") << QSizeF(260, 30) << 40.0 << 1.0 << true;
        QTest::newRow("fill inside, small") << QStringLiteral("rounded") << QSizeF(20, 20) << 8.0 << 1.0 << true;
        // Shapes of this many pixels are shown in pieces around their repeated middle.
        QTest::newRow("pieces") << QStringLiteral("rounded") << QSizeF(400, 300) << 12.0 << 1.0 << false;
        QTest::newRow("pieces, part pixels")
            << QStringLiteral("rounded") << QSizeF(390.5, 290.25) << 9.0 << 2.0 << true;
        // The height of 200 makes a radius of 100, so the ends take 200 of the 400 across and the
        // sides have no straight part: only the width has a middle to repeat.
        QTest::newRow("pieces of a capsule") << QStringLiteral("capsule") << QSizeF(400, 200) << 0.0 << 1.5 << false;
    }
    // Draws the shape a second time in the plainest way, one filled outline and one stroked
    // outline, and asks for equality in every pixel of the window, so a seam between pieces or a
    // shifted edge fails.
    void largeShapesDrawAsTheirWholeOutline()
    {
        QFETCH(QString, shape);
        QFETCH(QSizeF, size);
        QFETCH(double, radius);
        QFETCH(double, strokeWidth);
        QFETCH(bool, fillInsideStroke);
        QTemporaryDir folder;
        TarnelWindow view;
        // Colours no other test draws; a translucent fill shows the border lying over it.
        QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("Large.qml")),
                              QStringLiteral(R"(import QtQuick
import Tarnel
Rectangle {
    width: 420; height: 320; color: "white"
    ThemeShape {
        x: 10; y: 10; width: %1; height: %2; shape: "%3"; radius: %4; strokeWidth: %5
        fill: "#803b4c5d"; stroke: "#c0d9e8f7"; fillInsideStroke: %6
    }
}
)")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(shape)
                                  .arg(radius)
                                  .arg(strokeWidth)
                                  .arg(fillInsideStroke ? QStringLiteral("true") : QStringLiteral("false"))
                                  .toUtf8()));
        QVERIFY(waitForFrame(view));
        const QImage shown = view.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);

        // Rounded up so that the partly covered last pixels have room: 300.5 by 80.25 needs 301 by
        // 81.
        QImage picture(qCeil(size.width()), qCeil(size.height()), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF box(QPointF(), size);
            // Limits the radius to half the shorter side and, for a capsule, uses that limit
            // without looking at the radius given.
            const auto outline = [&](const QRectF& rect, double r) {
                const double limit = std::min(rect.width(), rect.height()) / 2;
                const double used = shape == QLatin1String("capsule") ? limit : std::clamp(r, 0.0, limit);
                QPainterPath path;
                path.addRoundedRect(rect, used, used);
                return path;
            };
            // Moving the fill inside by the border's width takes the same amount off its radius,
            // so its curve stays parallel to the outer one: a radius of 12 with a border of 2
            // leaves 10. It stops at 0 when the border is wider than the radius.
            const double inset = fillInsideStroke ? strokeWidth : 0;
            painter.fillPath(outline(box.adjusted(inset, inset, -inset, -inset), std::max(0.0, radius - inset)),
                             QColor(0x3b, 0x4c, 0x5d, 0x80));
            // Mitred joins keep the corners sharp in the row with a radius of 0, where the outline
            // has real corners.
            QPen pen(QColor(0xd9, 0xe8, 0xf7, 0xc0), strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            pen.setMiterLimit(10);
            painter.setPen(pen);
            // A pen paints half its width on each side of its path. Drawing the path half a width
            // inside keeps the whole border within the shape: with a width of 2 the path is moved
            // in by 1 and a radius of 12 becomes 11.
            const double half = strokeWidth / 2;
            painter.drawPath(outline(box.adjusted(half, half, -half, -half), std::max(0.0, radius - half)));
        }
        // As large as the window, so pixels drawn outside the shape's box count as differences
        // too. The picture goes to (10, 10), where the sample places the shape.
        QImage expected(view.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.drawImage(10, 10, picture);
        }
        // The row's name is the message, since the comparison itself tells only that some pixel
        // differs.
        QVERIFY2(shown == expected, QTest::currentDataTag());
    }

    // A shape that shrinks out of sight leaves none of its larger picture in sight: a card around
    // a list whose height was first estimated is scrolled past, and the list measured.
    void aShapeShrunkOutOfSightLeavesNothingInSight()
    {
        // The pixel watched is the middle of a 200 by 200 window, at (100, 100), while the content
        // moves and shrinks underneath it.
        QTemporaryDir folder;
        TarnelWindow view;
        QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("Shrunk.qml")), R"(import QtQuick
import Tarnel
Rectangle {
    width: 200; height: 200; color: "white"
    property alias scroller: scroller
    property alias shape: shape
    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        contentHeight: 2000
        ThemeShape { id: shape; width: 200; height: 1000; radius: 8; fill: "#4d5e6f" }
    }
}
)"));
        QVERIFY(waitForFrame(view));
        QCOMPARE(view.grabWindow().pixelColor(100, 100), QColor(0x4d, 0x5e, 0x6f));
        QObject* const root = view.rootObject();
        // Scrolled by 600, the window shows the content from 600 to 800. The pixel is at 700
        // there, still inside the shape of 1000.
        root->property("scroller").value<QObject*>()->setProperty("contentY", 600);
        QVERIFY(waitForFrame(view));
        QCOMPARE(view.grabWindow().pixelColor(100, 100), QColor(0x4d, 0x5e, 0x6f));
        // Now the shape ends at 300, above the 600 where the window begins, so the ground has to
        // show and no remainder of the tall picture.
        root->property("shape").value<QObject*>()->setProperty("height", 300);
        QVERIFY(waitForFrame(view));
        QCOMPARE(view.grabWindow().pixelColor(100, 100), QColor(Qt::white));
    }

    // A large soft shadow is alike along its sides past its corners and its blur: it shows the
    // pixels of a small one of the same look with the middle column and row repeated.
    void largeShadowsShowTheSmallOnesWidened()
    {
        // The two shadows agree in everything but position and size, so the small one can serve as
        // the pattern for the large one.
        QTemporaryDir folder;
        TarnelWindow view;
        QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("Shadows.qml")), R"(import QtQuick
import Tarnel
Rectangle {
    width: 560; height: 320; color: "white"
    SoftShadow { x: 10; y: 10; width: 400; height: 300; margin: 14; radius: 12; blur: 5; offsetY: 2; color: "#803b4c5d" }
    SoftShadow { x: 430; y: 10; width: 120; height: 100; margin: 14; radius: 12; blur: 5; offsetY: 2; color: "#803b4c5d" }
}
)"));
        QVERIFY(waitForFrame(view));
        const QImage shown = view.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Both are cut out at their own places, so index 0 is the left or top edge of each item,
        // with the margin included.
        const QImage small = shown.copy(430, 10, 120, 100);
        const QImage large = shown.copy(10, 10, 400, 300);
        // The small shadow's middle column and row are those of its straight sides.
        const auto smallIndex = [](int at, int largeSide, int smallSide) {
            // Maps a position in the large shadow to one in the small. For sides of 400 and 120
            // the middle is 60: positions 0 to 59 stay, 60 to 339 all take 60, and from 340 on 280
            // is taken off, so 340 gives 60 and 399 gives 119.
            const int middle = smallSide / 2;
            return at < middle ? at : at >= largeSide - (smallSide - middle) ? at - (largeSide - smallSide) : middle;
        };
        // Has the format of the picture it is compared with, as a difference in format alone would
        // make them unequal.
        QImage expected(large.size(), large.format());
        for (int y = 0; y < large.height(); ++y)
            for (int x = 0; x < large.width(); ++x)
                expected.setPixel(x, y, small.pixel(smallIndex(x, 400, 120), smallIndex(y, 300, 100)));
        QVERIFY(large == expected);
        // Two empty areas would also be equal, so this makes sure that a shadow was drawn.
        QVERIFY(large.pixelColor(200, 150) != QColor(Qt::white));
    }

    // Stepping the corners draws, for each step, one picture for the shapes of one look and none
    // for a shape scrolled out of sight; scrolled back, it draws the corners of the last step. The
    // window that followed the steps draws as one opened at the last radius.
    void shapesFollowingCornerStepsDrawAsFreshOnes()
    {
        // The sample places two shapes of one look at the top and a third at 1000, far below the
        // window's 200.
        QTemporaryDir folder;
        const QByteArray sample = R"(import QtQuick
import Tarnel
Rectangle {
    width: 300; height: 200; color: "white"
    property real corners: 2
    property alias scroller: scroller
    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        contentHeight: 1200
        ThemeShape { x: 10; y: 10; width: 120; height: 70; radius: corners; fill: "#2a3b4d"; stroke: "#f1e2d3" }
        ThemeShape { x: 150; y: 10; width: 120; height: 70; radius: corners; fill: "#2a3b4d"; stroke: "#f1e2d3" }
        ThemeShape { x: 10; y: 1000; width: 200; height: 90; radius: corners; fill: "#4d3b2a"; stroke: "#d3e2f1"; strokeWidth: 2 }
    }
}
)";
        TarnelWindow followed;
        QVERIFY(showQmlSample(followed, folder.filePath(QStringLiteral("followed.qml")), sample));
        QVERIFY(waitForFrame(followed));
        QObject* const root = followed.rootObject();
        // The window is shown at 2 and no radius repeats, so no step can be answered with a
        // picture drawn for an earlier one.
        for (const double corners : {3.0, 5.5, 8.0, 10.5, 13.0}) {
            const int before = SharedPictureItem::drawnCount();
            root->setProperty("corners", corners);
            QVERIFY(waitForFrame(followed));
            // One picture for the two equal shapes. A second would mean that they no longer share,
            // or that the shape out of sight was drawn as well.
            QCOMPARE(SharedPictureItem::drawnCount() - before, 1);
        }
        auto* const scroller = root->property("scroller").value<QObject*>();
        const int before = SharedPictureItem::drawnCount();
        // Brings the third shape from 1000 to 40 in the window. It missed all five steps and is
        // drawn once, at the last radius of 13, not once for each step.
        scroller->setProperty("contentY", 960.0);
        // grabWindow() renders the scene itself, so the count below already includes this drawing.
        const QImage scrolled = followed.grabWindow();
        QCOMPARE(SharedPictureItem::drawnCount() - before, 1);
        scroller->setProperty("contentY", 0.0);
        const QImage top = followed.grabWindow();

        TarnelWindow opened;
        QVERIFY(showQmlSample(opened, folder.filePath(QStringLiteral("opened.qml")), sample));
        // Set before the first awaited frame, so this window goes to 13 directly without the steps
        // between.
        opened.rootObject()->setProperty("corners", 13.0);
        QVERIFY(waitForFrame(opened));
        QVERIFY(top == opened.grabWindow());
        opened.rootObject()->property("scroller").value<QObject*>()->setProperty("contentY", 960.0);
        QVERIFY(scrolled == opened.grabWindow());
        // Without a visible scroll, the comparison of the scrolled pictures would only repeat that
        // of the tops.
        QVERIFY(scrolled != top);
    }

    // A focus ring hidden while the corners change shows the corners of the moment it is shown,
    // as one shown all along does.
    void focusRingsShownAfterCornerStepsHaveTheirCorners()
    {
        QTemporaryDir folder;
        TarnelWindow view;
        // Shows the default theme with one value changed, so the rings can differ through their
        // corners alone.
        const auto show = [&view](double roundness) {
            Theme theme = Theme::defaultTheme();
            theme.roundness = roundness;
            ThemedRoot::of(*view.engine())->show(AppTheme(theme, AppearanceSettings()), ThemeScheme::light);
        };
        // The theme has to be in place before the sample loads, so the rings start with ordinary
        // corners.
        show(1);
        QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("Rings.qml")), R"(import QtQuick
import Tarnel
Rectangle {
    width: 240; height: 60; color: "white"
    property alias later: later.visible
    Item { x: 10; y: 10; width: 90; height: 30; FocusRing {} }
    Item { x: 130; y: 10; width: 90; height: 30; FocusRing { id: later; visible: false } }
}
)"));
        QVERIFY(waitForFrame(view));
        // Goes from square corners to very round ones and back to slightly round ones, so the
        // hidden ring misses changes in both directions.
        for (const double roundness : {0.0, 2.0, 0.6}) {
            show(roundness);
            QVERIFY(waitForFrame(view));
            view.rootObject()->setProperty("later", true);
            // The ring shown late has to have its new corners in its first frame, with no further
            // change of theme to prompt it.
            QVERIFY(waitForFrame(view));
            const QImage frame = view.grabWindow();
            // The areas reach 4 pixels beyond each 90 by 30 item, hence 98 by 38, because the ring
            // lies outside the item. Equal cut-outs mean that the late ring matches the one that
            // followed all along.
            QCOMPARE(frame.copy(130 - 4, 10 - 4, 98, 38), frame.copy(10 - 4, 10 - 4, 98, 38));
            // Square corners reach the ring's corner pixel; round ones leave it clear.
            QCOMPARE(frame.pixelColor(130 - 3, 10 - 3) == QColor(Qt::white), roundness > 0);
            // Hidden again, so the next change of corners also finds it out of sight.
            view.rootObject()->setProperty("later", false);
        }
    }

    // A long placeholder stays inside the field's padding: cut short on one line, or wrapped in
    // the editor.
    void placeholdersStayInsideTheirField_data()
    {
        // `type` is the QML element to create, and `wraps` tells which way it has to fit a text
        // longer than its line.
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("field") << QByteArray("ThemedField") << false;
        QTest::newRow("search field") << QByteArray("ThemeSearchField") << false;
        QTest::newRow("editor") << QByteArray("ThemedEditor") << true;
    }
    // At a width of 120 the text cannot fit on one line in any of the three, so each has to cut it
    // or wrap it.
    void placeholdersStayInsideTheirField()
    {
        QFETCH(QByteArray, type);
        QFETCH(bool, wraps);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tarnel\n" + type +
                              " { width: 120; placeholderText: \"Search items, customers, quotes and invoices\" }",
                          QUrl());
        std::unique_ptr<QObject> field(component.create());
        QVERIFY2(field, qPrintable(component.errorString()));
        auto* placeholder = field->findChild<QQuickItem*>(QStringLiteral("placeholder"));
        QVERIFY(placeholder);
        // What is left for the text once both paddings are taken off; the placeholder has to be
        // exactly that wide, not merely narrower than the field.
        const qreal inside = field->property("width").toReal() - field->property("leftPadding").toReal() -
                             field->property("rightPadding").toReal();
        QCOMPARE(placeholder->width(), inside);
        if (wraps)
            QVERIFY(placeholder->property("lineCount").toInt() > 1);
        else
            QVERIFY(placeholder->property("truncated").toBool());
    }

    // Every control a form locks shows that it is locked, as the buttons do.
    void disabledControlsLookDisabled_data()
    {
        // Each type's name doubles as the name of its row, so a failure tells which control it
        // was.
        QTest::addColumn<QByteArray>("type");
        for (const char* type : {"ThemedField", "ThemedEditor", "Dropdown", "ThemedCheckbox", "SecondaryButton",
                                 "PrimaryButton"})
            QTest::newRow(type) << QByteArray(type);
    }
    // Created without a window: the opacity is a property of the items and can be read without
    // drawing anything.
    void disabledControlsLookDisabled()
    {
        QFETCH(QByteArray, type);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tarnel\n" + type + " { enabled: false }", QUrl());
        std::unique_ptr<QObject> control(component.create());
        QVERIFY2(control, qPrintable(component.errorString()));
        auto* item = qobject_cast<QQuickItem*>(control.get());
        // A control may fade itself or the parts directly in it, so the lowest opacity among them
        // is taken. Items nested deeper are not looked at.
        qreal shown = item->opacity();
        for (const QQuickItem* child : item->childItems()) shown = std::min(shown, child->opacity());
        QVERIFY2(shown < 0.6, qPrintable(QString::number(shown)));
        item->setEnabled(true);
        // The control's own opacity has to return to full without the control being created again.
        QCOMPARE(item->opacity(), 1.0);
    }

    // Walks through the order of precedence. An explicit choice beats the theme's base, the base
    // counts when the choice is left to the system, and no value at all means that the desktop
    // decides.
    void forcedSchemeFollowsTheChoice()
    {
        AppearanceSettings settings;
        Theme systemBase = Theme::defaultTheme();
        Theme darkBase = systemBase;
        darkBase.base = ThemeBase::dark;
        Theme lightBase = systemBase;
        lightBase.base = ThemeBase::light;
        QCOMPARE(AppAppearance::forcedScheme(AppearanceChoice::system, settings, systemBase, at(12, 0)), std::nullopt);
        QCOMPARE(AppAppearance::forcedScheme(AppearanceChoice::system, settings, darkBase, at(12, 0)),
                 ThemeScheme::dark);
        QCOMPARE(AppAppearance::forcedScheme(AppearanceChoice::system, settings, lightBase, at(12, 0)),
                 ThemeScheme::light);
        // The two disagree here, dark chosen over a light base, which shows which of them wins.
        QCOMPARE(AppAppearance::forcedScheme(AppearanceChoice::dark, settings, lightBase, at(12, 0)),
                 ThemeScheme::dark);
        // With the default hours of the settings, 19:00 falls in the dark part and 7:00 in the
        // light part. The base stays at system, so the clock alone decides.
        QCOMPARE(AppAppearance::forcedScheme(AppearanceChoice::scheduled, settings, systemBase, at(19, 0)),
                 ThemeScheme::dark);
        QCOMPARE(AppAppearance::forcedScheme(AppearanceChoice::scheduled, settings, systemBase, at(7, 0)),
                 ThemeScheme::light);

        AppAppearance appearance;
        QSignalSpy changed(&appearance, &AppAppearance::changed);
        appearance.apply(AppearanceChoice::dark, settings, systemBase, at(12, 0));
        // A later time with the same outcome must not count as a change: the appearance announces
        // a new result, not each application.
        appearance.apply(AppearanceChoice::dark, settings, systemBase, at(13, 0));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(appearance.scheme(), ThemeScheme::dark);
    }

    // Tests the limit from both sides with one file. At exactly maxFileSize it is still read, so
    // the limit is inclusive, and one byte more is refused.
    void pictureFileOfExactlyTheLimitIsReadAndOneByteMoreIsNot()
    {
        QTemporaryDir folder;
        const QByteArray png = encodedPicture(redSquareOnClear(), "png");
        QVERIFY(!png.isEmpty());
        const QString path = folder.filePath(QStringLiteral("wallpaper.png"));
        {
            // The block closes the file, so what was written is on disk before the picture is
            // read.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(png);
            // Bytes after the picture's end are ignored by its decoder.
            QVERIFY(file.resize(ThemePictureSizes::maxFileSize));
        }
        QVERIFY(ThemePictureData::imageFromFile(path));
        {
            QFile file(path);
            // resize() takes the file by its name here, without opening it, and adds a single
            // byte.
            QVERIFY(file.resize(ThemePictureSizes::maxFileSize + 1));
        }
        QVERIFY(!ThemePictureData::imageFromFile(path));
    }

    // A folder, a pipe and a missing file all give no picture instead of an error the caller would
    // have to treat differently.
    void pictureFilesThatAreNotRegularFilesAreRefused()
    {
        QTemporaryDir folder;
        QVERIFY(!ThemePictureData::imageFromFile(folder.path()));
        // mkfifo() takes bytes, so the name is put into the encoding of the file system first.
        const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("pipe.png")));
        // Checked, because a pipe that was never created would be refused as a missing file and
        // prove nothing about pipes.
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        // A pipe would block a read; it is refused before it is opened.
        QVERIFY(!ThemePictureData::imageFromFile(QString::fromLocal8Bit(fifo)));
        QVERIFY(!ThemePictureData::imageFromFile(folder.filePath(QStringLiteral("missing.png"))));
    }

    // JPEG has no alpha, so the clear parts need a ground colour. White is expected in the margin
    // and the red square stays red.
    void transparentPictureBecomesAJPEGOnWhite()
    {
        const auto text = ThemePictureData::dataURL(redSquareOnClear());
        QVERIFY(text);
        QVERIFY(text->startsWith(QStringLiteral("data:image/jpeg;base64,")));
        const auto image = ThemePictureData::imageFromDataURL(*text);
        QVERIFY(image);
        const QColor corner = image->pixelColor(2, 2);
        // JPEG alters values slightly, so near white is accepted instead of exactly 255; the same
        // holds for the wide bounds on red below.
        QVERIFY2(corner.red() > 245 && corner.green() > 245 && corner.blue() > 245, qPrintable(corner.name()));
        const QColor middle = image->pixelColor(20, 20);
        QVERIFY(middle.red() > 200 && middle.green() < 60);
        // Decoded once: the second request is the cached picture.
        QCOMPARE(ThemePictureData::imageFromDataURL(*text)->cacheKey(), image->cacheKey());
    }

    // The limit applies to the whole text of the data address, so the picture has to be made
    // smaller until its encoded form fits.
    void pictureShrinksUntilItFits()
    {
        // A noisy pattern compresses badly, so 900 by 600 is far too much for 20000 characters and
        // the picture really has to shrink.
        QImage noisy(900, 600, QImage::Format_RGB32);
        for (int y = 0; y < noisy.height(); ++y) {
            for (int x = 0; x < noisy.width(); ++x)
                noisy.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        }
        const auto small = ThemePictureData::dataURL(noisy, 20000);
        QVERIFY(small);
        QVERIFY(small->size() <= 20000);
        // Decodes what follows the comma, as the part before it only names the type, and checks
        // that the width went down from 900.
        QVERIFY(ThemePictureData::imageFromData(QByteArray::fromBase64(small->mid(small->indexOf(',') + 1).toLatin1()))
                    ->width() < 900);
        // When even a small picture cannot fit, the result is empty and not a text over the limit.
        QVERIFY(!ThemePictureData::dataURL(noisy, 100));
    }

    // Only the longer side of this 5000 by 10 picture is over the bound, so it alone calls for
    // shrinking.
    void decodingBoundsTheLongerSideAndReadsWebP()
    {
        QImage wide(5000, 10, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        const auto bounded = ThemePictureData::imageFromData(encodedPicture(wide, "png"));
        QVERIFY(bounded);
        QCOMPARE(bounded->width(), Theme::maxPictureSide);
        // WebP comes from a separate plugin that may not be installed. The skip stands after the
        // size check, so that part is tested either way.
        if (!QImageWriter::supportedImageFormats().contains("webp"))
            QSKIP("The Qt image formats plugins are not installed.");
        const auto webp = ThemePictureData::imageFromData(encodedPicture(redSquareOnClear(), "webp"));
        QVERIFY(webp);
        QCOMPARE(webp->size(), QSize(40, 40));
    }

    // An empty text and an address of type image/gif both give no picture: the type has to be one
    // that the reader accepts.
    void stoppedPicturesAreNotDecoded()
    {
        QVERIFY(!ThemePictureData::imageFromDataURL(QString()));
        const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAAAAACw=");
        QVERIFY(!ThemePictureData::imageFromDataURL(QStringLiteral("data:image/gif;base64,") +
                                                    QString::fromLatin1(gif.toBase64())));
    }

    // A half clear red, stored premultiplied, would have a red of 128; 255 shows that the alpha
    // was divided out again, while the alpha itself stays at 128.
    void pixelsUndoThePremultiplication()
    {
        QImage half(1, 1, QImage::Format_ARGB32);
        half.setPixelColor(0, 0, QColor(255, 0, 0, 128));
        const auto bytes = ThemePictureData::pixels(half, 64);
        // The single pixel is spread over a square of 64, and four bytes for each pixel make 64 ×
        // 64 × 4 = 16384. Byte 0 is red, byte 1 green and byte 3 alpha.
        QCOMPARE(bytes.size(), std::size_t(16384));
        QCOMPARE(int(bytes[0]), 255);
        QCOMPARE(int(bytes[1]), 0);
        QCOMPARE(int(bytes[3]), 128);
    }
};

TARNEL_TEST_SUITE(ThemeToolkitTests);

}  // namespace tarnel::testing

#include "ThemeToolkitTests.moc"
