// Dictation: the model's states, timers, chained tasks and meter against a scripted recognizer,
// a scripted microphone and a held clock; and a real recognition of generated speech by PocketSphinx.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"

#include "DictationScripts.h"
#include "app/models/Blocking.h"
#include "app/models/dictation/Dictation.h"
#include "app/platform/DictationModule.h"
#include "support/HeldClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

using namespace std::chrono_literals;

// The posted results and level reports reach the model.
void dictationDrain()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

struct DictationRig {
    HeldClock clock;
    std::shared_ptr<DictationScriptedMicrophone> microphone = std::make_shared<DictationScriptedMicrophone>();
    std::shared_ptr<DictationScriptedRecognizer> recognizer = std::make_shared<DictationScriptedRecognizer>();
    std::unique_ptr<Dictation> owned = std::make_unique<Dictation>(clock, microphone, recognizer);
    Dictation& dictation = *owned;
    QSignalSpy finished{&dictation, &Dictation::finished};

    // The alarms' waiting threads read the clock: they end before it goes.
    ~DictationRig()
    {
        owned.reset();
        QVERIFY(blocking::networkThreadPool().waitForDone(10000));
    }

    DictationScriptedTask& task() { return *recognizer->tasks.back(); }
    // Starts and waits until it listens.
    bool listen(std::vector<std::string> hints = {})
    {
        dictation.start(std::move(hints));
        return QTest::qWaitFor([&] { return dictation.state() == Dictation::State::listening; });
    }
    // Moves time on; an alarm that came due acts soon after, so what it does is waited for.
    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        dictationDrain();
    }
    void say(const std::string& text, bool isFinal = false)
    {
        task().say(text, isFinal);
        dictationDrain();
    }
};

}  // namespace
#endif

class DictationTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statesFromStartToFinishAndCancel();
    void cancelWhileStartingStartsNothingLater();
    void failuresLeaveOneSentenceAndNoDelivery();
    void timersEndTheAudioAndGraceDeliversTheText();
    void fiveMinutesEndMidSentenceWithEverythingHeard();
    void rolloverCarriesTheTextIntoTheNextTask();
    void resultsAndErrorsAcrossTheTaskChain();
    void levelFollowsTheMicrophoneOnlyWhileListening();
    void realSpeechIsRecognizedByPocketSphinx();
};

void DictationTests::statesFromStartToFinishAndCancel()
{
    DictationRig rig;
    QSignalSpy states(&rig.dictation, &Dictation::stateChanged);
    std::vector<std::string> hints;
    for (int word = 0; word < 150; ++word) hints.push_back("w" + std::to_string(word));
    rig.dictation.start(hints);
    QCOMPARE(rig.dictation.state(), Dictation::State::starting);
    QVERIFY(rig.dictation.isActive());
    QVERIFY(rig.listen());
    QCOMPARE(rig.recognizer->tasks.size(), std::size_t{1});
    QCOMPARE(rig.task().hints.size(), std::size_t{100});
    QCOMPARE(rig.task().hints.back(), std::string("w99"));
    QVERIFY(rig.microphone->capturing());

    // Starting again while active changes nothing.
    rig.dictation.start(std::vector<std::string>{"other"});
    QCOMPARE(rig.recognizer->tasks.size(), std::size_t{1});
    QCOMPARE(rig.dictation.hints().size(), std::size_t{100});

    rig.say("add two base");
    QCOMPARE(rig.dictation.heard(), std::string("add two base"));
    rig.dictation.finish();
    QCOMPARE(rig.dictation.state(), Dictation::State::finishing);
    QVERIFY(rig.task().ended());
    QVERIFY(!rig.microphone->capturing());
    rig.dictation.finish();
    QCOMPARE(rig.dictation.state(), Dictation::State::finishing);
    rig.say("add two base cabinets", true);
    QCOMPARE(rig.dictation.state(), Dictation::State::idle);
    QCOMPARE(rig.finished.size(), 1);
    QCOMPARE(rig.finished.at(0).at(0).toString(), QString("add two base cabinets"));
    // The kept text stays on show until the next run begins.
    QCOMPARE(rig.dictation.heard(), std::string("add two base cabinets"));
    QCOMPARE(states.size(), 4);

    // A cancel while listening delivers nothing and empties what was heard.
    QVERIFY(rig.listen());
    QCOMPARE(rig.dictation.heard(), std::string());
    rig.say("remove the pantry");
    rig.dictation.cancel();
    QCOMPARE(rig.dictation.state(), Dictation::State::idle);
    QCOMPARE(rig.dictation.heard(), std::string());
    QCOMPARE(rig.finished.size(), 2);
    QCOMPARE(rig.finished.at(1).at(0).toString(), QString());
    QVERIFY(rig.finished.at(1).at(1).toStringList().isEmpty());
    QVERIFY(rig.task().cancelled());
    rig.dictation.cancel();
    QCOMPARE(rig.finished.size(), 2);
    QCOMPARE(rig.dictation.joined(" kitchen remodel ", "two base cabinets\t"),
             QString("kitchen remodel two base cabinets"));
}

void DictationTests::cancelWhileStartingStartsNothingLater()
{
    DictationRig rig;
    rig.recognizer->hold();
    rig.dictation.start(std::vector<std::string>{});
    rig.dictation.finish();
    QCOMPARE(rig.dictation.state(), Dictation::State::starting);
    rig.dictation.cancel();
    QCOMPARE(rig.dictation.state(), Dictation::State::idle);
    QCOMPARE(rig.finished.size(), 1);
    QCOMPARE(rig.finished.at(0).at(0).toString(), QString());
    rig.recognizer->release(true);
    // The load ends on the network pool; its end, posted back, is then handled.
    QVERIFY(blocking::networkThreadPool().waitForDone(10000));
    dictationDrain();
    QCOMPARE(rig.dictation.state(), Dictation::State::idle);
    QVERIFY(rig.recognizer->tasks.empty());
    QVERIFY(!rig.microphone->capturing());
}

void DictationTests::failuresLeaveOneSentenceAndNoDelivery()
{
    struct Case {
        const char* name;
        bool device;
        std::optional<std::string> startFailure;
        bool ready;
        QString problem;
    };
    const std::vector<Case> cases = {
        {"no capture device", false, std::nullopt, true, "No microphone is available. Type the description instead."},
        {"capture fails", true, std::string("The capture device couldn't be opened."), true,
         "The microphone couldn't start. The capture device couldn't be opened."},
        {"no recognizer", true, std::nullopt, false,
         "Speech recognition isn't available right now. Type the description instead."},
    };
    for (const Case& row : cases) {
        DictationRig rig;
        rig.microphone->device = row.device;
        rig.microphone->failure = row.startFailure;
        rig.recognizer->release(row.ready);
        QSignalSpy problems(&rig.dictation, &Dictation::problemChanged);
        rig.dictation.start(std::vector<std::string>{});
        QVERIFY2(QTest::qWaitFor([&] { return rig.dictation.state() == Dictation::State::idle; }), row.name);
        QCOMPARE(rig.dictation.property("problem").toString(), row.problem);
        QCOMPARE(rig.finished.size(), 0);
        QVERIFY(rig.recognizer->tasks.empty());
        QVERIFY(!rig.microphone->capturing());
        // A new start clears the problem; the owner may clear it too.
        rig.dictation.start(std::vector<std::string>{});
        QCOMPARE(rig.dictation.property("problem").toString(), QString());
        QVERIFY(QTest::qWaitFor([&] { return rig.dictation.state() == Dictation::State::idle; }));
        rig.dictation.clearProblem();
        QVERIFY(!rig.dictation.problem());
    }

    // Without a capture device the microphone says why before any start, and follows the device.
    DictationRig rig;
    QSignalSpy availability(&rig.dictation, &Dictation::availabilityChanged);
    QVERIFY(rig.dictation.property("available").toBool());
    QCOMPARE(rig.dictation.property("unavailableReason").toString(), QString());
    rig.microphone->plug(false);
    QCOMPARE(availability.size(), 1);
    QVERIFY(!rig.dictation.property("available").toBool());
    QCOMPARE(rig.dictation.property("unavailableReason").toString(),
             QString("No microphone is available. Type the description instead."));

    // A recognition error with nothing heard stops with its sentence and delivers nothing.
    rig.microphone->plug(true);
    QVERIFY(rig.listen());
    rig.task().fail(false, "The decoder failed");
    dictationDrain();
    QCOMPARE(rig.dictation.state(), Dictation::State::idle);
    QCOMPARE(rig.dictation.problem().value_or(""),
             std::string("Speech recognition stopped (The decoder failed). Type the description instead."));
    QCOMPARE(rig.finished.size(), 0);
    QVERIFY(!rig.microphone->capturing());
}

void DictationTests::timersEndTheAudioAndGraceDeliversTheText()
{
    // No partial within 20 s: the audio ends, and 1.5 s later the empty text is delivered.
    {
        DictationRig rig;
        QVERIFY(rig.listen());
        rig.advance(19'999ms);
        QCOMPARE(rig.dictation.state(), Dictation::State::listening);
        rig.advance(1ms);
        QTRY_COMPARE(rig.dictation.state(), Dictation::State::finishing);
        QVERIFY(rig.task().ended());
        rig.advance(1'499ms);
        QCOMPARE(rig.dictation.state(), Dictation::State::finishing);
        rig.advance(1ms);
        QTRY_COMPARE(rig.dictation.state(), Dictation::State::idle);
        QCOMPARE(rig.finished.size(), 1);
        QCOMPARE(rig.finished.at(0).at(0).toString(), QString());
    }
    // Each partial moves the deadline to 12 s after it; a final result does not.
    {
        DictationRig rig;
        QVERIFY(rig.listen());
        rig.advance(15s);
        rig.say("two base cabinets");  // due at 27 s
        rig.advance(11s);
        rig.say("two base cabinets and", true);  // a new task; the deadline stays
        QCOMPARE(rig.recognizer->tasks.size(), std::size_t{2});
        rig.advance(999ms);
        QCOMPARE(rig.dictation.state(), Dictation::State::listening);
        rig.advance(1ms);
        QTRY_COMPARE(rig.dictation.state(), Dictation::State::finishing);
        // The last result inside the grace ends it at once, with the text carried across tasks.
        rig.say("a pantry", true);
        QCOMPARE(rig.dictation.state(), Dictation::State::idle);
        QCOMPARE(rig.finished.at(0).at(0).toString(), QString("two base cabinets and a pantry"));
        QCOMPARE(rig.dictation.level(), 0.0);
    }
}

void DictationTests::fiveMinutesEndMidSentenceWithEverythingHeard()
{
    DictationRig rig;
    QVERIFY(rig.listen());
    std::string expected;
    std::string segment;  // the current task's reading, which grows word by word
    for (int second = 10; second <= 290; second += 10) {
        const std::string word = "w" + std::to_string(second);
        rig.advance(10s);
        QTRY_COMPARE(rig.recognizer->tasks.size(), std::size_t(1 + second / 50));
        if (second % 50 == 0) segment.clear();
        segment = segment.empty() ? word : segment + " " + word;
        rig.say(segment);
        expected = expected.empty() ? word : expected + " " + word;
        QCOMPARE(rig.dictation.heard(), expected);
    }
    // Rollovers at every 50 s carried the text; five came before 290 s.
    QCOMPARE(rig.recognizer->tasks.size(), std::size_t{6});
    QCOMPARE(rig.dictation.restarts(), 5);
    rig.advance(10s);  // 300 s: the limit ends the audio mid-sentence
    QTRY_COMPARE(rig.dictation.state(), Dictation::State::finishing);
    rig.advance(1'500ms);
    QTRY_COMPARE(rig.dictation.state(), Dictation::State::idle);
    QCOMPARE(rig.finished.at(0).at(0).toString(), QString::fromStdString(expected));
}

void DictationTests::rolloverCarriesTheTextIntoTheNextTask()
{
    DictationRig rig;
    QVERIFY(rig.listen());
    // Words every 9 s, so that no silence wait ends the audio before the rollover.
    for (const char* said : {"two", "two base", "two base cab", "two base cabinet"}) {
        rig.advance(9s);
        rig.say(said);
    }
    rig.advance(9s);
    rig.say("two base cabinets");
    DictationScriptedTask& first = rig.task();
    rig.advance(5s);  // the rollover at 50 s
    QTRY_COMPARE(rig.recognizer->tasks.size(), std::size_t{2});
    QVERIFY(first.cancelled());
    QCOMPARE(rig.dictation.committed(), std::string("two base cabinets"));
    rig.say("and a pantry");
    QCOMPARE(rig.dictation.heard(), std::string("two base cabinets and a pantry"));
    // A late reading of the replaced task is dropped.
    first.partial("two base cabinet sand");
    dictationDrain();
    QCOMPARE(rig.dictation.heard(), std::string("two base cabinets and a pantry"));
    // The audio goes to the new task only.
    const std::size_t before = first.frames();
    rig.microphone->play(std::vector<std::int16_t>(160, 0));
    QCOMPARE(first.frames(), before);
    QCOMPARE(rig.task().frames(), std::size_t{160});
    rig.dictation.finish();
    rig.say("and a pantry", true);
    QCOMPARE(rig.finished.at(0).at(0).toString(), QString("two base cabinets and a pantry"));
}

void DictationTests::resultsAndErrorsAcrossTheTaskChain()
{
    DictationRig rig;
    QVERIFY(rig.listen());
    rig.say("two base cabinets", true);
    rig.task().say("add a pantry", false,
                   {"add a pantry", "add a panty", "and a pantry", "add the pantry", "add a pan tree", "at a pantry"});
    dictationDrain();
    QCOMPARE(rig.dictation.heard(), std::string("two base cabinets add a pantry"));
    QCOMPARE(rig.dictation.property("alternatives").toStringList(),
             QStringList({"two base cabinets add a panty", "two base cabinets and a pantry",
                          "two base cabinets add the pantry", "two base cabinets add a pan tree"}));

    // A no-speech error continues in a new task without a problem.
    rig.task().fail(true);
    dictationDrain();
    QCOMPARE(rig.dictation.state(), Dictation::State::listening);
    QVERIFY(!rig.dictation.problem());
    QCOMPARE(rig.dictation.restarts(), 2);
    // Up to twelve new tasks; after that a final result starts none, and an error completes the
    // dictation with what was heard.
    while (rig.dictation.restarts() < Dictation::newTaskLimit) {
        rig.task().fail(false);
        dictationDrain();
    }
    QCOMPARE(rig.recognizer->tasks.size(), std::size_t{13});
    rig.say("and a sink base", true);
    QCOMPARE(rig.recognizer->tasks.size(), std::size_t{13});
    QCOMPARE(rig.dictation.state(), Dictation::State::listening);
    rig.task().fail(true);
    dictationDrain();
    QCOMPARE(rig.dictation.state(), Dictation::State::idle);
    QCOMPARE(rig.finished.size(), 1);
    QCOMPARE(rig.finished.at(0).at(0).toString(), QString("two base cabinets add a pantry and a sink base"));
}

void DictationTests::levelFollowsTheMicrophoneOnlyWhileListening()
{
    DictationRig rig;
    QVERIFY(rig.listen());
    // −32.5 dBFS over a tenth of a second of audio.
    const auto sample = static_cast<std::int16_t>(std::lround(32768.0 * std::pow(10.0, -32.5 / 20.0)));
    rig.microphone->play(std::vector<std::int16_t>(1600, sample));
    dictationDrain();
    QVERIFY(std::abs(rig.dictation.level() - 0.5) < 0.001);
    rig.microphone->play(std::vector<std::int16_t>(1600, 32767));
    dictationDrain();
    QVERIFY(std::abs(rig.dictation.level() - 1.0) < 0.001);
    // Less than a tenth of a second reports nothing.
    rig.microphone->play(std::vector<std::int16_t>(800, 0));
    dictationDrain();
    QVERIFY(std::abs(rig.dictation.level() - 1.0) < 0.001);
    // A report that arrives after the audio ended is ignored; the level is 0 once complete.
    rig.microphone->play(std::vector<std::int16_t>(800, 0));
    rig.dictation.finish();
    dictationDrain();
    QVERIFY(std::abs(rig.dictation.level() - 1.0) < 0.001);
    rig.say("", true);
    QCOMPARE(rig.dictation.state(), Dictation::State::idle);
    QCOMPARE(rig.dictation.level(), 0.0);
}

void DictationTests::realSpeechIsRecognizedByPocketSphinx()
{
    TARNEL_NEEDS(missingProgram("espeak-ng", "espeak-ng"));
    TARNEL_NEEDS(missingProgram("sox", "sox"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    auto microphone = std::make_shared<DictationScriptedMicrophone>();
    Dictation dictation(Clock::system(), microphone, DictationModule::recognizer());
    QSignalSpy finished(&dictation, &Dictation::finished);
    std::vector<std::string> partials;
    QObject::connect(&dictation, &Dictation::heardChanged, &dictation, [&] {
        if (dictation.state() == Dictation::State::listening && !dictation.heard().empty())
            partials.push_back(dictation.heard());
    });

    // One dictation of `words`, made now: espeak-ng speaks, sox makes it 16 kHz mono 16-bit with
    // silence around it. The recognizer's general model hears espeak-ng's default voice as "add to …";
    // the Klatt voice, slower and with short gaps between words, it hears as "add two days cabinets"
    // once its cepstral normalization has settled on a first utterance of that voice.
    const auto dictate = [&](const QString& words) {
        const QString spoken = folder.filePath("spoken.wav");
        const QString raw = folder.filePath("spoken.raw");
        QVERIFY2(QProcess::execute("espeak-ng", {"-v", "en-us+klatt2", "-s", "110", "-g", "8", "-w", spoken, words}) ==
                     0,
                 "espeak-ng (scripts/setup.sh installs it)");
        QVERIFY2(QProcess::execute("sox", {spoken, "-t", "raw", "-r", "16000", "-c", "1", "-b", "16", "-e",
                                           "signed-integer", raw, "pad", "0.5", "1.5"}) == 0,
                 "sox (scripts/setup.sh installs it)");
        QFile file(raw);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
        std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);

        partials.clear();
        finished.clear();
        dictation.start(std::vector<std::string>{});
        QVERIFY(QTest::qWaitFor([&] { return dictation.state() == Dictation::State::listening; }, 20'000));
        // A tenth of a second at a time, as a microphone delivers it.
        for (std::size_t at = 0; at < samples.size(); at += 1600) {
            const std::size_t end = std::min(samples.size(), at + 1600);
            microphone->play(std::vector<std::int16_t>(samples.begin() + static_cast<std::ptrdiff_t>(at),
                                                       samples.begin() + static_cast<std::ptrdiff_t>(end)));
        }
        // The trailing silence ends the utterance: its final result starts the next task.
        // Recognition under the sanitizers on a busy machine takes many times the speech's length.
        QVERIFY(QTest::qWaitFor([&] { return dictation.restarts() >= 1; }, 90'000));
        dictation.finish();
        QVERIFY(QTest::qWaitFor([&] { return finished.size() == 1; }, 90'000));
    };

    dictate("please add a pantry and a sink base");
    if (QTest::currentTestFailed()) return;
    dictate("add two base cabinets");
    if (QTest::currentTestFailed()) return;
    const QString text = finished.at(0).at(0).toString();
    qInfo("partials: %zu, the last \"%s\"; final \"%s\"", partials.size(),
          partials.empty() ? "" : partials.back().c_str(), qPrintable(text));
    QVERIFY(!partials.empty());
    // The small words vary with how the normalization settled under load ("bad to raise
    // cabinets" was heard once); the noun is heard every time.
    QVERIFY2(text.contains("cabinets"), qPrintable(text));
}

#ifndef Q_MOC_RUN
TARNEL_TEST_SUITE(DictationTests);
#endif

}  // namespace tarnel::testing

#include "DictationTests.moc"
