// The settings' quote defaults, appearance, preferences and AI sections, each drawn offscreen in a
// titled frame over a real application model: the demo, and a signed-in model on the loopback
// Planwright.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemedRoot.h"
#include "core/mcp/QuotingMCP.h"
#include "core/shell/AutostartEntry.h"
#include "core/shell/HotKeyChoice.h"
#include "core/theme/AppTheme.h"
#include "quote/QuoteTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

namespace tarnel::testing {
namespace settingssections {
namespace {

// One section in a titled frame 600 wide, as the settings page stacks it; the AI sections bring
// their own frame.
QByteArray settingsStageQml(const QString& section, bool framed)
{
    // Both bodies take the section's type name at `%1` and give it the object name that
    // `SettingsStage::section()` searches for. The binding says `stage.model` because a bare
    // `model` would resolve to the section's own property. With the frame, the section is 528
    // wide: 600 less 48 of stage margin, less 24 of card margin.
    const QString body = framed ? QStringLiteral(R"(
        Card {
            width: parent.width
            implicitHeight: framedColumn.implicitHeight + 24
            Column {
                id: framedColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10
                ThemeText { textStyle: "headline"; headingColor: true; text: stage.title }
                %1 { objectName: "section"; width: parent.width; model: stage.model }
            }
        })")
                                : QStringLiteral(R"(
        %1 { objectName: "section"; width: parent.width; model: stage.model })");
    // The height follows the column plus 24 above and below, and `draw()` sizes the window by it.
    // `model` is a required property, so the component can only be created with it among its
    // initial properties.
    return QStringLiteral(R"(
import QtQuick
import Tarnel
ThemeWindowBackground {
    id: stage
    required property AppModel model
    property string title
    width: 600
    height: column.implicitHeight + 48
    Column {
        id: column
        x: 24
        y: 24
        width: stage.width - 48
        %1
    }
}
)")
        .arg(body.arg(section))
        .toUtf8();
}

// XDG_CONFIG_HOME pointed at a folder of the test's own while it lasts.
class ConfigHomeForTest {
public:
    // The old value is read in the initializer list, before the body overwrites it. An unset
    // variable reads as an empty array and is put back as an empty value, which the XDG rules
    // treat like an unset one.
    ConfigHomeForTest() : before_(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8()); }
    // The destructor's body runs before the members are destroyed, so the variable stops naming
    // the folder before `QTemporaryDir` deletes it.
    ~ConfigHomeForTest() { qputenv("XDG_CONFIG_HOME", before_); }
    // A copy would put the variable back a second time, at the end of its own life.
    ConfigHomeForTest(const ConfigHomeForTest&) = delete;
    ConfigHomeForTest& operator=(const ConfigHomeForTest&) = delete;
    std::filesystem::path path() const { return folder_.path().toStdString(); }

private:
    QTemporaryDir folder_;
    QByteArray before_;
};

// One section over the application model; the demo unless a signed-in model is asked for.
class SettingsStage {
public:
    // A component that fails to build leaves `root_` null instead of throwing, so a test has to
    // check `ready()` before it uses anything else here.
    SettingsStage(const char* section, bool signedIn, ThemeScheme scheme = ThemeScheme::light, bool framed = true)
        : model_(signedIn ? fixture_.startSignedIn() : fixture_.start())
    {
        if (!signedIn) model_.useDemo();
        themes_ = std::make_unique<ThemeStore>(*fixture_.defaults);
        // The import path has to be known before the component is compiled, or `import Tarnel` is
        // not looked for among the modules built into the resources.
        view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        ThemedRoot::install(*view_.engine(), themes_.get(), nullptr);
        showStillTheme(*view_.engine(), scheme);
        view_.resize(600, 900);
        QQmlComponent component(view_.engine());
        // The QML is compiled from memory. The URL serves as the base for relative names and as
        // the place named in error messages.
        component.setData(settingsStageQml(QLatin1String(section), framed),
                          QUrl(QStringLiteral("qrc:/settings-stage.qml")));
        // The `string_view` keys make the lookup compare characters, where `const char*` keys
        // would compare addresses. A section that is not listed, such as "ListReadingSettings",
        // gets an empty title; its unframed body does not show one.
        const std::map<std::string_view, QString> titles{{"QuoteDefaultsSettings", QStringLiteral("Quote defaults")},
                                                         {"AppearanceSettings", QStringLiteral("Appearance")},
                                                         {"PreferencesSettings", QStringLiteral("Preferences")}};
        const auto title = titles.find(section);
        root_ = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("model"), QVariant::fromValue(&model_)},
             {QStringLiteral("title"), title == titles.end() ? QString() : title->second}}));
        // Creation gives null on a QML error. The errors go to the test log and `ready()` then
        // answers false, which fails the test at its first check.
        if (!root_) {
            for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
            return;
        }
        // The two parents do different work: the `QObject` parent makes the view own the item and
        // delete it, while the parent item places it in the scene. Without the second call nothing
        // would be drawn or found by `find()`.
        root_->setParent(&view_);
        root_->setParentItem(view_.contentItem());
        view_.show();
    }

    // The null check comes first, so a stage that failed to build answers at once instead of
    // waiting for a window that was never shown.
    bool ready() { return root_ && QTest::qWaitForWindowExposed(&view_); }
    AppModelFixture& fixture() { return fixture_; }
    AppModel& model() { return model_; }
    ThemeStore& themes() { return *themes_; }
    QObject* section() const { return find("section"); }
    QQuickItem* find(const char* name) const { return findNamedItem(view_.contentItem(), QLatin1String(name)); }
    bool shows(const char* name) const
    {
        // The walk goes up through the parents, so an item inside a hidden container counts as not
        // shown. A missing item skips the loop altogether, which is why the last line looks it up
        // again rather than answering true.
        for (const QQuickItem* up = find(name); up; up = up->parentItem())
            if (!up->isVisible()) return false;
        return find(name) != nullptr;
    }
    QString text(const char* name) const
    {
        const QQuickItem* item = find(name);
        // A missing item reads as empty text, so a comparison fails with a message instead of
        // crashing. `options()`, `shown()`, `choose()` and `click()` have no such fallback and
        // need an item that exists.
        return item ? item->property("text").toString() : QString();
    }
    QStringList options(const char* menu) const { return menuOptions(*find(menu)); }
    QString shown(const char* menu) const { return find(menu)->property("currentTitle").toString(); }
    void choose(const char* menu, const QString& value)
    {
        // Calls `chosen` on the menu directly, without opening it, so the call goes through even
        // when the menu is disabled. A failing `QVERIFY` returns from this helper only: the test
        // is marked failed but carries on with its next line.
        QVERIFY(QMetaObject::invokeMethod(find(menu), "chosen", Q_ARG(QVariant, value)));
        nextTurn();
    }
    void click(const char* name)
    {
        clickCentre(view_, *find(name));
        nextTurn();
    }

    // Draws the stage to the gallery and answers the texts that read under 4.5:1.
    QStringList draw(const QString& name)
    {
        // Fits the window to the whole section so that nothing is cut off in the picture: a column
        // 400 high gives a window 448 high.
        view_.resize(600, static_cast<int>(root_->height()));
        waitForFrame(view_);
        const QImage image = view_.grabWindow();
        // The result of `save` is not checked, so a picture that cannot be written does not fail
        // the test. `save` makes no folders; `initTestCase()` has to have made this one.
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/settings/") + name + QStringLiteral(".png"));
        return faintTexts(view_.contentItem(), image);
    }

private:
    // The order of these members matters. `model_` is bound to what `fixture_` starts, so the
    // fixture is built first. Destruction runs backwards: the view goes before the theme store
    // that its engine was given a pointer to, and the fixture goes last.
    AppModelFixture fixture_;
    AppModel& model_;
    std::unique_ptr<ThemeStore> themes_;
    TarnelWindow view_;
    // Owned by the view through its `QObject` parent, and null when the component could not be
    // created.
    QQuickItem* root_ = nullptr;
};

}  // namespace

// Each test builds its own stage and fixture, so no choice made in one is carried into the next by
// the model.
class SettingsSectionsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/settings")); }
    // Qt Test runs `init()` before each test function, and `initTestCase()` once before the first.
    void init() { failOnQmlWarnings(); }

    void theQuoteDefaultsListTheChoicesAndSaveThem()
    {
        SettingsStage stage("QuoteDefaultsSettings", true);
        QVERIFY(stage.ready());
        AppModel& model = stage.model();
        // Neither tax is the MA one that the automatic choice names, which is what brings up the
        // warning below. A tax without a rate is listed by its name alone, as "2=Zero".
        model.quote().setTaxes(
            {quotetest::tax("1", "County Tax", quotetest::dec("7.125")), quotetest::tax("2", "Zero", std::nullopt)});
        model.quote().setLocations({BooksLocation{"8", "Showroom", "active", "", true, std::nullopt}});
        nextTurn();
        // Each option reads as value=title, so "=No tax" is the choice whose value is empty.
        QCOMPARE(stage.options("defaultTaxMenu"), (QStringList{"automatic=MA sales tax (6.25%) · Automatic", "=No tax",
                                                               "1=County Tax (7.125%)", "2=Zero"}));
        QCOMPARE(stage.shown("defaultTaxMenu"), QStringLiteral("MA sales tax (6.25%) · Automatic"));
        // The automatic location keeps its own title even though Showroom is the only location the
        // model was given.
        QCOMPARE(stage.shown("defaultLocationMenu"), QStringLiteral("Millbrook Office · Automatic"));
        // Read at least once, automatic, and no MA sales tax among the taxes.
        QVERIFY(stage.shows("automaticTaxWarning"));
        QVERIFY(stage.find("refreshQuoteChoices")->isEnabled());

        // A picked tax is stored by its ID. The warning belongs to the automatic choice and goes
        // away with it, although the list of taxes is still the same.
        stage.choose("defaultTaxMenu", QStringLiteral("1"));
        QCOMPARE(model.defaultBooksTaxID(), std::string("1"));
        QVERIFY(!stage.shows("automaticTaxWarning"));
        stage.choose("defaultLocationMenu", QStringLiteral("8"));
        QCOMPARE(model.defaultBooksLocationID(), std::optional<std::string>("8"));

        // Zoho no longer returns the saved tax: still shown, last, and picking it changes nothing.
        model.quote().setTaxes({quotetest::tax("2", "Zero", std::nullopt)});
        nextTurn();
        QCOMPARE(stage.shown("defaultTaxMenu"), QStringLiteral("Saved tax unavailable · choose another"));
        QCOMPARE(stage.options("defaultTaxMenu").last(), QStringLiteral("1=Saved tax unavailable · choose another"));
        stage.choose("defaultTaxMenu", QStringLiteral("1"));
        QCOMPARE(model.defaultBooksTaxID(), std::string("1"));

        // An empty value means no tax and is stored as an empty string. That differs from
        // "automatic", the value the demo test below finds, so the two must not be merged into one
        // unset state.
        stage.choose("defaultTaxMenu", QString());
        QCOMPARE(model.defaultBooksTaxID(), std::string());
        QCOMPARE(stage.shown("defaultTaxMenu"), QStringLiteral("No tax"));
        QVERIFY(!stage.shows("automaticTaxWarning"));
        QVERIFY(stage.text("quoteChoicesSummary").startsWith(QStringLiteral("Zoho Books quote choices synced ")));
        QVERIFY(!stage.shows("quoteChoicesSpinner"));
        QVERIFY(stage.draw(QStringLiteral("quote-defaults-light")).isEmpty());
    }

    // Demo data: the section shows, but each of its controls is disabled, not the section.
    void inTheDemoTheQuoteDefaultsAreShownDisabled()
    {
        SettingsStage stage("QuoteDefaultsSettings", false);
        QVERIFY(stage.ready());
        QVERIFY(stage.find("section")->isEnabled());
        for (const char* control : {"defaultTaxMenu", "defaultLocationMenu", "refreshQuoteChoices"}) {
            QVERIFY2(stage.shows(control), control);
            QVERIFY2(!stage.find(control)->isEnabled(), control);
        }
        // `choose()` gets past the disabled menu, so this checks that the choice itself is turned
        // down in the demo and not merely that the control is greyed out.
        stage.choose("defaultTaxMenu", QString());
        QCOMPARE(stage.model().defaultBooksTaxID(), std::string("automatic"));
        QVERIFY(stage.draw(QStringLiteral("quote-defaults-demo-light")).isEmpty());
    }

    void theThemeWaitsWhileAThemeIsOpenAndOnlyANewLookIsApplied()
    {
        SettingsStage stage("AppearanceSettings", false);
        QVERIFY(stage.ready());
        // The signal is declared in QML and has no C++ member to point to, so the spy has to be
        // given its signature as text.
        QSignalSpy applied(stage.section(), SIGNAL(applyAppearance()));
        QCOMPARE(stage.options("themeMenu").size(), static_cast<qsizetype>(Theme::presets().size()));
        QVERIFY(!stage.shows("customizeAppearance"));
        // The second preset stands for a theme other than the active one; `at` throws if there are
        // fewer than two.
        const QString other = QString::fromStdString(Theme::presets().at(1).id);
        stage.choose("themeMenu", other);
        QCOMPARE(stage.themes().activeID(), other);

        stage.choose("appearanceMenu", QStringLiteral("dark"));
        QCOMPARE(applied.count(), 1);
        QCOMPARE(stage.model().preferences().appearance, AppearanceChoice::dark);
        // Picking the same look again must not emit the signal, so the count stays at 1.
        stage.choose("appearanceMenu", QStringLiteral("dark"));
        QCOMPARE(applied.count(), 1);

        // Customizing opens a draft, which locks the theme menu but leaves light and dark free to
        // change. Discarding the draft unlocks the menu again.
        stage.themes().customize();
        nextTurn();
        QVERIFY(!stage.find("themeMenu")->isEnabled());
        QVERIFY(stage.find("appearanceMenu")->isEnabled());
        QCOMPARE(stage.text("appearanceCaption"),
                 QStringLiteral("A theme is open in Appearance. Save or discard it there to choose another here."));
        stage.themes().discardDraft();
        nextTurn();
        QVERIFY(stage.find("themeMenu")->isEnabled());
    }

    // Only a new preset registers the key again; the shell's sentence shows while it is refused.
    void theHotKeyIsAppliedOnlyWhenItChangesAndItsRefusalShows()
    {
        SettingsStage stage("PreferencesSettings", false);
        QVERIFY(stage.ready());
        AppModel& model = stage.model();
        QSignalSpy applied(stage.section(), SIGNAL(applyShortcut()));
        const QString before = QString::fromStdString(model.preferences().shortcut);
        QCOMPARE(stage.options("openSearchMenu"),
                 (QStringList{"optionSpace=Alt+Space", "controlOptionSpace=Alt+Meta+Space",
                              "commandShiftSpace=Ctrl+Shift+Space"}));
        stage.choose("openSearchMenu", before);
        QCOMPARE(applied.count(), 0);
        QVERIFY(!stage.shows("shortcutError"));

        // The shell refuses the new key, as X does when another program holds it.
        stage.choose("openSearchMenu", QStringLiteral("optionSpace"));
        // The starting preset is not assumed. If it is already "optionSpace", this pick changes
        // nothing and the count stays 0; from any other preset it becomes 1.
        QCOMPARE(applied.count(), before == QStringLiteral("optionSpace") ? 0 : 1);
        // The test plays the shell's part by setting the error on the model itself. The refused
        // preset stays the saved preference, as the check after it shows, and only clearing the
        // error hides the sentence.
        model.setShortcutError(HotKeyChoice::searchKeyFailure(10));
        nextTurn();
        QVERIFY(stage.shows("shortcutError"));
        QCOMPARE(stage.text("shortcutError"), QString::fromStdString(HotKeyChoice::searchKeyFailure(10)));
        QCOMPARE(model.preferences().shortcut, std::string("optionSpace"));
        model.setShortcutError(std::nullopt);
        nextTurn();
        QVERIFY(!stage.shows("shortcutError"));

        stage.choose("basisMenu", QStringLiteral("accounting"));
        QCOMPARE(model.preferences().basis, StockBasis::accounting);
        // The click below toggles the switch, so it has to be on beforehand for the last check to
        // mean anything.
        QVERIFY(model.preferences().includeComposite);
        stage.click("includeComposite");
        QVERIFY(!model.preferences().includeComposite);
        QCOMPARE(stage.find("modeShortcuts")->childItems().size(), 11);  // ten rows and the repeater
    }

    void openAtLoginWritesAndRemovesTheAutostartEntry()
    {
        TARNEL_NEEDS(missingProgram("desktop-file-validate", "desktop-file-utils"));
        // Has to come before the stage, so that the section already finds the empty folder when it
        // is built. Being declared first, it also outlives the stage.
        ConfigHomeForTest config;
        SettingsStage stage("PreferencesSettings", false);
        QVERIFY(stage.ready());
        const std::filesystem::path entry = AutostartEntry::file(config.path());
        QVERIFY(!stage.find("openAtLogin")->property("checked").toBool());

        stage.click("openAtLogin");
        QVERIFY(std::filesystem::exists(entry));
        QVERIFY(stage.find("openAtLogin")->property("checked").toBool());
        QVERIFY(!stage.shows("loginMessage"));
        // The single quotes keep a path with spaces as one argument to the shell. The validator
        // exits with 0 when it accepts the entry.
        const std::string validate = "desktop-file-validate '" + entry.string() + "'";
        QCOMPARE(std::system(validate.c_str()), 0);  // NOLINT(cert-env33-c): the test's own tool on its own file

        stage.click("openAtLogin");
        QVERIFY(!std::filesystem::exists(entry));
        QVERIFY(!stage.find("openAtLogin")->property("checked").toBool());
    }

    // A file where the autostart folder belongs: the entry cannot be written, the switch springs back.
    void anUnwritableAutostartFolderSpringsTheSwitchBackWithTheReason()
    {
        ConfigHomeForTest config;
        // A plain file under the folder's name makes it impossible to create anything beneath it,
        // even for a user whom permission bits would not stop.
        QFile blocker(QString::fromStdString((config.path() / "autostart").string()));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SettingsStage stage("PreferencesSettings", false);
        QVERIFY(stage.ready());
        stage.click("openAtLogin");
        QVERIFY(!stage.find("openAtLogin")->property("checked").toBool());
        QVERIFY(stage.shows("loginMessage"));
        // Only the start and the final full stop are compared, because the reason between them is
        // not fixed by the test.
        QVERIFY2(stage.text("loginMessage").startsWith(QStringLiteral("Could not change login setting: ")),
                 qPrintable(stage.text("loginMessage")));
        QVERIFY(stage.text("loginMessage").endsWith(QLatin1Char('.')));
        QVERIFY(stage.draw(QStringLiteral("preferences-login-refused-light")).isEmpty());
    }

    void theAIStatusFollowsTheSession()
    {
        {
            // The inner block ends the demo stage, with its window and fixture, before the
            // signed-in one is built.
            SettingsStage stage("ListReadingSettings", false, ThemeScheme::light, false);
            QVERIFY(stage.ready());
            QCOMPARE(stage.text("aiStatus"),
                     QStringLiteral(
                         "In the demo, Paste a list and Describe a quote answer with a script and contact nothing."));
        }
        SettingsStage stage("ListReadingSettings", true, ThemeScheme::light, false);
        QVERIFY(stage.ready());
        QCOMPARE(stage.text("aiStatus"),
                 QStringLiteral(
                     "Available: Brimmoral's AI answers through your Brimmoral sign-in, on Brimmoral's account."));
        // Available reads in the primary colour, the other sentences in the secondary one.
        QCOMPARE(stage.find("aiStatus")->property("color").value<QColor>(),
                 ThemedRoot::of(*qmlEngine(stage.find("aiStatus")))->colors()->property("text").value<QColor>());
    }

    void eachCopyButtonCopiesItsSnippetAndSaysSo()
    {
        SettingsStage stage("AssistantSettings", false, ThemeScheme::light, false);
        QVERIFY(stage.ready());
        // The expected snippets are computed rather than written out, since they are built from
        // the path of the running executable.
        const auto setUp = QuotingMCP::configuration(QuotingMCP::executablePath());
        QCOMPARE(stage.text("mcpSettings"), QString::fromStdString(setUp.json));
        QVERIFY(!stage.shows("talkFromPhone"));
        const std::vector<std::tuple<const char*, std::string, QString>> buttons{
            {"copySettings", setUp.json, QStringLiteral("MCP settings copied")},
            {"copyClaudeCode", setUp.claudeCode, QStringLiteral("Claude Code command copied")},
            {"copyCodex", setUp.codex, QStringLiteral("ChatGPT and Codex settings copied")}};
        for (const auto& [button, snippet, toast] : buttons) {
            stage.click(button);
            // The fixture keeps the copied texts in a list, and the last one belongs to the click
            // just made. For the toast, no message reads as empty text and fails the comparison.
            QCOMPARE(stage.fixture().copied.back(), snippet);
            QCOMPARE(QString::fromStdString(stage.model().toast().text().value_or("")), toast);
        }
    }

    void eachSectionDrawsReadablyInLightAndDark()
    {
        const std::vector<std::pair<const char*, bool>> sections{{"QuoteDefaultsSettings", true},
                                                                 {"AppearanceSettings", true},
                                                                 {"PreferencesSettings", true},
                                                                 {"ListReadingSettings", false},
                                                                 {"AssistantSettings", false}};
        for (const auto& [section, framed] : sections) {
            for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
                // A new signed-in stage for each pair, ten in all, so a picture never depends on a
                // switch of scheme in a running window.
                SettingsStage stage(section, true, scheme, framed);
                QVERIFY(stage.ready());
                const QString name = QString::fromLatin1(section) +
                                     (scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
                const QStringList faint = stage.draw(name);
                // The failure message names the picture and lists the faint texts, for example
                // "AppearanceSettings-dark: " followed by each text, separated by semicolons.
                QVERIFY2(faint.isEmpty(), qPrintable(name + ": " + faint.join(QStringLiteral("; "))));
            }
        }
    }
};

TARNEL_TEST_SUITE(SettingsSectionsTests);

}  // namespace settingssections

}  // namespace tarnel::testing

#include "SettingsSectionsTests.moc"
