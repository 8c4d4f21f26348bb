// The help model: the query searches on every write, the selection stays while listed, the arrows
// stop at both ends, and Escape's clear says whether there was anything to clear.
#include "AppTestSupport.h"

#include "app/models/help/HelpModel.h"
#include "core/help/HelpLibrary.h"

#include <QSignalSpy>
#include <QTest>

namespace tarnel::testing {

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
        QCOMPARE(help.resultRows().at(5).heading, QStringLiteral("Find things"));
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
        help.select(QStringLiteral("getting-started"));
        QVERIFY(!help.hasSelected());
        QCOMPARE(help.selectedIndex(), -1);
        help.moveSelection(1);
        QCOMPARE(help.selectedIndex(), 0);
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
        help.moveSelection(1);
        QVERIFY(!help.selectedID().has_value());
    }

    void clearQueryAnswersTrueThenFalse()
    {
        HelpModel help;
        help.setQuery(QStringLiteral("sync"));
        help.moveSelection(1);
        const QString chosen = help.selectedIDText();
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
        QCOMPARE(row.shortcuts.at(0).keys, QStringLiteral("Alt+Space"));
        QVERIFY(!row.shortcuts.at(0).isSection);
    }
};

TARNEL_TEST_SUITE(HelpModelTests);

}  // namespace tarnel::testing

#include "HelpModelTests.moc"
