/*
 * Drives RelaunchGuard::postpone with a fake quote and a scripted alert, then checks its return
 * value, the copies made and the advice shown. False means the relaunch may go on now. True means
 * the guard has kept the resume callback for when the quote's write ends, a moment each test must
 * bring about itself by calling creatingEnds.
 */
#include "AppTestSupport.h"

#include "app/shell/RelaunchGuard.h"

#include <QTest>

#include <vector>

namespace tarnel::testing {

namespace {

// The defaults describe an idle, empty quote, so a test sets only the fields its case needs,
// before calling postpone.
class QuoteAtRelaunch final : public RelaunchQuote {
public:
    bool creating = false;
    int lines = 0;
    bool pictureDetails = false;
    bool copyRefused = false;
    int copies = 0;
    // Holds nothing until the guard registers through whenCreatingEnds; calling it earlier would
    // throw std::bad_function_call.
    std::function<void()> creatingEnds;

    bool isCreating() const override { return creating; }
    int lineCount() const override { return lines; }
    bool hasUnsavedPictureDetails() const override { return pictureDetails; }
    bool copyQuoteDraft() override
    {
        // Counted before the outcome is known, so a refused copy counts as an attempt too.
        ++copies;
        return !copyRefused;
    }
    void whenCreatingEnds(std::function<void()> then) override { creatingEnds = std::move(then); }
};

// Answers the offers with the choices in turn and records what each offer said.
struct ScriptedAlert {
    std::vector<RelaunchOfferChoice> choices;
    std::vector<std::string> advice;
    std::vector<std::string> messages;

    RelaunchGuard::Ask ask()
    {
        // The lambda keeps a pointer to this alert, so the alert has to outlive the guard and stay
        // where it is.
        return [this](const std::string& message, const std::string& informative) {
            messages.push_back(message);
            advice.push_back(informative);
            // The advice was pushed just above, so the first offer reads index 0. An offer beyond
            // the script throws from at().
            return choices.at(advice.size() - 1);
        };
    }
};

}  // namespace

class RelaunchGuardTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anEmptyQuoteRelaunchesAtOnceWithoutAnAlert()
    {
        QuoteAtRelaunch quote;
        ScriptedAlert alert;
        RelaunchGuard guard(&quote, alert.ask());
        QVERIFY(!guard.postpone([] {}));
        QVERIFY(alert.advice.empty());
    }

    void aZohoWriteHoldsTheRelaunchUntilItEnds()
    {
        QuoteAtRelaunch quote;
        quote.creating = true;
        ScriptedAlert alert{{RelaunchOfferChoice::restartWithoutCopying}, {}, {}};
        RelaunchGuard guard(&quote, alert.ask());
        int resumed = 0;
        QVERIFY(guard.postpone([&resumed] { ++resumed; }));
        QVERIFY(alert.advice.empty());
        quote.creating = false;
        // The ended state is set before the callback runs, so the guard finds an idle quote with
        // two lines and makes its offer.
        quote.lines = 2;
        quote.creatingEnds();
        QCOMPARE(alert.advice.size(), std::size_t(1));
        QCOMPARE(resumed, 1);
    }

    void aRefusedCopyShowsTheOfferAgainInsteadOfLosingTheQuote()
    {
        QuoteAtRelaunch quote;
        quote.lines = 3;
        quote.copyRefused = true;
        ScriptedAlert alert{{RelaunchOfferChoice::copyAndRestart, RelaunchOfferChoice::restartWithoutCopying}, {}, {}};
        RelaunchGuard guard(&quote, alert.ask());
        // The first choice copies and is refused, which brings the second offer; that one restarts
        // without copying, so copies stays at 1.
        QVERIFY(!guard.postpone([] {}));
        QCOMPARE(quote.copies, 1);
        QCOMPARE(alert.advice.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(alert.messages[1]), QStringLiteral("Copy your quote before restarting?"));
        QCOMPARE(QString::fromStdString(alert.advice[0]), QString::fromStdString(UpdateRelaunchRules::copyAdvice(false)));
        QCOMPARE(QString::fromStdString(alert.advice[1]), QString::fromStdString(UpdateRelaunchRules::copyFailedAdvice(false)));
    }

    void aCopiedQuoteRelaunches()
    {
        QuoteAtRelaunch quote;
        quote.lines = 1;
        quote.pictureDetails = true;
        ScriptedAlert alert{{RelaunchOfferChoice::copyAndRestart}, {}, {}};
        RelaunchGuard guard(&quote, alert.ask());
        QVERIFY(!guard.postpone([] {}));
        QCOMPARE(quote.copies, 1);
        QCOMPARE(QString::fromStdString(alert.advice.at(0)), QString::fromStdString(UpdateRelaunchRules::copyAdvice(true)));
    }
};

TARNEL_TEST_SUITE(RelaunchGuardTests);

}  // namespace tarnel::testing

#include "RelaunchGuardTests.moc"
