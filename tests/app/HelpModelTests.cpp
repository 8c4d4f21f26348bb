// The help model: the query searches on every write, the selection stays while listed, the arrows
// stop at both ends, and Escape's clear says whether there was anything to clear.
#include "AppTestSupport.h"
#include "LaunchedApp.h"

#include "app/models/app/AppModel.h"
#include "app/models/help/HelpModel.h"
#include "app/shell/AppDelegate.h"
#include "core/storage/Preferences.h"
#include "core/help/HelpLibrary.h"

#include <QSignalSpy>
#include <QTest>

namespace tarnel::testing {

// Drives HelpModel without a view: a test writes the query or the selection, then reads back what
// the model derives from them, such as results, rows and the selected index. Each test builds a
// model of its own, so no search or selection carries over. The last one launches the whole app
// delegate instead, because there the key list has to follow the preferences. Topic ids, row
// places and wording are compared literally, so an edit to the help content can fail these tests.
class HelpModelTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsWithEveryTopicAndTheFirstSelected()
    {
        HelpModel help;
        QCOMPARE(help.query(), QString());
        QCOMPARE(help.results().size(), HelpLibrary::topics().size());
        QCOMPARE(help.selectedIDText(), QStringLiteral("getting-started"));
        QVERIFY(!help.focusRequest().isEmpty());
        // The rows carry their group headings over the whole list only.
        QCOMPARE(help.resultRows().at(0).heading, QStringLiteral("Start here"));
        QCOMPARE(help.resultRows().at(1).heading, QString());
        // Row 0 opens a group, row 1 continues it and row 5 opens another, so a topic added or
        // removed before row 5 shifts this index.
        QCOMPARE(help.resultRows().at(5).heading, QStringLiteral("Find things"));
        // A query of blanks alone counts as no search: the whole list keeps its headings.
        help.setQuery(QStringLiteral("  \t"));
        QCOMPARE(help.resultRows().at(0).heading, QStringLiteral("Start here"));
        help.setQuery(QStringLiteral("quote"));
        for (const HelpTopicRow& row : help.resultRows()) QCOMPARE(row.heading, QString());
    }

    void moveSelectionStopsAtBothEnds()
    {
        HelpModel help;
        help.moveSelection(-1);
        QCOMPARE(help.selectedIndex(), 0);
        const int last = static_cast<int>(help.results().size()) - 1;
        // Starts two rows short of the end, so a step of 5 overshoots: with 20 rows it goes from
        // 17 towards 22 and must land on 19, neither refused nor wrapped round.
        help.select(help.resultRows().at(last - 2).id);
        help.moveSelection(5);
        QCOMPARE(help.selectedIndex(), last);
        help.moveSelection(1);
        QCOMPARE(help.selectedIndex(), last);
        help.moveSelection(-1);
        QCOMPARE(help.selectedIndex(), last - 1);
    }

    void aSelectionNotListedMovesToTheFirstResult()
    {
        HelpModel help;
        help.setQuery(QStringLiteral("refund"));
        // select() takes an id the results leave out; the index is then -1 until a move or a new
        // search settles it.
        help.select(QStringLiteral("getting-started"));
        QVERIFY(!help.hasSelected());
        QCOMPARE(help.selectedIndex(), -1);
        help.moveSelection(1);
        QCOMPARE(help.selectedIndex(), 0);
        // Unlisted again, since the move above chose row 0. Stepping back from -1 must also give
        // 0: the direction doesn't count when there is no listed row to start from.
        help.select(QStringLiteral("getting-started"));
        help.moveSelection(-1);
        QCOMPARE(help.selectedIndex(), 0);
    }

    void typingKeepsAListedSelectionAndEmptiesItWhenNothingMatches()
    {
        HelpModel help;
        help.select(QStringLiteral("pdf"));
        help.setQuery(QStringLiteral("print"));
        QCOMPARE(help.selectedIDText(), QStringLiteral("pdf"));
        help.setQuery(QStringLiteral("refund"));
        QCOMPARE(help.selectedIDText(), QString::fromStdString(help.results().front().id));
        QVERIFY(help.selectedIDText() != QStringLiteral("pdf"));
        help.setQuery(QStringLiteral("xylophone"));
        QVERIFY(help.results().empty());
        QVERIFY(!help.selectedID().has_value());
        QVERIFY(!help.hasSelected());
        // With no rows there is no first result to fall back on, so a move must leave the
        // selection empty.
        help.moveSelection(1);
        QVERIFY(!help.selectedID().has_value());
    }

    void clearQueryAnswersTrueThenFalse()
    {
        HelpModel help;
        help.setQuery(QStringLiteral("sync"));
        help.moveSelection(1);
        const QString chosen = help.selectedIDText();
        // Made after the search, so that it counts the signals of the clears alone: one for the
        // first, none for the second.
        QSignalSpy queries(&help, &HelpModel::queryChanged);
        QVERIFY(help.clearQuery());
        QCOMPARE(queries.size(), 1);
        QCOMPARE(help.results().size(), HelpLibrary::topics().size());
        QCOMPARE(help.selectedIDText(), chosen);
        QVERIFY(!help.clearQuery());
        QCOMPARE(queries.size(), 1);
    }

    void everyWriteSearchesAgainAndEveryFocusRequestIsNew()
    {
        HelpModel help;
        QSignalSpy results(&help, &HelpModel::resultsChanged);
        help.setQuery(QStringLiteral("pin"));
        // The same text on purpose: an unchanged query still announces its results.
        help.setQuery(QStringLiteral("pin"));
        QCOMPARE(results.size(), 2);
        const QString before = help.focusRequest();
        QSignalSpy focus(&help, &HelpModel::focusRequestChanged);
        help.requestFocus();
        QCOMPARE(focus.size(), 1);
        QVERIFY(help.focusRequest() != before);
    }

    void aRowCarriesItsBlocksAndShortcuts()
    {
        HelpModel help;
        const HelpTopicRow row = help.selectedRow();
        QCOMPARE(row.title, QStringLiteral("Get started"));
        QCOMPARE(row.blocks.at(0).kind, QStringLiteral("paragraph"));
        QCOMPARE(row.blocks.at(1).kind, QStringLiteral("heading"));
        QCOMPARE(row.blocks.at(2).kind, QStringLiteral("steps"));
        QCOMPARE(row.blocks.at(2).texts.size(), 3);
        QCOMPARE(row.blocks.last().kind, QStringLiteral("tip"));
        QCOMPARE(row.shortcuts.at(0).keys, QStringLiteral("Ctrl+Shift+Space"));
        QVERIFY(!row.shortcuts.at(0).isSection);
    }

    // Help's key list names the open-search key the settings hold, from the start and after a
    // change, and says when it was changed.
    void theKeyListFollowsTheOpenSearchKeyOfTheSettings()
    {
        // Declared before the delegate, so it is destroyed after it.
        AppTestHome home;
        // Stored before the launch, so the first check covers the key read at the start, not a
        // later change.
        home.chooseShortcut("controlOptionSpace");
        const std::unique_ptr<AppDelegate> delegate = launchedApp(home);
        HelpModel& help = delegate->help();
        // Selects and reads anew at each call, so it serves both before and after the change;
        // value(1) yields an empty row when the list is shorter, which fails the comparison.
        const auto searchRow = [&help] {
            help.select(QStringLiteral("shortcuts"));
            return help.selectedRow().shortcuts.value(1);
        };
        // The stored name's control and option read as Meta and Alt here, while command reads as
        // Ctrl below.
        QCOMPARE(searchRow().keys, QStringLiteral("Alt+Meta+Space"));
        QCOMPARE(searchRow().action, QStringLiteral("Open or close search (as set in Settings)"));

        // A copy with one field changed, so the other preferences are written back as they were.
        Preferences chosen = delegate->model().preferences();
        chosen.shortcut = "commandShiftSpace";
        delegate->model().setPreferences(chosen);
        QCOMPARE(searchRow().keys, QStringLiteral("Ctrl+Shift+Space"));
        QCOMPARE(searchRow().action, QStringLiteral("Open or close search (unless you changed it in Settings)"));
        // The prose must name the key too; the blocks are joined because the sentence may stand in
        // any of them.
        QStringList texts;
        for (const HelpBlockRow& block : help.selectedRow().blocks) texts += block.texts;
        QVERIFY(texts.join(u'\n').contains(QStringLiteral("The open-search shortcut (Ctrl+Shift+Space unless")));
    }
};

TARNEL_TEST_SUITE(HelpModelTests);

}  // namespace tarnel::testing

#include "HelpModelTests.moc"
