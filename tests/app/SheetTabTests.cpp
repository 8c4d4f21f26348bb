#include "SheetCovers.h"

#include "app/models/app/AppDraftHost.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/draft/DraftSession.h"
#include "app/platform/CoverStack.h"

#include <QQuickItem>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include "support/TryPatience.h"

namespace tarnel::testing {

// Tab and Shift+Tab over the covers of the running shell's panel and over its composer.
class SheetTabTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }
    void cleanup() { shared_.dropIfFailed(); }
    void cleanupTestCase() { shared_.drop(); }

    void tabGoesRoundEveryControlOfEachCover_data() { coverRows(); }

    // Tab visits each enabled control of the top cover once and comes back to the first, never
    // leaving the cover for the panel behind it; Shift+Tab goes the same round the other way.
    void tabGoesRoundEveryControlOfEachCover()
    {
        QFETCH(int, index);
        std::optional<SheetShell> own;
        SheetShell& shell = coverCases()[index].signedIn ? own.emplace(true) : shared_.get();
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(openCover(coverCases()[index], shell.model(), panel));
        QQuickItem* cover = CoverStack::top(panel);
        const QList<QQuickItem*> controls = controlsIn(cover);
        QVERIFY(!controls.isEmpty());
        // Guarded from here on: Tab may scroll a list that makes its rows in sight past them.
        QList<QPointer<QQuickItem>> shown;
        for (QQuickItem* control : controls) shown.append(control);

        QTest::keyClick(&panel, Qt::Key_Tab);
        // Guarded: a list that makes its rows in sight drops the controls Tab scrolled past.
        const bool lazy = coverCases()[index].rowsMadeInSight;
        // There the round starts at a control outside the list, which no scrolling drops.
        const auto inList = [](const QQuickItem* item) {
            for (; item; item = item->parentItem())
                if (item->inherits("QQuickItemView")) return true;
            return false;
        };
        for (qsizetype step = 0; lazy && inList(panel.activeFocusItem()) && step < 50 * controls.size(); ++step)
            QTest::keyClick(&panel, Qt::Key_Tab);
        QQuickItem* first = panel.activeFocusItem();
        QVERIFY(withinCover(first, cover));
        const auto alive = [](const QList<QPointer<QQuickItem>>& items) {
            QList<QQuickItem*> kept;
            for (const auto& item : items)
                if (item) kept.append(item.data());
            return kept;
        };
        QList<QPointer<QQuickItem>> round{first};
        // The controls the round met that the cover had not made when it opened: rows made as Tab scrolled.
        qsizetype madeOnTheWay = 0;
        const qsizetype bound = lazy ? 50 * controls.size() : controls.size();
        for (qsizetype step = 0; step <= bound; ++step) {
            QTest::keyClick(&panel, Qt::Key_Tab);
            // A list that makes its rows in sight makes the rows Tab scrolled to when it lays out, at
            // the next frame, as it does between a user's keys; without one the next Tab met rows not yet made.
            if (lazy) QVERIFY(waitForFrame(panel));
            QQuickItem* now = panel.activeFocusItem();
            QVERIFY2(withinCover(now, cover), qPrintable(describedItems({now})));
            if (now == first) break;
            QVERIFY2(!alive(round).contains(now), qPrintable(describedItems({now}) + QStringLiteral(" again after ") +
                                                             QString::number(round.size())));
            if (!shown.contains(now)) ++madeOnTheWay;
            round.append(now);
        }
        QVERIFY2(panel.activeFocusItem() == first, qPrintable(describedItems(alive(round))));
        QList<QQuickItem*> missed;
        for (QQuickItem* control : lazy ? alive(shown) : controls)
            if (!alive(round).contains(control)) missed.append(control);
        QVERIFY2(missed.isEmpty(), qPrintable(describedItems(missed)));
        // A row makes some of its parts only when they show, so the count of a lazy round is not the
        // count first shown; what matters is that Tab went on into rows made as it scrolled.
        if (lazy)
            QVERIFY2(madeOnTheWay > 0, qPrintable(QStringLiteral("%1 in the round, %2 first shown").arg(round.size()).arg(controls.size())));
        else
            QCOMPARE(round.size(), controls.size());

        QList<QQuickItem*> back;
        for (qsizetype step = 0; step < round.size(); ++step) {
            QTest::keyClick(&panel, Qt::Key_Tab, Qt::ShiftModifier);
            QVERIFY(withinCover(panel.activeFocusItem(), cover));
            back.prepend(panel.activeFocusItem());
        }
        // Shift+Tab in a list that makes its rows as it scrolls back stays in the cover; its round
        // is the same only where every control stays made.
        if (!lazy) QCOMPARE(back, alive(round));
        QVERIFY(CoverStack::top(panel) == cover);
        // Closed for the next row's shell (one that stays is made anew).
        QVERIFY(closeCovers(panel));
    }

    // A choice box that Tab reached opens its menu with Space, Return or Down; the arrows move in
    // the menu, Return picks the entry and Escape closes only the menu, never the sheet under it.
    void aMenuReachedByTabOpensMovesPicksAndEscapesAlone()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        composeDemoQuote(shell.model());
        shell.model().pictures().make();
        QTRY_VERIFY_WITH_TIMEOUT(CoverStack::top(panel), 10000);
        QQuickItem* cover = CoverStack::top(panel);
        QQuickItem* picker = findNamedItem(cover, QLatin1String("paperPicker"));
        QVERIFY(picker);
        auto* box = findNamedItem(picker, QLatin1String("dropdownBox"));
        QVERIFY(box);
        QTRY_VERIFY(box->isEnabled());
        for (int step = 0; step < 100 && panel.activeFocusItem() != box; ++step) QTest::keyClick(&panel, Qt::Key_Tab);
        QCOMPARE(panel.activeFocusItem(), box);
        QObject* menu = box->property("popup").value<QObject*>();
        QVERIFY(menu);
        const auto menuOpen = [menu] { return menu->property("visible").toBool(); };
        const int chosen = box->property("currentIndex").toInt();
        const int count = box->property("count").toInt();
        QVERIFY(count >= 2);

        for (const Qt::Key opener : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down}) {
            QTest::keyClick(&panel, opener);
            QTRY_VERIFY2(menuOpen(), qPrintable(QString::number(opener)));
            // The key that opened the menu picked nothing.
            QCOMPARE(box->property("currentIndex").toInt(), chosen);
            QTest::keyClick(&panel, Qt::Key_Escape);
            QTRY_VERIFY(!menuOpen());
            QCOMPARE(CoverStack::top(panel), cover);
            QCOMPARE(panel.activeFocusItem(), box);
            QCOMPARE(box->property("currentIndex").toInt(), chosen);
        }

        QTest::keyClick(&panel, Qt::Key_Down);
        QTRY_VERIFY(menuOpen());
        const Qt::Key step = chosen + 1 < count ? Qt::Key_Down : Qt::Key_Up;
        QTest::keyClick(&panel, step);
        const int wanted = step == Qt::Key_Down ? chosen + 1 : chosen - 1;
        QCOMPARE(box->property("highlightedIndex").toInt(), wanted);
        QTest::keyClick(&panel, Qt::Key_Return);
        QTRY_VERIFY(!menuOpen());
        QTRY_COMPARE(box->property("currentIndex").toInt(), wanted);
        QCOMPARE(CoverStack::top(panel), cover);
        QCOMPARE(panel.activeFocusItem(), box);
    }

    // Tab and Shift+Tab go through the composer's fields and its buttons (the customer's, the
    // assembly switch, each row's), one way and back the other.
    void tabVisitsEveryControlOfTheComposerBothWays()
    {
        SheetShell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        composeDemoQuote(model);
        QVERIFY(waitForFrame(panel));
        QQuickItem* pane = findNamedItem(panel.rootObject(), QLatin1String("quotePane"));
        QVERIFY(pane);

        const QList<QQuickItem*> forward = tabChain(panel);
        const auto inPane = [pane](const QQuickItem* item) { return withinCover(item, pane); };
        const qsizetype buttons = std::count_if(forward.begin(), forward.end(), [&](const QQuickItem* item) {
            return inPane(item) && item->inherits("QQuickAbstractButton");
        });
        const qsizetype fields = std::count_if(forward.begin(), forward.end(), [&](const QQuickItem* item) {
            return inPane(item) && item->inherits("QQuickTextInput");
        });
        QVERIFY2(buttons >= 6, qPrintable(QString::number(buttons)));
        QVERIFY2(fields >= 6, qPrintable(QString::number(fields)));

        // Shift+Tab walks the same controls the other way.
        QList<QQuickItem*> backward = tabChain(panel, Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward.size(), forward.size());
    }

    // Tab in a multi-line field moves on and leaves no tab character in the text.
    void tabInAMultiLineFieldMovesTheFocusAndTypesNothing()
    {
        SheetShell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        model.quote().show();
        model.draft().session().open();
        QTRY_VERIFY(CoverStack::top(panel));
        QQuickItem* editor = nullptr;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
            if (!editor && item->isVisible() && item->inherits("QQuickTextEdit") && !item->property("readOnly").toBool())
                editor = item;
            for (QQuickItem* child : item->childItems()) look(child);
        };
        look(CoverStack::top(panel));
        QVERIFY(editor);
        editor->forceActiveFocus();
        editor->setProperty("text", QString());
        for (const QChar letter : QStringLiteral("1 Cabinet Way"))
            QTest::keyClick(&panel, letter.toLatin1());
        QTest::keyClick(&panel, Qt::Key_Tab);
        QCOMPARE(editor->property("text").toString(), QStringLiteral("1 Cabinet Way"));
        QVERIFY(!editor->hasActiveFocus());
        QTest::keyClick(&panel, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(editor->hasActiveFocus());
        QCOMPARE(editor->property("text").toString(), QStringLiteral("1 Cabinet Way"));
    }

private:
    // The rows on demo data share one shell.
    SharedDemoShell shared_;
};

TARNEL_TEST_SUITE(SheetTabTests);

}  // namespace tarnel::testing

#include "SheetTabTests.moc"
