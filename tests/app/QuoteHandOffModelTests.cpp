// The hand-off model: what a received quote becomes, the one-shot review request the composer
// takes, stale identifiers, and the inbox's rules (a late or throttled receive never reaches the banner).

// moc cannot read the standard library's concepts the core's headers bring in; the test class needs none.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/handoff/QuoteHandOffModel.h"
#include "app/models/quote/QuoteModel.h"
#include "core/handoff/QuoteHandOffReception.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#endif

#include <QObject>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

using HandOffKind = QuoteHandOffModel::Kind;

// Quantities count up from 1 in the order given, so {"B24", "W3030"} becomes B24 x1 and W3030 x2,
// the text the "list" row of the review test expects. The SKUs come in by value so that each
// string can be moved into its line. Quote text and lines are independent here: nothing checks
// that they agree.
QuoteHandOffRequest handOffModelRequest(const std::string& text, std::vector<std::string> skus)
{
    QuoteHandOffRequest request;
    request.quoteText = text;
    int quantity = 1;
    for (std::string& sku : skus) request.lines.push_back({std::move(sku), Decimal(quantity++)});
    return request;
}

// A model on a clock the test moves.
struct HandOffModelRig {
    // The clock has to stay above the model: members are built in the order they are declared, and
    // the model is built from the clock. Tests advance this clock to move the model's time.
    ManualClock clock;
    QuoteHandOffModel model{clock};
};

}  // namespace

// Each slot builds its own model, so no pending hand-off or serial carries over from one test to
// the next. A slot ending in _data supplies the rows for the slot of the same name, which Qt Test
// then runs once per row.
class QuoteHandOffModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots. QImage::save does not create folders, so the banner test
    // needs this one to exist before it writes its pictures.
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/import")); }
    void reviewPublishesOneRequestTakenOnce_data();
    void reviewPublishesOneRequestTakenOnce();
    void staleIdentifiersChangeNothing_data();
    void staleIdentifiersChangeNothing();
    void laterReviewsReplaceAndSerialsOnlyGrow();
    void deliveriesPassThroughAndThrottledOnesNeverShow();
    void aReceiveThatTimedOutFilesNothing();
    void applicationModelShowsTheComposerOnlyForAPendingHandOff();
    void explanationForNoneOneAndSeveralLines_data();
    void explanationForNoneOneAndSeveralLines();
    void bannerShowsThePendingHandOffAndReviewsIt();
};

// One request yields a different text for each kind: an import hands on the quote text as it was
// received, while a list is written out from the request's lines as SKU, "x" and quantity, one to
// a row.
void QuoteHandOffModelTests::reviewPublishesOneRequestTakenOnce_data()
{
    QTest::addColumn<HandOffKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("import") << HandOffKind::importQuote << QStringLiteral("Quote for Dana Reyes\nB24 x1");
    QTest::newRow("list") << HandOffKind::list << QStringLiteral("B24 x1\nW3030 x2");
}

// Follows one hand-off from receipt to review to take, and counts the signals at each step: the
// inbox changes on receipt and again on review, the review changes when it is published and again
// when it is taken.
void QuoteHandOffModelTests::reviewPublishesOneRequestTakenOnce()
{
    QFETCH(HandOffKind, kind);
    QFETCH(QString, text);
    HandOffModelRig rig;
    QuoteHandOffModel& model = rig.model;
    QVERIFY(!model.hasPending());
    QVERIFY(!model.currentReview());
    // Serial 0 means that nothing has been reviewed yet; the first review gets 1.
    QCOMPARE(model.serial(), 0);

    QSignalSpy inbox(&model, &QuoteHandOffModel::inboxChanged);
    QSignalSpy review(&model, &QuoteHandOffModel::reviewChanged);
    // The text and the lines differ on purpose: the text names only B24, the lines also hold
    // W3030. A review that drew on the wrong one of the two would fail its row.
    const QuoteHandOffRequest request = handOffModelRequest("Quote for Dana Reyes\nB24 x1", {"B24", "W3030"});
    QCOMPARE(model.receive(request), QuoteHandOffDelivery::shown());
    QCOMPARE(inbox.count(), 1);
    QVERIFY(model.hasPending());
    // The time of receipt comes from the rig's clock, which has not moved since, so the two are
    // exactly equal.
    QCOMPARE(model.pending()->receivedAt, rig.clock.now());
    QCOMPARE(model.pendingTitle(), QString::fromStdString(model.pending()->title()));
    QVERIFY(model.noteText().isEmpty());

    // Reviewing uses up the pending hand-off, which is why the inbox signals a second time while
    // the review signals for the first time.
    QVERIFY(model.review(model.pendingID(), kind));
    QVERIFY(!model.hasPending());
    QCOMPARE(inbox.count(), 2);
    QCOMPARE(review.count(), 1);
    QCOMPARE(model.serial(), 1);
    const QuoteHandOffModel::Review expected{1, kind, text.toStdString()};
    QVERIFY(model.currentReview() == expected);

    // Taking returns the request and clears it, which is itself a change of the review. The second
    // take finds nothing and must stay silent, so the count remains 2. The serial also stays at 1,
    // since it counts reviews made and not reviews waiting.
    QVERIFY(model.takeReview() == expected);
    QCOMPARE(review.count(), 2);
    QVERIFY(!model.takeReview());
    QCOMPARE(review.count(), 2);
    QCOMPARE(model.serial(), 1);
}

// The test compares these strings to choose its setup. A row it does not recognise falls into the
// last branch, the one meant for "never given".
void QuoteHandOffModelTests::staleIdentifiersChangeNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("dismissed") << QStringLiteral("dismissed");
    QTest::newRow("taken") << QStringLiteral("taken");
    QTest::newRow("replaced") << QStringLiteral("replaced");
    QTest::newRow("never given") << QStringLiteral("never given");
}

// Each row first makes an identifier that no longer names the pending hand-off, then tries to
// review it with both kinds. The inbox, the current review, the serial and both signals must all
// stay as they were.
void QuoteHandOffModelTests::staleIdentifiersChangeNothing()
{
    QFETCH(QString, how);
    HandOffModelRig rig;
    QuoteHandOffModel& model = rig.model;
    model.receive(handOffModelRequest("first", {"B24"}));
    int stale = model.pendingID();
    if (how == "dismissed") {
        model.dismiss();
        QVERIFY(!model.hasPending());
    } else if (how == "taken") {
        QVERIFY(model.review(stale, HandOffKind::list));
    } else if (how == "replaced") {
        // Three seconds take the second receive past the throttle; the deliveries test shows that
        // one second is not enough. The replacement has its own identifier, so the first one no
        // longer matches although something is pending.
        rig.clock.advance(std::chrono::seconds(3));
        QCOMPARE(model.receive(handOffModelRequest("second", {"W3030"})), QuoteHandOffDelivery::replaced());
        QCOMPARE(model.noteText(), QString::fromUtf8(QuoteHandOffInbox::replacedNote));
    } else {
        // Here the first hand-off is still pending under its real identifier. The check on the
        // inbox below therefore also proves that a wrong guess does not use it up.
        stale = model.pendingID() + 41;
    }

    // The state is copied after the setup, because the rows leave different things behind. In the
    // "taken" row a published review is still waiting with serial 1, and the failed calls must not
    // clear or renumber it.
    const QuoteHandOffInbox inboxBefore = model.inbox();
    const std::optional<QuoteHandOffModel::Review> reviewBefore = model.currentReview();
    const int serialBefore = model.serial();
    // The spies are created only now, so the signals of the setup are not counted and both totals
    // must be zero.
    QSignalSpy inbox(&model, &QuoteHandOffModel::inboxChanged);
    QSignalSpy review(&model, &QuoteHandOffModel::reviewChanged);
    for (const HandOffKind kind : {HandOffKind::importQuote, HandOffKind::list}) QVERIFY(!model.review(stale, kind));
    QVERIFY(model.inbox() == inboxBefore);
    QVERIFY(model.currentReview() == reviewBefore);
    QCOMPARE(model.serial(), serialBefore);
    QCOMPARE(inbox.count(), 0);
    QCOMPARE(review.count(), 0);
}

void QuoteHandOffModelTests::laterReviewsReplaceAndSerialsOnlyGrow()
{
    HandOffModelRig rig;
    QuoteHandOffModel& model = rig.model;
    // Both hand-offs carry the same text and are reviewed with the same kind, which leaves the
    // serial as the only thing that can tell the two reviews apart.
    const QuoteHandOffRequest same = handOffModelRequest("the same quote", {"B24"});
    model.receive(same);
    QVERIFY(model.review(model.pendingID(), HandOffKind::importQuote));
    rig.clock.advance(std::chrono::seconds(3));
    model.receive(same);
    QVERIFY(model.review(model.pendingID(), HandOffKind::importQuote));
    // Not taken in between: the second request replaces the first, and differs from it by its serial.
    const std::optional<QuoteHandOffModel::Review> taken = model.takeReview();
    QVERIFY(taken);
    // The first review was never taken, yet it used up number 1. Serials count reviews made, so
    // the one that is left carries 2.
    QCOMPARE(taken->serial, 2);
    QCOMPARE(taken->text, std::string("the same quote"));
    // Kind and text are equal here, so this fails if equality ever stops looking at the serial. A
    // composer comparing old and new would then miss a repeated quote.
    QVERIFY(!(*taken == QuoteHandOffModel::Review{1, HandOffKind::importQuote, "the same quote"}));
    QVERIFY(!model.takeReview());
    QCOMPARE(model.serial(), 2);
}

// Sends the same requests at the same times to the model and to a bare inbox. The model has to
// report exactly what the inbox decides, and must show a text only when its sender was told it was
// delivered.
void QuoteHandOffModelTests::deliveriesPassThroughAndThrottledOnesNeverShow()
{
    HandOffModelRig rig;
    QuoteHandOffModel& model = rig.model;
    QuoteHandOffInbox reference;
    struct Step {
        int afterSeconds;
        const char* text;
        QuoteHandOffDelivery expected;
    };
    // Each gap counts from the step before, so the requests arrive at 0, 1 and 3 seconds. The
    // second comes one second after a delivered one and is throttled; the third comes two seconds
    // after that refusal and replaces "first", which is still pending.
    const std::vector<Step> steps = {
        {0, "first", QuoteHandOffDelivery::shown()},
        {1, "too soon", QuoteHandOffDelivery::throttled()},
        {2, "second", QuoteHandOffDelivery::replaced()},
    };
    for (const Step& step : steps) {
        rig.clock.advance(std::chrono::seconds(step.afterSeconds));
        const QuoteHandOffRequest request = handOffModelRequest(step.text, {"B24"});
        const QuoteHandOffDelivery delivery = model.receive(request);
        QCOMPARE(delivery, step.expected);
        QCOMPARE(delivery, reference.receive(request, rig.clock.now()));
        // The banner shows only what the sender was told was delivered.
        if (!delivery.delivered())
            QVERIFY(model.pending()->request.quoteText != step.text);
        else
            QCOMPARE(model.pending()->request.quoteText, std::string(step.text));
    }
    QCOMPARE(model.pending()->request.quoteText, std::string("second"));
    // Dismissing must also remove the note that the second delivery left when it replaced the
    // first, or the note would outlive its hand-off.
    model.dismiss();
    QVERIFY(!model.hasPending());
    QVERIFY(model.noteText().isEmpty());
}

// A main thread that gets to a hand-off after the sender was told "busy" must not show it.
void QuoteHandOffModelTests::aReceiveThatTimedOutFilesNothing()
{
    HandOffModelRig rig;
    QuoteHandOffModel& model = rig.model;
    QSignalSpy inbox(&model, &QuoteHandOffModel::inboxChanged);
    // Stands in for the main thread's queue: the posted step is kept here and run by hand once the
    // sender has given up.
    std::function<void()> queued;
    const QuoteHandOffRequest request = handOffModelRequest("late", {"B24"});
    // The three arguments are how to post a step, the work to do there, and how long to wait.
    // Nothing runs the posted step during the wait and the limit is zero, so the call comes back
    // with the busy refusal.
    const QuoteHandOffDelivery delivery = QuoteHandOffReception::await(
        [&queued](std::function<void()> step) { queued = std::move(step); },
        [&model, &request] { return model.receive(request); }, std::chrono::milliseconds(0));
    QCOMPARE(delivery, QuoteHandOffDelivery::refused(std::string(QuoteHandOffReception::busy)));
    QVERIFY(queued);
    // The late step still runs, but it must see that its sender has gone and leave the receive
    // undone. Otherwise the quote would appear after the sender was told it had been refused, and
    // a second attempt would deliver it twice.
    queued();
    QVERIFY(!model.hasPending());
    QCOMPARE(inbox.count(), 0);
}

void QuoteHandOffModelTests::applicationModelShowsTheComposerOnlyForAPendingHandOff()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    // Starting in the customers mode makes the later switch to items visible; in the items mode
    // the check would prove nothing.
    app.switchMode(SearchMode::customers);
    QuoteHandOffModel& handOffs = app.handOffs();
    QCOMPARE(&handOffs, &app.handOffs());
    handOffs.receive(handOffModelRequest("Quote for Dana Reyes", {"B24"}));
    const int id = handOffs.pendingID();

    // An identifier that matches nothing must not move the application either: the mode, the
    // hidden composer and the pending hand-off all stay as they are.
    QVERIFY(!app.handOffs().reviewNamed(id + 1, QStringLiteral("list")));
    QCOMPARE(app.searchMode(), SearchMode::customers);
    QVERIFY(!app.quote().isPresented());
    QVERIFY(handOffs.hasPending());

    // A review that succeeds does two things outside the hand-off model: it switches the search to
    // items and presents the composer. The request itself still waits there until it is taken.
    QVERIFY(app.handOffs().reviewNamed(id, QStringLiteral("list")));
    QCOMPARE(app.searchMode(), SearchMode::items);
    QVERIFY(app.quote().isPresented());
    const std::optional<QuoteHandOffModel::Review> taken = handOffs.takeReview();
    QVERIFY(taken);
    QVERIFY(taken->kind == HandOffKind::list);
    QCOMPARE(taken->text, std::string("B24 x1"));
}

// The ending depends on how many lines the quote already has: 0 closes the sentence at once, 1
// gives "the 1 line" and 3 gives "the 3 lines".
void QuoteHandOffModelTests::explanationForNoneOneAndSeveralLines_data()
{
    const QString start = QStringLiteral(
        "Nothing changes until you review it. Review as new quote opens it in Import, which replaces the "
        "estimate when you import it; Add to this quote opens its lines in Paste a list");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << 0 << start + QStringLiteral(".");
    QTest::newRow("one") << 1 << start + QStringLiteral(", to add to the 1 line on the quote.");
    QTest::newRow("several") << 3 << start + QStringLiteral(", to add to the 3 lines on the quote.");
}

void QuoteHandOffModelTests::explanationForNoneOneAndSeveralLines()
{
    QFETCH(int, lines);
    QFETCH(QString, expected);
    QCOMPARE(QuoteHandOffModel::explanation(lines), expected);
}

// The banner in the real panel, light and dark: absent without a hand-off; its title (markup from
// outside drawn as plain text), explanation following the quote's lines, the replaced note, "Add to
// this quote" disabled while the quote cannot be edited; a review takes it away and shows the composer.
void QuoteHandOffModelTests::bannerShowsThePendingHandOffAndReviewsIt()
{
    // Each scheme gets a new panel with its own model, so the second round also starts with no
    // hand-off and an empty quote.
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QString();
        DemoPanelView panel(scheme, QSize(940, 640));
        AppModel& model = panel.model;
        QQuickView& view = panel.view;
        QVERIFY(viewShown(view));
        QQuickItem* prompt = findNamedItem(view.rootObject(), QLatin1String("handOffPrompt"));
        QVERIFY(prompt);
        QVERIFY(!prompt->isVisible());
        // Hidden is not enough: an invisible item that kept its height could still leave a gap in
        // the panel.
        QCOMPARE(prompt->height(), 0.0);

        QuoteHandOffModel& handOffs = model.handOffs();
        // Two receives three seconds apart make the second replace the first, which is what brings
        // up the note. Both texts hold tags, so the title on show has markup in it.
        handOffs.receive(handOffModelRequest("<b>Quote</b> for Dana Reyes", {"B24"}));
        panel.fixture.clock.advance(std::chrono::seconds(3));
        QuoteHandOffRequest second = handOffModelRequest("Quote for <i>Dana</i> Reyes", {"B24", "W3030"});
        handOffs.receive(second);
        waitForFrame(view);
        QVERIFY(prompt->isVisible());
        // A missing item reads as an empty string, so the comparison fails with both values shown
        // instead of crashing on a null pointer.
        const auto text = [prompt](const char* name) {
            QQuickItem* item = findNamedItem(prompt, QLatin1String(name));
            return item ? item->property("text").toString() : QString();
        };
        QCOMPARE(text("handOffTitle"), handOffs.pendingTitle());
        QCOMPARE(findNamedItem(prompt, QLatin1String("handOffTitle"))->property("textFormat").toInt(),
                 int(Qt::PlainText));
        QCOMPARE(text("handOffExplanation"), QuoteHandOffModel::explanation(0));
        QCOMPARE(text("handOffNote"), QString::fromUtf8(QuoteHandOffInbox::replacedNote));
        // No new hand-off arrives here. The sentence has to change from no lines to one line only
        // because the quote did.
        model.quote().add(model.allItems().at(0));
        QCOMPARE(text("handOffExplanation"), QuoteHandOffModel::explanation(1));

        waitForFrame(view);
        QImage image = view.grabWindow();
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/import/handoff-banner") + suffix + QStringLiteral(".png"));
        // The list names the texts that are too faint against the picture just grabbed; the
        // failure message prints them one to a row.
        const QStringList faint = faintTexts(prompt, image);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));

        QQuickItem* add = findNamedItem(prompt, QLatin1String("handOffAdd"));
        QVERIFY(add->isEnabled());
        // While an estimate is being created the quote cannot take lines, so the button has to
        // follow this flag both ways without the banner being rebuilt.
        model.quote().setIsCreating(true);
        QVERIFY(!add->isEnabled());
        model.quote().setIsCreating(false);
        QVERIFY(add->isEnabled());

        // The real click must do all that the review does: remove the banner, present the composer
        // and empty the inbox. Only the banner's disappearance is polled for; by then the other
        // two must already hold.
        clickCentre(view, *add);
        QTRY_VERIFY(!prompt->isVisible());
        QVERIFY(model.quote().isPresented());
        QVERIFY(!handOffs.hasPending());
    }
}

TARNEL_TEST_SUITE(QuoteHandOffModelTests);

}  // namespace tarnel::testing

#include "QuoteHandOffModelTests.moc"
