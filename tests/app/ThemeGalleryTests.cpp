#include "AppTestSupport.h"

#include "app/platform/TarnelWindow.h"
#include "app/theme/MovingBackdropItem.h"
#include "app/theme/ThemeColors.h"
#include "app/theme/ThemeShape.h"
#include "app/theme/ThemedRoot.h"
#include "app/theme/WallpaperItems.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace tarnel::testing {

namespace {

struct GalleryTheme {
    const char* file;
    std::string_view id;
    ThemeScheme scheme;
};

// The default theme in both schemes and built-in themes of very different looks.
constexpr GalleryTheme galleryThemes[] = {
    {"default-light", Theme::defaultID, ThemeScheme::light},
    {"default-dark", Theme::defaultID, ThemeScheme::dark},
    {"sunset-light", "preset:sunset", ThemeScheme::light},
    {"synthwave-dark", "preset:synthwave", ThemeScheme::dark},
    // Pattern wallpaper, grain, underlined fields and dashed borders.
    {"linen-light", "preset:linen", ThemeScheme::light},
};

QColor over(const QColor& top, const QColor& ground)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * a + ground.redF() * (1 - a)),
                            static_cast<float>(top.greenF() * a + ground.greenF() * (1 - a)),
                            static_cast<float>(top.blueF() * a + ground.blueF() * (1 - a)));
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Items a repeater made are children of their parent item, not of the root object.
QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

// Shows a sample whose root holds one Dropdown and opens its menu; the box, or null when the sample
// does not show or its menu makes no second entry.
QQuickItem* openMenuSample(QQuickView& view, const QTemporaryDir& folder, const char* dropdown)
{
    const QByteArray sample = QByteArray("import QtQuick\nimport Tarnel\n"
                                         "ThemeWindowBackground { width: 640; height: 360\n  ") +
                              dropdown + " }\n";
    if (!showQmlSample(view, folder.filePath(QStringLiteral("Menu.qml")), sample)) return nullptr;
    QQuickItem* box = findItem(view.rootObject(), QStringLiteral("dropdownBox"));
    if (box == nullptr || !QMetaObject::invokeMethod(box->property("popup").value<QObject*>(), "open")) return nullptr;
    if (!QTest::qWaitFor([&] { return findItem(view.contentItem(), QStringLiteral("menuEntry-1")) != nullptr; }))
        return nullptr;
    return box;
}

// The items of type `Kind` at or under `item`.
template <typename Kind>
int countItems(QQuickItem* item)
{
    int found = qobject_cast<Kind*>(item) ? 1 : 0;
    for (QQuickItem* child : item->childItems()) found += countItems<Kind>(child);
    return found;
}

QString describe(const QColor& color) { return color.name(QColor::HexRgb); }

}  // namespace

// Renders every toolkit component in four themes to PNG files under the build folder, and checks
// pixels that only the theme can have put there.
class ThemeGalleryTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnQmlWarnings(); }
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT)); }

    void rendersEveryComponentInFourThemes_data()
    {
        QTest::addColumn<int>("which");
        for (int i = 0; i < int(std::size(galleryThemes)); ++i) QTest::newRow(galleryThemes[i].file) << i;
    }

    void rendersEveryComponentInFourThemes()
    {
        QFETCH(int, which);
        const GalleryTheme& entry = galleryThemes[which];
        const Theme* theme = Theme::preset(entry.id);
        QVERIFY(theme);
        AppearanceSettings settings;
        settings.reduceMotion = true;  // a still frame: backdrops and breathing glows at rest
        const AppTheme resolved(*theme, settings);

        TarnelWindow view;
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        ThemedRoot* root = ThemedRoot::of(*view.engine());
        root->show(resolved, entry.scheme);
        view.setSource(QUrl::fromLocalFile(QStringLiteral(TARNEL_GALLERY_QML)));
        QVERIFY2(view.status() == QQuickView::Ready,
                 qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTest::qWait(50);
        const QImage shot = view.grabWindow();
        QVERIFY(!shot.isNull());
        const QString file = QStringLiteral(TARNEL_GALLERY_OUTPUT "/%1.png").arg(QString::fromLatin1(entry.file));
        QVERIFY(shot.save(file));

        const AppTheme::Colors& colors = resolved.colors(entry.scheme, false);
        const double scale = shot.width() / double(view.width());
        const auto pixel = [&](const char* name, QPointF at) {
            QQuickItem* item = findItem(view.rootObject(), QString::fromLatin1(name));
            if (!item) return QColor();
            const QPointF scene = item->mapToScene(at);
            return shot.pixelColor(QPoint(int(scene.x() * scale), int(scene.y() * scale)));
        };

        // The selected row carries the accent at its selection tint over the list pane's ground.
        if (!theme->hasWallpaper()) {
            const QColor list =
                over(toQColor(AppTheme::withOpacity(colors.list, resolved.paneOpacity())), toQColor(colors.background));
            const QColor expected = over(toQColor(AppTheme::withOpacity(colors.accent, 0.14)), list);
            const QColor seen = pixel("row0", QPointF(320, 6));
            QVERIFY2(near(seen, expected, 3), qPrintable(describe(seen) + " is not " + describe(expected)));
            // The bar at the row's leading edge is the accent itself.
            QVERIFY2(near(pixel("row0", QPointF(1.5, 26)), toQColor(colors.accent), 6),
                     qPrintable(describe(pixel("row0", QPointF(1.5, 26)))));
            // An unselected row shows the pane's own ground.
            QVERIFY(near(pixel("row2", QPointF(320, 6)), list, 3));
        } else {
            // The accent still shows in the selected row's bar, over any wallpaper.
            const QColor bar = pixel("row0", QPointF(1.5, 26));
            QVERIFY2(near(bar, toQColor(colors.accent), 24),
                     qPrintable(describe(bar) + " is not " + describe(toQColor(colors.accent))));
        }
        // The window ground: the dark themes are dark, the light ones light.
        const QColor ground = pixel("detailPane", QPointF(400, 520));
        QVERIFY2((entry.scheme == ThemeScheme::dark) == (ground.lightnessF() < 0.4), qPrintable(describe(ground)));
        // The primary button is filled from the theme's button colour.
        const QColor button = pixel("primaryButton", QPointF(4, 14));
        QVERIFY2(near(button, toQColor(colors.button), 40),
                 qPrintable(describe(button) + " vs " + describe(toQColor(colors.button))));
    }

    // A window's ground creates only the layers its look shows: each hidden one would still paint a
    // picture of the whole window. Switching the look makes and drops them.
    void groundCreatesOnlyTheLayersItsLookShows()
    {
        QTemporaryDir folder;
        TarnelWindow view;
        ThemedRoot* root = ThemedRoot::of(*view.engine());
        QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("Ground.qml")),
                              "import QtQuick\nimport Tarnel\nThemeWindowBackground { width: 320; height: 240 }\n"));
        struct Case {
            const char* name;
            ThemeWallpaper wallpaper;
            ThemeBackdrop backdrop;
            bool grain;
            bool vignette;
            std::array<int, 6> layers;  // gradient, pattern, picture, backdrop, grain, glows
        };
        const Case cases[] = {
            {"plain", ThemeWallpaper::none, ThemeBackdrop::none, false, false, {0, 0, 0, 0, 0, 0}},
            {"gradient", ThemeWallpaper::gradient, ThemeBackdrop::none, false, false, {1, 0, 0, 0, 0, 0}},
            {"pattern and grain", ThemeWallpaper::pattern, ThemeBackdrop::none, true, false, {0, 1, 0, 0, 1, 0}},
            {"picture", ThemeWallpaper::picture, ThemeBackdrop::none, false, false, {0, 0, 1, 0, 0, 0}},
            {"backdrop and vignette", ThemeWallpaper::none, ThemeBackdrop::stars, false, true, {0, 0, 0, 1, 0, 1}},
            {"plain again", ThemeWallpaper::none, ThemeBackdrop::none, false, false, {0, 0, 0, 0, 0, 0}},
        };
        AppearanceSettings settings;
        settings.reduceMotion = true;
        for (const Case& entry : cases) {
            Theme theme = *Theme::preset(Theme::defaultID);
            theme.wallpaper = entry.wallpaper;
            theme.backdrop = entry.backdrop;
            theme.grain = entry.grain;
            theme.vignette = entry.vignette;
            root->show(AppTheme(theme, settings), ThemeScheme::light);
            QQuickItem* ground = view.rootObject();
            const std::array<int, 6> seen{countItems<WallpaperGradientItem>(ground),
                                          countItems<PatternLayerItem>(ground),
                                          countItems<PictureLayerItem>(ground),
                                          countItems<MovingBackdropItem>(ground),
                                          countItems<GrainItem>(ground),
                                          countItems<GlowLayer>(ground)};
            QVERIFY2(seen == entry.layers, entry.name);
        }
    }

    // The highlighted entry of an open menu reads at least 4.5:1 in every built-in theme, light and
    // dark; the entry's colours are those the menu drew, laid over the menu's own ground.
    void everyHighlightedMenuEntryIsReadable()
    {
        QTemporaryDir folder;
        TarnelWindow view;
        ThemedRoot* root = ThemedRoot::of(*view.engine());
        QQuickItem* box = openMenuSample(view, folder,
                                         "Dropdown { title: \"Category\"; showsTitle: false; selection: \"a\"\n"
                                         "    options: [{ title: \"All\", value: \"a\" }, { title: \"Base\", value: \"b\" },"
                                         " { title: \"Wall\", value: \"w\" }] }");
        QVERIFY(box);
        QVERIFY(QMetaObject::invokeMethod(box, "incrementCurrentIndex"));
        QCOMPARE(box->property("highlightedIndex").toInt(), 1);
        QQuickItem* entry = findItem(view.contentItem(), QStringLiteral("menuEntry-1"));
        QVERIFY(entry->property("highlighted").toBool());

        AppearanceSettings settings;
        settings.reduceMotion = true;
        int measured = 0;
        for (const Theme& theme : Theme::presets()) {
            for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
                const AppTheme resolved(theme, settings);
                root->show(resolved, scheme);
                const QColor text = findItem(entry, QStringLiteral("menuEntryText"))->property("color").value<QColor>();
                const QColor fill =
                    findItem(entry, QStringLiteral("menuEntryGround"))->property("fill").value<QColor>();
                const QColor ground = over(fill, toQColor(resolved.colors(scheme, false).elevated));
                const double ratio = ThemeColor::contrast(describe(text).toStdString(), describe(ground).toStdString());
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2: %3 on %4 is %5:1")
                                                      .arg(QString::fromStdString(theme.id),
                                                           scheme == ThemeScheme::dark ? QStringLiteral("dark")
                                                                                       : QStringLiteral("light"),
                                                           describe(text), describe(ground))
                                                      .arg(ratio, 0, 'f', 2)));
                ++measured;
            }
        }
        QVERIFY(measured >= 2);
    }

    // A menu opened from a narrow box is as wide as its longest entry: no title or shortcut is cut
    // at its edge, at the normal text size and at the largest.
    void aMenuShowsItsLongestEntryWhole()
    {
        QTemporaryDir folder;
        TarnelWindow view;
        ThemedRoot* root = ThemedRoot::of(*view.engine());
        QVERIFY(openMenuSample(view, folder,
                               "Dropdown { width: 120; title: \"Search mode\"; showsTitle: false; selection: \"i\"\n"
                               "    options: [{ title: \"Items  Ctrl+1\", value: \"i\" },"
                               " { title: \"Retainer invoices  Ctrl+Shift+6\", value: \"r\" }] }"));

        for (const double textSize : {1.0, 1.4}) {
            AppearanceSettings settings;
            settings.textSize = textSize;
            root->show(AppTheme(Theme::presets().front(), settings), ThemeScheme::light);
            QQuickItem* entry = findItem(view.contentItem(), QStringLiteral("menuEntry-1"));
            QQuickItem* text = findItem(entry, QStringLiteral("menuEntryText"));
            QVERIFY(text);
            const qreal textEnd = text->mapToItem(entry, QPointF(text->implicitWidth(), 0)).x();
            QVERIFY2(textEnd <= entry->width(), qPrintable(QStringLiteral("at %1: the text ends at %2 in an entry of %3")
                                                             .arg(textSize)
                                                             .arg(textEnd)
                                                             .arg(entry->width())));
        }
    }
};

TARNEL_TEST_SUITE(ThemeGalleryTests);

}  // namespace tarnel::testing

#include "ThemeGalleryTests.moc"
