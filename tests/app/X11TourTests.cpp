// The tour over the panel on a real X server with a window manager, driven by the real keyboard and
// pointer (xdotool): a held Right moves one step, a held Left walks back to the first, letters stay
// out of the search field, Ctrl+H opens help over a running tour, and a click on "Get started"
// where the running panel draws it ends the tour with the cursor in the search field.
#include "AppTestSupport.h"
#include "LaunchedApp.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/TourModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"

#include <QQuickItem>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

class X11TourTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    void theTourAnswersTheRealKeyboardAndPointer()
    {
        AppTestHome home(AppTestHome::Start::firstStart);
        const std::unique_ptr<AppDelegate> app = launchedApp(home);
        AppDelegate& delegate = *app;
        AppModel& model = delegate.model();
        // Every step the tour shows, in order; -1 for its end. Repeats that moved it would show here.
        QList<int> shown;
        connect(&model.tour(), &TourModel::tourStepChanged, this, [&] {
            const int step = model.tour().tourStep().value_or(-1);
            if (shown.isEmpty() || shown.last() != step) shown.append(step);
        });
        model.tour().startTour();
        delegate.showSearch();
        SearchPanel& panel = *delegate.panel();
        QVERIFY(QTest::qWaitFor([&panel] { return panel.isExposed() && panel.isActive(); }, 10000));
        QTRY_VERIFY(findNamedItem(panel.contentItem(), QLatin1String("tourOverlay")));
        QQuickItem* field = findNamedItem(panel.contentItem(), QLatin1String("searchField"));
        QVERIFY(field);
        const QString typed = field->property("text").toString();

        const auto steps = [&shown] {
            QStringList texts;
            for (const int step : shown) texts.append(QString::number(step));
            return texts.join(QLatin1Char(' '));
        };
        // Right, Right held for a second, Right, Left held for a second.
        const auto hold = [](const QString& key) {
            xdotool({QStringLiteral("keydown"), key, QStringLiteral("sleep"), QStringLiteral("1"), QStringLiteral("keyup"), key});
        };
        xdotool({QStringLiteral("key"), QStringLiteral("Right")});
        hold(QStringLiteral("Right"));
        xdotool({QStringLiteral("key"), QStringLiteral("Right")});
        hold(QStringLiteral("Left"));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("abc ")});
        xdotool({QStringLiteral("key"), QStringLiteral("BackSpace")});

        // Ctrl+H brings help over the running tour; Escape closes it.
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+h")});
        QTRY_VERIFY(delegate.helpWindow() && delegate.helpWindow()->isActive());
        QCOMPARE(steps(), QStringLiteral("0 1 2 3 2 1 0"));
        QCOMPARE(field->property("text").toString(), typed);
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!delegate.helpWindow()->isVisible());
        QCOMPARE(model.tour().tourStep(), std::optional(0));

        // On to the last step. A test copy runs on the demo, so it reads "Get started".
        delegate.showSearch();
        QVERIFY(QTest::qWaitFor([&panel] { return panel.isExposed() && panel.isActive(); }, 10000));
        for (int step = 0; step < 6; ++step) xdotool({QStringLiteral("key"), QStringLiteral("Right")});
        QTRY_COMPARE(model.tour().tourStep(), std::optional(6));
        QQuickItem* started = findNamedItem(panel.contentItem(), QLatin1String("tourNext"));
        QVERIFY(started && started->isVisible());
        QCOMPARE(started->property("text").toString(), QStringLiteral("Get started"));
        // Where the panel draws it once the card has grown to the step: a drawn frame has laid it out.
        QQuickItem* card = findNamedItem(panel.contentItem(), QLatin1String("tourCard"));
        QQuickItem* content = findNamedItem(panel.contentItem(), QLatin1String("tourContent"));
        QTRY_VERIFY(waitForFrame(panel) && qFuzzyCompare(card->height(), content->implicitHeight() + 48));
        const QPoint place = started->mapToGlobal(QPointF(started->width() / 2, started->height() / 2)).toPoint();
        xdotool({QStringLiteral("mousemove"), QString::number(place.x()), QString::number(place.y())});
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QTRY_VERIFY(!model.tour().tourStep());
        QCOMPARE(steps(), QStringLiteral("0 1 2 3 2 1 0 1 2 3 4 5 6 -1"));
        QTRY_VERIFY(field->hasActiveFocus());
        // The field comes back with the last search selected whole: what is typed starts a new one.
        QCOMPARE(field->property("selectedText").toString(), typed);
        xdotool({QStringLiteral("type"), QStringLiteral("SB30")});
        QTRY_COMPARE(field->property("text").toString(), QStringLiteral("SB30"));
    }
};

TARNEL_TEST_SUITE(X11TourTests);

}  // namespace tarnel::testing

#include "X11TourTests.moc"
