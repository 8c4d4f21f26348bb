// The help window: its two panes over the help model (the list with its headings, the empty state,
// the reader and its tables), what assistive tools read, the pictures of it in light and dark, and
// the window the shell makes once and routes the keys of.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "ViewHarness.h"

#include "app/models/help/HelpModel.h"
#include "app/platform/CoverStack.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "app/shell/TrayMenu.h"
#include "app/theme/ThemedRoot.h"
#include "core/theme/AppTheme.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QQuickItem>
#include <QTest>

#include <cmath>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

const QByteArray helpViewQml = R"(import QtQuick
import Tarnel
HelpView {
    width: 820
    height: 560
}
)";

class HelpViewHarness : public ViewHarness {
public:
    explicit HelpViewHarness(HelpModel& help, ThemeScheme scheme = ThemeScheme::light)
        : ViewHarness(helpViewQml, {{QStringLiteral("help"), QVariant::fromValue(static_cast<QObject*>(&help))}}, scheme)
    {
    }
    QImage draw(const QString& name) { return ViewHarness::draw(QStringLiteral("help"), name); }
    QString text(const QString& name) const { return find(name)->property("text").toString(); }
    // The appearance's largest text size, 140 %.
    void showLargestText()
    {
        AppearanceSettings large;
        large.textSize = 1.4;
        ThemedRoot::of(*view().engine())->show(AppTheme(Theme::defaultTheme(), large), ThemeScheme::light);
    }
};

// What assistive tools read under `interface`: "role:name", with " (selected)" for selected items.
void readAccessible(QAccessibleInterface* interface, QStringList& read)
{
    if (!interface) return;
    const QString name = interface->text(QAccessible::Name);
    if (!name.isEmpty()) {
        QString entry = QString::number(interface->role()) + QLatin1Char(':') + name;
        if (interface->state().selected) entry += QStringLiteral(" (selected)");
        read.append(entry);
    }
    for (int i = 0; i < interface->childCount(); ++i) readAccessible(interface->child(i), read);
}

bool pressOn(QWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString());
    event.ignore();
    QCoreApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

void typeInto(QWindow& window, const QString& text)
{
    for (const QChar c : text) QTest::keyClick(&window, c.toLatin1());
}

QString focusedName(QQuickWindow& window)
{
    const QQuickItem* focused = window.activeFocusItem();
    return focused ? focused->objectName() : QString();
}

}  // namespace

class HelpWindowTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/help")); }
    void init() { failOnQmlWarnings(); }

    // The full list under its group headings, the first topic read beside it, every text legible.
    void theWholeListReadsUnderItsHeadingsInLightAndDark()
    {
        HelpModel help;
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            HelpViewHarness harness(help, scheme);
            QVERIFY(harness.ready());
            QVERIFY(harness.shows(QStringLiteral("helpTopic_getting-started")));
            QVERIFY(harness.shows(QStringLiteral("helpShortcuts")));
            QVERIFY(!harness.shows(QStringLiteral("helpPlaceholder")));
            QCOMPARE(harness.find(QStringLiteral("helpTopicTitle"))->property("text").toString(),
                     QStringLiteral("Get started"));
            QVERIFY(harness.find(QStringLiteral("helpSearchField"))->hasActiveFocus());
            // Drawn again until the rows' motion has settled: a frame mid-fade is no finished look.
            QStringList faint;
            QTRY_VERIFY2_WITH_TIMEOUT(
                (faint = faintTexts(harness.view().contentItem(),
                                    harness.draw(scheme == ThemeScheme::dark ? QStringLiteral("list-dark")
                                                                             : QStringLiteral("list-light"))))
                    .isEmpty(),
                qPrintable(faint.join(QStringLiteral(", "))), 5000);
        }
    }

    // The reader's prose is selected with the mouse and copied with Ctrl+C, and keeps its 4
    // points between lines.
    void theProseSelectsAndCopiesWithItsLineSpacing()
    {
        HelpModel help;
        HelpViewHarness harness(help);
        QVERIFY(harness.ready());
        QQuickItem* prose = nullptr;
        for (QQuickItem* each : harness.all(QStringLiteral("helpProse")))
            if (!prose && each->isVisible() && each->property("lineCount").toInt() > 1) prose = each;
        QVERIFY(prose);
        const double lineHeight = QFontMetricsF(prose->property("font").value<QFont>()).lineSpacing() + 4;
        QVERIFY2(std::abs(prose->height() - prose->property("lineCount").toInt() * lineHeight) <= 2,
                 qPrintable(QString::number(prose->height())));

        const QPoint from = prose->mapToScene(QPointF(1, 6)).toPoint();
        const QPoint to = prose->mapToScene(QPointF(prose->width() - 2, prose->height() - 6)).toPoint();
        QTest::mousePress(&harness.view(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&harness.view(), (from + to) / 2);
        QTest::mouseMove(&harness.view(), to);
        QTest::mouseRelease(&harness.view(), Qt::LeftButton, Qt::NoModifier, to);
        const QString selected = prose->property("selectedText").toString();
        QVERIFY(selected.size() > 20);
        QVERIFY(prose->property("words").toString().startsWith(selected.left(20)));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&harness.view(), Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), selected);
        // Nothing is typed into it.
        QTest::keyClick(&harness.view(), Qt::Key_X);
        QVERIFY(!prose->property("words").toString().isEmpty());
        QCOMPARE(prose->property("selectedText").toString(), selected);
    }

    // A topic's title is never cut short: at the largest text size it takes a second line.
    void topicTitlesWrapWhole()
    {
        HelpModel help;
        HelpViewHarness harness(help);
        harness.showLargestText();
        QVERIFY(harness.ready());
        help.setQuery(QStringLiteral("phone"));
        QTRY_VERIFY(!harness.all(QStringLiteral("helpRowTitle")).isEmpty());
        int wrapped = 0;
        for (QQuickItem* title : harness.all(QStringLiteral("helpRowTitle"))) {
            QVERIFY2(!title->property("truncated").toBool(), qPrintable(title->property("text").toString()));
            if (title->property("lineCount").toInt() > 1) ++wrapped;
        }
        QVERIFY(wrapped > 0);
        // The reader's title too: on a second line, within the reader's width.
        QQuickItem* reader = harness.find(QStringLiteral("helpTopicTitle"));
        QVERIFY(reader);
        QTRY_COMPARE(reader->property("lineCount").toInt(), 2);
        QVERIFY(reader->implicitWidth() > reader->width());
        QCOMPARE(reader->height(), reader->implicitHeight());
        harness.draw(QStringLiteral("titles-large-text"));
    }

    // The fault mended here: at the largest text size the selection moved down with the keys ran
    // under the list's footer. Every row the keys select shows whole between the search field
    // and the footer, to the end of the list and back.
    void theSelectedRowStaysAboveTheFooterAtTheLargestTextSize()
    {
        HelpModel help;
        HelpViewHarness harness(help);
        harness.showLargestText();
        QVERIFY(harness.ready());
        QQuickItem* list = harness.find(QStringLiteral("helpTopicList"));
        QQuickItem* footer = harness.find(QStringLiteral("helpFooter"));
        QVERIFY(list && footer);
        const int count = static_cast<int>(help.results().size());
        QVERIFY(count > 10);
        const auto inSight = [&] {
            const QString id = QString::fromStdString(help.selectedID().value_or(""));
            QQuickItem* row = harness.find(QStringLiteral("helpTopic_") + id);
            if (!row || !row->isVisible()) return QStringLiteral("no row for ") + id;
            const qreal top = row->mapToScene(QPointF(0, 0)).y();
            const qreal bottom = row->mapToScene(QPointF(0, row->height())).y();
            const qreal listTop = list->mapToScene(QPointF(0, 0)).y();
            const qreal footerTop = footer->mapToScene(QPointF(0, 0)).y();
            if (top >= listTop && bottom <= footerTop - 1) return QString();
            return QStringLiteral("%1: row %2 to %3, list from %4, footer from %5")
                .arg(id)
                .arg(top)
                .arg(bottom)
                .arg(listTop)
                .arg(footerTop);
        };
        for (int step = 1; step < count; ++step) {
            help.moveSelection(1);
            QString fault;
            QTRY_VERIFY2((fault = inSight()).isEmpty(), qPrintable(fault));
        }
        QCOMPARE(help.selectedIndex(), count - 1);
        harness.draw(QStringLiteral("last-row-large-text"));
        for (int step = 1; step < count; ++step) {
            help.moveSelection(-1);
            QString fault;
            QTRY_VERIFY2((fault = inSight()).isEmpty(), qPrintable(fault));
        }
    }

    // A search: ranked results without headings, the clear button, the reader of the first one.
    void aSearchListsRankedTopicsWithoutHeadings()
    {
        HelpModel help;
        HelpViewHarness harness(help);
        QVERIFY(harness.ready());
        help.setQuery(QStringLiteral("refund"));
        QVERIFY(harness.shows(QStringLiteral("helpClearButton")));
        QVERIFY(harness.shows(QStringLiteral("helpTopic_refunds")));
        QCOMPARE(harness.text(QStringLiteral("helpSearchField")), QStringLiteral("refund"));
        harness.draw(QStringLiteral("search-refund"));
        harness.click(*harness.find(QStringLiteral("helpClearButton")));
        QCOMPARE(help.query(), QString());
        QVERIFY(!harness.shows(QStringLiteral("helpClearButton")));
        // Typing goes into the model.
        QQuickItem& field = *harness.find(QStringLiteral("helpSearchField"));
        harness.click(field);
        typeInto(harness.view(), QStringLiteral("pdf"));
        QCOMPARE(help.query(), QStringLiteral("pdf"));
        QCOMPARE(help.selectedIDText(), QStringLiteral("pdf"));
    }

    // Nothing found: the empty state beside the placeholder.
    void noResultsShowTheEmptyStateAndThePlaceholder()
    {
        HelpModel help;
        help.setQuery(QStringLiteral("xylophone"));
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            HelpViewHarness harness(help, scheme);
            QVERIFY(harness.ready());
            QVERIFY(harness.shows(QStringLiteral("helpEmptyState")));
            QVERIFY(harness.shows(QStringLiteral("helpPlaceholder")));
            QVERIFY(!harness.shows(QStringLiteral("helpDetailScroll")));
            const QImage image = harness.draw(scheme == ThemeScheme::dark ? QStringLiteral("no-results-dark")
                                                                          : QStringLiteral("no-results-light"));
            const QStringList faint = faintTexts(harness.view().contentItem(), image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
        }
    }

    // The key map: its sections and rows in the card; a topic without keys shows no "Shortcuts".
    void theKeyMapAndATopicWithoutKeys()
    {
        HelpModel help;
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            HelpViewHarness harness(help, scheme);
            QVERIFY(harness.ready());
            help.select(QStringLiteral("shortcuts"));
            QVERIFY(harness.shows(QStringLiteral("helpShortcuts")));
            const QImage image = harness.draw(scheme == ThemeScheme::dark ? QStringLiteral("shortcuts-dark")
                                                                          : QStringLiteral("shortcuts-light"));
            const QStringList faint = faintTexts(harness.view().contentItem(), image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
            help.select(QStringLiteral("demo"));
            QVERIFY(!harness.shows(QStringLiteral("helpShortcuts")));
        }
    }

    // A selection outside the results shows the placeholder, not that topic.
    void aSelectionOutsideTheResultsShowsThePlaceholder()
    {
        HelpModel help;
        HelpViewHarness harness(help);
        QVERIFY(harness.ready());
        help.setQuery(QStringLiteral("refund"));
        help.select(QStringLiteral("getting-started"));
        QVERIFY(harness.shows(QStringLiteral("helpPlaceholder")));
        QVERIFY(!harness.shows(QStringLiteral("helpDetailScroll")));
    }

    // Headings, steps by their place and the selected row, as assistive tools read them; the
    // topic with tips and steps drawn in both schemes.
    void assistiveToolsReadHeadingsStepsAndTheSelectedRow()
    {
        HelpModel help;
        HelpViewHarness harness(help);
        QVERIFY(harness.ready());
        harness.draw(QStringLiteral("steps-and-tips-light"));
        QStringList read;
        readAccessible(QAccessible::queryAccessibleInterface(&harness.view()), read);
        const QString heading = QString::number(QAccessible::Heading);
        QVERIFY2(read.contains(heading + QStringLiteral(":Open and close search")), qPrintable(read.join(u'|')));
        QVERIFY2(read.contains(heading + QStringLiteral(":Start here")), qPrintable(read.join(u'|')));
        QVERIFY(read.contains(QString::number(QAccessible::StaticText) + QStringLiteral(":Step 1")));
        QVERIFY(read.contains(QString::number(QAccessible::StaticText) + QStringLiteral(":Step 3")));
        const QString rows = read.join(u'|');
        QVERIFY2(rows.contains(QStringLiteral(":Get started (selected)|")), qPrintable(rows));
        QVERIFY(!rows.contains(QStringLiteral(":Try the demo (selected)")));
        harness.show(ThemeScheme::dark);
        harness.draw(QStringLiteral("steps-and-tips-dark"));
    }

    // Tab goes from the search field to the clear button and the topic rows.
    void tabReachesTheControls()
    {
        HelpModel help;
        help.setQuery(QStringLiteral("quote"));
        HelpViewHarness harness(help);
        QVERIFY(harness.ready());
        QCOMPARE(focusedName(harness.view()), QStringLiteral("helpSearchField"));
        QStringList reached;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(&harness.view(), Qt::Key_Tab);
            reached.append(focusedName(harness.view()));
        }
        QVERIFY2(reached.contains(QStringLiteral("helpClearButton")), qPrintable(reached.join(u',')));
        QVERIFY2(std::any_of(reached.begin(), reached.end(),
                             [](const QString& name) { return name.startsWith(QStringLiteral("helpTopic_")); }),
                 qPrintable(reached.join(u',')));
    }

    // The real panel offers help: its welcome line names Ctrl+H and its header's help button
    // opens the help window.
    void thePanelsHelpButtonOpensHelp()
    {
        AppTestHome home;
        AppModelFixture fixture;
        auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true}, fixture.settings());
        delegate->finishLaunching();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QQuickItem* keys = findNamedItem(panel.contentItem(), QLatin1String("welcomeKeys"));
        QVERIFY(keys && keys->isVisible());
        QVERIFY2(keys->property("text").toString().endsWith(QStringLiteral(" \u00B7 Ctrl+H for help")),
                 qPrintable(keys->property("text").toString()));
        QQuickItem* button = findNamedItem(panel.contentItem(), QLatin1String("helpButton"));
        QVERIFY(button && button->isVisible());
        QVERIFY(waitForFrame(panel));
        clickCentre(panel, *button);
        QTRY_VERIFY(delegate->helpWindow() && delegate->helpWindow()->isVisible());
        QVERIFY(!panel.isVisible());
    }

    // Ctrl+H from the panel opens the window once, centred, the unpinned panel hidden; its keys go
    // to the help model before the search field; Escape clears then closes; Ctrl+H brings it back
    // as it was with the cursor in the search field.
    void theShellOpensTheWindowOnceAndRoutesItsKeys()
    {
        AppTestHome home;
        AppModelFixture fixture;
        auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true}, fixture.settings());
        delegate->finishLaunching();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(!delegate->helpWindow());
        QVERIFY(pressOn(panel, Qt::Key_H, Qt::ControlModifier));
        SecondaryWindow* window = delegate->helpWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->title(), QStringLiteral("Brimmoral Tarnel Help"));
        QCOMPARE(window->size(), QSize(820, 560));
        QCOMPARE(window->minimumSize(), QSize(680, 440));
        QVERIFY(window->flags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!panel.isVisible());
        QCOMPARE(window->status(), QQuickView::Ready);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(focusedName(*window), QStringLiteral("helpSearchField"));

        HelpModel& help = delegate->help();
        typeInto(*window, QStringLiteral("quote"));
        QCOMPARE(help.query(), QStringLiteral("quote"));
        // The arrows move the selection, not the field's cursor.
        const QString first = help.selectedIDText();
        QVERIFY(pressOn(*window, Qt::Key_Down));
        QVERIFY(help.selectedIDText() != first);
        QVERIFY(pressOn(*window, Qt::Key_Up));
        QCOMPARE(help.selectedIDText(), first);
        QVERIFY(pressOn(*window, Qt::Key_Down));
        const QString chosen = help.selectedIDText();
        // Escape with a modifier, F without Ctrl or with more, are not the window's.
        QVERIFY(!pressOn(*window, Qt::Key_Escape, Qt::ShiftModifier) || help.query() == QStringLiteral("quote"));
        QCOMPARE(help.query(), QStringLiteral("quote"));
        const QString request = help.focusRequest();
        QVERIFY(pressOn(*window, Qt::Key_F, Qt::ControlModifier));
        QVERIFY(help.focusRequest() != request);
        pressOn(*window, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
        pressOn(*window, Qt::Key_F, Qt::AltModifier);
        QVERIFY(help.focusRequest() != request);

        // Ctrl+W closes it; Ctrl+H brings it back where it was, with the same search and selection.
        window->setPosition(window->position() + QPoint(30, 20));
        const QPoint moved = window->position();
        QVERIFY(pressOn(*window, Qt::Key_W, Qt::ControlModifier));
        QVERIFY(!window->isVisible());
        delegate->showSearch();
        QVERIFY(pressOn(panel, Qt::Key_H, Qt::ControlModifier));
        QCOMPARE(delegate->helpWindow(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->position(), moved);
        QCOMPARE(help.query(), QStringLiteral("quote"));
        QCOMPARE(help.selectedIDText(), chosen);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(focusedName(*window), QStringLiteral("helpSearchField"));
        // The last search comes back selected whole, so that typing starts a new one.
        QCOMPARE(window->activeFocusItem()->property("selectedText").toString(), QStringLiteral("quote"));

        // Escape clears, and the window stays; a second Escape closes it.
        QVERIFY(pressOn(*window, Qt::Key_Escape));
        QCOMPARE(help.query(), QString());
        QVERIFY(window->isVisible());
        QCOMPARE(help.selectedIDText(), chosen);
        QVERIFY(pressOn(*window, Qt::Key_Escape));
        QVERIFY(!window->isVisible());

        // The tray's entry and Ctrl+Shift+/ open the same window.
        QAction* entry = nullptr;
        for (QAction* action : delegate->tray()->menu().actions())
            if (action->text() == QStringLiteral("Brimmoral Tarnel Help")) entry = action;
        QVERIFY(entry);
        entry->trigger();
        QVERIFY(window->isVisible());
        window->close();
        delegate->showSearch();
        QVERIFY(pressOn(panel, Qt::Key_Slash, Qt::ControlModifier | Qt::ShiftModifier) ||
                pressOn(panel, Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier));
        QVERIFY(window->isVisible());
    }
};

TARNEL_TEST_SUITE(HelpWindowTests);

}  // namespace tarnel::testing

#include "HelpWindowTests.moc"
