// Quote picture pages made, written, copied and saved: the demo quote drawn into a private folder
// and read back, renders that are closed or outrun by an edit, PNG and PDF saves, file names, and the
// storefront's photos on the pages.
#include "AppModelTestSupport.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/customers/CustomerModel.h"
#include "app/models/quote/QuoteModel.h"
#include "AppTestSupport.h"
#include "FixedSharedReads.h"

#include "app/models/Blocking.h"
#include "app/models/pictures/PhotoLibrary.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/models/pictures/QuotePictureSheetView.h"
#include "app/platform/DesktopFolderOpener.h"
#include "core/pictures/PhotoDownload.h"
#include "core/pictures/PictureQuote.h"
#include "core/pictures/PngChunks.h"
#include "core/pictures/StorefrontPhotos.h"
#include "support/CommandOutput.h"
#include "support/LoopbackServer.h"
#include "support/LoopbackStorefront.h"
#include "support/PngCheck.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoroFuture>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

namespace fs = std::filesystem;

fs::perms pictureModelMode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

QCoro::Task<> pictureModelEnded(QFuture<void> ended) { co_await ended; }

// Waits on the render's end, whichever way it ended.
void pictureModelWait(QuotePictureModel& pictures) { QCoro::waitFor(pictureModelEnded(pictures.rendered())); }

// A picture of `lines` short rows, each the least height, with SKUs SKU1, SKU2…
QuotePicture pictureModelPicture(std::size_t lines)
{
    QuotePicture picture;
    picture.company = QuoteCompany::brimmoral();
    picture.number = "Q-7";
    picture.date = "Mar 05, 2025";
    picture.customer = "Ada Park";
    picture.phone = "(555) 010-0199";
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string sku = "SKU" + std::to_string(i + 1);
        picture.lines.push_back(
            {std::to_string(i + 1), "Base Cabinet", "SKU: " + sku, "", "1", "ea", "100.00", "100.00", sku});
    }
    picture.totals = {{"Sub Total", "100.00"}};
    picture.total = {"Total", "$100.00"};
    return picture;
}

// The folders under `root` that renders made.
std::vector<fs::path> pictureModelFolders(const fs::path& root)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().filename().string().starts_with("BrimmoralTarnel-Pictures-")) found.push_back(entry.path());
    return found;
}

std::span<const std::uint8_t> pictureModelBytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

QByteArray pictureModelFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A standalone picture model over a temporary root, choosing `place` in every panel.
struct PictureModelRig {
    explicit PictureModelRig(QuotePictureModel::Photos photos = {})
        : pictures(
              std::move(photos), shared, clock, [] { return QImage(); }, root())
    {
        pictures.setChoosePlace([this](const QuotePictureModel::PlaceRequest& request, auto chosen) {
            requests.push_back(request);
            if (beforeAnswer) beforeAnswer();
            chosen(place);
        });
    }

    fs::path root() const { return fs::path(temp.path().toStdString()) / "tmp"; }
    std::optional<std::string> saveAnswer(bool pdf)
    {
        std::optional<std::string> answer = "(not called)";
        if (pdf)
            pictures.savePDF([&answer](std::optional<std::string> text) { answer = std::move(text); });
        else
            pictures.save([&answer](std::optional<std::string> text) { answer = std::move(text); });
        return answer;
    }

    QTemporaryDir temp;
    ManualClock clock;
    testing::FixedSharedReads shared;
    QuotePictureModel pictures;
    std::optional<QString> place;
    std::function<void()> beforeAnswer;
    std::vector<QuotePictureModel::PlaceRequest> requests;
};

// One solid-colour PNG, so a drawn photo is told from the placeholder anywhere in its square.
std::string pictureModelSolidPng(QColor colour) { return solidPng(120, 90, colour); }

// Two asks for one SKU's photo started together, as the row and the detail make them.
QCoro::Task<std::pair<std::optional<QImage>, std::optional<QImage>>> pictureModelBothAsk(PhotoLibrary& library,
                                                                                         QString sku)
{
    auto first = outcomeOf(library.image(sku));
    auto second = outcomeOf(library.image(sku));
    auto forFirst = co_await first;
    auto forSecond = co_await second;
    std::pair<std::optional<QImage>, std::optional<QImage>> both;
    if (!blocking::failure(forFirst)) both.first = blocking::value(forFirst);
    if (!blocking::failure(forSecond)) both.second = blocking::value(forSecond);
    co_return both;
}

// A loopback storefront listing each SKU with a solid photo of its colour, and a photo library over
// it with an empty cache folder.
struct PictureModelShop {
    explicit PictureModelShop(const std::vector<std::pair<std::string, QColor>>& photos)
        : download(std::make_shared<PhotoDownload>(clock, storefrontRoute(server))),
          library(
              fs::path(cache.path().toStdString()) / "Photos",
              [download = download](const std::string& address) { return (*download)(address); }, clock)
    {
        std::vector<std::pair<std::string, std::string>> products;
        for (const auto& [sku, colour] : photos) {
            products.emplace_back(sku, sku + ".png");
            server.on("GET", storefrontPath(storefrontImage(sku + ".png")),
                      Answer::text(200, pictureModelSolidPng(colour), "image/png"));
        }
        server.on("GET", storefrontPath(StorefrontPhotos::productsURL()), Answer::json(200, storefrontPage(products)));
    }

    LoopbackServer server;
    QTemporaryDir cache;
    ManualClock clock;
    std::shared_ptr<PhotoDownload> download;
    PhotoLibrary library;
};

}  // namespace

class QuotePictureModelTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures")); }

    // The demo quote of three lines becomes one page in a private folder that carries the quote, is
    // copied as PNG and TIFF with its toast, and leaves no file behind once the sheet closes.
    void demoQuotePictureIsPrivateAndCarriesTheQuote()
    {
        AppModelFixture fixture;
        AppModel& model = startDemoQuoteForPicture(fixture);
        QCOMPARE(model.quote().pictureBlocker(), std::optional<std::string>());
        QuotePictureModel& pictures = model.pictures().model();
        QVERIFY(!model.pictures().isStale());
        model.pictures().make();
        QVERIFY(pictures.isRendering());
        pictureModelWait(pictures);

        QCOMPARE(pictures.error(), std::optional<std::string>());
        QVERIFY(pictures.isPresented());
        QCOMPARE(pictures.pages().size(), std::size_t(1));
        const QuotePicturePage& page = pictures.pages().front();
        const std::string date = QuotePictureModel::fileDate(fixture.clock.now());
        QCOMPARE(page.name, "Brimmoral Quote - Lakeside Cabins - " + date + ".png");
        QCOMPARE(pictures.pdfName(), "Brimmoral Quote - Lakeside Cabins - " + date + ".pdf");
        const fs::path folder = page.file.parent_path();
        QCOMPARE(pictures.folderPath(), std::optional<fs::path>(folder));
        QCOMPARE(folder.parent_path(), fs::path(QDir::tempPath().toStdString()));
        QVERIFY(folder.filename().string().starts_with("BrimmoralTarnel-Pictures-"));
        QCOMPARE(folder.filename().string().size(), std::string("BrimmoralTarnel-Pictures-").size() + 36);
        QCOMPARE(pictureModelMode(folder), fs::perms::owner_all);
        QCOMPARE(pictureModelMode(page.file), fs::perms::owner_read | fs::perms::owner_write);
        QCOMPARE(pictureModelFile(QString::fromStdString(page.file)), page.png);
        QCOMPARE(PictureQuote::read(page.file), model.quote().pictureQuote());
        const PngCheck check = pngcheck(page.file);
        QVERIFY2(check.passed, check.output.c_str());
        std::vector<std::string> chunkTypes;
        for (const png::Chunk& chunk : png::chunks(pictureModelBytes(page.png)).value_or(std::vector<png::Chunk>{}))
            chunkTypes.push_back(chunk.type);
        QVERIFY(chunkTypes.size() >= 5);
        QCOMPARE(std::vector<std::string>(chunkTypes.begin(), chunkTypes.begin() + 2),
                 (std::vector<std::string>{"IHDR", "pHYs"}));
        QCOMPARE(std::count(chunkTypes.begin(), chunkTypes.end(), "pHYs"), 1);
        QCOMPARE(std::vector<std::string>(chunkTypes.end() - 2, chunkTypes.end()),
                 (std::vector<std::string>{"iTXt", "IEND"}));
        QCOMPARE(PictureQuote::printDensity(pictureModelBytes(page.png)), std::optional<std::uint32_t>(5743));
        QVERIFY(QFile::copy(QString::fromStdString(page.file),
                            QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures/demo-three-lines.png")) ||
                QFile::exists(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures/demo-three-lines.png")));

        model.pictures().copy(1);
        QCOMPARE(model.toast().text(), std::optional<std::string>("Quote picture copied"));
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->data(QStringLiteral("image/png")), page.png);
        QVERIFY(!QImage::fromData(copied->data(QStringLiteral("image/tiff")), "TIFF").isNull());
        QVERIFY(!model.pictures().isStale());

        pictures.close();
        QVERIFY(!pictures.isPresented());
        QVERIFY(pictures.pages().empty());
        QVERIFY(!fs::exists(folder));
        pictures.close();  // the second close of the sheet's dismissal finds nothing left
        QVERIFY(!pictures.folderPath());
    }

    // The picture's phone is typed only when someone types it. Import reads back the customer's own
    // phone as theirs, so the next customer's picture never carries it; a phone the picture printed
    // that isn't theirs stays typed for that customer, and goes with a change of customer.
    void aPicturePhoneIsTypedOnlyWhenSomeoneTypesIt()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        QuoteModel& quote = model.quote();
        for (std::size_t i = 0; i < 3; ++i) quote.add(model.allItems().at(i));
        const std::optional<Customer> maren = model.customers().customer("201");
        const std::optional<Customer> theo = model.customers().customer("202");
        QVERIFY(maren && theo);
        quote.selectCustomer(*maren);
        QCOMPARE(quote.pictureCustomerPhone(), std::string("(555) 014-7788"));
        const PictureQuote saved = quote.pictureQuote();
        QCOMPARE(saved.sheet.phone, std::string("(555) 014-7788"));

        quote.clear();
        model.composer().importQuotePicture(saved);
        QVERIFY(quote.draft().customer());
        QCOMPARE(quote.draft().customer()->id, std::string("201"));
        QCOMPARE(quote.sheet().phone, std::string());
        QCOMPARE(quote.pictureCustomerPhone(), std::string("(555) 014-7788"));

        model.composer().startNewCustomerQuote();
        NewCustomerQuoteForm form = quote.newCustomerForm();
        form.firstName = "Jo";
        form.lastName = "Rivera";
        form.phone = "(555) 222-3333";
        quote.setNewCustomerForm(form);
        QCOMPARE(quote.pictureSheet().prospectName, std::string("Jo Rivera"));
        QCOMPARE(quote.pictureSheet().phone, std::string("(555) 222-3333"));

        PictureQuote typed = saved;
        typed.sheet.phone = "(555) 019-0000";
        quote.clear();
        model.composer().importQuotePicture(typed);
        QCOMPARE(quote.sheet().phone, std::string("(555) 019-0000"));
        QCOMPARE(quote.pictureCustomerPhone(), std::string("(555) 019-0000"));
        quote.selectCustomer(*theo);
        QCOMPARE(quote.draft().customer()->id, std::string("202"));
        QCOMPARE(quote.sheet().phone, std::string());
        QCOMPARE(quote.pictureCustomerPhone(), std::string("(555) 018-4410"));
    }

    // A second request while one draws does nothing; an edit during the render, or the sheet closed
    // meanwhile, publishes nothing and leaves no folder, and the earlier pages and files stay.
    void aRenderOutrunByAnEditOrACloseWritesNothing()
    {
        AppModelFixture fixture;
        AppModel& model = startDemoQuoteForPicture(fixture);
        QuotePictureModel& pictures = model.pictures().model();
        model.pictures().make();
        model.pictures().make();  // refused: one render at a time
        pictureModelWait(pictures);
        QCOMPARE(pictures.pages().size(), std::size_t(1));
        const QuotePicturePage earlier = pictures.pages().front();

        // The quantity changes after the snapshot, before the render ends.
        model.pictures().make();
        QVERIFY(pictures.isRendering());
        model.quote().setQuantity(Decimal(4), model.quote().lines().front().id());
        pictureModelWait(pictures);
        QCOMPARE(pictures.error(), std::optional<std::string>(QuotePictureModel::changedWhileRendering));
        QCOMPARE(pictures.pages(), std::vector<QuotePicturePage>{earlier});
        QCOMPARE(pictureModelFile(QString::fromStdString(earlier.file)), earlier.png);
        QVERIFY(fs::exists(earlier.file));
        pictures.close();  // the system's temporary folder keeps nothing of the test

        // Standalone: the sheet closed while the render ran (here as the logo is asked for).
        struct Case {
            const char* name;
            bool closes;
            bool current;
            std::optional<std::string> error;
        };
        for (const Case& outrun :
             {Case{"closed", true, true, std::nullopt},
              Case{"changed", false, false, std::string(QuotePictureModel::changedWhileRendering)}}) {
            QTemporaryDir temp;
            const fs::path root(temp.path().toStdString());
            ManualClock clock;
            const testing::FixedSharedReads shared;
            QuotePictureModel* closing = nullptr;
            QuotePictureModel standalone(
                {}, shared, clock,
                [&closing] {
                    if (closing) closing->close();
                    return QImage();
                },
                root);
            standalone.make(pictureModelPicture(2), std::nullopt, "Ada Park");
            pictureModelWait(standalone);
            QCOMPARE(pictureModelFolders(root).size(), std::size_t(1));
            const std::vector<QuotePicturePage> before = standalone.pages();
            if (outrun.closes) closing = &standalone;
            standalone.make(pictureModelPicture(3), std::nullopt, "Ada Park", QuotePicturePaper::letter,
                            [&outrun] { return outrun.current; });
            pictureModelWait(standalone);
            QVERIFY2(!standalone.isRendering(), outrun.name);
            QVERIFY2(standalone.error() == outrun.error, outrun.name);
            if (outrun.closes) {
                QVERIFY2(standalone.pages().empty() && !standalone.isPresented(), outrun.name);
                QVERIFY2(pictureModelFolders(root).empty(), outrun.name);
            } else {
                QVERIFY2(standalone.pages() == before && standalone.isPresented(), outrun.name);
                QVERIFY2(pictureModelFolders(root).size() == 1 && fs::exists(before.front().file), outrun.name);
            }
        }
    }

    // One page saves as a file; three pages save into a folder under one shared suffix; cancels,
    // failures and a salesperson changed behind the panel write nothing; the PDF has a page per picture
    // at the paper's size with its title and creator.
    void pagesSaveAsFilesAndOnePDF()
    {
        TARNEL_NEEDS(missingProgram("qpdf", "qpdf"));
        TARNEL_NEEDS(missingProgram("pdfinfo", "poppler-utils"));
        PictureModelRig rig;
        QCOMPARE(rig.saveAnswer(false), std::optional<std::string>("(not called)"));
        QCOMPARE(rig.saveAnswer(true), std::optional<std::string>("(not called)"));

        rig.pictures.make(pictureModelPicture(40), std::nullopt, "Lakeside / Cabins");
        pictureModelWait(rig.pictures);
        const std::string n = std::to_string(rig.pictures.pages().size());
        QVERIFY(rig.pictures.pages().size() >= 3);
        const std::string date = QuotePictureModel::fileDate(rig.clock.now());
        const std::string first = "Brimmoral Quote - Lakeside Cabins - " + date + " - 1 of " + n + ".png";
        QCOMPARE(rig.pictures.pages().front().name, first);
        for (const QuotePicturePage& page : rig.pictures.pages()) {
            const PngCheck check = pngcheck(page.file);
            QVERIFY2(check.passed, check.output.c_str());
        }

        const QString folder = rig.temp.filePath(QStringLiteral("saved"));
        QVERIFY(QDir().mkpath(folder));
        QFile taken(folder + QLatin1Char('/') + QString::fromStdString(first));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        rig.place = folder;
        QCOMPARE(rig.saveAnswer(false), std::optional<std::string>("Saved " + n + " pages"));
        QCOMPARE(rig.requests.back().kind, QuotePictureModel::PlaceRequest::Kind::folder);
        QCOMPARE(rig.requests.back().prompt, QString::fromStdString("Save " + n + " Pages"));
        QCOMPARE(rig.requests.back().message,
                 QString::fromStdString("Choose a folder for the " + n + " quote picture pages."));
        for (const QuotePicturePage& page : rig.pictures.pages()) {
            const QString name = QString::fromStdString(page.name).chopped(4) + QStringLiteral(" (2).png");
            QCOMPARE(pictureModelFile(folder + QLatin1Char('/') + name), page.png);
        }

        rig.place = rig.temp.filePath(QStringLiteral("missing/folder"));
        const std::optional<std::string> failed = rig.saveAnswer(false);
        QVERIFY(failed && failed->starts_with("Could not save the quote picture. ") && failed->ends_with("."));
        rig.place.reset();
        QCOMPARE(rig.saveAnswer(false), std::optional<std::string>());

        // The salesperson changes while the panel is open: nothing is written.
        const QString pdfPath = rig.temp.filePath(QStringLiteral("quote.pdf"));
        rig.place = pdfPath;
        rig.beforeAnswer = [&rig] { rig.shared.rep = SalesRep{"Kim Lee", "", ""}; };
        QCOMPARE(rig.saveAnswer(true), std::optional<std::string>(QuotePicture::staleRep));
        QVERIFY(!QFile::exists(pdfPath));
        QCOMPARE(rig.saveAnswer(true), std::optional<std::string>(QuotePicture::staleRep));  // refused at once now
        rig.shared.rep.reset();
        rig.beforeAnswer = nullptr;

        QCOMPARE(rig.saveAnswer(true), std::optional<std::string>("PDF saved"));
        QCOMPARE(rig.requests.back().name,
                 QString::fromStdString("Brimmoral Quote - Lakeside Cabins - " + date + ".pdf"));
        const std::string path = pdfPath.toStdString();
        const std::string checked = commandOutput("qpdf --check '" + path + "' 2>&1; echo status=$?");
        QVERIFY2(checked.find("status=0") != std::string::npos, checked.c_str());
        const std::string info = commandOutput("pdfinfo '" + path + "'");
        QVERIFY2(info.find("Pages:           " + n + "\n") != std::string::npos, info.c_str());
        QVERIFY2(info.find("Page size:       612 x 792 pts") != std::string::npos, info.c_str());
        QVERIFY2(info.find("Title:           Brimmoral Quote - Lakeside Cabins - " + date) != std::string::npos,
                 info.c_str());
        QVERIFY2(info.find("Creator:         Brimmoral Tarnel") != std::string::npos, info.c_str());

        // One page saves as one file in place of what was there.
        rig.pictures.make(pictureModelPicture(1), std::nullopt, "Ada Park");
        pictureModelWait(rig.pictures);
        const QString single = rig.temp.filePath(QStringLiteral("one.png"));
        rig.place = single;
        QCOMPARE(rig.saveAnswer(false), std::optional<std::string>("Quote picture saved"));
        QCOMPARE(rig.requests.back().name, QString::fromStdString(rig.pictures.pages().front().name));
        QCOMPARE(pictureModelFile(single), rig.pictures.pages().front().png);
        QCOMPARE(QuotePictureModel::pdf({QByteArray("not a png")}, QuotePicturePaper::letter), std::nullopt);
        QCOMPARE(QuotePictureModel::pdf({}, QuotePicturePaper::letter), std::nullopt);
    }

    // The save dialogs open in the home folder while it has no Pictures or Documents (never in a
    // folder that is not there, where the proposed name does not save), then in the standard
    // folder of their kind, then where the last save of that kind went: pictures and PDFs each
    // remember their own, until that folder goes.
    void saveDialogsOpenInTheLastFolderOfTheirKind()
    {
        PictureModelRig rig;
        rig.pictures.make(pictureModelPicture(40), std::nullopt, "Lakeside");
        pictureModelWait(rig.pictures);
        const QString home = rig.temp.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        const HomeInThisProcess inHome(home);
        QCOMPARE(rig.saveAnswer(false), std::optional<std::string>());
        QCOMPARE(rig.requests.back().folder, home);
        QCOMPARE(rig.saveAnswer(true), std::optional<std::string>());
        QCOMPARE(rig.requests.back().folder, home);
        const QString pictures = home + QStringLiteral("/Pictures");
        const QString documents = home + QStringLiteral("/Documents");
        QVERIFY(QDir().mkpath(pictures));
        QVERIFY(QDir().mkpath(documents));

        const QString folder = rig.temp.filePath(QStringLiteral("pages"));
        QVERIFY(QDir().mkpath(folder));
        rig.place = folder;
        QCOMPARE(rig.saveAnswer(false), std::optional<std::string>("Saved " + std::to_string(rig.pictures.pages().size()) + " pages"));
        QCOMPARE(rig.requests.back().folder, pictures);
        rig.place = rig.temp.filePath(QStringLiteral("pages/quote.pdf"));
        QCOMPARE(rig.saveAnswer(true), std::optional<std::string>("PDF saved"));
        QCOMPARE(rig.requests.back().folder, documents);
        QVERIFY(rig.requests.back().files == FileKind::document);

        rig.place.reset();
        QCOMPARE(rig.saveAnswer(false), std::optional<std::string>());
        QCOMPARE(rig.requests.back().folder, folder);
        QCOMPARE(rig.saveAnswer(true), std::optional<std::string>());
        QCOMPARE(rig.requests.back().folder, folder);

        QVERIFY(QDir(folder).removeRecursively());
        QCOMPARE(rig.saveAnswer(false), std::optional<std::string>());
        QCOMPARE(rig.requests.back().folder, pictures);
        QCOMPARE(rig.saveAnswer(true), std::optional<std::string>());
        QCOMPARE(rig.requests.back().folder, documents);
    }

    void fileNamesAreCleanedForEveryCustomer_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("of");
        QTest::addColumn<QString>("name");
        QTest::newRow("one page") << "Lakeside Cabins" << 1 << 1
                                  << "Brimmoral Quote - Lakeside Cabins - 2025-03-14.png";
        QTest::newRow("page 2 of 3") << "Lakeside Cabins" << 2 << 3
                                     << "Brimmoral Quote - Lakeside Cabins - 2025-03-14 - 2 of 3.png";
        QTest::newRow("3 of 12") << "Ann" << 3 << 12 << "Brimmoral Quote - Ann - 2025-03-14 - 3 of 12.png";
        QTest::newRow("empty") << "" << 1 << 1 << "Brimmoral Quote - Quote - 2025-03-14.png";
        QTest::newRow("slashes and commas") << "//,,/" << 1 << 1 << "Brimmoral Quote - Quote - 2025-03-14.png";
        QTest::newRow("slash apostrophe double space")
            << "Ann/Bo O'Neil  Jr." << 1 << 1 << "Brimmoral Quote - Ann Bo O Neil Jr. - 2025-03-14.png";
        QTest::newRow("other scripts") << "Zoë Müller-Łódź_3" << 1 << 1
                                       << "Brimmoral Quote - Zoë Müller-Łódź_3 - 2025-03-14.png";
        QTest::newRow("cut at 40, space trimmed")
            << "Abcdefghij Abcdefghij Abcdefghij Abcdefg Tail" << 1 << 1
            << "Brimmoral Quote - Abcdefghij Abcdefghij Abcdefghij Abcdefg - 2025-03-14.png";
    }

    void fileNamesAreCleanedForEveryCustomer()
    {
        QFETCH(QString, customer);
        QFETCH(int, page);
        QFETCH(int, of);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(QuotePictureModel::fileName(customer.toStdString(), "2025-03-14", page, of)),
                 name);
    }

    // The storefront's photos reach the pages: the row of a SKU with a photo shows it, the row of one
    // without shows the placeholder, as the same picture drawn without a library does everywhere.
    void storefrontPhotosAppearOnThePages()
    {
        PictureModelShop shop({{"SKU1", QColor(200, 40, 30)}, {"SKU3", QColor(30, 90, 180)}});
        PhotoLibrary& library = shop.library;
        PictureModelRig withPhotos([&library] { return &library; });
        PictureModelRig without;
        QuotePicture picture = pictureModelPicture(3);
        for (PictureModelRig* rig : {&withPhotos, &without}) {
            rig->pictures.make(picture, std::nullopt, "Ada Park");
            pictureModelWait(rig->pictures);
            QCOMPARE(rig->pictures.pages().size(), std::size_t(1));
        }
        QVERIFY(library.hasIndex());  // a library without an index reads it before drawing
        const QImage drawn = QImage::fromData(withPhotos.pictures.pages().front().png, "PNG");
        const QImage placeholders = QImage::fromData(without.pictures.pages().front().png, "PNG");
        const auto rowTop = [](int i) { return 512 + 140 * i; };
        const auto region = [](const QImage& image, int top) { return image.copy(150, top + 46, 60, 40); };
        QImage red(60, 40, drawn.format());
        red.fill(QColor(200, 40, 30));
        QImage blue(60, 40, drawn.format());
        blue.fill(QColor(30, 90, 180));
        QCOMPARE(region(drawn, rowTop(0)), red);
        QCOMPARE(region(drawn, rowTop(1)), region(placeholders, rowTop(1)));
        QCOMPARE(region(drawn, rowTop(2)), blue);
        QVERIFY(region(placeholders, rowTop(0)) != red);
        QCOMPARE(placeholders.pixelColor(180, rowTop(0) + 66), QColor(244, 244, 242));
        drawn.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures/storefront-photos-letter.png"));
    }

    // The row and the detail asking for one SKU at once share one download and both get the photo;
    // later asks come from memory, which keeps it.
    void twoAsksForOnePhotoShareOneDownload()
    {
        PictureModelShop shop({{"SKU1", QColor(200, 40, 30)}});
        PhotoLibrary& library = shop.library;
        QCoro::waitFor(library.refresh());
        const auto photoRequests = [&shop] {
            const std::vector<ReceivedRequest> received = shop.server.requests();
            return std::count_if(received.begin(), received.end(),
                                 [](const ReceivedRequest& request) { return request.path.ends_with(".png"); });
        };
        const auto [forRow, forDetail] = QCoro::waitFor(pictureModelBothAsk(library, QStringLiteral("SKU1")));
        QVERIFY(forRow && forDetail);
        QCOMPARE(forRow->size(), QSize(120, 90));
        QCOMPARE(forDetail->pixelColor(60, 45), QColor(200, 40, 30));
        QCOMPARE(photoRequests(), 1);
        // Memory keeps the photo however often it is asked for.
        for (int ask = 0; ask < 2; ++ask) {
            const std::optional<QImage> kept = QCoro::waitFor(library.image(QStringLiteral("SKU1")));
            QVERIFY(kept);
            QCOMPARE(kept->size(), QSize(120, 90));
        }
        QCOMPARE(photoRequests(), 1);
    }

    // The fault mended here: "Share…" on a computer without a file manager did nothing and said
    // nothing. The opener is a real program given the folder as its one argument; one that exits
    // 0 has opened it, one that exits 3 or 4 (xdg-open's "no handler" and "failed") or cannot start
    // has not, and the sheet says so in its status line.
    void sharingWithoutAFileManagerSaysSo()
    {
        QTemporaryDir programs;
        const auto script = [&programs](const QString& name, int code) {
            const QString path = programs.filePath(name);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) return QString();
            file.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.argument\"\nexit %1\n").arg(code).toUtf8());
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
            return path;
        };
        const fs::path folder = fs::path(programs.path().toStdString()) / "Quote pictures; $(touch x) \"Ada\"";
        const std::vector<std::pair<QString, bool>> openers{
            {script(QStringLiteral("opens"), 0), true},
            {script(QStringLiteral("no-handler"), 3), false},
            {script(QStringLiteral("failed"), 4), false},
            {programs.filePath(QStringLiteral("missing")), false},
        };
        for (const auto& [program, expected] : openers) {
            QObject context;
            std::optional<bool> answer;
            DesktopFolderOpener(program).open(folder, context, [&answer](bool opened) { answer = opened; });
            QTRY_VERIFY2(answer.has_value(), qPrintable(program));
            QCOMPARE(*answer, expected);
            QFile argument(program + QStringLiteral(".argument"));
            if (argument.open(QIODevice::ReadOnly)) QCOMPARE(QString::fromUtf8(argument.readAll()).toStdString(), folder.string());
            else QVERIFY(program.endsWith(QStringLiteral("missing")));
        }

        AppModelFixture fixture;
        fixture.folderOpener = DesktopFolderOpener(script(QStringLiteral("no-file-manager"), 3));
        AppModel& model = startDemoQuoteForPicture(fixture);
        model.pictures().make();
        pictureModelWait(model.pictures().model());
        QVERIFY(model.pictures().model().folderPath().has_value());
        QuotePictureSheetView sheet;
        sheet.setModel(&model);
        QVERIFY(sheet.canHandOut());
        QCOMPARE(sheet.statusLine(), QStringLiteral(" "));
        sheet.share();
        QTRY_COMPARE(sheet.statusLine(),
                     QStringLiteral("Tarnel couldn't open the pictures' folder: this computer has no file manager "
                                    "for it. Use Save… or Save PDF… instead."));
    }

    // A stale picture is never copied; a page of several is copied with its number.
    void copyingAStalePictureOrAPageOfSeveral()
    {
        AppModelFixture fixture;
        AppModel& model = startDemoQuoteForPicture(fixture);
        QuotePictureModel& pictures = model.pictures().model();
        pictures.make(pictureModelPicture(40), std::nullopt, "Ada Park");
        pictureModelWait(pictures);
        QVERIFY(pictures.pages().size() >= 3);
        QVERIFY(!model.pictures().isStale());
        model.pictures().copy(2);
        QCOMPARE(model.toast().text(), std::optional<std::string>("Page 2 copied"));
        const QByteArray pageTwo = pictures.pages()[1].png;
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), pageTwo);

        // Drawn for a salesperson, shown in demo mode, which carries none.
        QuotePicture signedIn = pictureModelPicture(1);
        signedIn.rep = SalesRep{"Kim Lee", "", ""};
        pictures.make(signedIn, std::nullopt, "Ada Park");
        pictureModelWait(pictures);
        QVERIFY(model.pictures().isStale());
        model.pictures().copy(1);
        QCOMPARE(model.toast().text(), std::optional<std::string>(QuotePicture::staleRep));
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), pageTwo);
        pictures.close();
        QVERIFY(!model.pictures().isStale());
    }
};

TARNEL_TEST_SUITE(QuotePictureModelTests);

}  // namespace tarnel::testing

#include "QuotePictureModelTests.moc"
