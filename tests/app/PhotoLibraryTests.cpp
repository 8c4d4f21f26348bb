/*
 * Runs the photo library against a loopback storefront, first on its own and then behind the
 * search rows and the settings section of an application model. PhotoLibraryShop answers the
 * product list and the images, and makes libraries that keep their files in a folder the test
 * names. A second library on the same folder stands for a restart, since the folder is what the
 * two have in common. Held answers stop a transfer half-way, so a test can look or act in the
 * middle of it. Shop and clock are taken by reference and have to outlive the libraries made from
 * them.
 */
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/Blocking.h"
#include "app/models/app/AppModel.h"
#include "app/models/pictures/PhotoLibrary.h"
#include "app/panel/ItemPanel.h"
#include "app/platform/QtText.h"
#include "app/platform/TarnelWindow.h"
#include "app/shell/AppRoot.h"
#include "app/theme/ThemedRoot.h"
#include "core/pictures/PhotoDownload.h"
#include "core/pictures/PhotoStore.h"
#include "core/pictures/StorefrontPhotos.h"
#include "core/storage/AtomicFile.h"
#include "core/theme/AppTheme.h"
#include "support/LoopbackStorefront.h"

#include <QBuffer>
#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace tarnel::testing {

namespace {

namespace fs = std::filesystem;

// A 120×90 PNG of one colour with a white band, so a drawn photo is told from the placeholder.
std::string photoLibraryPng(QColor colour)
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(colour);
    // The painter is a temporary, so it has finished with the image at the end of this statement,
    // before save reads the pixels. The band covers rows 40 to 49, the vertical middle of the 90
    // rows; colour checks have to sample outside it.
    QPainter(&image).fillRect(0, 40, 120, 10, Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A storefront of five SKUs: four with photos, one whose photo is missing on the image host.
struct PhotoLibraryShop {
    PhotoLibraryShop()
    {
        // The list names five images, but the loop below registers four of them. gone.png is
        // therefore listed without an image behind it, which is how a test gets a SKU that is
        // known and yet fails to load.
        server.on("GET", storefrontPath(StorefrontPhotos::productsURL()),
                  Answer::json(200, storefrontPage({{"B30_WS", "b30.png"},
                                                    {"W0936_WS", "w0936.png"},
                                                    {"SB36_WS", "sb36.png"},
                                                    {"DB18_WS", "db18.png"},
                                                    {"GONE", "gone.png"}})));
        // Paired with the names below by position. Tests compare two of these colours exactly,
        // b30.png in the drawn row and db18.png from the cache, so a change here has to be made
        // there too.
        const QColor colours[] = {QColor(0xc0, 0x50, 0x20), QColor(0x20, 0x60, 0xb0), QColor(0x30, 0x90, 0x40),
                                  QColor(0x80, 0x30, 0x90)};
        const char* names[] = {"b30.png", "w0936.png", "sb36.png", "db18.png"};
        for (int i = 0; i < 4; ++i)
            server.on("GET", storefrontPath(storefrontImage(names[i])),
                      Answer::text(200, photoLibraryPng(colours[i]), "image/png"));
    }

    // Returns a new library that the caller must own, through a smart pointer or the parent. Each
    // call makes its own PhotoDownload, so nothing remembered by an earlier download carries over
    // to a library made later on the same folder.
    PhotoLibrary* library(const fs::path& folder, Clock& clock, QObject* parent = nullptr)
    {
        auto download = std::make_shared<PhotoDownload>(clock, storefrontRoute(server));
        // The lambda holds the shared pointer by value, which keeps the download alive for as long
        // as the library keeps the function.
        return new PhotoLibrary(
            folder, [download](const std::string& address) { return (*download)(address); }, clock, parent);
    }
    // Counts image requests by the ending of their path, failed ones included. The product list is
    // not counted, so five images asked for after one list read give 5, not 6.
    std::size_t photoRequests() const
    {
        std::size_t count = 0;
        for (const auto& request : server.requests()) count += request.path.ends_with(".png") ? 1 : 0;
        return count;
    }

    LoopbackServer server;
};

// An application model whose photo library reads the loopback storefront into `folder`.
AppModel& photoLibraryModel(AppModelFixture& fixture, PhotoLibraryShop& shop, const fs::path& folder)
{
    AppModel::Settings settings = fixture.settings();
    // The shop is captured by reference and the folder by value, so the shop must outlive the
    // settings and the model, while the caller's path may go away. Tests declare the shop before
    // the fixture for this reason.
    settings.photoLibrary = [&shop, folder](Clock& clock, QObject* parent) {
        return shop.library(folder, clock, parent);
    };
    fixture.model = std::make_unique<AppModel>(std::move(settings));
    return *fixture.model;
}

// Keeps the nine read, write and execute bits and drops set-user-ID, set-group-ID and sticky. A
// missing path has unknown permissions, which the mask turns into 0777, so it fails a comparison
// with 0700 or 0600 instead of passing by accident.
fs::perms photoLibraryMode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

}  // namespace

class PhotoLibraryTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other slots. QImage::save does not create folders and the
    // tests do not check its result, so without this step the pictures would be missing without a
    // failure.
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures")); }

    // The first start reads the list and fetches each photo once into private files; the second
    // start gives the same photos from those files without a request.
    void photosComeFromTheStorefrontOnceThenFromTheCache()
    {
        PhotoLibraryShop shop;
        QTemporaryDir temp;
        // Neither "cache" nor "Photos" exists yet, so the refresh has to create both levels.
        const fs::path folder = fs::path(temp.path().toStdString()) / "cache" / "Photos";
        ManualClock clock;
        // Eight entries that come down to four photos: one SKU is empty, one is there twice, one
        // has a leading space, GONE has no image and NOT_LISTED is not in the product list.
        const QStringList skus{QStringLiteral("W0936_WS"), QString(),
                               QStringLiteral("B30_WS"),   QStringLiteral("B30_WS"),
                               QStringLiteral(" SB36_WS"), QStringLiteral("DB18_WS"),
                               QStringLiteral("GONE"),     QStringLiteral("NOT_LISTED")};
        {
            // The inner scope ends this library before the next one opens the folder, so the later
            // checks rest on the saved files and not on its memory.
            std::unique_ptr<PhotoLibrary> library(shop.library(folder, clock));
            QVERIFY(library->needsRefresh());
            QCoro::waitFor(library->refresh());
            QVERIFY(!library->needsRefresh());
            // Counts the entries of the list, not the photos fetched: GONE is among the five and
            // no image has been asked for yet.
            QCOMPARE(library->count(), 5);
            QCOMPARE(library->notice(), QString());
            QCOMPARE(photoLibraryMode(folder), fs::perms::owner_all);
            QCOMPARE(photoLibraryMode(folder / PhotoStore::indexFile), fs::perms::owner_read | fs::perms::owner_write);

            const auto found = QCoro::waitFor(library->images(skus));
            QCOMPARE(found.size(), std::size_t{4});
            QVERIFY(found.contains(QStringLiteral(" SB36_WS")));  // under the SKU as passed in
            QCOMPARE(found.at(QStringLiteral("B30_WS")).size(), QSize(120, 90));
            QCOMPARE(shop.photoRequests(), std::size_t{5});  // GONE failed; NOT_LISTED never asked
            // Goes over whatever is in the folder, so the photo files are checked along with the
            // index.
            for (const auto& entry : fs::directory_iterator(folder))
                QCOMPARE(photoLibraryMode(entry.path()), fs::perms::owner_read | fs::perms::owner_write);

            // Asked again at once: from memory, and the failed photo waits out its back-off.
            QCOMPARE(QCoro::waitFor(library->images(skus)).size(), std::size_t{4});
            QCOMPARE(shop.photoRequests(), std::size_t{5});
            // The clock is moved by hand, so the back-off passes without waiting. The single
            // request after it takes the count from 5 to 6 and fails again.
            clock.advance(std::chrono::seconds(60));
            QVERIFY(!QCoro::waitFor(library->image(QStringLiteral("GONE"))));
            QCOMPARE(shop.photoRequests(), std::size_t{6});
        }
        // Counts requests of every kind, so a second read of the product list would show up below
        // as well as a second photo.
        const std::size_t before = shop.server.requests().size();
        std::unique_ptr<PhotoLibrary> again(shop.library(folder, clock));
        QCOMPARE(again->count(), 5);
        // The clock stands 60 seconds after the refresh, so the saved list still counts as fresh.
        QVERIFY(!again->needsRefresh());
        const auto cached = QCoro::waitFor(again->images(skus));
        QCOMPARE(cached.size(), std::size_t{4});
        // Pixel (5, 5) lies above the white band, and PNG is lossless, so the colour must match
        // exactly.
        QCOMPARE(cached.at(QStringLiteral("DB18_WS")).pixelColor(5, 5), QColor(0x80, 0x30, 0x90));
        QCOMPARE(shop.server.requests().size(), before + 1);  // only GONE, tried again after a restart

        // A corrupt file is fetched again and replaced.
        const auto wanted = PhotoStore(folder).wanted("B30_WS");
        QVERIFY(wanted);
        AtomicFile::write(folder / wanted->file, "not an image", AtomicFile::Durability::ordinary);
        // Needs a new library: the one above already has this photo in memory and would not have
        // to read the damaged file.
        std::unique_ptr<PhotoLibrary> third(shop.library(folder, clock));
        QVERIFY(QCoro::waitFor(third->image(QStringLiteral("B30_WS"))));
        // A PNG file starts with byte 0x89 followed by "PNG"; the hex escape ends by itself
        // because P is not a hex digit. A file that cannot be read becomes an empty text and fails
        // the check.
        QVERIFY(AtomicFile::read(folder / wanted->file).value_or("").starts_with("\x89PNG"));
    }

    // A failed refresh keeps the saved index and says why; a removal while a transfer runs keeps
    // the photo out of the folder and the memory.
    void failuresAndRemovalsLeaveNothingBehind()
    {
        PhotoLibraryShop shop;
        QTemporaryDir temp;
        const fs::path folder = fs::path(temp.path().toStdString()) / "Photos";
        ManualClock clock;
        std::unique_ptr<PhotoLibrary> library(shop.library(folder, clock));
        QCoro::waitFor(library->refresh());
        QCOMPARE(library->count(), 5);

        // Takes the place of the good list registered by the shop, so the second refresh fails
        // while the index of the first is on disk.
        shop.server.on("GET", storefrontPath(StorefrontPhotos::productsURL()), Answer::json(503, "{}"));
        QCoro::waitFor(library->refresh());
        QCOMPARE(library->notice(),
                 QStringLiteral(
                     "Cabinet photos could not be updated. Saved photos stay available. The storefront answered 503."));
        QCOMPARE(library->count(), 5);
        QVERIFY(!library->isRefreshing());

        auto held = std::make_shared<Gate>();
        Answer slow = Answer::text(200, photoLibraryPng(Qt::red), "image/png");
        slow.holdUntil = held;
        shop.server.on("GET", storefrontPath(storefrontImage("b30.png")), slow);
        // The task is kept instead of awaited, so the test can go on while the transfer runs.
        auto asking = library->image(QStringLiteral("B30_WS"));
        // The removal may start only once the server holds the request. Without this wait it could
        // come before the transfer and the test would prove nothing.
        QVERIFY(held->waitUntilReached());
        library->removeAll();
        QVERIFY(!fs::exists(folder));
        QVERIFY(!library->hasIndex());
        // The removal also clears the message left by the failed refresh above.
        QCOMPARE(library->notice(), QString());
        held->open();
        const auto photo = QCoro::waitFor(std::move(asking));
        QVERIFY(photo);  // the caller still gets it
        // Checked again after the answer has come in: a late photo that was still saved would
        // bring the folder back.
        QVERIFY(!fs::exists(folder));
        library->removeAll();  // no folder: no error
    }

    // The search panel's rows: photos where the storefront has them, the placeholder elsewhere,
    // drawn in light and dark.
    void rowsShowPhotosAndThePlaceholder()
    {
        // Everything is built anew for each scheme, so the dark round fetches its photos itself
        // and cannot profit from the light one.
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            failOnQmlWarnings();
            PhotoLibraryShop shop;
            AppModelFixture fixture;
            fixture.chooseOrganization(shopOrganization("100", "North Shop"));
            // Two different ways to the placeholder: F3 is not in the storefront's list at all,
            // while GONE is listed and its image fails.
            fixture.saveSnapshot(
                "100",
                {catalogEntry("1", "B30_WS", "Base cabinet 30"), catalogEntry("2", "W0936_WS", "Wall cabinet 9x36"),
                 catalogEntry("3", "F3", "Filler 3 inch"), catalogEntry("4", "GONE", "Discontinued panel")},
                fixture.clock.now());
            fixture.session.store(fixture.session.connection("stored"));
            fixture.keepQuoteReferencesFresh("100");
            AppModel::Settings settings = fixture.settings();
            const fs::path folder = fixture.storage() / "Photos";
            settings.photoLibrary = [&shop, folder](Clock& clock, QObject* parent) {
                return shop.library(folder, clock, parent);
            };
            fixture.model = std::make_unique<AppModel>(std::move(settings));
            AppModel& model = *fixture.model;
            ItemPanel items(model.itemDirectory());

            // Declared after the model and the panel, so it is destroyed before them and its QML
            // does not outlive the objects it is bound to.
            TarnelWindow view;
            view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
            showStillTheme(*view.engine(), scheme);
            // Has to come before setSource, which creates the QML objects that use the model and
            // the panel.
            AppRoot::install(*view.engine(), &model, &items);
            view.setResizeMode(QQuickView::SizeRootObjectToView);
            view.resize(940, 590);
            view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarnel/qml/SearchPanelContent.qml")));
            view.show();
            QVERIFY(viewShown(view));
            model.shown();

            const auto photoOf = [&view](const char* sku) {
                return findNamedItem(view.rootObject(), QLatin1String(QByteArray("photo-") + sku));
            };
            // The lookup gives null until the rows exist, so this first wait tests the pointer as
            // well as the photo. The lookups after it rely on the rows being there.
            QTRY_VERIFY_WITH_TIMEOUT(photoOf("B30_WS") && photoOf("B30_WS")->property("hasPhoto").toBool(), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(photoOf("W0936_WS")->property("hasPhoto").toBool(), 10000);
            // The next two checks expect something not to happen, so pending work is given its
            // turn first; otherwise a photo still on its way would look like a placeholder.
            AppModelFixture::drain();
            QVERIFY(!photoOf("F3")->property("hasPhoto").toBool());
            QVERIFY(!photoOf("GONE")->property("hasPhoto").toBool());

            QVERIFY(waitForFrame(view));
            const QImage image = view.grabWindow();
            const QString name =
                scheme == ThemeScheme::light ? QStringLiteral("rows-light") : QStringLiteral("rows-dark");
            image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures/") + name + QStringLiteral(".png"));
            const QQuickItem* drawn = photoOf("B30_WS");
            // The white band runs through the centre of the photo and reaches 5 image rows above
            // it, so the point is taken 8 units higher, on the plain colour.
            const QPoint centre = drawn->mapToScene(QPointF(drawn->width() / 2, drawn->height() / 2 - 8)).toPoint();
            // The item's position is in logical units and the grabbed image in device pixels. At a
            // ratio of 2 the point (100, 50) is read at (200, 100).
            QCOMPARE(image.pixelColor(centre * image.devicePixelRatio()), QColor(0xc0, 0x50, 0x20));
        }
    }

    // The settings' photo group: the summary before and after an update, the spinner while it
    // runs, and the removal's message; drawn in light and dark.
    void settingsSummarizeUpdateAndRemovePhotos()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            failOnQmlWarnings();
            PhotoLibraryShop shop;
            AppModelFixture fixture;
            AppModel& model = photoLibraryModel(fixture, shop, fixture.storage() / "Photos");
            TarnelWindow view;
            view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
            showStillTheme(*view.engine(), scheme);
            view.resize(560, 300);
            // The root of this inline document has a required model property, so it must be
            // created with initial properties; a plain create would fail. The address passed with
            // the data is the base for relative names and shows up in error messages.
            QQmlComponent component(view.engine());
            component.setData("import QtQuick\nimport QtQuick.Layouts\nimport Tarnel\nRectangle { id: stage; required "
                              "property AppModel model; width: 560; "
                              "height: 300; color: Theme.colors.background; SettingsSection { x: 16; y: 16; "
                              "width: 528; title: \"Quote pictures\"; symbol: \"photo\"; QuotePictureSettings { "
                              "objectName: \"photos\"; model: stage.model; Layout.fillWidth: true } } }",
                              QUrl(QStringLiteral("qrc:/photo-settings.qml")));
            std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(
                component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model)}})));
            QVERIFY2(root, qPrintable(component.errorString()));
            // Sets only the visual parent. Ownership stays with the unique_ptr, which is declared
            // after the view and so lets go of the item first.
            root->setParentItem(view.contentItem());
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            const auto text = [&root](const char* name) {
                return findNamedItem(root.get(), QLatin1String(name))->property("text").toString();
            };
            const auto enabled = [&root](const char* name) {
                return findNamedItem(root.get(), QLatin1String(name))->isEnabled();
            };
            QVERIFY(text("photoSummary").startsWith(QStringLiteral("Photos are matched by SKU from ")));

            auto held = std::make_shared<Gate>();
            // Two entries instead of the shop's five, so the summary's count can only come from
            // this update. F3 is new here, and its image need not exist because the summary counts
            // the list.
            Answer slow = Answer::json(200, storefrontPage({{"B30_WS", "b30.png"}, {"F3", "f3.png"}}));
            slow.holdUntil = held;
            shop.server.on("GET", storefrontPath(StorefrontPhotos::productsURL()), slow);
            // Calls the button's signal by name, without a mouse event, so neither position nor
            // focus matters.
            QMetaObject::invokeMethod(findNamedItem(root.get(), QLatin1String("updatePhotos")), "clicked");
            // From here until the gate opens the update cannot finish, which makes the disabled
            // buttons and the spinner certain to be seen.
            QVERIFY(held->waitUntilReached());
            QVERIFY(!enabled("updatePhotos"));
            QVERIFY(!enabled("removePhotos"));
            QVERIFY(findNamedItem(root.get(), QLatin1String("photosSpinner"))->isVisible());
            held->open();
            // The button coming back marks the end of the update; the summary is read only after
            // that.
            QTRY_VERIFY_WITH_TIMEOUT(enabled("updatePhotos"), 10000);
            QVERIFY(text("photoSummary")
                        .startsWith(QStringLiteral("2 SKUs have photos from ") +
                                    qtText(StorefrontPhotos::storefrontHost()) + QStringLiteral(" · list updated ")));

            QVERIFY(waitForFrame(view));
            view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures/settings-") +
                                   (scheme == ThemeScheme::light ? QStringLiteral("light") : QStringLiteral("dark")) +
                                   QStringLiteral(".png"));

            QMetaObject::invokeMethod(findNamedItem(root.get(), QLatin1String("removePhotos")), "clicked");
            // Read straight after the click with no wait, so the removal and its message have to
            // be done within the signal call.
            QCOMPARE(text("photoMessage"), QStringLiteral("Saved photos removed."));
            QVERIFY(text("photoSummary").startsWith(QStringLiteral("Photos are matched by SKU from ")));
        }
    }
};

TARNEL_TEST_SUITE(PhotoLibraryTests);

}  // namespace tarnel::testing

#include "PhotoLibraryTests.moc"
