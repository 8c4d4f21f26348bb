#include "AppTestSupport.h"

#include "app/shell/AppRoot.h"
#include "app/shell/ScriptHeapReserve.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTest>

namespace tarnel::testing {

namespace {

// Whether the engine's collector ran while scripts made `kilobytes` of short strings, as a list's
// rows make them when rebound: an object that only the script heap holds is deleted when it runs.
bool collectedWhileStringsMade(QQmlEngine& engine, int kilobytes)
{
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPointer<QObject> heldByScripts = new QObject;
    (void)engine.newQObject(heldByScripts.data());
    const QJSValue made = engine.evaluate(QStringLiteral("(function (count) {"
                                                         "  let length = 0;"
                                                         "  for (let i = 0; i < count; ++i) length += 'x'.repeat(200 + i % 7).length;"
                                                         "  return length;"
                                                         "})(%1)")
                                              .arg(kilobytes * 1024 / 406));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!made.isNumber()) qWarning() << made.toString();
    return heldByScripts.isNull();
}

}  // namespace

class ScriptHeapReserveTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCollectorRunsPerMegabytesOfStrings_data()
    {
        QTest::addColumn<bool>("reserved");
        QTest::addColumn<int>("kilobytes");
        QTest::addColumn<bool>("collected");
        // Without the reserve, a few hundred kilobytes are enough.
        QTest::newRow("bare engine, 1 MB") << false << 1024 << true;
        QTest::newRow("reserve, 1 MB") << true << 1024 << false;
        // The heap stays bounded: past the reserve's size the collector runs.
        QTest::newRow("reserve, 6 MB") << true << 6 * 1024 << true;
    }

    void theCollectorRunsPerMegabytesOfStrings()
    {
        QFETCH(bool, reserved);
        QFETCH(int, kilobytes);
        QFETCH(bool, collected);
        QQmlEngine engine;
        if (reserved) ScriptHeapReserve::install(engine);
        QCOMPARE(collectedWhileStringsMade(engine, kilobytes), collected);
    }

    // The windows that show the models get it with them, once however often they are installed.
    void aWindowOfTheModelsHasOneReserve()
    {
        QQmlEngine engine;
        AppRoot::install(engine, nullptr, nullptr);
        AppRoot::install(engine, nullptr, nullptr);
        QCOMPARE(engine.findChildren<ScriptHeapReserve*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
        QVERIFY(!collectedWhileStringsMade(engine, 1024));
    }
};

TARNEL_TEST_SUITE(ScriptHeapReserveTests);

}  // namespace tarnel::testing

#include "ScriptHeapReserveTests.moc"
