#include "AppTestSupport.h"
#include "HostilePictures.h"
#include "WindowThreadKeychain.h"
#include "app/models/Blocking.h"
#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/platform/PictureDecoder.h"
#include "core/leadcapture/KeychainLeadloomTokens.h"
#include "core/leadcapture/LeadloomCapture.h"
#include "core/leadcapture/LeadloomCaptureSignIn.h"
#include "core/leadcapture/LeadloomUnsentBatch.h"
#include "core/storage/InMemoryKeychain.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "support/LoopbackServer.h"
#include "support/TemporaryFolder.h"

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QImageReader>
#include <QMimeData>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

using State = LeadloomCaptureModel::State;

std::string png(int width, int height) { return solidPng(width, height, Qt::darkCyan); }

std::string leadToken(char fill) { return std::string(LeadloomCaptureToken::prefix()) + std::string(43, fill); }

Answer exchangeAnswer(const std::string& token)
{
    return Answer::json(200, R"({"access_token":")" + token
                                 + R"(","token_type":"Bearer","expires_in":3600,"scope":"capture"})");
}

// The token exchange, and an upload whose answer waits at the gate given back.
std::shared_ptr<Gate> scriptHeldUpload(LoopbackServer& server)
{
    server.on("POST", "/api/capture/token", exchangeAnswer(leadToken('a')));
    Answer upload = Answer::json(200, R"({"id":"cap_1","reviewUrl":")" + server.url("/capture/cap_1") + R"("})");
    auto gate = std::make_shared<Gate>();
    upload.holdUntil = gate;
    server.on("POST", "/api/capture", upload);
    return gate;
}

// Adds the blocks and waits until the model has read them: the number added.
int added(LeadloomCaptureModel& model, std::vector<std::string> blocks)
{
    const int before = model.count();
    model.add(std::move(blocks));
    if (!QTest::qWaitFor([&] { return !model.reading(); }, 30'000)) return -1;
    return model.count() - before;
}

// Waits until the model's keyring reads and removals of the token have ended.
void tokenWorkEnded(const LeadloomCaptureModel& model)
{
    const auto ended = [](const std::optional<ModelTask>& task) { return !task || task->isFinished(); };
    QVERIFY(QTest::qWaitFor([&] { return ended(model.tokenTask()) && ended(model.forgettingTask()); }, 30'000));
}

const QString unreadableSentence = QStringLiteral("One item isn't a picture Tarnel can read.");

QString tooLargeSentence(int width, int height)
{
    return QStringLiteral("That picture is too large to read (%1 \u00D7 %2 pixels). Try one of at most 25 megapixels.")
        .arg(width)
        .arg(height);
}

QString leftOutSentence(const QString& count)
{
    return QStringLiteral("Leadloom reads at most 10 pictures at a time; %1 left out. Send these, then add the rest.")
        .arg(count);
}

// One model on a private defaults file and an in-memory keyring, sending to the loopback server
// through the live client; what it opens is recorded.
struct Rig {
    explicit Rig(bool demo = false, bool signedIn = true, std::filesystem::path unsent = {})
    {
        model = std::make_unique<LeadloomCaptureModel>(LeadloomCaptureModel::Dependencies{
            home.defaults(), store, {}, [demo] { return demo; },
            [this](const std::string& address) { opened.push_back(address); },
            [this]() -> QCoro::Task<std::string> {
                ++subjectCalls;
                return readyTask(std::string("brimmoral-access-token"));
            },
            [signedIn] { return signedIn; }, {}, {}, std::move(unsent)});
        model->setAddress(QString::fromStdString(server.baseURL()));
    }

    void fill(int pictures)
    {
        std::vector<std::string> blocks;
        for (int i = 0; i < pictures; ++i) blocks.push_back(png(8 + i, 6));
        QCOMPARE(added(*model, blocks), pictures);
    }

    void scriptService()
    {
        server.on("POST", "/api/capture/token", exchangeAnswer(leadToken('a')));
        server.on("POST", "/api/capture",
                  Answer::json(200, R"({"id":"cap_1","reviewUrl":")" + server.url("/capture/cap_1") + R"("})"));
    }

    LoopbackServer server;
    AppTestHome home;
    std::shared_ptr<WindowThreadKeychain> keychain = std::make_shared<WindowThreadKeychain>();
    std::shared_ptr<KeychainLeadloomTokens> store = std::make_shared<KeychainLeadloomTokens>(keychain);
    std::vector<std::string> opened;
    int subjectCalls = 0;
    std::unique_ptr<LeadloomCaptureModel> model;
};

const QString killedNote = QStringLiteral("Walnut island, sent as Tarnel was killed");

}  // namespace

bool sendLeadIfAsked(int argc, char** argv)
{
    if (argc < 4 || std::string_view(argv[1]) != sendLeadFlag) return false;
    const TemporaryFolder folder;
    JsonFileDefaultsStore defaults(folder.path() / "defaults.json");
    LeadloomCaptureModel model(LeadloomCaptureModel::Dependencies{
        defaults, std::make_shared<KeychainLeadloomTokens>(std::make_shared<InMemoryKeychain>()), {}, [] { return false; },
        [](const std::string&) {}, []() -> QCoro::Task<std::string> { return readyTask(std::string("brimmoral-token")); },
        [] { return true; }, {}, {}, std::filesystem::path(argv[2])});
    model.setAddress(QString::fromLocal8Bit(argv[3]));
    if (added(model, {png(9, 7)}) != 1) return true;
    model.setNote(killedNote);
    model.send();
    QCoreApplication::exec();
    return true;
}

class LeadloomCaptureModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void additionsFillTheRoomAndSayWhatWasLeftOut()
    {
        Rig rig;
        rig.fill(8);
        std::vector<std::string> five(5, png(20, 10));
        QCOMPARE(added(*rig.model, five), 2);
        QCOMPARE(rig.model->count(), 10);
        QCOMPARE(rig.model->noticeText(), leftOutSentence(QStringLiteral("3 were")));

        rig.model->add(QImage(30, 20, QImage::Format_RGB32));
        QCOMPARE(rig.model->count(), 10);
        QCOMPARE(rig.model->noticeText(), leftOutSentence(QStringLiteral("one was")));

        // The unreadable sentence comes first; an empty list clears the notice.
        rig.model->remove(9);
        QCOMPARE(added(*rig.model, {"no picture", png(4, 4), png(5, 5), png(6, 6)}), 1);
        QCOMPARE(rig.model->noticeText(), unreadableSentence + QStringLiteral(" ") + leftOutSentence(QStringLiteral("2 were")));
        QCOMPARE(added(*rig.model, {}), 0);
        QVERIFY(!rig.model->notice());
        QVERIFY(!rig.model->items().front().thumbnail.isNull());
    }

    // The fault mended here: pictures of a few kilobytes declaring 10,000 × 10,000 pixels were
    // decoded whole on the windows' thread, for seconds and most of a gigabyte, and a PNG header
    // without image data was taken as a picture. Each is now read on the thread pool within a
    // bound: shrunk when its decoder decodes scaled, refused otherwise.
    void hostilePicturesAreReadAwayFromTheWindowsThreadWithinABound()
    {
        const auto cases = HostilePictures::cases();
        QVERIFY2(!HostilePictures::largeHEIC().empty(), "heif-enc made no HEIC");
        for (const HostilePictures::Case& each : cases) {
            Rig rig;
            bool readingAtOnce = false;
            const auto cost = HostilePictures::costOf(
                [&] {
                    rig.model->add({each.bytes});
                    readingAtOnce = rig.model->reading() && rig.model->count() == 0 && !rig.model->notice();
                },
                [&] { return !rig.model->reading(); });
            // The window's thread went on at once and did little of the work.
            QVERIFY2(readingAtOnce, each.name);
            QVERIFY2(cost.withinBounds(), qPrintable(QString::fromLatin1(each.name) + ": " + cost.text()));
            if (!each.shrunk) {
                QCOMPARE(rig.model->count(), 0);
                QCOMPARE(rig.model->noticeText(), each.tooLarge ? tooLargeSentence(HostilePictures::side, HostilePictures::side)
                                                                : unreadableSentence);
                continue;
            }
            QCOMPARE(rig.model->count(), 1);
            const LeadloomCaptureModel::Item& item = rig.model->items().front();
            QBuffer buffer;
            buffer.setData(QByteArray::fromStdString(item.picture.data));
            buffer.open(QIODevice::ReadOnly);
            QCOMPARE(QImageReader(&buffer).size(), QSize(4096, 4096));
            QCOMPARE(item.thumbnail.size(), QSize(256, 256));
        }
    }

    // The fault mended here: a HEIC of a kilobyte declaring 64 × 48 whose grid or overlay canvas,
    // or whose tile's stream, is hundreds of megapixels took 10 s and 3 GB, and was refused with no
    // sentence. It is refused from its boxes, undecoded, and said so; so are HEICs whose boxes cost
    // work rather than bytes (a grid that thousands of grids take, extents of no bytes).
    void aHeicWhosePicturesAreNotWhatItDeclaresIsRefusedWithASentence()
    {
        const auto disguised = HostilePictures::refusedHEICs();
        QVERIFY2(!disguised.empty(), "heif-enc made no HEIC");
        for (const auto& each : disguised) {
            Rig rig;
            const auto cost = HostilePictures::costOf([&] { rig.model->add({each.bytes}); },
                                                      [&] { return !rig.model->reading(); });
            QVERIFY2(cost.withinBounds(), qPrintable(QString::fromUtf8(each.name) + ": " + cost.text()));
            QCOMPARE(rig.model->count(), 0);
            QCOMPARE(rig.model->noticeText(), QString::fromUtf8(PictureDecoder::unopened.data(),
                                                                qsizetype(PictureDecoder::unopened.size())));
        }
    }

    // The fault mended here: a HEIC of 22 KB declaring 7000 × 7000 pixels, within the bound of a
    // decoder that decodes scaled, was decoded whole (5 s and 650 MB); a WebP as large cost 290 MB.
    // Their decoders cannot decode scaled: each is refused from its header, its size said.
    void aPictureTooLargeForADecoderThatCannotScaleIsRefusedWithItsSize()
    {
        QVERIFY2(!HostilePictures::sevenThousandHEIC().empty(), "heif-enc made no HEIC");
        const std::pair<const char*, std::string> cases[] = {
            {"7000² HEIC", HostilePictures::sevenThousandHEIC()},
            {"7000² WebP", HostilePictures::largeWebP(7000)},
        };
        for (const auto& row : cases) {
            const char* name = row.first;
            const std::string& bytes = row.second;
            Rig rig;
            const auto cost = HostilePictures::costOf([&] { rig.model->add({bytes}); },
                                                      [&] { return !rig.model->reading(); });
            qInfo("%s refused: %s", name, qPrintable(cost.text()));
            QVERIFY2(cost.withinBounds(), qPrintable(QString::fromUtf8(name) + ": " + cost.text()));
            QCOMPARE(rig.model->count(), 0);
            QCOMPARE(rig.model->noticeText(), tooLargeSentence(7000, 7000));
        }
        // Two refused alike are said once; another reason after.
        Rig rig;
        rig.model->add({HostilePictures::largeWebP(7000), HostilePictures::largeWebP(7000), "no picture"});
        QTRY_VERIFY_WITH_TIMEOUT(!rig.model->reading(), 30'000);
        QCOMPARE(rig.model->noticeText(), tooLargeSentence(7000, 7000) + QStringLiteral(" ") + unreadableSentence);
    }

    // Additions read one after another, in order, and the batch cannot be sent until they are in
    // it; a clear drops what is still being read.
    void additionsWhileReadingWaitTheirTurnAndAClearDropsThem()
    {
        // Large enough to be read well after the small one beside it; how large changes nothing.
        const std::string large = HostilePictures::largePNG(false, 2048);
        Rig rig(true);
        rig.model->setNote(QStringLiteral("Walnut island"));
        QVERIFY(rig.model->canSend());
        rig.model->add({large});
        rig.model->add({png(8, 6)});
        QVERIFY(rig.model->reading());
        QVERIFY(!rig.model->canSend());
        QTRY_VERIFY_WITH_TIMEOUT(!rig.model->reading(), 30'000);
        QVERIFY(rig.model->canSend());
        QCOMPARE(rig.model->count(), 2);
        QCOMPARE(rig.model->items()[0].thumbnail.size(), QSize(256, 256));
        QCOMPARE(rig.model->items()[1].thumbnail.size(), QSize(8, 6));

        rig.model->add({large});
        QVERIFY(rig.model->readingTask());
        const ModelTask reading = *rig.model->readingTask();
        rig.model->clear();
        QVERIFY(!rig.model->reading());
        QCOMPARE(rig.model->count(), 0);
        // The answer comes back to a cleared batch and is dropped.
        QTRY_VERIFY_WITH_TIMEOUT(reading.isFinished(), 30'000);
        QCOMPARE(rig.model->count(), 0);
        QVERIFY(!rig.model->notice());
    }

    void pastedTextJoinsTheNote()
    {
        Rig rig;
        QVERIFY(!rig.model->canSend());
        rig.model->setNote(QStringLiteral("   \n"));
        QVERIFY(!rig.model->canSend());
        rig.model->addText(QStringLiteral("  Kitchen island, walnut  \n"));
        QCOMPARE(rig.model->note(), QStringLiteral("Kitchen island, walnut"));
        rig.model->addText(QStringLiteral("\tCall after 5 "));
        QCOMPARE(rig.model->note(), QStringLiteral("Kitchen island, walnut\n\nCall after 5"));
        QVERIFY(rig.model->canSend());
        QCOMPARE(rig.model->noteCount(), 36);
    }

    void theClipboardGivesFilesFirstThenAPictureThenText()
    {
        TemporaryFolder folder;
        const auto picture = folder.path() / "kitchen.png";
        std::ofstream(picture, std::ios::binary) << png(40, 30);

        {
            Rig rig;
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(QString::fromStdString(picture.string()))});
            data.setText(QStringLiteral("ignored"));
            QVERIFY(rig.model->take(data));
            QTRY_COMPARE(rig.model->count(), 1);
            QCOMPARE(rig.model->note(), QString());
        }
        {
            // A file that cannot be read is skipped: the PNG beside it is taken.
            Rig rig;
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder.path() / "gone.png").string()))});
            data.setData(QStringLiteral("image/png"), QByteArray::fromStdString(png(12, 12)));
            data.setText(QStringLiteral("Bathroom vanity"));
            QVERIFY(rig.model->take(data));
            QTRY_COMPARE(rig.model->count(), 1);
            QCOMPARE(rig.model->note(), QStringLiteral("Bathroom vanity"));
        }
        {
            // A picture only Qt's own image form carries.
            Rig rig;
            QMimeData data;
            QImage image(16, 9, QImage::Format_RGB32);
            image.fill(Qt::red);
            data.setImageData(image);
            QVERIFY(rig.model->take(data));
            QTRY_COMPARE(rig.model->count(), 1);
        }
        {
            // Blank text gives nothing and leaves the notice as it was.
            Rig rig;
            rig.model->showProblem(QStringLiteral("Earlier."));
            QMimeData data;
            data.setText(QStringLiteral(" \n\t "));
            QVERIFY(!rig.model->take(data));
            QCOMPARE(rig.model->noticeText(), QStringLiteral("Earlier."));
        }
    }

    void namedFilesThatAreNoRegularFileOrTooLargeAreNotRead()
    {
        TemporaryFolder folder;
        const auto fifo = folder.path() / "pipe";
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        const auto huge = folder.path() / "huge.png";
        std::ofstream(huge, std::ios::binary) << png(4, 4);
        std::filesystem::resize_file(huge, std::uintmax_t{50} << 30);  // sparse: nothing is written
        const auto limit = folder.path() / "limit.png";
        std::ofstream(limit, std::ios::binary) << png(4, 4);
        std::filesystem::resize_file(limit, LeadloomCaptureModel::maxFileBytes);

        const auto read = LeadloomCaptureModel::readFiles(
            {QString::fromStdString(fifo.string()), QString::fromStdString(huge.string()),
             QString::fromStdString(limit.string())});
        QCOMPARE(read.size(), std::size_t{1});
        QCOMPARE(read.front().size(), static_cast<std::size_t>(LeadloomCaptureModel::maxFileBytes));

        Rig rig;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(fifo.string())),
                      QUrl::fromLocalFile(QString::fromStdString(huge.string()))});
        QVERIFY(!rig.model->take(data));
        QCOMPARE(rig.model->count(), 0);
    }

    void theAddressAndShortcutAreKeptAsTyped()
    {
        Rig rig;
        rig.model->setAddress(QStringLiteral("  https://leads.example.com  "));
        QCOMPARE(rig.home.defaults().value(LeadloomCaptureModel::addressKey)->get<std::string>(),
                 std::string("  https://leads.example.com  "));
        rig.model->setShortcut(LeadloomCaptureShortcut::controlOptionShift4);
        QCOMPARE(rig.home.defaults().value(LeadloomCaptureModel::shortcutKey)->get<std::string>(),
                 std::string(rawValue(LeadloomCaptureShortcut::controlOptionShift4)));

        LeadloomCaptureModel reread({rig.home.defaults(), rig.store, {}, {}, {}, {}, {}, {}, {}, {}});
        QCOMPARE(reread.address(), QStringLiteral("  https://leads.example.com  "));
        QCOMPARE(reread.shortcut(), LeadloomCaptureShortcut::controlOptionShift4);

        rig.home.defaults().setValue(LeadloomCaptureModel::shortcutKey, OrderedJson("commandL"));
        LeadloomCaptureModel unknown({rig.home.defaults(), rig.store, {}, {}, {}, {}, {}, {}, {}, {}});
        QCOMPARE(unknown.shortcut(), LeadloomCaptureShortcuts::standard);
    }

    void aDemoSendSendsNothingAndEmptiesTheBatch()
    {
        Rig rig(true);
        rig.fill(2);
        rig.model->send();
        QCOMPARE(rig.model->state(), State::sent);
        QVERIFY(rig.model->sentDemo());
        QCOMPARE(rig.model->count(), 0);
        QCOMPARE(rig.model->receipt()->reviewURL,
                 LeadloomCapture::endpoint(LeadloomCapture::defaultBaseURL(), "capture"));
        rig.model->openReview();
        QVERIFY(rig.opened.empty());
        QVERIFY(rig.server.requests().empty());
    }

    void aSendToTheServiceOpensTheReviewAndEmptiesTheBatch()
    {
        Rig rig;
        rig.scriptService();
        rig.fill(3);
        rig.model->setNote(QStringLiteral("Walnut island"));
        rig.model->send();
        QCOMPARE(rig.model->state(), State::sending);
        QVERIFY(!rig.model->canSend());
        QTRY_COMPARE(rig.model->state(), State::sent);
        QVERIFY(!rig.model->sentDemo());
        QCOMPARE(rig.model->count(), 0);
        QCOMPARE(rig.model->note(), QString());
        QCOMPARE(rig.opened, std::vector<std::string>{rig.server.url("/capture/cap_1")});
        QCOMPARE(rig.subjectCalls, 1);
        QTRY_VERIFY(rig.model->tokenExpiry());
        rig.model->openReview();
        QCOMPARE(rig.opened.size(), std::size_t{2});

        // Forgetting the token deletes it and gives it back to the service.
        rig.server.on("DELETE", "/api/capture/token", Answer::json(204, ""));
        rig.model->forgetToken();
        QVERIFY(!rig.model->tokenExpiry());
        QVERIFY(rig.server.waitForRequests(3));
        QVERIFY(!rig.store->read());
        QTRY_COMPARE(rig.server.requests().back().method, std::string("DELETE"));
    }

    void failedSendsKeepTheBatch()
    {
        {
            // Signed out of Brimmoral: the stored lead token goes and nothing is sent.
            Rig rig(false, false);
            rig.store->save(LeadloomCaptureToken::make(leadToken('s'), Date::fromUnixSeconds(4e9), rig.server.baseURL()));
            rig.model->refreshToken();
            QTRY_VERIFY(rig.model->tokenExpiry());
            rig.fill(1);
            rig.model->send();
            QCOMPARE(rig.model->state(), State::failed);
            QCOMPARE(rig.model->failureText(), QString::fromUtf8(LeadloomNeedsBrimmoralSignIn::message.data()));
            QVERIFY(rig.model->failureNeedsSettings());
            QCOMPARE(rig.model->error()->code(), std::optional<std::string>("brimmoral_signed_out"));
            tokenWorkEnded(*rig.model);
            QVERIFY(!rig.store->read());
            QVERIFY(!rig.model->tokenExpiry());
            QCOMPARE(rig.model->count(), 1);
        }
        {
            // An address with a path fails before any request.
            Rig rig;
            rig.model->setAddress(QString::fromStdString(rig.server.url("/leads")));
            QVERIFY(!rig.model->addressProblem().isEmpty());
            rig.fill(1);
            rig.model->send();
            QCOMPARE(rig.model->state(), State::failed);
            QCOMPARE(rig.model->failureText(), rig.model->addressProblem());
            QVERIFY(rig.server.requests().empty());
            QCOMPARE(rig.model->count(), 1);
        }
        {
            // The service refuses: its sentence, the batch kept, and a later send tries again.
            Rig rig;
            rig.server.on("POST", "/api/capture/token", exchangeAnswer(leadToken('a')));
            rig.server.on("POST", "/api/capture", Answer::json(503, R"({"code":"unavailable"})"));
            rig.fill(2);
            rig.model->send();
            QTRY_COMPARE(rig.model->state(), State::failed);
            QVERIFY(!rig.model->failureText().isEmpty());
            QCOMPARE(rig.model->count(), 2);
            QVERIFY(rig.model->canSend());
        }
    }

    // The fault mended here: a batch sent as Tarnel was killed, after Send and before the service had
    // it, was lost without a word. It is on disk before the request leaves, and the next start offers
    // it in the window with a sentence, sending nothing unasked: the service takes no key that would
    // make a second upload the same capture.
    void aSendCutOffIsOfferedAtTheNextStartAndSentOnlyWhenAsked()
    {
        const TemporaryFolder storage;
        const std::filesystem::path unsent = storage.path() / std::string(LeadloomUnsentBatch::fileName);
        const QString notice = QString::fromUtf8(LeadloomCaptureModel::unsentNotice.data());
        Rig first(false, true, unsent);
        const std::shared_ptr<Gate> gate = scriptHeldUpload(first.server);
        first.fill(2);
        first.model->setNote(QStringLiteral("Walnut island"));
        const LeadloomCaptureBatch sent = first.model->batch();
        first.model->send();
        QTRY_VERIFY(gate->reached());
        // What a kill now leaves behind.
        const auto kept = LeadloomUnsentBatch::read(unsent);
        QVERIFY(kept);
        QCOMPARE(kept->pictures, sent.pictures);
        {
            Rig next(false, true, unsent);
            QSignalSpy offered(next.model.get(), &LeadloomCaptureModel::unsentOffered);
            QVERIFY(offered.wait(30'000));
            QCOMPARE(next.model->batch().pictures, sent.pictures);
            QCOMPARE(next.model->note(), QStringLiteral("Walnut island"));
            QCOMPARE(next.model->noticeText(), notice);
            QCOMPARE(next.model->tiles().size(), 2);
            QVERIFY(next.server.requests().empty());
            // Sent when asked, once; its answer puts the kept batch aside.
            next.scriptService();
            next.model->send();
            QTRY_COMPARE(next.model->state(), State::sent);
            const std::vector<ReceivedRequest> requests = next.server.requests();
            QCOMPARE(std::count_if(requests.begin(), requests.end(),
                                   [](const ReceivedRequest& request) { return request.path == "/api/capture"; }),
                     1);
            QVERIFY(!std::filesystem::exists(unsent));
        }
        gate->open();
        QTRY_COMPARE(first.model->state(), State::sent);
        QVERIFY(!std::filesystem::exists(unsent));

        // Offered and cleared: put aside for good.
        QVERIFY(LeadloomUnsentBatch::keep(unsent, sent));
        Rig cleared(false, true, unsent);
        QTRY_COMPARE(cleared.model->count(), 2);
        cleared.model->clear();
        QVERIFY(!std::filesystem::exists(unsent));
        Rig after(false, true, unsent);
        QTRY_VERIFY(!after.model->unsentTask());
        QCOMPARE(after.model->count(), 0);
        QVERIFY(after.model->noticeText().isEmpty());
    }

    // The same, with the process killed as the service holds its answer: the next start offers the
    // batch, and the service had it once.
    void aSendKilledBeforeTheServiceAnswersIsOfferedAtTheNextStart()
    {
        const TemporaryFolder storage;
        const std::filesystem::path unsent = storage.path() / std::string(LeadloomUnsentBatch::fileName);
        LoopbackServer service;
        const std::shared_ptr<Gate> gate = scriptHeldUpload(service);
        QProcess sender;
        sender.setProcessChannelMode(QProcess::ForwardedChannels);
        sender.start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(sendLeadFlag), QString::fromStdString(unsent.string()),
                      QString::fromStdString(service.baseURL())});
        QVERIFY(sender.waitForStarted());
        const auto ended = qScopeGuard([&] {
            gate->open();
            if (sender.state() == QProcess::NotRunning) return;
            sender.kill();
            sender.waitForFinished();
        });
        QVERIFY(holdsWithin([&] { return gate->reached(); }, processPatience));
        ::kill(static_cast<pid_t>(sender.processId()), SIGKILL);
        QVERIFY(sender.waitForFinished(static_cast<int>(processPatience.count())));
        QCOMPARE(sender.exitStatus(), QProcess::CrashExit);
        gate->open();

        Rig next(false, true, unsent);
        QSignalSpy offered(next.model.get(), &LeadloomCaptureModel::unsentOffered);
        QVERIFY(offered.wait(30'000));
        QCOMPARE(next.model->count(), 1);
        QCOMPARE(next.model->note(), killedNote);
        QCOMPARE(next.model->noticeText(), QString::fromUtf8(LeadloomCaptureModel::unsentNotice.data()));
        const std::vector<ReceivedRequest> requests = service.requests();
        QCOMPARE(std::count_if(requests.begin(), requests.end(),
                               [](const ReceivedRequest& request) { return request.path == "/api/capture"; }),
                 1);
    }

    // The fault mended here: a kept batch that couldn't be read was neither offered nor named, and
    // was read whole whatever its size. A fresh model that knows only the storage folder opens the
    // window with a sentence naming the copy it set aside; past the bound the file is never read.
    void aKeptBatchThatCannotBeReadIsSetAsideAndNamedAtTheNextStart()
    {
        const std::string name(LeadloomUnsentBatch::fileName);
        struct Case {
            const char* name;
            std::string text;
            std::uintmax_t size;  // Past the text, sparse; 0 for none.
        };
        const std::vector<Case> cases = {
            {"cut short", "{\"pictures\":[\"iVBORw0KGgo", 0},
            {"of another type", "{\"pictures\":{\"a\":1},\"note\":7}", 0},
            {"past the bound", "{\"pictures\":[],\"note\":\"x\"}", LeadloomUnsentBatch::maxFileBytes + 1},
        };
        for (const Case& each : cases) {
            const TemporaryFolder storage;
            const std::filesystem::path unsent = storage.path() / name;
            std::ofstream(unsent, std::ios::binary) << each.text;
            if (each.size) std::filesystem::resize_file(unsent, each.size);
            Rig next(false, true, unsent);
            QSignalSpy offered(next.model.get(), &LeadloomCaptureModel::unsentOffered);
            QVERIFY2(offered.wait(30'000), each.name);
            QVERIFY(!std::filesystem::exists(unsent));
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(storage.path()))
                names.push_back(entry.path().filename().string());
            QCOMPARE(names.size(), std::size_t{1});
            QVERIFY2(names.front().starts_with(name + ".unreadable-"), names.front().c_str());
            QCOMPARE(std::filesystem::file_size(storage.path() / names.front()), each.size ? each.size : each.text.size());
            QCOMPARE(next.model->noticeText(), LeadloomCaptureModel::unreadableUnsentNotice(names.front()));
            QVERIFY(next.model->noticeText().contains(QString::fromStdString(names.front())));
            QVERIFY(!next.model->noticeText().contains(QString::fromStdString(storage.path().string())));
            QCOMPARE(next.model->count(), 0);
            QVERIFY(next.server.requests().empty());
        }
    }

    void additionsAreRefusedWhileSending()
    {
        Rig rig;
        const std::shared_ptr<Gate> gate = scriptHeldUpload(rig.server);
        rig.fill(2);
        rig.model->send();
        // The exchange asks for the Brimmoral token on this thread, so wait by turning the event loop.
        QTRY_VERIFY(gate->reached());

        QMimeData data;
        data.setText(QStringLiteral("more"));
        QVERIFY(rig.model->take(data));
        QCOMPARE(rig.model->noticeText(), QString::fromUtf8(LeadloomCaptureModel::busyNotice.data()));
        QCOMPARE(added(*rig.model, {png(3, 3)}), 0);
        rig.model->clear();
        QCOMPARE(rig.model->count(), 2);
        rig.model->remove(0);
        QCOMPARE(rig.model->count(), 1);

        // A sign-out during the send: the token the exchange gave is not kept.
        rig.model->forgetToken();
        gate->open();
        QTRY_COMPARE(rig.model->state(), State::sent);
        tokenWorkEnded(*rig.model);
        QVERIFY(!rig.store->read());
    }

    void aTokenForAnotherServiceShowsNoExpiry()
    {
        Rig rig;
        rig.store->save(LeadloomCaptureToken::make(leadToken('o'), Date::fromUnixSeconds(4e9), "https://other.example.com"));
        rig.model->refreshToken();
        tokenWorkEnded(*rig.model);
        QVERIFY(!rig.model->tokenExpiry());
        rig.model->setAddress(QStringLiteral("https://other.example.com"));
        rig.model->refreshToken();
        QTRY_VERIFY(rig.model->tokenExpiry());
    }

    void theTokenIsNeverReadOrForgottenOnTheWindowsThread()
    {
        // The fault mended here: the settings' token line and a sign-in's change read and removed the
        // token on the windows' thread, which a keyring that never answers froze for its bound.
        Rig rig;
        rig.scriptService();
        rig.server.on("DELETE", "/api/capture/token", Answer::json(204, ""));
        rig.store->save(LeadloomCaptureToken::make(leadToken('k'), Date::fromUnixSeconds(4e9), rig.server.baseURL()));
        rig.fill(1);
        rig.keychain->watch(true);
        rig.model->refreshToken();
        QTRY_VERIFY(rig.model->tokenExpiry());
        rig.model->send();
        QTRY_COMPARE(rig.model->state(), State::sent);
        rig.model->forgetToken();
        // A read asked right after the forgetting comes after it, and finds no token.
        rig.model->refreshToken();
        tokenWorkEnded(*rig.model);
        rig.keychain->watch(false);
        QCOMPARE(rig.keychain->callsOnWindowThread(), 0);
        QVERIFY(!rig.model->tokenExpiry());
        QVERIFY(!rig.store->read());
        QTRY_COMPARE(rig.server.requests().back().method, std::string("DELETE"));
    }
};

TARNEL_TEST_SUITE(LeadloomCaptureModelTests);

}  // namespace tarnel::testing

#include "LeadloomCaptureModelTests.moc"
