/*
 * Drives the describe sheet as a user would, with keys, clicks and scripted speech in an offscreen
 * window, and checks the sheet's items against the draft session behind it. A bench ties the parts
 * together: a demo application model, a session over it, a dictation on a scripted microphone and
 * recognizer, and the QML view that is given all three. Text goes from a box to the session, whose
 * turn runs on the scripted drafter or the demo's own, and the reply comes back as the review
 * card. A test sets the script's answer, fragments and hold before it starts a turn, since the
 * turn reads them as it runs, and lets a held turn go before the bench is destroyed. Items are
 * looked up by object name, so renaming one in the QML breaks the lookups here.
 */
#include "AppModelTestSupport.h"
#include "CopiedQuote.h"
#include "app/models/app/QuoteStockModel.h"
#include "app/models/app/AppDraftHost.h"
#include "app/models/app/QuoteComposer.h"
#include "AppTestSupport.h"
#include "ViewHarness.h"
#include "DictationScripts.h"
#include "app/models/Blocking.h"
#include "app/models/dictation/Dictation.h"
#include "app/models/draft/DraftSession.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemedRoot.h"
#include "core/assistant/ListAssistant.h"
#include "core/common/Json.h"

#include "core/drafting/DraftingStatus.h"
#include "core/theme/AppTheme.h"
#include "support/HeldClock.h"
#include <nlohmann/json.hpp>

#include <QDir>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include "support/TryPatience.h"

namespace tarnel::testing {
namespace {

// The drafter's side of a turn: it streams its fragments, then holds its answer until the test
// lets it go, so a view can be looked at while the draft runs.
struct DescribeDrafterScript {
    // Guards the wait on `held`. A turn goes through `fragments` before it takes the lock, so they
    // are filled before the turn starts and left alone while it runs.
    std::mutex lock;
    // The `_any` kind, because its wait can take a stop token; a plain std::condition_variable has
    // no such overload, and a stopped turn would sleep on until release().
    std::condition_variable_any released;
    // False at first, so a turn gives its answer at once unless the test asks for a hold. It stays
    // false after release(), and a later turn that is to be held needs it set again.
    bool held = false;
    std::vector<std::string> fragments;
    std::string answer;

    // Clears the hold and wakes every turn that waits on it. The flag is changed under the lock,
    // so a turn that is just testing it can't miss the change and fall asleep after the
    // notification.
    void release()
    {
        const std::scoped_lock locked(lock);
        held = false;
        released.notify_all();
    }
};

// The demo application model as the session's host, drafting with the scripted drafter when one
// is set and with no drafter at all otherwise.
class DescribeSheetHost final : public QObject, public DraftSessionHost {
public:
    // Keeps a reference only: the model has to outlive the host, and the bench declares it earlier
    // for that.
    explicit DescribeSheetHost(AppModel& model) : model_(model) {}

    QObject* hostObject() override { return this; }
    QuoteModel& quote() override { return model_.quote(); }
    // A session on this host isn't told that it is a demo, although the model behind it shows the
    // demo's data. The demo's own drafting is reached through the model's session instead.
    bool isDemo() const override { return false; }
    std::shared_ptr<ListAssistant> listAssistant() override
    {
        // Asked for through the session's host interface, so no script means no drafter: the sheet
        // then shows its setup banner and keeps the draft button disabled.
        if (!script) return nullptr;
        return std::make_shared<FrozenListAssistant>(
            "Helper",
            FrozenListAssistant::Send(
                [script = script](const AssistRequest&, const ListAssistant::OnText& onText, std::stop_token stop) {
                    // The fragments go out before the wait, so a held turn has already streamed
                    // its lines and the sheet can be checked while it shows them.
                    for (const std::string& fragment : script->fragments)
                        if (onText) onText(fragment);
                    std::unique_lock locked(script->lock);
                    // Ends on release() or on a stop request, whichever is first, and right away
                    // when nothing is held. The result of the wait isn't looked at: a stopped turn
                    // returns its answer too, and what becomes of it is up to the caller.
                    script->released.wait(locked, stop, [&script] { return !script->held; });
                    return script->answer;
                }));
    }
    std::vector<InventoryItem> draftCatalog() const override { return model_.draft().draftCatalog(); }
    bool isSyncing() const override { return false; }
    std::string draftScope() const override { return model_.draft().draftScope(); }
    bool canSearch() const override { return true; }
    StockBasis basis() const override { return model_.basis(); }
    std::vector<QuoteLineStock> quoteStocks(const std::vector<QuoteDraftLine>& lines) const override
    {
        return model_.quoteStocks(lines);
    }
    int stockRevision() const override { return model_.quoteLinesStock().quoteStockRevision(); }
    // With an empty directory, a customer named in a scripted answer finds no entry to match here.
    std::vector<Customer> customerDirectory() const override { return {}; }
    bool includesInactiveCustomers() const override { return false; }
    // These requests of the session end here without effect, so a draft that asks for another
    // screen or a search leaves the sheet under test as it is.
    void showQuoteComposer() override {}
    void makeQuotePicture() override {}
    void createOrOpenQuoteDraft() override {}
    void openQuoteInPlanwright() override {}
    void copyQuoteDraft() override {}
    void findCustomers(const std::string&) override {}
    void findItems(const std::optional<std::string>&) override {}
    void findDocuments(DocumentKind, const std::string&) override {}

    // Null for a host without a drafter. The bench sets it before it makes the session, so the
    // session has the right drafter from its first look.
    std::shared_ptr<DescribeDrafterScript> script;

private:
    AppModel& model_;
};

// Writes one object of an answer's "lines" array; the caller adds the commas and the enclosing
// {"lines":[...]}. For instance ("B30_WS", 2) gives action "add", quantity 2, source "said",
// reason "asked for" and an empty area. Only a "said" line gets a reason, so an "assumed" one
// carries an empty text there.
std::string describeAnswerLine(const std::string& sku, int quantity, const std::string& source = "said",
                               const std::string& area = "")
{
    Json line = Json::object();
    line["action"] = "add";
    line["sku"] = sku;
    line["quantity"] = quantity;
    line["reason"] = source == "said" ? "asked for" : "";
    line["source"] = source;
    line["area"] = area;
    return writeJson(line);
}

// The sheet's dictation on a scripted microphone and recognizer, with a clock that moves only when
// the test moves it, so no dictation limit runs out while the test looks.
struct DescribeDictationRig {
    // Members are made in the order they are declared, and the dictation takes the three before
    // it, so it has to stay last.
    HeldClock clock;
    std::shared_ptr<DictationScriptedMicrophone> microphone = std::make_shared<DictationScriptedMicrophone>();
    std::shared_ptr<DictationScriptedRecognizer> recognizer = std::make_shared<DictationScriptedRecognizer>();
    std::unique_ptr<Dictation> model = std::make_unique<Dictation>(clock, microphone, recognizer);

    // The alarms' waiting threads read the clock: they end before it goes.
    ~DescribeDictationRig()
    {
        // The dictation goes first, so it can start nothing more, and then the pool is waited for.
        // The destructor's body runs before any member is destroyed, which keeps the clock alive
        // through both steps.
        model.reset();
        blocking::networkThreadPool().waitForDone();
    }

    // The posted results and level reports reach the model.
    static void drain()
    {
        // One pass over what is already queued, without waiting. A result another thread has yet
        // to post is missed, and in() is the call for that.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Runs the event loop until the dictation reaches `state`, and gives false if it hasn't within
    // Qt Test's default wait. It is true at once if the state already holds, so waiting for idle
    // doesn't show that anything happened in between.
    bool in(Dictation::State state) const
    {
        return QTest::qWaitFor([&] { return model->state() == state; });
    }
    // The current recognition task reads `text`.
    void say(const std::string& text, bool isFinal = false)
    {
        // Speaks to the newest task, so one has to exist: tests wait for the listening state
        // first. The queue is drained before returning, which lets callers check the sheet on the
        // next line.
        recognizer->tasks.back()->say(text, isFinal);
        drain();
    }
};

// The sheet over a session of the demo model, shown offscreen in a window of the sheet's size.
class DescribeSheetBench {
public:
    // `scripted` gives the host its drafter; without it the host has none. `demoSession` takes the
    // model's own session, which doesn't go through this host, so the script plays no part in it
    // and `own` stays null.
    explicit DescribeSheetBench(bool scripted = true, bool demoSession = false) : model(fixture.start())
    {
        model.useDemo();
        if (scripted) host.script = script;
        // `own` holds the session only when it is made here; `session` points to whichever of the
        // two is in use, so tests needn't know which it is.
        session =
            demoSession ? &model.draft().session() : (own = std::make_unique<DraftSession>(host, fixture.clock)).get();
        theme = ThemedRoot::of(*view.engine());
        AppearanceSettings settings;
        settings.reduceMotion = true;
        // The resolved theme is kept in the bench so a test can show the same one in the dark
        // scheme and go back to light. It is shown before the QML loads, so the sheet is built
        // with its colours in place.
        resolved.emplace(*Theme::preset(Theme::defaultID), settings);
        theme->show(*resolved, ThemeScheme::light);
        // The sample declares these as required properties, so they must be given before its
        // source is loaded; without them the root object isn't created.
        view.setInitialProperties({{QStringLiteral("appModel"), QVariant::fromValue(&model)},
                                   {QStringLiteral("draftSession"), QVariant::fromValue(session)},
                                   {QStringLiteral("sheetDictation"), QVariant::fromValue(dictation.model.get())}});
        // The sample is a small QML file in the bench's own temporary folder, with the sheet in a
        // root of 720 by 640. If it doesn't load, `shown` is false and `sheet` stays null, which
        // is why each test that makes a bench checks `shown` before it touches the sheet.
        shown = showQmlSample(view, folder.filePath(QStringLiteral("DescribeSample.qml")),
                              "import QtQuick\nimport Tarnel\n"
                              "Rectangle { id: root; required property AppModel appModel\n"
                              "  required property DraftSession draftSession\n"
                              "  required property Dictation sheetDictation; width: 720; height: 640\n"
                              "  color: Theme.colors.background\n"
                              "  DescribeQuoteSheet { objectName: \"describeSheet\"; model: root.appModel\n"
                              "    session: root.draftSession; dictation: root.sheetDictation } }\n");
        if (shown) sheet = findNamedItem(view.rootObject(), QLatin1String("describeSheet"));
    }

    // Types `text` on the keyboard into whatever has the focus.
    void type(const QString& text)
    {
        // Sends a press and release for each character, so the focused editor goes through its
        // normal key handling. Only Latin-1 text can be typed: toLatin1() turns other characters
        // into 0.
        for (const QChar each : text) QTest::keyClick(&view, each.toLatin1());
    }

    // The sheet draws its surface in a layer over the whole window, so its items are found there.
    QQuickItem* item(const char* name) const { return findNamedItem(view.contentItem(), QLatin1String(name)); }
    QList<QQuickItem*> visibleItems(const char* name) const
    {
        return namedItems(view.contentItem(), QLatin1String(name), true);
    }
    // The visible one of the controls so named (the footer has a Close button in each layout).
    QQuickItem* shownItem(const char* name) const
    {
        // The first match is taken without looking at the rest, and null is returned when none is
        // visible, so a caller that dereferences the result needs the control on screen.
        const QList<QQuickItem*> found = visibleItems(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    bool enabled(const char* name) const
    {
        // A control that is hidden or absent counts as not enabled. A test can thus ask for the
        // change button while the sheet still describes, and gets false rather than a crash. An
        // item inside a disabled parent is disabled as well.
        QQuickItem* found = shownItem(name);
        return found && found->isEnabled();
    }
    // Reads the text whether the item is visible or not, so a test that cares about what is seen
    // checks the visibility as well. The item has to exist.
    QString textOf(const char* name) const { return item(name)->property("text").toString(); }
    // Whether the editor of that box has the keyboard.
    bool typingInto(const char* box) const
    {
        // The box itself is a wrapper; the keyboard goes to the item in its `editor` property, so
        // that is the one asked for the focus.
        QQuickItem* found = shownItem(box);
        return found && found->property("editor").value<QQuickItem*>()->hasActiveFocus();
    }
    void clickMicrophone() { clickCentre(view, *shownItem("microphone")); }
    // Waits until a running turn has ended.
    bool settled() const
    {
        // True at once when nothing is drafting, so alone it doesn't prove that a turn ran; tests
        // that need a draft check hasProposal() next. A turn held by the script has to be released
        // first, or this runs to its ten seconds and gives false.
        return QTest::qWaitFor([this] { return !session->isDrafting(); }, 10000);
    }
    void save(const QString& name)
    {
        // A QVERIFY that fails here marks the test as failed but leaves only this method, so the
        // caller goes on. The wait for a frame lets the latest changes be drawn before the window
        // is grabbed.
        QVERIFY(waitForFrame(view));
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/describe"));
        const QImage image = view.grabWindow();
        QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/describe/") + name + QStringLiteral(".png")));
        // The contrast is read from the picture just saved, so `faint` describes the last save()
        // only and a test checks it before taking another picture.
        faint = faintTexts(view.contentItem(), image);
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // view and its QML go before the dictation, the session, the host and the model they were
    // given, and the session goes before the host it was built on.
    AppModelFixture fixture;
    AppModel& model;
    DescribeSheetHost host{model};
    std::shared_ptr<DescribeDrafterScript> script = std::make_shared<DescribeDrafterScript>();
    std::unique_ptr<DraftSession> own;
    DraftSession* session = nullptr;
    // Made before the view and gone after it: the sheet cancels its dictation when it goes.
    DescribeDictationRig dictation;
    QTemporaryDir folder;
    TarnelWindow view;
    ThemedRoot* theme = nullptr;
    std::optional<AppTheme> resolved;
    bool shown = false;
    QQuickItem* sheet = nullptr;
    // The texts that the last saved picture showed with too little contrast; empty when there were
    // none.
    QStringList faint;
};

}  // namespace

class DescribeSheetTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so it is in force before a
    // bench loads its QML and warnings from the loading count too.
    void init() { failOnQmlWarnings(); }
    void typingTheExampleAndCtrlReturnDraftsAndShowsTheReview();
    void escapeStopsARunningDraftAndThenCloses();
    void dictatedTextLandsInTheFocusedBoxJoinedWithOneSpace();
    void escapeStopsDictationThenARunningDraftThenCloses();
    void theMicrophoneSaysWhyItCannotDictate();
    void theFooterEnablesItsControlsByTheSessionsState_data();
    void theFooterEnablesItsControlsByTheSessionsState();
    void theReviewCardShowsEveryPartOfTheDraft();
    void theDraftingRowNamesTheStepAndCountsTheSeconds_data();
    void theDraftingRowNamesTheStepAndCountsTheSeconds();
    void theDraftingRowTicksWithoutTheSessionChanging();
    void aLongQuotesApplyStartsOnceAFrameShowsItWorking();
};

// Runs on the demo's own session, so the whole way from an empty box to an applied quote is taken
// with no script. The text and the shortcut come from the keyboard; only the press on Apply is
// made by a direct call.
void DescribeSheetTests::typingTheExampleAndCtrlReturnDraftsAndShowsTheReview()
{
    DescribeSheetBench bench(false, true);
    QVERIFY(bench.shown);
    QVERIFY(!bench.sheet->isVisible());
    bench.session->open();
    QVERIFY(bench.sheet->isVisible());
    QCOMPARE(bench.item("drafterText")->property("text").toString(),
             QString::fromUtf8("Demo drafting \u00B7 nothing changes until you apply"));
    QVERIFY(!bench.item("setupBanner")->isVisible());
    QVERIFY(!bench.enabled("draftQuote"));
    QQuickItem* box = bench.item("descriptionBox");
    // Opening shows the sheet at once, but the focus may settle some events later, so it is waited
    // for. The typing below goes to whatever has the focus and would be lost without this.
    QTRY_VERIFY(box->property("editor").value<QQuickItem*>()->hasActiveFocus());
    bench.save(QStringLiteral("introduction"));
    QVERIFY2(bench.faint.isEmpty(), qPrintable(bench.faint.join(QLatin1Char('\n'))));

    // Ctrl+Return with only spaces in the box does nothing.
    bench.type(QStringLiteral("   "));
    QVERIFY(!bench.enabled("draftQuote"));
    QTest::keyClick(&bench.view, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!bench.session->isDrafting());
    QVERIFY(bench.session->history().empty());

    // This follows the three spaces already in the box. The box keeps them, as the description
    // check further down shows, while the history's `said` begins with the first word: the text is
    // trimmed on its way to the session, not in the editor.
    bench.type(QStringLiteral("two 30-inch white shaker bases and a matching sink base, ten percent off"));
    QVERIFY(bench.enabled("draftQuote"));
    QTest::keyClick(&bench.view, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(bench.settled());
    QVERIFY2(bench.session->hasProposal(), bench.session->reply().value_or("").c_str());
    QTRY_VERIFY(bench.item("reviewCard") && bench.item("reviewCard")->isVisible());
    QCOMPARE(bench.session->history().size(), std::size_t(1));
    QCOMPARE(bench.session->history()[0].said,
             std::string("two 30-inch white shaker bases and a matching sink base, ten percent off"));
    QVERIFY(!bench.item("describing")->isVisible());
    // The refused Ctrl+Return left no exchange behind, so the one shown is the draft just made.
    QCOMPARE(bench.visibleItems("exchange").size(), 1);
    // The change box takes the keyboard; the description stays for later.
    QQuickItem* change = bench.item("changeBox");
    QVERIFY(change->isVisible());
    QTRY_VERIFY(change->property("editor").value<QQuickItem*>()->hasActiveFocus());
    QVERIFY(bench.sheet->property("description").toString().startsWith(QStringLiteral("   two 30-inch")));
    QVERIFY(!bench.enabled("changeDraft"));
    QVERIFY(bench.enabled("applyDraft"));

    // Applied, the describing section comes back empty, with Undo under the outcome.
    QVERIFY(QMetaObject::invokeMethod(bench.shownItem("applyDraft"), "clicked"));
    // The click was raised as a signal, which would work on a disabled button too; the enabled
    // state was checked before it for that reason. Applying finishes later than the click, hence
    // the wait.
    QTRY_VERIFY_WITH_TIMEOUT(bench.session->applied().has_value(), 10000);
    QTRY_VERIFY(bench.shownItem("undoDraft"));
    QVERIFY(bench.item("describing")->isVisible());
    QCOMPARE(bench.sheet->property("description").toString(), QString());
    // The keys wait on Undo, where the draft is taken back, not in the emptied description.
    QTRY_VERIFY2(bench.shownItem("undoDraft")->hasActiveFocus(),
                 bench.view.activeFocusItem() ? bench.view.activeFocusItem()->metaObject()->className() : "nothing");
    bench.save(QStringLiteral("applied"));
    QVERIFY2(bench.faint.isEmpty(), qPrintable(bench.faint.join(QLatin1Char('\n'))));
}

// Escape takes back one thing at a time. The first press stops the draft and leaves the sheet open
// with the description untouched; only the second, with nothing running, closes it.
void DescribeSheetTests::escapeStopsARunningDraftAndThenCloses()
{
    DescribeSheetBench bench;
    QVERIFY(bench.shown);
    // Set before the turn starts, or the scripted answer could arrive before Escape is pressed.
    bench.script->held = true;
    bench.session->open();
    bench.sheet->setProperty("description", QStringLiteral("two bases"));
    QVERIFY(bench.enabled("draftQuote"));
    QTest::keyClick(&bench.view, Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY(bench.session->isDrafting());
    QVERIFY(bench.item("draftingRow")->isVisible());
    // While it drafts the boxes and the draft button wait; Close stays.
    QVERIFY(!bench.item("descriptionBox")->isEnabled());
    QVERIFY(!bench.enabled("draftQuote"));
    QVERIFY(bench.enabled("closeSheet"));

    QTest::keyClick(&bench.view, Qt::Key_Escape);
    // Checked without a wait: the draft has to count as stopped within the key press itself, not
    // when the drafter's thread gets round to returning.
    QVERIFY(!bench.session->isDrafting());
    QVERIFY(bench.session->isOpen());
    QCOMPARE(bench.session->reply(), std::optional<std::string>("Stopped drafting."));
    QTRY_VERIFY(bench.item("reply")->isVisible());
    QCOMPARE(bench.sheet->property("description").toString(), QString("two bases"));

    QTest::keyClick(&bench.view, Qt::Key_Escape);
    QVERIFY(!bench.session->isOpen());
    QVERIFY(!bench.sheet->isVisible());
    // Lifts the hold, so no drafter thread can be left waiting on the script when the bench goes.
    bench.script->release();
}

// Follows three dictations through the sheet: one that joins text already in the description, one
// that heard only spaces, and one that goes to the empty change box of a review.
void DescribeSheetTests::dictatedTextLandsInTheFocusedBoxJoinedWithOneSpace()
{
    DescribeSheetBench bench;
    QVERIFY(bench.shown);
    DescribeDictationRig& dictation = bench.dictation;
    // Used much later, by the turn that brings up the review for the third dictation.
    bench.script->answer = R"({"lines":[)" + describeAnswerLine("B30_WS", 2) + R"(]})";
    bench.session->open();
    QVERIFY(!bench.item("dictationBar")->isVisible());
    QCOMPARE(bench.textOf("dictateCaption"), QStringLiteral("Dictate"));
    QCOMPARE(bench.shownItem("microphone")->property("help").toString(),
             QStringLiteral("Dictate the description. Speech is recognized on this computer; nothing is sent."));
    QVERIFY(
        bench.textOf("privacyNote")
            .endsWith(QStringLiteral("Dictated speech is recognized on this computer and never sent; Tarnel keeps no "
                                     "recording.")));
    // The trailing space is deliberate. Joined with "two base cabinets" the box has to read
    // "kitchen remodel two base cabinets", with the one space already there and no second one
    // added.
    bench.sheet->setProperty("description", QStringLiteral("kitchen remodel "));
    QTRY_VERIFY(bench.typingInto("descriptionBox"));

    // Starting: the bar says so and Done waits; the microphone does nothing meanwhile.
    dictation.recognizer->hold();
    // The recognizer was put on hold before this click; otherwise the dictation could pass through
    // its starting state before the checks below see it.
    bench.clickMicrophone();
    QCOMPARE(dictation.model->state(), Dictation::State::starting);
    QVERIFY(bench.item("dictationBar")->isVisible());
    QCOMPARE(bench.textOf("dictationStatus"), QString::fromUtf8("Starting the microphone\u2026"));
    QVERIFY(!bench.enabled("doneDictating"));
    bench.clickMicrophone();
    QCOMPARE(dictation.model->state(), Dictation::State::starting);
    dictation.recognizer->release(true);
    QVERIFY(dictation.in(Dictation::State::listening));
    // The hints are the session's, read when the microphone was pressed.
    std::vector<std::string> hints = bench.session->dictationHints();
    // The dictation passes on at most `hintLimit` hints, so the expected list is cut to its first
    // ones. Their order counts in the comparison as well.
    if (hints.size() > Dictation::hintLimit) hints.resize(Dictation::hintLimit);
    QCOMPARE(dictation.recognizer->tasks.back()->hints, hints);

    // Listening: the ring follows the level; the boxes and the draft button wait.
    const auto sample = static_cast<std::int16_t>(std::lround(32768.0 * std::pow(10.0, -32.5 / 20.0)));
    // The samples all have the value for -32.5 dB of full scale: 32768 times 10 to the power
    // -1.625 is about 777. A constant signal has the same peak and mean level, so the ring's
    // values can be given exactly: opacity 0.675 and a border 4 wide, each within 0.001.
    dictation.microphone->play(std::vector<std::int16_t>(1600, sample));
    DescribeDictationRig::drain();
    QQuickItem* ring = bench.shownItem("microphoneRing");
    QVERIFY(std::abs(ring->opacity() - 0.675) < 0.001);
    QVERIFY(std::abs(ring->property("border").value<QObject*>()->property("width").toReal() - 4) < 0.001);
    dictation.say("two base cabinets");
    QCOMPARE(bench.textOf("dictationHeard"), QStringLiteral("two base cabinets"));
    QCOMPARE(bench.textOf("dictationStatus"),
             QStringLiteral("Listening. Pause as long as you like; click Done when you've said it all."));
    QCOMPARE(bench.textOf("dictateCaption"), QString());
    QCOMPARE(bench.shownItem("microphone")->property("help").toString(), QStringLiteral("Done dictating"));
    QVERIFY(!bench.enabled("draftQuote"));
    QVERIFY(!bench.item("descriptionBox")->isEnabled());
    QVERIFY(bench.enabled("doneDictating"));
    bench.save(QStringLiteral("listening"));
    QVERIFY2(bench.faint.isEmpty(), qPrintable(bench.faint.join(QLatin1Char('\n'))));
    // The same listening state is pictured in the dark scheme, where a text readable in light
    // could be too faint. The light scheme is put back for the rest of the test.
    bench.theme->show(*bench.resolved, ThemeScheme::dark);
    bench.save(QStringLiteral("listening-dark"));
    QVERIFY2(bench.faint.isEmpty(), qPrintable(bench.faint.join(QLatin1Char('\n'))));
    bench.theme->show(*bench.resolved, ThemeScheme::light);

    // The microphone ends the audio; the final text joins the box with one space.
    bench.clickMicrophone();
    QCOMPARE(dictation.model->state(), Dictation::State::finishing);
    QCOMPARE(bench.textOf("dictationStatus"), QString::fromUtf8("Finishing\u2026"));
    QVERIFY(!bench.enabled("doneDictating"));
    // The words heard so far were only a preview in the bar. The box is unchanged while the
    // dictation finishes, and only the final text below goes into it.
    QCOMPARE(bench.sheet->property("description").toString(), QStringLiteral("kitchen remodel "));
    dictation.say("two base cabinets", true);
    QCOMPARE(dictation.model->state(), Dictation::State::idle);
    QCOMPARE(bench.sheet->property("description").toString(), QStringLiteral("kitchen remodel two base cabinets"));
    QVERIFY(!bench.item("dictationBar")->isVisible());
    QVERIFY(bench.enabled("draftQuote"));
    QTRY_VERIFY(bench.typingInto("descriptionBox"));

    // Only spaces heard: neither box changes.
    bench.clickMicrophone();
    QVERIFY(dictation.in(Dictation::State::listening));
    bench.clickMicrophone();
    dictation.say("   ", true);
    QCOMPARE(dictation.model->state(), Dictation::State::idle);
    QCOMPARE(bench.sheet->property("description").toString(), QStringLiteral("kitchen remodel two base cabinets"));

    // With a review, dictation goes to the empty change box, without a leading space.
    bench.session->submit(bench.sheet->property("description").toString());
    // The submit above goes straight to the session, since the keyboard path has its own test; the
    // answer set at the start makes the proposal.
    QVERIFY(bench.settled());
    QVERIFY2(bench.session->hasProposal(), bench.session->reply().value_or("").c_str());
    QTRY_VERIFY(bench.typingInto("changeBox"));
    // Points the sheet back at the description on purpose. While a draft waits, dictation still
    // has to go to the change box and set `focusBox` to it, as the checks below expect.
    bench.sheet->setProperty("focusBox", QStringLiteral("description"));
    bench.clickMicrophone();
    QVERIFY(dictation.in(Dictation::State::listening));
    dictation.say("add a pantry");
    // Fills the change box for a moment, so the disabled button can only be due to the dictation
    // and not to an empty box. It is emptied again before the final text arrives, to show that
    // text landing without a leading space.
    bench.sheet->setProperty("change", QStringLiteral("add a pantry"));
    QVERIFY(!bench.enabled("changeDraft"));
    QVERIFY(!bench.enabled("applyDraft"));
    bench.sheet->setProperty("change", QString());
    QVERIFY(QMetaObject::invokeMethod(bench.shownItem("doneDictating"), "clicked"));
    dictation.say("add a pantry", true);
    QCOMPARE(bench.sheet->property("change").toString(), QStringLiteral("add a pantry"));
    QCOMPARE(bench.sheet->property("focusBox").toString(), QStringLiteral("change"));
    QTRY_VERIFY(bench.typingInto("changeBox"));
    QCOMPARE(bench.sheet->property("description").toString(), QStringLiteral("kitchen remodel two base cabinets"));
    QVERIFY(bench.enabled("changeDraft"));
    QVERIFY(bench.enabled("applyDraft"));
}

// Three presses of Escape undo three layers, newest first: the dictation, the draft under it, then
// the sheet. Each step checks that the layers below are still there.
void DescribeSheetTests::escapeStopsDictationThenARunningDraftThenCloses()
{
    DescribeSheetBench bench;
    QVERIFY(bench.shown);
    DescribeDictationRig& dictation = bench.dictation;
    bench.script->held = true;
    bench.session->open();
    bench.sheet->setProperty("description", QStringLiteral("two bases"));
    bench.clickMicrophone();
    QVERIFY(dictation.in(Dictation::State::listening));
    dictation.say("and a pantry");
    // A draft that began before the dictation runs on under it.
    bench.session->submit(QStringLiteral("two bases"));
    QTRY_VERIFY(bench.session->isDrafting());

    QTest::keyClick(&bench.view, Qt::Key_Escape);
    QCOMPARE(dictation.model->state(), Dictation::State::idle);
    // Delivers whatever the cancelled recognition may have posted, so the check on the description
    // would catch a late result being added to it.
    DescribeDictationRig::drain();
    QVERIFY(bench.session->isDrafting());
    QVERIFY(bench.session->isOpen());
    QCOMPARE(bench.sheet->property("description").toString(), QStringLiteral("two bases"));
    QVERIFY(!bench.item("dictationBar")->isVisible());

    QTest::keyClick(&bench.view, Qt::Key_Escape);
    QVERIFY(!bench.session->isDrafting());
    QVERIFY(bench.session->isOpen());

    QTest::keyClick(&bench.view, Qt::Key_Escape);
    QVERIFY(!bench.session->isOpen());
    // Lifts the hold before the second part, which opens the sheet again. The description is still
    // "two bases" there, and the final check relies on that.
    bench.script->release();

    // Closing the sheet while it listens cancels the dictation; nothing heard reaches a box.
    bench.session->open();
    bench.clickMicrophone();
    QVERIFY(dictation.in(Dictation::State::listening));
    dictation.say("three drawers");
    bench.session->close();
    // Closing the session is enough to cancel the dictation, within the call. The queue is then
    // drained so that a late result would show up in the box.
    QCOMPARE(dictation.model->state(), Dictation::State::idle);
    DescribeDictationRig::drain();
    QCOMPARE(bench.sheet->property("description").toString(), QStringLiteral("two bases"));
}

// Covers two kinds of trouble: a missing microphone, whose message goes by itself once one is
// plugged in, and a start that failed, whose message stays until it is dismissed.
void DescribeSheetTests::theMicrophoneSaysWhyItCannotDictate()
{
    DescribeSheetBench bench;
    QVERIFY(bench.shown);
    DescribeDictationRig& dictation = bench.dictation;
    bench.session->open();
    dictation.microphone->plug(false);
    QVERIFY(!bench.enabled("microphone"));
    QCOMPARE(bench.shownItem("microphone")->property("help").toString(),
             QStringLiteral("No microphone is available. Type the description instead."));
    // The sentence is in the bar too, not only in the help of a disabled button.
    QTRY_VERIFY(bench.item("dictationBar")->isVisible());
    QCOMPARE(bench.textOf("dictationStatus"), QStringLiteral("No microphone is available. Type the description instead."));
    // There is nothing to dismiss here: the message reports a condition that still holds, and it
    // leaves with the condition when the microphone is back.
    QVERIFY(!bench.shownItem("dismissProblem"));
    dictation.microphone->plug(true);
    QTRY_VERIFY(!bench.item("dictationBar")->isVisible());
    QVERIFY(bench.enabled("microphone"));

    // A microphone that cannot start leaves its sentence in the bar until OK.
    dictation.microphone->failure = std::string("The capture device couldn't be opened.");
    bench.clickMicrophone();
    // Idle is also the state before the click, so this alone doesn't show that a start was tried.
    // The sentence in the bar does, built from a fixed opening and the microphone's own failure
    // text.
    QVERIFY(dictation.in(Dictation::State::idle));
    QTRY_VERIFY(bench.item("dictationBar")->isVisible());
    QCOMPARE(bench.textOf("dictationStatus"),
             QStringLiteral("The microphone couldn't start. The capture device couldn't be opened."));
    QVERIFY(!bench.shownItem("cancelDictation"));
    bench.save(QStringLiteral("dictation-problem"));
    QVERIFY2(bench.faint.isEmpty(), qPrintable(bench.faint.join(QLatin1Char('\n'))));
    clickCentre(bench.view, *bench.shownItem("dismissProblem"));
    QVERIFY(!bench.item("dictationBar")->isVisible());
    QCOMPARE(dictation.model->property("problem").toString(), QString());
}

// Each row gives a state of the session, the words in the box in use, and what the footer should
// allow. Close is enabled in every row, and the draft and change buttons never both are.
void DescribeSheetTests::theFooterEnablesItsControlsByTheSessionsState_data()
{
    QTest::addColumn<bool>("drafter");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("draftEnabled");
    QTest::addColumn<bool>("changeEnabled");
    QTest::addColumn<bool>("closeEnabled");
    QTest::addColumn<bool>("discardEnabled");
    QTest::addColumn<bool>("applyEnabled");
    QTest::addColumn<bool>("microphoneEnabled");
    // "idle": no draft; "drafting": a first draft runs; "review": a draft waits; "refining": a
    // change to the waiting draft runs. The words go to the box the footer sends.
    QTest::newRow("no drafter") << false << "idle"
                                << "two bases" << false << false << true << false << false << false;
    // A newline and a tab count as blank just as a space does, so the words are tested after
    // trimming all white space.
    QTest::newRow("blank description") << true << "idle"
                                       << " \n\t" << false << false << true << false << false << true;
    QTest::newRow("description") << true << "idle"
                                 << "two bases" << true << false << true << false << false << true;
    QTest::newRow("drafting") << true << "drafting"
                              << "two bases" << false << false << true << false << false << false;
    QTest::newRow("review, blank change") << true << "review"
                                          << "  " << false << false << true << true << true << true;
    QTest::newRow("review, change") << true << "review"
                                    << "one more" << false << true << true << true << true << true;
    // While a change runs, the waiting draft can still be discarded but not applied, since its
    // lines may be about to change.
    QTest::newRow("refining") << true << "refining"
                              << "one more" << false << false << true << true << false << false;
}

void DescribeSheetTests::theFooterEnablesItsControlsByTheSessionsState()
{
    QFETCH(bool, drafter);
    QFETCH(QString, state);
    QFETCH(QString, words);
    QFETCH(bool, draftEnabled);
    QFETCH(bool, changeEnabled);
    QFETCH(bool, closeEnabled);
    QFETCH(bool, discardEnabled);
    QFETCH(bool, applyEnabled);
    QFETCH(bool, microphoneEnabled);
    DescribeSheetBench bench(drafter);
    QVERIFY(bench.shown);
    bench.script->answer = R"({"lines":[)" + describeAnswerLine("B30_WS", 2) + R"(]})";
    bench.session->open();
    QCOMPARE(bench.item("setupBanner")->isVisible(), !drafter);
    if (state != QLatin1String("idle")) {
        // Held only for "drafting", so the first answer of the other two states comes at once and
        // leaves a proposal. "refining" then sets the hold for its second turn, which keeps
        // running over that proposal.
        bench.script->held = state == QLatin1String("drafting");
        bench.sheet->setProperty("description", QStringLiteral("two b30"));
        bench.session->submit(QStringLiteral("two b30"));
        if (state != QLatin1String("drafting")) {
            QVERIFY(bench.settled());
            QVERIFY2(bench.session->hasProposal(), bench.session->reply().value_or("").c_str());
        }
        if (state == QLatin1String("refining")) {
            bench.script->held = true;
            bench.session->submit(QStringLiteral("one more"));
        }
        QTRY_COMPARE(bench.session->isDrafting(),
                     state == QLatin1String("drafting") || state == QLatin1String("refining"));
    }
    // The proposal decides which box is in use. In the "drafting" row none has arrived yet, so the
    // words go to the description; in "refining" the first draft is still there, so they go to the
    // change box.
    bench.sheet->setProperty(bench.session->hasProposal() ? "change" : "description", words);
    QCOMPARE(bench.enabled("draftQuote"), draftEnabled);
    QCOMPARE(bench.enabled("changeDraft"), changeEnabled);
    QCOMPARE(bench.enabled("closeSheet"), closeEnabled);
    QCOMPARE(bench.enabled("discardDraft"), discardEnabled);
    QCOMPARE(bench.enabled("applyDraft"), applyEnabled);
    QCOMPARE(bench.enabled("microphone"), microphoneEnabled);
    // Ctrl+Return follows the button of the box in use.
    const std::size_t before = bench.session->history().size();
    // Read before the key press, because the expectation below depends on whether a turn was
    // already running then.
    const bool wasDrafting = bench.session->isDrafting();
    // Held, so the draft Ctrl+Return starts is still running when it is checked, however busy the machine.
    if (!wasDrafting) bench.script->held = true;
    QTest::keyClick(&bench.view, Qt::Key_Return, Qt::ControlModifier);
    // A running turn goes on, and an enabled button means a new one starts. The row "review,
    // change" gives false, false, true and so expects drafting; "blank description" gives three
    // times false and expects none.
    QCOMPARE(bench.session->isDrafting(), wasDrafting || draftEnabled || changeEnabled);
    bench.script->release();
    QVERIFY(bench.settled());
    // Only where no turn was running or started can the history be compared: there the ignored key
    // press must have added nothing.
    if (!wasDrafting && !draftEnabled && !changeEnabled) QCOMPARE(bench.session->history().size(), before);
}

// One scripted answer carries something for every part of the card, so a part that is no longer
// shown is noticed here. Then a line is unticked, which has to go to the session and come back in
// the next review.
void DescribeSheetTests::theReviewCardShowsEveryPartOfTheDraft()
{
    DescribeSheetBench bench;
    QVERIFY(bench.shown);
    // Two lines share the area "Kitchen", one of them assumed, and a third has an SKU unlike the
    // others and no area. The remaining keys add pricing, a customer, a message, a question, a
    // suggestion, an assumption and a command.
    bench.script->answer = R"({"lines":[)" + describeAnswerLine("B30_WS", 2, "said", "Kitchen") + "," +
                           describeAnswerLine("SB30_WS", 1, "assumed", "Kitchen") + "," +
                           describeAnswerLine("NOPE_1", 1) +
                           R"(],"pricing":{"discountPercent":10,"delivery":150},)"
                           R"("customer":{"name":"Dana Whitlock","phone":null,"project":null,"zohoCustomer":null},)"
                           R"("message":"Two bases and a sink base for the kitchen.",)"
                           R"("questions":[{"question":"Assembled or RTA?","options":["Assembled","RTA"]}],)"
                           R"("suggestions":[{"sku":"W0936_WS","quantity":2,"reason":"Uppers to match"}],)"
                           R"("assumptions":["The sink base is 36 inches wide."],)"
                           R"("commands":["go to settings"]})";
    bench.session->open();
    bench.session->submit(
        QStringLiteral("two b30 and a sink base in the kitchen for Dana Whitlock, then open settings, 10% off, 150 "
                       "delivery, and nope_1"));
    QVERIFY(bench.settled());
    QVERIFY2(bench.session->hasProposal(), bench.session->reply().value_or("").c_str());
    QTRY_VERIFY(bench.item("reviewCard") && bench.item("reviewCard")->isVisible());
    const QVariantMap review = bench.session->property("review").toMap();
    // A part has to be visible, not merely present. On failure the message names the part and
    // prints the whole review, which tells whether the session left it out or the card didn't draw
    // it.
    for (const char* part :
         {"reviewDetails", "reviewMessage", "reviewQuestion", "reviewArea", "reviewLine", "reviewSuggestions",
          "reviewLookups", "reviewAssumptions", "reviewProblems", "reviewSubtotal", "reviewNote"})
        QVERIFY2(bench.shownItem(part),
                 qPrintable(QStringLiteral("%1 missing in %2")
                                .arg(part)
                                .arg(QString::fromUtf8(QJsonDocument::fromVariant(review).toJson()))));
    // Compared with the session's own text rather than a written figure, so the test holds when
    // the demo's prices change.
    QCOMPARE(bench.item("reviewSubtotal")->property("text").toString(), review.value("subtotal").toString());
    // The card runs past the scrolled area, whose hidden texts the contrast reading would take
    // for faint: these two pictures are looked at instead.
    bench.save(QStringLiteral("review"));
    bench.theme->show(*bench.resolved, ThemeScheme::dark);
    bench.save(QStringLiteral("review-dark"));

    // Unticking a line asks the session; the next review shows it left out.
    QQuickItem* tick = bench.shownItem("includeLine");
    QVERIFY(tick->property("checked").toBool());
    clickCentre(bench.view, *tick);
    // The tick is looked up again each time, because a new review may rebuild the rows and the
    // item clicked above may then be gone.
    QTRY_VERIFY(!bench.shownItem("includeLine")->property("checked").toBool());
}

void DescribeSheetTests::theDraftingRowNamesTheStepAndCountsTheSeconds_data()
{
    QTest::addColumn<QString>("by");
    QTest::addColumn<bool>("refining");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("status");
    // In these rows the elapsed time is rounded to whole seconds: 2.4 becomes 2 and shows no
    // count, while 2.5 becomes 3, moves to the next step and shows "3 s".
    QTest::newRow("2.4 s") << "Helper" << false << 0 << 1 << 2.4 << "Helper: Reading your description\u2026";
    QTest::newRow("2.5 s") << "Helper" << false << 0 << 1 << 2.5
                           << "Helper: Choosing cabinets from the catalog\u2026 3 s";
    QTest::newRow("7.5 s") << "Helper" << false << 0 << 1 << 7.5 << "Helper: Checking the layout\u2026 8 s";
    QTest::newRow("9 s") << "Helper" << false << 0 << 1 << 9.0 << "Helper: Checking the layout\u2026 9 s";
    // A clock set back gives a negative time, which reads like the start of the draft and shows no
    // count.
    QTest::newRow("clock set back") << "Helper" << false << 0 << 1 << -5.0 << "Helper: Reading your description\u2026";
    QTest::newRow("refining") << "Helper" << true << 0 << 1 << 30.0 << "Helper: Changing the draft\u2026 30 s";
    // A streamed line outranks the step guessed from the time, here as in the demo's row below.
    // That row is at one second, so it names the writing but shows no count yet.
    QTest::newRow("refining, lines") << "Helper" << true << 1 << 1 << 4.0 << "Helper: Writing the lines\u2026 4 s";
    QTest::newRow("demo") << "The demo" << false << 0 << 1 << 4.0 << "Drafting the demo quote\u2026 4 s";
    QTest::newRow("demo, lines") << "The demo" << false << 2 << 1 << 1.0 << "Writing the lines\u2026";
    // The second attempt changes the words only once it has a line to show. Without one, the next
    // row reads just as a first attempt of 12 seconds would.
    QTest::newRow("second attempt, lines")
        << "Helper" << false << 1 << 2 << 12.0 << "Helper: Checking SKUs again: writing the lines\u2026 12 s";
    QTest::newRow("second attempt, no lines")
        << "Helper" << false << 0 << 2 << 12.0 << "Helper: Checking the layout\u2026 12 s";
}

// Needs no bench: the status is worked out from the progress and a given time alone, so each row
// is exact and no waiting is involved.
void DescribeSheetTests::theDraftingRowNamesTheStepAndCountsTheSeconds()
{
    QFETCH(QString, by);
    QFETCH(bool, refining);
    QFETCH(int, lines);
    QFETCH(int, attempt);
    QFETCH(double, seconds);
    QFETCH(QString, status);
    DraftingProgress progress;
    progress.started = Date::fromReferenceSeconds(800'000'000);
    progress.by = by.toStdString();
    progress.refining = refining;
    // The status depends on how many lines there are and not on what they say, so empty ones will
    // do.
    progress.lines.resize(static_cast<std::size_t>(lines));
    progress.attempt = attempt;
    // The time now is the start moved by the row's seconds; -5 puts it before the start.
    QCOMPARE(QString::fromStdString(drafting::draftingStatus(progress, progress.started.advanced(seconds))), status);
}

void DescribeSheetTests::theDraftingRowTicksWithoutTheSessionChanging()
{
    DescribeSheetBench bench;
    QVERIFY(bench.shown);
    bench.script->held = true;
    // An answer cut off in the middle: the list is opened and never closed. All three lines must
    // be shown all the same, so each has to be read as soon as its own object is complete. The
    // last sets a quantity of 0 and still counts as a streamed line.
    bench.script->fragments = {
        R"({"lines":[)" + describeAnswerLine("B30_WS", 2) + ",",
        describeAnswerLine("SB36_WS", 1, "assumed", "Kitchen") + ",",
        R"({"action":"set","sku":"W3030_WS","quantity":0,"reason":"","source":"said","area":""},)"};
    bench.session->open();
    bench.sheet->setProperty("description", QStringLiteral("two b30, a sink base, no w3030"));
    bench.session->submit(QStringLiteral("two b30, a sink base, no w3030"));
    QTRY_VERIFY(!bench.session->streamedLines().empty());
    QTRY_COMPARE(bench.visibleItems("streamedLine").size(), 3);
    QQuickItem* status = bench.item("draftingStatus");
    QVERIFY(status->property("text").toString().startsWith(QString::fromUtf8("Helper: Writing the lines\u2026")));

    // The test clock lets each wait pass at once: the row counts on while the session publishes
    // nothing, so nothing else of the sheet is drawn again for the count.
    QSignalSpy published(bench.session, &DraftSession::changed);
    // The count is captured as a number. Without a match the captured text is empty and reads as
    // 0, so the wait below simply goes on until a count of at least 5 is shown. The spy was made
    // after the three lines had arrived, so their own announcements aren't counted.
    const QRegularExpression counted(QString::fromUtf8("^Helper: Writing the lines\u2026 (\\d+) s$"));
    QTRY_VERIFY(counted.match(status->property("text").toString()).captured(1).toInt() >= 5);
    QCOMPARE(published.count(), 0);
    bench.save(QStringLiteral("drafting"));
    QVERIFY2(bench.faint.isEmpty(), qPrintable(bench.faint.join(QLatin1Char('\n'))));
    bench.script->release();
    QVERIFY(bench.settled());
}

// Over a long quote the apply takes noticeable time, so the sheet has to draw a frame saying so
// before the work begins. The test records what each frame showed and looks at the first.
void DescribeSheetTests::aLongQuotesApplyStartsOnceAFrameShowsItWorking()
{
    DescribeSheetBench bench(false, true);
    QVERIFY(bench.shown);
    // Every demo item but the pantry the draft adds: a SKU on several lines is left out of a draft.
    std::vector<InventoryItem> others;
    for (const InventoryItem& item : bench.model.allItems())
        if (item.sku != "P24_WS") others.push_back(item);
    // One hundred lines past the session's limit for showing the working frame, so the quote is
    // clearly a long one whatever the limit is.
    const std::size_t count = DraftSession::workingFrameLines + 100;
    bench.model.composer().importQuoteText(copiedQuoteOf(others, count));
    // Makes sure the import took every line, as the frame check below counts on exactly this
    // number.
    QCOMPARE(bench.model.quote().lines().size(), count);
    bench.session->open();
    bench.session->submit(QStringLiteral("remove the drawers and add a pantry"));
    QVERIFY(bench.settled());
    QVERIFY2(bench.session->hasProposal(), bench.session->reply().value_or("").c_str());
    // Lets the review's own frame be drawn first, so that it isn't taken for the first frame after
    // the press.
    QVERIFY(waitForFrame(bench.view));

    // What each frame drawn from the press on showed: the working row, and the quote's lines then.
    std::vector<std::pair<QString, std::size_t>> frames;
    QQuickItem* workingRow = bench.item("workingRow");
    QVERIFY(workingRow);
    // The review shown is not worked out again before the working frame: over a long quote that is what held it.
    const QVariantMap reviewBefore = bench.session->property("review").toMap();
    std::optional<bool> reviewKept;
    // With this object as its context the lambda runs on the test's thread, even if the signal
    // comes from a render thread, so it may read the model and the session.
    connect(&bench.view, &QQuickWindow::frameSwapped, this, [&] {
        frames.emplace_back(workingRow->isVisible() ? QString::fromStdString(bench.session->working().value_or("")) : QString(),
                            bench.model.quote().lines().size());
        // Decided by the first frame alone. isSharedWith() asks whether both maps are the same
        // data in memory, so a review worked out again counts as a new one even if its contents
        // are equal.
        if (!reviewKept) reviewKept = bench.session->property("review").toMap().isSharedWith(reviewBefore);
    });
    clickCentre(bench.view, *bench.shownItem("applyDraft"));
    // Checked straight after the click: the button is disabled within the press, so a second click
    // can't apply the draft twice.
    QVERIFY(!bench.enabled("applyDraft"));
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/describe"));
    // Grabbed directly and not through save(), which first waits for a frame and could let the
    // apply go ahead before the picture is taken.
    QVERIFY(bench.view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/describe/applying-long-quote.png")));
    QTRY_VERIFY2(bench.session->applied().has_value(), bench.session->reply().value_or("").c_str());
    QVERIFY(bench.session->working() == std::nullopt);
    // The drawers removed outnumber the one pantry added, so the quote ends up shorter than it
    // began.
    QVERIFY(bench.model.quote().lines().size() < count);
    QVERIFY(!frames.empty());
    // The first frame has to show the working text while the quote still has all its lines. A
    // smaller number here would mean that the draft was applied before anything was drawn.
    QCOMPARE(frames.front(), std::make_pair(QString::fromUtf8("Applying the draft\u2026"), count));
    QCOMPARE(reviewKept, std::optional<bool>(true));
    bench.save(QStringLiteral("applied-long-quote"));
}

TARNEL_TEST_SUITE(DescribeSheetTests);

}  // namespace tarnel::testing

#include "DescribeSheetTests.moc"
