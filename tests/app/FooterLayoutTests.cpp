// The panel's footer at every text size: a long toast wraps within the room left of the total and
// never runs over it, and the key hints that do not fit are left out before they reach it.
#include "AppTestSupport.h"
#include "ViewHarness.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The footer alone, as wide as the panel, with the composer open and its total.
const char* const footerQml = R"(import QtQuick
import Tarnel
ThemeGround {
    ground: "surface"
    width: 940
    height: 80
    property alias toast: bar.toast
    ActionBar {
        id: bar
        objectName: "actionBar"
        width: parent.width
        anchors.bottom: parent.bottom
        toastKind: "failure"
        composerShown: true
        total: "$1,944.38"
        offersPicture: true
        quoteCreated: true
    }
}
)";

const QString longFailure = QStringLiteral(
    "Could not convert to assembled. Missing catalog item: B36_WSx. Missing catalog item: P24_WSx. Missing catalog "
    "item: W3015_WSx. No items were changed.");

QRectF sceneRect(const QQuickItem& item) { return item.mapRectToScene(QRectF(0, 0, item.width(), item.height())); }

class FooterHarness : public ViewHarness {
public:
    FooterHarness() : ViewHarness(footerQml, {}) {}
    void showTextSize(double size, ThemeScheme scheme) { testing::showTextSize(*view().engine(), size, scheme); }
};

}  // namespace

class FooterLayoutTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    void aLongToastWrapsBesideTheTotal_data()
    {
        QTest::addColumn<double>("textSize");
        QTest::newRow("100%") << 1.0;
        QTest::newRow("140%") << 1.4;
    }
    void aLongToastWrapsBesideTheTotal()
    {
        QFETCH(double, textSize);
        FooterHarness footer;
        QVERIFY(footer.ready());
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            footer.showTextSize(textSize, scheme);
            footer.view().rootObject()->setProperty("toast", longFailure);
            QQuickItem* toast = footer.shown(QStringLiteral("toastText"));
            QQuickItem* total = footer.shown(QStringLiteral("actionBarStatus"));
            QVERIFY(toast && total);
            QCOMPARE(total->property("text").toString(), QStringLiteral("Estimated total \u00B7 $1,944.38"));
            footer.draw(QStringLiteral("panel"), QStringLiteral("footer-long-toast-%1-%2")
                                                     .arg(qRound(textSize * 100))
                                                     .arg(scheme == ThemeScheme::dark ? "dark" : "light"));
            const QRectF toastRect = sceneRect(*toast);
            const QRectF totalRect = sceneRect(*total);
            QVERIFY2(!toastRect.intersects(totalRect), qPrintable(QStringLiteral("toast ends at %1, total starts at %2")
                                                                       .arg(toastRect.right())
                                                                       .arg(totalRect.left())));
            QVERIFY(toastRect.left() >= 0 && toastRect.right() <= 940);
            QVERIFY(totalRect.right() <= 940);
            // The whole text is there to read: on hover and for a screen reader.
            QCOMPARE(footer.shown(QStringLiteral("toastLine"))->property("text").toString(), longFailure);
        }
    }

    // A toast too long for its two lines gives up its middle, never its last sentence, which says
    // what became of the user's work; the whole text is in the tip and for a screen reader.
    void aShortenedToastKeepsItsLastSentence_data()
    {
        QTest::addColumn<double>("textSize");
        QTest::addColumn<int>("width");
        QTest::newRow("narrow at 100%") << 1.0 << 620;
        QTest::newRow("narrow at 140%") << 1.4 << 620;
    }
    void aShortenedToastKeepsItsLastSentence()
    {
        TARNEL_NEEDS(missingFont("DejaVu Sans", "fonts-dejavu-core"));
        QFETCH(double, textSize);
        QFETCH(int, width);
        FooterHarness footer;
        QVERIFY(footer.ready());
        footer.showTextSize(textSize, ThemeScheme::light);
        // Room above the strip for the tip, as the panel has.
        footer.view().resize(width, 300);
        footer.view().rootObject()->setProperty("width", width);
        footer.view().rootObject()->setProperty("height", 300);
        footer.view().rootObject()->setProperty("toast", longFailure);
        QQuickItem* line = footer.shown(QStringLiteral("toastLine"));
        QQuickItem* toast = footer.shown(QStringLiteral("toastText"));
        QVERIFY(line && toast);
        footer.draw(QStringLiteral("panel"), QStringLiteral("footer-shortened-toast-%1-%2")
                                                 .arg(qRound(textSize * 100))
                                                 .arg(width));
        const QString shown = toast->property("text").toString();
        QVERIFY2(shown != longFailure, qPrintable(QStringLiteral("the toast was not shortened at this size")));
        QVERIFY2(shown.startsWith(QStringLiteral("Could not convert to assembled.")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("… No items were changed.")), qPrintable(shown));
        QVERIFY2(!toast->property("truncated").toBool(), qPrintable(shown));
        QVERIFY(toast->property("lineCount").toInt() <= 2);
        QVERIFY(sceneRect(*toast).right() <= sceneRect(*footer.shown(QStringLiteral("actionBarStatus"))).left());

        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(toast);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), longFailure);
        spoken = QAccessible::queryAccessibleInterface(line);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), longFailure);

        // The pointer comes from the total and rests on the toast: its tip reads the whole text.
        footer.hover(*footer.shown(QStringLiteral("actionBarStatus")));
        footer.hover(*toast);
        QTRY_VERIFY(footer.shows(QStringLiteral("helpTipText")));
        QCOMPARE(footer.shown(QStringLiteral("helpTipText"))->property("text").toString(), longFailure);
    }

    void theKeyHintsStopBeforeTheTotal_data() { aLongToastWrapsBesideTheTotal_data(); }
    void theKeyHintsStopBeforeTheTotal()
    {
        QFETCH(double, textSize);
        FooterHarness footer;
        QVERIFY(footer.ready());
        footer.showTextSize(textSize, ThemeScheme::light);
        footer.draw(QStringLiteral("panel"), QStringLiteral("footer-hints-%1").arg(qRound(textSize * 100)));
        const QRectF totalRect = sceneRect(*footer.shown(QStringLiteral("actionBarStatus")));
        const QList<QQuickItem*> hints = namedItems(footer.view().contentItem(), QStringLiteral("footerHint"), true);
        QVERIFY(!hints.isEmpty());
        for (const QQuickItem* hint : hints) {
            const QRectF hintRect = sceneRect(*hint);
            QVERIFY2(!hintRect.intersects(totalRect),
                     qPrintable(hint->property("label").toString() + QStringLiteral(" runs into the total")));
        }
        // Those that do not fit are left out, the first kept.
        QVERIFY(hints.size() < namedItems(footer.view().contentItem(), QStringLiteral("footerHint")).size());
        QCOMPARE(hints.front()->property("label").toString(), QStringLiteral("Select"));
    }
};

TARNEL_TEST_SUITE(FooterLayoutTests);

}  // namespace tarnel::testing

#include "FooterLayoutTests.moc"
