// The view harness's own look-ups: reaching through one that found nothing fails that test, naming
// the control, and the suite goes on; a wait that ends with the control there, or a look-up only
// asked whether a control is there, fails nothing. The cases run in a child process, whose Qt
// Test output is what is checked.
#include "AppTestSupport.h"
#include "ViewHarness.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <string_view>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

const QByteArray lateControlQml = R"(import QtQuick
Item {
    width: 200; height: 100
    property bool late: false
    Text { objectName: "present"; text: "here" }
    Loader { active: parent.late; sourceComponent: Item { objectName: "late" } }
}
)";

// The cases, run by the child: the first of them fails, the others pass.
class MissingControlCases : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reachesForAControlTheViewLacks()
    {
        ViewHarness view(lateControlQml, {});
        QVERIFY(view.ready());
        QCOMPARE(view.find(QStringLiteral("absent"))->property("text"), QVariant());
        QCOMPARE(view.shown(QStringLiteral("present"))->property("text").toString(), QStringLiteral("here"));
    }
    void waitsForAControlThatComesLater()
    {
        ViewHarness view(lateControlQml, {});
        QVERIFY(view.ready());
        QCOMPARE(view.find(QStringLiteral("late"))->objectName(), QString());
        view.view().rootObject()->setProperty("late", true);
        QTRY_COMPARE(view.find(QStringLiteral("late"))->objectName(), QStringLiteral("late"));
    }
    void asksWhetherAControlIsThere()
    {
        ViewHarness view(lateControlQml, {});
        QVERIFY(view.ready());
        QVERIFY(!view.find(QStringLiteral("absent")));
        QVERIFY(!view.shown(QStringLiteral("absent"), 2));
    }
};

}  // namespace

bool runMissingControlCasesIfAsked(int argc, char** argv)
{
    if (argc < 2 || std::string_view(argv[1]) != missingControlCasesFlag) return false;
    MissingControlCases cases;
    char* arguments[] = {argv[0]};
    (void)QTest::qExec(&cases, 1, arguments);
    return true;
}

class ViewHarnessTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLookUpThatFindsNothingFailsItsTestNamingTheControl()
    {
        QProcess cases;
        cases.setProcessChannelMode(QProcess::MergedChannels);
        cases.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(missingControlCasesFlag)});
        QVERIFY(cases.waitForFinished(static_cast<int>(processPatience.count())));
        const QString output = QString::fromUtf8(cases.readAll());
        // Ended by itself, every case run: a null reached through would have crashed it.
        QVERIFY2(cases.exitStatus() == QProcess::NormalExit && cases.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("FAIL!  : tarnel::testing::MissingControlCases::"
                                                "reachesForAControlTheViewLacks() The view has no control "
                                                "\"absent\", which the test reached for.")),
                 qPrintable(output));
        for (const char* passing : {"waitsForAControlThatComesLater", "asksWhetherAControlIsThere"})
            QVERIFY2(
                output.contains(
                    QStringLiteral("PASS   : tarnel::testing::MissingControlCases::%1()").arg(QLatin1String(passing))),
                qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("Totals: 4 passed, 1 failed")), qPrintable(output));
    }
};

TARNEL_TEST_SUITE(ViewHarnessTests);

}  // namespace tarnel::testing

#include "ViewHarnessTests.moc"
