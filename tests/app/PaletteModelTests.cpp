// The palette model: opening and closing, typing and the counts it speaks, the highlight's moves,
// families, a pick that records, saves and closes before it runs, and a context that changes while
// the palette is open.
#include "AppTestSupport.h"

#include "app/models/palette/PaletteModel.h"
#include "core/common/Clock.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace tarnel::testing {

namespace {

// Drives a PaletteModel without a view and checks its rows, highlight, spoken texts and callbacks.
// PaletteBench owns what the model is wired to: the usage history, the clock, the context and one
// log for its callbacks. A test edits `state`, calls the model as a field or key handler would,
// then reads the model, `said`, `stored` or `log`. Saving, closing and performing write to the
// same log, so comparing one list checks their order as well as their number.
class RecordingAnnouncer final : public PaletteAnnouncer {
public:
    void announce(const QString& text) override { said.append(text); }
    QStringList said;
};

// A model over a history kept in memory, a context the test sets and a log of its callbacks.
struct PaletteBench {
    // Stands in for the saved history: the loader returns a copy of it and the saver replaces it,
    // so a later opening sees what an earlier pick stored.
    PaletteUsage stored;
    int saves = 0;
    ManualClock clock{Date::fromUnixSeconds(1'800'000'000)};
    RecordingAnnouncer announcer;
    PaletteContext state;
    QStringList log;
    // Declared last on purpose. Members are built in order and destroyed in reverse, so the
    // history, clock and announcer this model refers to exist before it and outlive it.
    PaletteModel model{PaletteUsageStore{[this] { return stored; },
                                         [this](const PaletteUsage& usage) {
                                             stored = usage;
                                             ++saves;
                                             log << QStringLiteral("save");
                                         }},
                       clock, &announcer};

    PaletteBench()
    {
        model.context = [this] { return state; };
        model.perform = [this](const std::string& id) { log << QStringLiteral("perform ") + QString::fromStdString(id); };
        model.onClose = [this](bool ran) { log << (ran ? QStringLiteral("close ran") : QStringLiteral("close")); };
    }

    // `count` help topics, browsed inside their family.
    void browseTopics(int count)
    {
        // Topic i gets the id "t<i>" and the title "Topic <i>", so the row at index 5 is the
        // command "help-topic:t5". The topics must be in the context before the family is entered.
        for (int i = 0; i < count; ++i)
            state.helpTopics.push_back({"t" + std::to_string(i), "Topic " + std::to_string(i), {}});
        model.open();
        // This id names a family, so picking it lists the topics and leaves the palette open
        // instead of running a command.
        model.pick(std::string("help-topic"));
    }
};

}  // namespace

// Qt Test runs each private slot as a separate test. None shares a model with another, so no
// highlight, query or history carries over.
class PaletteModelTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingListsTheGroupsAndOnlyAsksForFocusAgain()
    {
        PaletteBench bench;
        // Watches the row model during the calls below and reports a broken rows contract as a
        // test failure. Declared after the bench, it is destroyed before the model it observes.
        QAbstractItemModelTester tester(bench.model.rowList(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(bench.model.rows().empty());
        // The request is a token: only its changing matters, so it is compared with an earlier one
        // and never with a fixed value.
        const QUuid first = bench.model.focusRequest();
        bench.model.open();
        QVERIFY(bench.model.isOpen());
        QCOMPARE(bench.model.rows().size(), 10u);
        QVERIFY(bench.model.sections().front().title == std::string("App"));
        QCOMPARE(bench.model.rowList()->rowCount(), 10);
        QVERIFY(bench.model.focusRequest() != first);
        // Opening at the top level speaks no count.
        QVERIFY(bench.announcer.said.isEmpty());
        bench.model.setQuery("pin");
        const QUuid second = bench.model.focusRequest();
        bench.model.open();
        QVERIFY(bench.model.query() == std::string("pin"));
        QVERIFY(bench.model.focusRequest() != second);
    }

    void typingResetsTheHighlightAndSpeaksTheCount()
    {
        PaletteBench bench;
        bench.model.open();
        bench.model.move(3);
        QCOMPARE(bench.model.highlight(), 3);
        // The move above may have spoken the row it reached; clearing leaves only what typing
        // says.
        bench.announcer.said.clear();
        bench.model.setQuery("s");
        QCOMPARE(bench.model.highlight(), 0);
        QCOMPARE(bench.announcer.said, QStringList{QStringLiteral("%1 results").arg(bench.model.rows().size())});
        // Setting the same query again is no change, so the count is not repeated.
        bench.model.setQuery("s");
        QCOMPARE(bench.announcer.said.size(), 1);
        bench.model.setQuery("pin search");
        QCOMPARE(bench.announcer.said.last(), QStringLiteral("1 result"));
        // The spaces around the query do not reach the message, which quotes just xyz.
        bench.model.setQuery(" xyz ");
        QVERIFY(bench.model.sections().empty());
        QVERIFY(bench.model.rows().empty());
        QCOMPARE(bench.model.highlight(), 0);
        QCOMPARE(bench.announcer.said.last(), QStringLiteral("0 results"));
        QVERIFY(bench.model.noResults() == std::string("Nothing matches \u201Cxyz\u201D. Try fewer words."));
        // With no rows there is nothing to move to or run, and the palette must stay open for
        // another query.
        bench.model.move(1);
        bench.model.page(1);
        bench.model.runHighlighted();
        QVERIFY(bench.model.isOpen());
    }

    void moveWrapsAndPageStops()
    {
        PaletteBench bench;
        bench.browseTopics(10);
        QCOMPARE(bench.model.rows().size(), 10u);
        bench.model.move(-1);
        QCOMPARE(bench.model.highlight(), 9);
        QCOMPARE(bench.announcer.said.last(), QStringLiteral("Topic 9"));
        bench.model.move(1);
        QCOMPARE(bench.model.highlight(), 0);
        // A step may go round more than once: 23 from row 0 over 10 rows lands on 23 - 2 * 10 = 3.
        bench.model.move(23);
        QCOMPARE(bench.model.highlight(), 3);

        PaletteBench twenty;
        twenty.browseTopics(20);
        QList<qint64> walked;
        // A page is 8 rows and stops at the ends: 0, 8, 16, then 24 is held at the last row, 19.
        for (int i = 0; i < 3; ++i) {
            twenty.model.page(1);
            walked << twenty.model.highlight();
        }
        QCOMPARE(walked, (QList<qint64>{8, 16, 19}));
        // A page that cannot move the highlight says nothing, so this count must stay the same.
        const qsizetype said = twenty.announcer.said.size();
        twenty.model.page(1);
        QCOMPARE(twenty.model.highlight(), 19);
        QCOMPARE(twenty.announcer.said.size(), said);
        // Going back from 19 gives 11, then 3, then 0, as the last page would pass the top.
        twenty.model.page(-1);
        twenty.model.page(-1);
        twenty.model.page(-1);
        QCOMPARE(twenty.model.highlight(), 0);
        // The pointer moves the highlight without a word.
        twenty.model.pointAt(std::string("help-topic:t5"));
        QCOMPARE(twenty.model.highlight(), 5);
        // Still the text spoken by the last page up, which shows that pointing at row 5 added
        // nothing.
        QCOMPARE(twenty.announcer.said.last(), QStringLiteral("Topic 0"));
    }

    void familiesAreLeftByEscapeBackAndDelete()
    {
        PaletteBench bench;
        bench.browseTopics(3);
        QVERIFY(bench.model.family() == PaletteFamily::helpTopic);
        QCOMPARE(bench.model.fieldLabel(), QStringLiteral("Search help topic"));
        QCOMPARE(bench.model.placeholder(), QStringLiteral("Search help topic\u2026"));
        QCOMPARE(bench.announcer.said.last(), QStringLiteral("3 results"));
        // Entering a family is not a use of a command, so nothing is saved.
        QCOMPARE(bench.saves, 0);
        bench.model.setQuery("topic 1");
        // False means the model did not take the key: while there is text, delete leaves the
        // family alone.
        QVERIFY(!bench.model.deleteBackward());
        // Only the wording is compared here, not the rows. Inside a family it also mentions the
        // way back.
        QVERIFY(bench.model.noResults() == std::string("Nothing matches \u201Ctopic 1\u201D. Try fewer words, or go back to all commands."));
        bench.model.setQuery("");
        QVERIFY(bench.model.deleteBackward());
        QVERIFY(bench.model.family() == std::nullopt);
        QVERIFY(!bench.model.deleteBackward());
        QVERIFY(!bench.model.back());

        bench.model.pick(std::string("help-topic"));
        bench.model.setQuery("2");
        // One Escape leaves the family and drops its query together; the next one closes.
        bench.model.escape();
        QVERIFY(bench.model.isOpen());
        QVERIFY(bench.model.family() == std::nullopt);
        QVERIFY(bench.model.query() == std::string(""));
        bench.model.escape();
        QVERIFY(!bench.model.isOpen());
        QCOMPARE(bench.log, QStringList{QStringLiteral("close")});
        QVERIFY(bench.model.rows().empty());
    }

    void aPickRecordsSavesClosesAndThenRuns()
    {
        PaletteBench bench;
        // The command's id is "theme:" followed by the theme's own id, which here contains a colon
        // itself.
        bench.state.themes = {{"preset:maple", "Maple", {}}};
        bench.model.open();
        bench.model.pick(std::string("theme"));
        QVERIFY(bench.model.family() == PaletteFamily::theme);
        QVERIFY(bench.model.rows().front().title == std::string("Maple"));
        QVERIFY(bench.log.isEmpty());
        bench.model.pick(std::string("theme:preset:maple"));
        QCOMPARE(bench.log, (QStringList{QStringLiteral("save"), QStringLiteral("close ran"),
                                         QStringLiteral("perform theme:preset:maple")}));
        // The manual clock is not advanced, so the recorded time can be compared exactly.
        QVERIFY(bench.stored["theme:preset:maple"] == (PaletteUse{1, PaletteUse::milliseconds(bench.clock.now())}));
        QVERIFY(!bench.model.isOpen());

        // A command the context no longer offers closes without running or counting.
        bench.log.clear();
        bench.model.open();
        bench.model.pick(std::string("quote.toggle"));
        QCOMPARE(bench.log, QStringList{QStringLiteral("close")});
        QCOMPARE(bench.saves, 1);
        // The history is read again at each opening: the recent theme comes first.
        bench.model.open();
        QVERIFY(bench.model.sections().front().title == std::string("Recent"));
        QVERIFY(bench.model.rows().front().id == std::string("theme:preset:maple"));
    }

    void aContextChangeKeepsTheHighlightedCommand()
    {
        PaletteBench bench;
        bench.model.open();
        bench.model.move(3);
        // Copied, so it can be compared after the context change has rebuilt the rows.
        const std::string chosen = *bench.model.selectedID();
        QVERIFY(chosen == std::string("app.settings"));
        bench.state.canSearch = true;
        bench.model.contextChanged();
        QVERIFY(bench.model.selectedID() == chosen);
        // The newly offered commands push this one down. The highlight follows the id; keeping
        // index 3 would select another command.
        QVERIFY(bench.model.highlight() > 3);
        // Themes that stop being offered while browsed give the top level, the query kept.
        bench.state.themes = {{"a", "Ash", {}}};
        bench.model.pick(std::string("theme"));
        bench.model.setQuery("ash");
        // An unsaved draft withdraws the theme family while it is being browsed.
        bench.state.themeDraftUnsaved = true;
        bench.model.contextChanged();
        QVERIFY(bench.model.family() == std::nullopt);
        QVERIFY(bench.model.query() == std::string("ash"));
        // While closed nothing is built.
        bench.model.close();
        bench.model.contextChanged();
        QVERIFY(bench.model.rows().empty());
    }

    // Without an announcer of its own the model names its status item with what it says.
    void theStatusItemCarriesEachAnnouncement()
    {
        ManualClock clock;
        PaletteModel model(PaletteUsageStore{[] { return PaletteUsage{}; }, [](const PaletteUsage&) {}}, clock);
        // The model owns this announcer as a QObject child, which is how it can be found here.
        StatusItemAnnouncer* status = model.findChild<StatusItemAnnouncer*>();
        QVERIFY(status);
        QSignalSpy changed(status, &StatusItemAnnouncer::textChanged);
        model.open();
        model.setQuery("pin");
        QCOMPARE(status->text(), QStringLiteral("1 result"));
        model.setQuery("pin search");
        QCOMPARE(status->text(), QStringLiteral("1 result"));
        // Both queries give "1 result", so the text is set to the same value and the change signal
        // fires once.
        QCOMPARE(changed.size(), 1);
        // With a single row the move wraps onto itself, so no title replaces the count.
        model.move(1);
        QCOMPARE(status->text(), QStringLiteral("1 result"));
    }

    void spokenRowsNameTheirStateAndShortcut()
    {
        PaletteCommand command{"x", "Theme: Ash", PaletteGroup::appearance};
        command.inUse = true;
        // Shortcuts are spoken as the user's keys: this one becomes Ctrl+Y, while Alt+Enter below
        // stays as written.
        command.shortcut = "Mod+Shift+Z";
        QCOMPARE(PaletteModel::spoken(command), QStringLiteral("Theme: Ash, In use, Ctrl+Y"));
        command.inUse = false;
        command.shortcut = "Alt+Enter";
        QCOMPARE(PaletteModel::spoken(command), QStringLiteral("Theme: Ash, Alt+Enter"));
    }
};

TARNEL_TEST_SUITE(PaletteModelTests);

}  // namespace tarnel::testing

#include "PaletteModelTests.moc"
