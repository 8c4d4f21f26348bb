// The appearance window's view over a real theme store on a defaults file and a real sync model:
// the gallery and its card menus, the questions, theme files and share codes through real files and
// the clipboard, and the access tab's schedule, text size and switches.

#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "AppearanceSyncRig.h"
#include "app/models/appearance/AccessChoices.h"
#include "app/models/appearance/ThemeGallery.h"
#include "app/models/appearance/ThemeImport.h"
#include "app/models/appearance/ThemeMiniature.h"
#include "app/models/palette/PaletteModel.h"
#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "app/platform/SearchPanel.h"
#include "app/platform/TarnelWindow.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "app/shell/TrayMenu.h"
#include "app/theme/SharedPictureItem.h"
#include "app/theme/ThemedRoot.h"
#include "core/theme/Base64URL.h"

#include <nlohmann/json.hpp>

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cctype>
#include <set>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace appearancewindow {

#ifndef Q_MOC_RUN
namespace {

const QString galleryFolder = QStringLiteral(TARNEL_GALLERY_OUTPUT "/appearance/");

const QByteArray stageQml = R"(
import QtQuick
import Tarnel
AppearanceView {
    width: 860
    height: 680
}
)";

Theme customTheme(const std::string& name, std::string_view preset)
{
    Theme theme = *Theme::preset(preset);
    std::string slug;
    for (const char c : name) slug += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
    theme.id = "custom:" + slug;
    theme.name = name;
    theme.description = name == "Harbor" ? "" : "A look of the shop's own.";
    return theme;
}

// The window's picture once what the last clicks set moving (a hover's lift, a switch's spring)
// has come to rest: the same picture in several frames in a row, each drawn on request, so that
// an animation's ticks fall between the first and the last. A window that never rests (a theme's
// living accent) gives its picture after a bounded number of frames.
QImage restingFrame(QQuickWindow& window)
{
    constexpr int alikeFrames = 5;
    constexpr int mostFrames = 60;
    QImage last;
    int alike = 0;
    for (int frame = 0; frame < mostFrames && alike < alikeFrames; ++frame) {
        if (!waitForFrame(window)) break;
        QImage image = window.grabWindow();
        alike = image == last ? alike + 1 : 1;
        last = std::move(image);
    }
    return last;
}

// The window's view at its opening size over the rig's store and sync model, in one scheme.
class AppearanceStage {
public:
    explicit AppearanceStage(ThemeScheme scheme = ThemeScheme::light) : model_(fixture_.start())
    {
        model_.useDemo();
        view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        ThemedRoot::install(*view_.engine(), rig.themes.get(), nullptr);
        ThemedRoot::of(*view_.engine())->show(rig.themes->appTheme(), scheme);
        view_.resize(860, 680);
        QQmlComponent component(view_.engine());
        component.setData(stageQml, QUrl(QStringLiteral("qrc:/appearance-stage.qml")));
        root_ = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("model"), QVariant::fromValue(&model_)},
             {QStringLiteral("sync"), QVariant::fromValue(rig.model.get())}}));
        if (!root_) {
            for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
            return;
        }
        root_->setParent(&view_);
        root_->setParentItem(view_.contentItem());
        view_.show();
    }

    // The view goes before its window: an open sheet's focus hand-back must not meet a window
    // that is half torn down.
    ~AppearanceStage()
    {
        view_.hide();
        delete root_;
    }
    AppearanceStage(const AppearanceStage&) = delete;
    AppearanceStage& operator=(const AppearanceStage&) = delete;

    bool ready()
    {
        if (!root_ || !QTest::qWaitForWindowExposed(&view_)) return false;
        view_.requestActivate();
        return QTest::qWaitForWindowActive(&view_);
    }
    QQuickView& view() { return view_; }
    QQuickItem& root() { return *root_; }
    AppModel& model() { return model_; }
    ThemeStore& themes() { return *rig.themes; }
    QQuickItem* find(const QString& name) const { return findNamedItem(view_.contentItem(), QLatin1String(name.toUtf8())); }
    bool shows(const QString& name) const
    {
        const QQuickItem* item = find(name);
        for (const QQuickItem* up = item; up; up = up->parentItem())
            if (!up->isVisible()) return false;
        return item != nullptr;
    }
    QString text(const QString& name) const
    {
        const QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    QString message() const { return root_->property("message").toString(); }
    void setTab(const char* tab)
    {
        root_->setProperty("tab", QString::fromLatin1(tab));
        nextTurn();
    }
    // Opens the card menu of `id` as its button does.
    QQuickItem* openMenu(const QString& id)
    {
        QQuickItem* card = find(QStringLiteral("themeCard-") + id);
        if (!card) return nullptr;
        QMetaObject::invokeMethod(card, "menuRequested", Q_ARG(double, 20), Q_ARG(double, 40), Q_ARG(bool, false));
        nextTurn();
        return menuItem();
    }
    QQuickItem* menuItem() const
    {
        QObject* menu = root_->findChild<QObject*>(QStringLiteral("themeCardMenu"));
        return menu ? menu->property("contentItem").value<QQuickItem*>() : nullptr;
    }
    // The menu's entries as shown: titles, "-" for a divider, a disabled entry in brackets.
    QStringList menuEntries() const
    {
        QStringList entries;
        QObject* menu = root_->findChild<QObject*>(QStringLiteral("themeCardMenu"));
        for (const QVariant& entry : menu->property("entries").toList()) {
            const QVariantMap map = entry.toMap();
            const QString title = map.value(QStringLiteral("name")).toString() == QLatin1String("separator")
                                      ? QStringLiteral("-")
                                      : map.value(QStringLiteral("title")).toString();
            entries.append(map.value(QStringLiteral("enabled")).toBool() || title == QLatin1String("-")
                               ? title
                               : QStringLiteral("[") + title + QStringLiteral("]"));
        }
        return entries;
    }
    void closeMenu()
    {
        QObject* menu = root_->findChild<QObject*>(QStringLiteral("themeCardMenu"));
        QMetaObject::invokeMethod(menu, "close");
        nextTurn();
    }
    void pick(const char* entry, const QString& id)
    {
        QObject* menu = root_->findChild<QObject*>(QStringLiteral("themeCardMenu"));
        QMetaObject::invokeMethod(menu, "picked", Q_ARG(QString, QString::fromLatin1(entry)), Q_ARG(QString, id));
        nextTurn();
    }
    void click(const QString& name)
    {
        clickCentre(view_, *find(name));
        nextTurn();
    }

    // Draws the window to the gallery once it is at rest and answers the texts under 4.5:1 (only
    // the top sheet's when one is open: the rest lies under its scrim).
    QStringList draw(const QString& name, QQuickItem* judged = nullptr)
    {
        const QImage image = restingFrame(view_);
        image.save(galleryFolder + name + QStringLiteral(".png"));
        return faintTexts(judged ? judged : view_.contentItem(), image);
    }

    // The object names Tab reaches in `presses` presses.
    std::set<QString> tabStops(int presses)
    {
        std::set<QString> reached;
        for (int press = 0; press < presses; ++press) {
            QTest::keyClick(&view_, Qt::Key_Tab);
            if (QQuickItem* focused = view_.activeFocusItem()) reached.insert(focused->objectName());
        }
        return reached;
    }

    SyncRig rig;

private:
    AppModelFixture fixture_;
    AppModel& model_;
    TarnelWindow view_;
    QQuickItem* root_ = nullptr;
};

void addCustomThemes(ThemeStore& themes, int count)
{
    const std::vector<std::string_view> looks{"preset:sunset", "preset:synthwave", "preset:linen"};
    themes.update([&](AppearanceSettings& settings) {
        for (int i = 0; i < count; ++i) {
            const std::string name = i == 0 ? "Harbor" : (i == 1 ? "Night/Day" : "Studio " + std::to_string(i));
            settings.themes.push_back(customTheme(name, looks[static_cast<std::size_t>(i) % looks.size()]));
        }
    });
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace
#endif

class AppearanceWindowTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QDir().mkpath(galleryFolder);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void theGalleryShowsBothKindsWithTheirMenus()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
            AppearanceStage stage(scheme);
            QVERIFY(stage.ready());
            // No theme of the user's own: the explanatory card and no count line.
            QVERIFY(stage.shows(QStringLiteral("noCustomThemes")));
            QVERIFY(!stage.shows(QStringLiteral("countLine")));

            addCustomThemes(stage.themes(), 3);
            nextTurn();
            QVERIFY(!stage.shows(QStringLiteral("noCustomThemes")));
            QCOMPARE(stage.text(QStringLiteral("countLine")), QStringLiteral("3 of 40 themes"));
            QVERIFY(stage.shows(QStringLiteral("themeCard-") + QLatin1String(Theme::defaultID)));
            // The active theme is marked; an empty description reads "Your theme".
            QQuickItem* harbor = stage.find(QStringLiteral("themeCard-custom:harbor"));
            QCOMPARE(harbor->property("card").value<ThemeCardRow>().description, QStringLiteral("Your theme"));
            QVERIFY(stage.find(QStringLiteral("themeCard-preset:brimmoral"))->property("marked").toBool());
            QVERIFY(!harbor->property("marked").toBool());
            QStringList faint = stage.draw(QStringLiteral("gallery") + suffix);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

            // A built-in card's menu has no Delete…; a custom one ends with it.
            QVERIFY(stage.openMenu(QLatin1String(Theme::defaultID)));
            QCOMPARE(stage.menuEntries(), (QStringList{QStringLiteral("Use"), QStringLiteral("Customize a Copy"),
                                                       QStringLiteral("Duplicate"), QStringLiteral("-"),
                                                       QStringLiteral("Copy Share Code"), QStringLiteral("Export Theme File…")}));
            stage.closeMenu();
            QVERIFY(stage.openMenu(QStringLiteral("custom:harbor")));
            QCOMPARE(stage.menuEntries().value(1), QStringLiteral("Customize"));
            QCOMPARE(stage.menuEntries().mid(4), (QStringList{QStringLiteral("Copy Share Code"), QStringLiteral("Export Theme File…"),
                                                              QStringLiteral("-"), QStringLiteral("Delete…")}));
            faint = stage.draw(QStringLiteral("card-menu") + suffix, stage.menuItem());
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
            stage.closeMenu();

            // Choosing a card puts it in use.
            QMetaObject::invokeMethod(harbor, "chosen");
            nextTurn();
            QCOMPARE(stage.themes().activeID(), QStringLiteral("custom:harbor"));

            // Duplicate: a copy in use, with its notice on the notice line.
            stage.pick("duplicate", QStringLiteral("custom:harbor"));
            QCOMPARE(stage.themes().settings().themes.size(), std::size_t(4));
            const Theme& copy = stage.themes().settings().themes.back();
            QCOMPARE(stage.themes().activeID(), QString::fromStdString(copy.id));
            QCOMPARE(stage.message(), QStringLiteral("Added “%1” to your themes and put it in use.").arg(QString::fromStdString(copy.name)));
            QVERIFY(stage.shows(QStringLiteral("noticeLine")));
            stage.root().setProperty("message", QString());
            nextTurn();
            QVERIFY(!stage.shows(QStringLiteral("noticeLine")));

            // Delete… asks first; Cancel keeps the theme, Delete removes it with a notice.
            stage.pick("delete", QString::fromStdString(copy.id));
            QVERIFY(stage.shows(QStringLiteral("deleteConfirmation")));
            QCOMPARE(stage.text(QStringLiteral("confirmTitle")), QStringLiteral("Delete “%1”?").arg(QString::fromStdString(copy.name)));
            QQuickItem* sheet = stage.find(QStringLiteral("confirmSheet"));
            faint = stage.draw(QStringLiteral("delete-confirmation") + suffix, sheet);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
            const QString name = QString::fromStdString(copy.name);
            stage.click(QStringLiteral("confirmButton"));
            QCOMPARE(stage.themes().settings().themes.size(), std::size_t(3));
            QCOMPARE(stage.message(), QStringLiteral("Deleted “%1”.").arg(name));
        }
    }

    // Each card's miniature is one painted picture in its theme's own colours, in the window's
    // scheme; the editor's map of a look reads back as the same look.
    void miniaturesPaintTheirThemesColours()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            AppearanceStage stage(scheme);
            QVERIFY(stage.ready());
            waitForFrame(stage.view());
            const QImage image = stage.view().grabWindow();
            // The first row's cards, which the window shows.
            for (const Theme& theme : {Theme::presets()[0], Theme::presets()[1]}) {
                QQuickItem* card = stage.find(QStringLiteral("themeCard-") + QString::fromStdString(theme.id));
                QVERIFY(card);
                auto* miniature = qobject_cast<ThemeMiniature*>(findNamedItem(card, QLatin1String("themePreview")));
                QVERIFY(miniature);
                const ThemePreviewLook look = ThemePreviewLook::of(theme, scheme);
                QCOMPARE(miniature->look(), look);
                const double ratio = image.width() / stage.view().width();
                const auto pixel = [&](double x, double y) {
                    const QPointF at = miniature->mapToScene(QPointF(x, y)) * ratio;
                    return image.pixelColor(at.toPoint());
                };
                QCOMPARE(pixel(miniature->width() - 12, 52).rgb(), look.surface.rgb());
                QCOMPARE(pixel(66, 92).rgb(), look.list.rgb());
            }
        }
    }

    // A change of the window's scheme (a theme that forces it, the schedule at dusk) keeps the
    // cards, and the keys with them, and their miniatures take the theme's look of the new scheme.
    void aSchemeChangeKeepsTheCardsAndRedrawsTheirMiniatures()
    {
        AppearanceStage stage(ThemeScheme::light);
        QVERIFY(stage.ready());
        const Theme& theme = Theme::presets()[1];
        const QString name = QStringLiteral("themeCard-") + QString::fromStdString(theme.id);
        QQuickItem* card = stage.find(name);
        QVERIFY(card);
        card->forceActiveFocus(Qt::TabFocusReason);
        auto* miniature = qobject_cast<ThemeMiniature*>(findNamedItem(card, QLatin1String("themePreview")));
        QVERIFY(miniature);
        QCOMPARE(miniature->look(), ThemePreviewLook::of(theme, ThemeScheme::light));
        for (const ThemeScheme scheme : {ThemeScheme::dark, ThemeScheme::light}) {
            ThemedRoot::of(*stage.view().engine())->show(stage.themes().appTheme(), scheme);
            QCOMPARE(stage.find(name), card);
            QVERIFY(card->hasActiveFocus());
            const ThemePreviewLook look = ThemePreviewLook::of(theme, scheme);
            QCOMPARE(miniature->look(), look);
            QVERIFY(waitForFrame(stage.view()));
            const QImage image = stage.view().grabWindow();
            const double ratio = image.width() / stage.view().width();
            const QPointF at = miniature->mapToScene(QPointF(miniature->width() - 12, 52)) * ratio;
            QCOMPARE(image.pixelColor(at.toPoint()).rgb(), look.surface.rgb());
        }
    }

    // Miniatures of one look and frame draw one picture, and a look drawn before draws none: a
    // built-in theme and its copy share theirs, and a scheme turned back costs no painting.
    void miniaturesOfOneLookShareOnePicture()
    {
        QTemporaryDir folder;
        TarnelWindow view;
        // A frame no other test draws, so that no picture of theirs is found.
        QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("Miniatures.qml")), R"(import QtQuick
import Tarnel
Rectangle {
    width: 480
    height: 120
    color: "white"
    ThemeMiniature { objectName: "first"; width: 220; height: 104; frame: "#123456" }
    ThemeMiniature { objectName: "second"; x: 240; width: 220; height: 104; frame: "#123456" }
}
)"));
        auto* first = qobject_cast<ThemeMiniature*>(findNamedItem(view.contentItem(), QLatin1String("first")));
        auto* second = qobject_cast<ThemeMiniature*>(findNamedItem(view.contentItem(), QLatin1String("second")));
        QVERIFY(first && second);
        const Theme& theme = Theme::presets()[2];
        const auto surfaceShown = [&view, second] {
            if (!waitForFrame(view)) return QColor();
            return view.grabWindow().pixelColor(second->mapToScene(QPointF(second->width() - 12, 52)).toPoint());
        };
        const int before = SharedPictureItem::drawnCount();
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark, ThemeScheme::light}) {
            // Past the pace of an animation, whose pictures are not kept.
            SharedPictureItem::moveClockPastAnimations();
            const ThemePreviewLook look = ThemePreviewLook::of(theme, scheme);
            first->setCard(look);
            second->setCard(look);
            QCOMPARE(surfaceShown().rgb(), look.surface.rgb());
        }
        QCOMPARE(SharedPictureItem::drawnCount() - before, 2);
        second->setFrame(QColor(0x65, 0x43, 0x21));
        QVERIFY(waitForFrame(view));
        QCOMPARE(SharedPictureItem::drawnCount() - before, 3);
    }

    void fortyThemesDisableDuplicateEverywhere()
    {
        AppearanceStage stage;
        QVERIFY(stage.ready());
        addCustomThemes(stage.themes(), 40);
        nextTurn();
        QCOMPARE(stage.text(QStringLiteral("countLine")), QStringLiteral("40 of 40 themes"));
        for (const QString& id : {QString::fromLatin1(Theme::defaultID), QStringLiteral("custom:harbor")}) {
            QVERIFY(stage.openMenu(id));
            QVERIFY2(stage.menuEntries().contains(QStringLiteral("[Duplicate]")), qPrintable(id));
            // A built-in theme's copy needs room; a custom theme is customized itself.
            QCOMPARE(stage.menuEntries().value(1), id.startsWith(QStringLiteral("preset:")) ? QStringLiteral("[Customize a Copy]")
                                                                                           : QStringLiteral("Customize"));
            stage.closeMenu();
        }
        // Nor does the operation run when asked some other way.
        stage.pick("duplicate", QStringLiteral("custom:harbor"));
        QCOMPARE(stage.themes().settings().themes.size(), std::size_t(40));
        stage.root().setProperty("message", QString());
        const QStringList faint = stage.draw(QStringLiteral("forty-themes-light"));
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }

    void tabReachesEveryKindOfControl()
    {
        AppearanceStage stage;
        QVERIFY(stage.ready());
        addCustomThemes(stage.themes(), 1);
        nextTurn();
        std::set<QString> reached = stage.tabStops(8);
        for (const char* name : {"appearanceTabs", "importButton", "themeCard-preset:brimmoral", "cardMenuButton"})
            QVERIFY2(reached.contains(QString::fromLatin1(name)), name);
        // The menu button opens the menu from the keys; Escape gives them back.
        QQuickItem* button = stage.view().activeFocusItem();
        while (button->objectName() != QLatin1String("cardMenuButton")) {
            QTest::keyClick(&stage.view(), Qt::Key_Tab);
            button = stage.view().activeFocusItem();
        }
        QTest::keyClick(&stage.view(), Qt::Key_Space);
        nextTurn();
        QObject* menu = stage.root().findChild<QObject*>(QStringLiteral("themeCardMenu"));
        QVERIFY(menu->property("visible").toBool());
        QTest::keyClick(&stage.view(), Qt::Key_Escape);
        nextTurn();
        QVERIFY(!menu->property("visible").toBool());
        QCOMPARE(stage.view().activeFocusItem(), button);
        // A card that Tab reached is chosen by Return or by Space.
        for (const auto& [id, key] : {std::pair{QStringLiteral("custom:harbor"), Qt::Key_Return},
                                      std::pair{QString::fromLatin1(Theme::defaultID), Qt::Key_Space}}) {
            QQuickItem* card = stage.find(QStringLiteral("themeCard-") + id);
            for (int step = 0; step < 200 && stage.view().activeFocusItem() != card; ++step)
                QTest::keyClick(&stage.view(), Qt::Key_Tab);
            QCOMPARE(stage.view().activeFocusItem(), card);
            QVERIFY(!card->property("inUse").toBool());
            QTest::keyClick(&stage.view(), key);
            nextTurn();
            QVERIFY2(card->property("inUse").toBool(), qPrintable(id));
        }

        stage.setTab("access");
        stage.rig.mode = "scheduled";
        stage.model().setPreferences([&] {
            Preferences preferences = stage.model().preferences();
            preferences.appearance = AppearanceChoice::scheduled;
            return preferences;
        }());
        nextTurn();
        reached = stage.tabStops(30);
        for (const char* name : {"dropdownBox", "lightFrom", "darkFrom", "textSizeSlider", "switch-boldText",
                                 "switch-increaseContrast", "switch-reduceMotion", "switch-underlineLinks",
                                 "resetAccessibility", "appearanceSyncToggle"})
            QVERIFY2(reached.contains(QString::fromLatin1(name)), name);
    }

    void themeFilesAndShareCodesGoThroughRealFiles()
    {
        AppearanceStage stage;
        QVERIFY(stage.ready());
        addCustomThemes(stage.themes(), 2);
        ThemeGallery gallery;
        gallery.setStore(&stage.themes());
        ThemeImport importer;
        importer.setStore(&stage.themes());
        QTemporaryDir folder;

        // A slash in the name becomes a hyphen in the proposed file name.
        QCOMPARE(gallery.proposedFileName(QStringLiteral("custom:night-day")), QStringLiteral("Night-Day.json"));

        // The exported file: pretty JSON without the id, ending in a line break; imported again
        // under a name of its own.
        const QString path = folder.filePath(QStringLiteral("Night-Day.json"));
        QCOMPARE(gallery.exportTheme(QStringLiteral("custom:night-day"), path), QStringLiteral("Saved “Night/Day” as Night-Day.json."));
        const QString text = readAll(path);
        QVERIFY(text.endsWith(QLatin1Char('\n')));
        QVERIFY(text.contains(QStringLiteral("\n  \"")));
        const nlohmann::json parsed = nlohmann::json::parse(text.toStdString());
        QVERIFY(!parsed.contains("id"));
        QCOMPARE(parsed.at("name").get<std::string>(), std::string("Night/Day"));
        QVariantMap answer = importer.importFile(path);
        QVERIFY2(answer.value(QStringLiteral("done")).toString().startsWith(QStringLiteral("Imported “Night/Day ")),
                 qPrintable(answer.value(QStringLiteral("done")).toString()));
        QCOMPARE(stage.themes().settings().themes.size(), std::size_t(3));
        QCOMPARE(stage.themes().activeID(), QString::fromStdString(stage.themes().settings().themes.back().id));

        // A write that cannot happen says why, in a sentence without the path.
        const QString failed = gallery.exportTheme(QStringLiteral("custom:harbor"), folder.filePath(QStringLiteral("missing/Harbor.json")));
        QCOMPARE(failed, QStringLiteral("Couldn't save the theme file: No such file or directory."));

        // A copied share code is on the clipboard whole; inside a chat message it imports, cut off
        // it is no theme.
        gallery.copyShareCode(QStringLiteral("custom:harbor"));
        const QString code = QGuiApplication::clipboard()->text();
        QVERIFY(code.startsWith(QStringLiteral("brimmoral-theme:v1.")));
        const auto decoded = Base64URL::decode(code.mid(19).toStdString());
        QVERIFY(decoded);
        QCOMPARE(nlohmann::json::parse(std::string(decoded->begin(), decoded->end())).at("name").get<std::string>(),
                 std::string("Harbor"));
        const QString chat = QStringLiteral("Try this one for the showroom: ") + code + QStringLiteral(" — Ada");
        answer = importer.importText(chat);
        QVERIFY2(answer.value(QStringLiteral("done")).toString().startsWith(QStringLiteral("Imported “Harbor")), qPrintable(answer.value(QStringLiteral("done")).toString()));
        QVERIFY(answer.value(QStringLiteral("done")).toString().endsWith(QStringLiteral("” and put it in use.")));
        const QString notATheme = QStringLiteral("That isn't a Tarnel theme. Paste the whole share code, from brimmoral-theme:v1. to its end, or a theme file's text.");
        QCOMPARE(importer.importText(code.left(code.size() / 2)).value(QStringLiteral("problem")).toString(), notATheme);
        QCOMPARE(importer.importText(QStringLiteral("{\"name\": 3")).value(QStringLiteral("problem")).toString(), notATheme);

        // The clipboard fills the sheet only with a share code of a fitting length.
        QCOMPARE(ThemeImport::prefill(chat), chat);
        QCOMPARE(ThemeImport::prefill(text), QString());
        QCOMPARE(ThemeImport::prefill(QString(393217, QLatin1Char('x')) + code), QString());

        // A large file is refused by its size, a file that is not UTF-8 by its bytes.
        const QString unreadable = QStringLiteral("Couldn't read that file as a theme. Theme files are small JSON files that Export Theme File saves.");
        const QString large = folder.filePath(QStringLiteral("large.json"));
        writeFile(large, QByteArray(400000, ' '));
        QCOMPARE(importer.importFile(large).value(QStringLiteral("problem")).toString(), unreadable);
        const QString binary = folder.filePath(QStringLiteral("binary.json"));
        writeFile(binary, QByteArray("{\"name\": \"\xff\xfe\"}"));
        QCOMPARE(importer.importFile(binary).value(QStringLiteral("problem")).toString(), unreadable);
        QCOMPARE(importer.importFile(folder.path()).value(QStringLiteral("problem")).toString(), unreadable);

        // At the limit nothing is added.
        stage.themes().update([](AppearanceSettings& settings) {
            for (int i = 0; settings.themes.size() < AppearanceSettings::maxThemes; ++i)
                settings.themes.push_back(customTheme("fill " + std::to_string(i), "preset:linen"));
        });
        QCOMPARE(stage.themes().settings().themes.size(), std::size_t(40));
        QCOMPARE(importer.importText(code).value(QStringLiteral("problem")).toString(),
                 QStringLiteral("You have 40 themes. Delete one to import another."));
        QCOMPARE(stage.themes().settings().themes.size(), std::size_t(40));
    }

    // The share code found on the clipboard opens selected whole: pasting it again replaces it
    // instead of doubling it, so the sheet keeps its size and its buttons in sight.
    void theImportSheetOpensWithTheCopiedCodeSelected()
    {
        AppearanceStage stage;
        QVERIFY(stage.ready());
        const QString code = QStringLiteral("brimmoral-theme:v1.eyJuYW1lIjoi");
        QGuiApplication::clipboard()->setText(code);
        stage.click(QStringLiteral("importButton"));
        QVERIFY(stage.shows(QStringLiteral("importSheet")));
        QQuickItem* editor = stage.find(QStringLiteral("importText"));
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasActiveFocus());
        QCOMPARE(editor->property("text").toString(), code);
        QCOMPARE(editor->property("selectedText").toString(), code);
        QTest::keyClick(&stage.view(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor->property("text").toString(), code);
    }

    void theImportSheetShowsItsProblem()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            AppearanceStage stage(scheme);
            QVERIFY(stage.ready());
            QGuiApplication::clipboard()->setText(QStringLiteral("brimmoral-theme:v1.eyJuYW1lIjoi"));
            stage.click(QStringLiteral("importButton"));
            QVERIFY(stage.shows(QStringLiteral("importSheet")));
            QCOMPARE(stage.text(QStringLiteral("importText")), QStringLiteral("brimmoral-theme:v1.eyJuYW1lIjoi"));
            stage.click(QStringLiteral("importTheme"));
            QVERIFY(stage.shows(QStringLiteral("importProblem")));
            QVERIFY(stage.text(QStringLiteral("importProblem")).startsWith(QStringLiteral("That isn't a Tarnel theme.")));
            const QStringList faint = stage.draw(scheme == ThemeScheme::dark ? QStringLiteral("import-problem-dark") : QStringLiteral("import-problem-light"),
                                                 stage.find(QStringLiteral("themeImportSheet")));
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
            // Escape closes it without a notice.
            QTest::keyClick(&stage.view(), Qt::Key_Escape);
            nextTurn();
            QVERIFY(!stage.shows(QStringLiteral("importSheet")));
            QCOMPARE(stage.message(), QString());
        }
    }

    // The check mark rides on the card in use and "Editing" on the one customized; no other card
    // has either.
    void onlyTheMarkedCardsWearBadges()
    {
        AppearanceStage stage;
        QVERIFY(stage.ready());
        addCustomThemes(stage.themes(), 2);
        nextTurn();
        const QString builtIn = QLatin1String(Theme::defaultID);
        const std::vector<QString> ids{builtIn, QStringLiteral("custom:harbor"), QStringLiteral("custom:night-day")};
        // Each card's badge: "check", "editing" or "".
        const auto badges = [&] {
            std::vector<QString> shown;
            for (const QString& id : ids) {
                QQuickItem* card = stage.find(QStringLiteral("themeCard-") + id);
                const bool check = card && findNamedItem(card, QLatin1String("inUseBadge"));
                QQuickItem* editing = card ? findNamedItem(card, QLatin1String("editingBadge")) : nullptr;
                shown.push_back(editing ? editing->property("text").toString().toLower() : (check ? QStringLiteral("check") : QString()));
            }
            return shown;
        };
        // The own themes lie far below the built-in ones: a card with the keys has its body.
        for (const QString& id : ids) stage.find(QStringLiteral("themeCard-") + id)->forceActiveFocus(Qt::TabFocusReason);
        QCOMPARE(badges(), (std::vector<QString>{QStringLiteral("check"), QString(), QString()}));
        QMetaObject::invokeMethod(stage.find(QStringLiteral("themeCard-custom:harbor")), "chosen");
        nextTurn();
        QCOMPARE(badges(), (std::vector<QString>{QString(), QStringLiteral("check"), QString()}));
        auto* editor = stage.root().findChild<QObject*>(QStringLiteral("themeEditorModel"));
        QMetaObject::invokeMethod(editor, "customizeTheme", Q_ARG(QString, QStringLiteral("custom:night-day")));
        stage.setTab("themes");
        QCOMPARE(badges(), (std::vector<QString>{QString(), QString(), QStringLiteral("editing")}));
        // The name leaves room for the badge beside it.
        QQuickItem* card = stage.find(QStringLiteral("themeCard-custom:night-day"));
        QQuickItem* name = findNamedItem(card, QLatin1String("themeName"));
        QQuickItem* badge = findNamedItem(card, QLatin1String("editingBadge"));
        QVERIFY(badge->width() > 0);
        QVERIFY(name->mapToScene(QPointF(name->width(), 0)).x() <= badge->mapToScene(QPointF(0, 0)).x());
        QMetaObject::invokeMethod(editor, "discard");
        nextTurn();
        QCOMPARE(badges(), (std::vector<QString>{QString(), QStringLiteral("check"), QString()}));
    }

    // Each opening of a question or the import sheet takes the keys, keeps Tab inside the sheet,
    // starts afresh and gives the keys back as it closes.
    void eachSheetTakesTheKeysWhenItOpensAndGivesThemBack()
    {
        AppearanceStage stage;
        QVERIFY(stage.ready());
        addCustomThemes(stage.themes(), 1);
        nextTurn();
        const auto focusIn = [&](const char* name) {
            const QQuickItem* inside = stage.find(QString::fromLatin1(name));
            for (const QQuickItem* item = stage.view().activeFocusItem(); item; item = item->parentItem())
                if (item == inside) return true;
            return false;
        };
        const auto tabStaysIn = [&](const char* name) {
            for (int press = 0; press < 8; ++press)
                if (!KeyLayer::moveFocus(stage.view(), true) || !focusIn(name)) return false;
            return true;
        };
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(&stage.view(), key, modifiers);
            nextTurn();
        };
        QQuickItem* importButton = stage.find(QStringLiteral("importButton"));
        const QString cutOff = QStringLiteral("brimmoral-theme:v1.eyJuYW1lIjoi");
        for (int opening = 0; opening < 2; ++opening) {
            QGuiApplication::clipboard()->setText(cutOff);
            importButton->forceActiveFocus(Qt::TabFocusReason);
            stage.click(QStringLiteral("importButton"));
            QVERIFY(stage.shows(QStringLiteral("importSheet")));
            QVERIFY(focusIn("importText"));
            QCOMPARE(stage.text(QStringLiteral("importText")), cutOff);
            QVERIFY(!stage.shows(QStringLiteral("importProblem")));
            // Return in the text is the sheet's Import.
            press(Qt::Key_Return);
            QVERIFY(stage.shows(QStringLiteral("importProblem")));
            QVERIFY(tabStaysIn("themeImportSheet"));
            press(Qt::Key_Escape);
            QVERIFY(!stage.shows(QStringLiteral("importSheet")));
            QCOMPARE(stage.view().activeFocusItem(), importButton);
        }

        // The card menu is made as it first opens.
        QVERIFY(stage.openMenu(QStringLiteral("custom:harbor")));
        stage.closeMenu();
        for (int opening = 0; opening < 2; ++opening) {
            importButton->forceActiveFocus(Qt::TabFocusReason);
            stage.pick("delete", QStringLiteral("custom:harbor"));
            QVERIFY(stage.shows(QStringLiteral("deleteConfirmation")));
            QCOMPARE(stage.view().activeFocusItem(), stage.find(QStringLiteral("cancelButton")));
            // Its ring shows from the start, however the keys came to it.
            const auto* ring = stage.find(QStringLiteral("cancelButton"))->findChild<QQuickItem*>(QStringLiteral("focusRing"));
            QVERIFY(ring && ring->isVisible());
            QVERIFY(tabStaysIn("confirmSheet"));
            press(Qt::Key_Escape);
            QVERIFY(!stage.shows(QStringLiteral("deleteConfirmation")));
            QCOMPARE(stage.themes().settings().themes.size(), std::size_t(1));
            QCOMPARE(stage.view().activeFocusItem(), importButton);
        }

        // A draft with changes asks as the window closes; Cancel keeps it and asks again next time.
        auto* editor = stage.root().findChild<QObject*>(QStringLiteral("themeEditorModel"));
        QVERIFY(editor);
        QMetaObject::invokeMethod(editor, "customizeTheme", Q_ARG(QString, QStringLiteral("custom:harbor")));
        QMetaObject::invokeMethod(editor, "setName", Q_ARG(QString, QStringLiteral("Harbor at dusk")));
        nextTurn();
        QVERIFY(editor->property("unsaved").toBool());
        // Return presses the button that has the keys: Cancel keeps the draft.
        {
            QVariant allowed;
            QMetaObject::invokeMethod(&stage.root(), "mayClose", Q_RETURN_ARG(QVariant, allowed));
            nextTurn();
            QVERIFY(stage.shows(QStringLiteral("closeQuestionSheet")));
            stage.find(QStringLiteral("closeCancel"))->forceActiveFocus(Qt::TabFocusReason);
            press(Qt::Key_Return);
            QVERIFY(!stage.shows(QStringLiteral("closeQuestionSheet")));
            QVERIFY(editor->property("unsaved").toBool());
            QVERIFY(stage.view().isVisible());
        }
        for (const char* answer : {"closeCancel", "closeDontSave"}) {
            QVariant allowed;
            QMetaObject::invokeMethod(&stage.root(), "mayClose", Q_RETURN_ARG(QVariant, allowed));
            nextTurn();
            QVERIFY(!allowed.toBool());
            QVERIFY2(stage.shows(QStringLiteral("closeQuestionSheet")), answer);
            QCOMPARE(stage.view().activeFocusItem(), stage.find(QStringLiteral("closeSave")));
            QVERIFY(tabStaysIn("closeQuestion"));
            // Tab goes along the buttons as they read, Cancel, Don't Save, Save: Shift+Tab from Save
            // reaches Don't Save beside it, not Cancel at the far end.
            stage.find(QStringLiteral("closeSave"))->forceActiveFocus(Qt::TabFocusReason);
            for (const char* reached : {"closeDontSave", "closeCancel"}) {
                press(Qt::Key_Backtab, Qt::ShiftModifier);
                QCOMPARE(stage.view().activeFocusItem(), stage.find(QString::fromLatin1(reached)));
            }
            press(Qt::Key_Tab);
            QCOMPARE(stage.view().activeFocusItem(), stage.find(QStringLiteral("closeDontSave")));
            stage.click(QString::fromLatin1(answer));
            QVERIFY(!stage.shows(QStringLiteral("closeQuestionSheet")));
        }
        // Don't Save drops the changes and lets the window close.
        QVERIFY(!editor->property("unsaved").toBool());
        QVERIFY(!stage.view().isVisible());
    }

    // The default button takes Return: the question's Save, drawn as the default, saves the draft
    // and lets the window close.
    void returnSavesFromTheCloseQuestion()
    {
        AppearanceStage stage;
        QVERIFY(stage.ready());
        addCustomThemes(stage.themes(), 1);
        nextTurn();
        auto* editor = stage.root().findChild<QObject*>(QStringLiteral("themeEditorModel"));
        QVERIFY(editor);
        QMetaObject::invokeMethod(editor, "customizeTheme", Q_ARG(QString, QStringLiteral("custom:harbor")));
        QMetaObject::invokeMethod(editor, "setName", Q_ARG(QString, QStringLiteral("Harbor at dusk")));
        nextTurn();
        QVariant allowed;
        QMetaObject::invokeMethod(&stage.root(), "mayClose", Q_RETURN_ARG(QVariant, allowed));
        nextTurn();
        QVERIFY(stage.shows(QStringLiteral("closeQuestionSheet")));
        QCOMPARE(stage.view().activeFocusItem(), stage.find(QStringLiteral("closeSave")));
        QTest::keyClick(&stage.view(), Qt::Key_Return);
        nextTurn();
        QVERIFY(!editor->property("unsaved").toBool());
        QVERIFY(!stage.view().isVisible());
        const auto& themes = stage.themes().settings().themes;
        QVERIFY(std::any_of(themes.begin(), themes.end(),
                            [](const auto& theme) { return theme.name == "Harbor at dusk"; }));
    }

    void theScheduleReadsTheDayClock()
    {
        const QByteArray zoneBefore = qgetenv("TZ");
        qputenv("TZ", "America/New_York");
        tzset();
        // 2:30 does not happen on the day the clocks go forward: 3:00 shows. On the day they go
        // back, 1:30 happens twice and shows once.
        QCOMPARE(AccessChoices::shownMinute(150, QDate(2027, 3, 14)), 180);
        QCOMPARE(AccessChoices::shownMinute(150, QDate(2027, 3, 15)), 150);
        QCOMPARE(AccessChoices::shownMinute(90, QDate(2027, 11, 7)), 90);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QCOMPARE(AccessChoices::clock(420, QDate(2027, 6, 1), english), QStringLiteral("7:00 AM"));
        QCOMPARE(AccessChoices::clock(1140, QDate(2027, 6, 1), QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("19:00"));
        // The C locale's short form carries seconds, which a schedule never has.
        QCOMPARE(AccessChoices::clock(420, QDate(2027, 6, 1), QLocale::c()), QStringLiteral("07:00"));
        QCOMPARE(AccessChoices::clock(1145, QDate(2027, 6, 1), QLocale(QLocale::Finnish, QLocale::Finland)), QStringLiteral("19.05"));
        qputenv("TZ", zoneBefore);
        tzset();
        QCOMPARE(AccessChoices::percent(0.85), 85);
        QCOMPARE(AccessChoices::percent(1.4), 140);
        // 1.005 is just under in floating point, as the shown percentage rounds it.
        QCOMPARE(AccessChoices::percent(1.005), 100);
    }

    void theAccessTabStoresAtOnce()
    {
        TARNEL_NEEDS(missingFont("DejaVu Sans", "fonts-dejavu-core"));
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            AppearanceStage stage(scheme);
            QVERIFY(stage.ready());
            stage.setTab("access");
            Preferences preferences = stage.model().preferences();
            preferences.appearance = AppearanceChoice::scheduled;
            stage.model().setPreferences(preferences);
            nextTurn();
            QVERIFY(stage.shows(QStringLiteral("scheduleTimes")));
            QCOMPARE(stage.text(QStringLiteral("modeNote")),
                     QStringLiteral("Light from 7:00 AM and dark from 7:00 PM, in this computer's time zone."));

            // The same time for both is refused and keeps both.
            QMetaObject::invokeMethod(stage.find(QStringLiteral("darkFrom")), "edited", Q_ARG(int, 420));
            nextTurn();
            QCOMPARE(stage.message(), QStringLiteral("Light and dark need different times."));
            QCOMPARE(stage.themes().settings().lightFrom, 420);
            QCOMPARE(stage.themes().settings().darkFrom, 1140);
            // The keys step a time: Up on the focused hour moves dark from 7 PM to 8 PM.
            stage.find(QStringLiteral("darkFrom"))->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(&stage.view(), Qt::Key_Up);
            nextTurn();
            QCOMPARE(stage.themes().settings().darkFrom, 1200);

            // The slider's ends.
            QQuickItem* slider = stage.find(QStringLiteral("textSizeSlider"));
            for (const auto& [size, shown] : {std::pair{0.85, "85%"}, std::pair{1.4, "140%"}}) {
                slider->setProperty("value", size);
                QMetaObject::invokeMethod(slider, "moved");
                nextTurn();
                QCOMPARE(stage.text(QStringLiteral("textSizeValue")), QString::fromLatin1(shown));
            }
            QCOMPARE(slider->property("spokenValue").toString(), QStringLiteral("140 percent"));
            stage.click(QStringLiteral("switch-boldText"));
            QVERIFY(stage.themes().settings().boldText);
            nextTurn();
            // At 140 % and bold the tabs' titles show whole.
            int titles = 0;
            for (int segment = 0; segment < 3; ++segment) {
                QQuickItem* tab = findNamedItem(stage.find(QStringLiteral("appearanceTabs")),
                                                QLatin1String(QStringLiteral("segment-%1").arg(segment).toLatin1()));
                QVERIFY(tab);
                QQuickItem* title = findNamedItem(tab, QLatin1String("segmentTitle"));
                QVERIFY(title);
                QVERIFY2(!title->property("truncated").toBool(), qPrintable(title->property("text").toString()));
                ++titles;
            }
            QCOMPARE(titles, 3);
            const QStringList faint = stage.draw(scheme == ThemeScheme::dark ? QStringLiteral("access-schedule-dark") : QStringLiteral("access-schedule-light"));
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

            // Reset: the text and switches only.
            stage.click(QStringLiteral("resetAccessibility"));
            QCOMPARE(stage.themes().settings().textSize, 1.0);
            QVERIFY(!stage.themes().settings().boldText);
            QCOMPARE(stage.themes().settings().darkFrom, 1200);
            QCOMPARE(stage.model().preferences().appearance, AppearanceChoice::scheduled);

            // The other notes.
            preferences.appearance = AppearanceChoice::dark;
            stage.model().setPreferences(preferences);
            nextTurn();
            QVERIFY(!stage.shows(QStringLiteral("scheduleTimes")));
            QCOMPARE(stage.text(QStringLiteral("modeNote")), QStringLiteral("Every window stays dark, whatever the desktop uses."));
            preferences.appearance = AppearanceChoice::system;
            stage.model().setPreferences(preferences);
            nextTurn();
            QCOMPARE(stage.text(QStringLiteral("modeNote")), QStringLiteral("Follows the desktop's light or dark setting."));
            stage.themes().update([](AppearanceSettings& settings) {
                Theme night = customTheme("Night", "preset:synthwave");
                night.base = ThemeBase::dark;
                settings.themes.push_back(night);
                settings.active = night.id;
            });
            nextTurn();
            QCOMPARE(stage.text(QStringLiteral("modeNote")),
                     QStringLiteral("“Night” is always dark, so every window stays dark. Other themes follow the desktop's light or dark setting."));
            QCOMPARE(stage.text(QStringLiteral("closingNote")),
                     QStringLiteral("These settings are kept on this computer. Quote pictures always print in their own colors, whatever the theme."));
        }
    }

    // The tray's entry and the settings' button open the one window; Ctrl+W closes it.
    void theShellOpensTheWindowOnce()
    {
        AppTestHome home;
        AppModelFixture fixture;
        auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true}, fixture.settings());
        delegate->finishLaunching();
        delegate->showSearch();
        QVERIFY(QTest::qWaitForWindowExposed(delegate->panel()));
        QAction* entry = nullptr;
        for (QAction* action : delegate->tray()->menu().actions())
            if (action->text() == QStringLiteral("Appearance…")) entry = action;
        QVERIFY(entry);
        entry->trigger();
        SecondaryWindow* window = delegate->appearanceWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->title(), QStringLiteral("Brimmoral Tarnel Appearance"));
        QCOMPARE(window->size(), QSize(860, 680));
        QCOMPARE(window->minimumSize(), QSize(760, 560));
        QCOMPARE(window->status(), QQuickView::Ready);
        QVERIFY(!delegate->panel()->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Ctrl+K brings the panel with the palette, as from the other windows.
        QVERIFY(pressKeyOn(*window, Qt::Key_K, Qt::ControlModifier));
        QTRY_VERIFY(delegate->palette().isOpen());
        QVERIFY(delegate->panel()->isVisible());
        delegate->palette().close();
        entry->trigger();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(pressKeyOn(*window, Qt::Key_W, Qt::ControlModifier));
        QVERIFY(!window->isVisible());

        // Settings' "Customize appearance…" brings the same window back.
        delegate->openSettings();
        SecondaryWindow* settings = delegate->settingsWindow();
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        QQuickItem* button = findNamedItem(settings->contentItem(), QLatin1String("customizeAppearance"));
        QVERIFY(button);
        QMetaObject::invokeMethod(button, "clicked");
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(delegate->appearanceWindow(), window);

        // So does the palette's "Appearance…".
        window->hide();
        delegate->palette().open();
        delegate->palette().pick(QStringLiteral("appearance.open"));
        QTRY_VERIFY(window->isVisible());
        QCOMPARE(delegate->appearanceWindow(), window);
    }

    // With a theme being customized, the tabs and the content agree whatever changes under them:
    // a scheme switch on the access tab keeps that tab, and only a new draft brings the editor.
    void theContentFollowsTheChosenTab()
    {
        AppearanceStage stage;
        QVERIFY(stage.ready());
        auto* editor = stage.root().findChild<QObject*>(QStringLiteral("themeEditorModel"));
        QMetaObject::invokeMethod(editor, "customizeTheme", Q_ARG(QString, QString::fromStdString(Theme::presets()[1].id)));
        nextTurn();
        QCOMPARE(stage.root().property("tab").toString(), QStringLiteral("customize"));
        QQuickItem* tabs = stage.find(QStringLiteral("appearanceTabs"));
        stage.click(QStringLiteral("segment-2"));
        QCOMPARE(stage.root().property("tab").toString(), QStringLiteral("access"));
        for (const ThemeScheme scheme : {ThemeScheme::dark, ThemeScheme::light}) {
            ThemedRoot::of(*stage.view().engine())->show(stage.themes().appTheme(), scheme);
            nextTurn();
            QCOMPARE(stage.root().property("tab").toString(), QStringLiteral("access"));
            QCOMPARE(tabs->property("selectedIndex").toInt(), 2);
            QVERIFY(stage.shows(QStringLiteral("accessTab")));
            QVERIFY(!stage.shows(QStringLiteral("customizeTab")));
        }
        // The tab set from outside shows in the row too.
        stage.setTab("themes");
        QCOMPARE(tabs->property("selectedIndex").toInt(), 0);
        QMetaObject::invokeMethod(editor, "discard");
        nextTurn();
        QMetaObject::invokeMethod(editor, "customizeTheme", Q_ARG(QString, QString::fromStdString(Theme::presets()[2].id)));
        nextTurn();
        QCOMPARE(tabs->property("selectedIndex").toInt(), 1);
        QVERIFY(stage.shows(QStringLiteral("customizeTab")));
    }

    void aSyncQuestionShowsOffTheAccessTab()
    {
        AppearanceStage stage;
        QVERIFY(stage.ready());
        QVERIFY(!stage.shows(QStringLiteral("syncNotice")));
        AppearanceSettings account;
        account.textSize = 1.25;
        stage.rig.account.store(AppearanceDocument(account, "dark").canonical(), 5, "corrix");
        stage.themes().update([](AppearanceSettings& settings) { settings.boldText = true; });
        stage.rig.run(stage.rig.model->turnOn());
        QTRY_VERIFY(stage.rig.model->hasQuestion());
        QTRY_VERIFY(stage.shows(QStringLiteral("syncNotice")));
        stage.click(QStringLiteral("syncNotice"));
        QMetaObject::invokeMethod(stage.find(QStringLiteral("syncNotice")), "pressed");
        nextTurn();
        QCOMPARE(stage.root().property("tab").toString(), QStringLiteral("access"));
        QVERIFY(!stage.shows(QStringLiteral("syncNotice")));
        stage.setTab("themes");
        QVERIFY(stage.shows(QStringLiteral("syncNotice")));
    }
};

TARNEL_TEST_SUITE(AppearanceWindowTests);

}  // namespace appearancewindow

}  // namespace tarnel::testing

#include "AppearanceWindowTests.moc"
