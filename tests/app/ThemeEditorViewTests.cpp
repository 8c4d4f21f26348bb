#include "AppTestSupport.h"
#include "ViewHarness.h"

#include "app/models/appearance/ThemeEditorModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/SharedPictureItem.h"
#include "app/theme/ThemedRoot.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/theme/ThemeEditorFields.h"
#include "support/TemporaryFolder.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <set>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

const QByteArray editorQml = R"(
import QtQuick
import Tarnel
ThemeWindowBackground {
    id: root
    property alias editor: editor
    width: 860
    height: 680
    ThemeEditor {
        id: editor
        objectName: "themeEditor"
        anchors.fill: parent
    }
}
)";

// The editor in a window of the still theme, over a store of its own.
struct EditorView {
    TemporaryFolder folder;
    JsonFileDefaultsStore defaults{folder.path() / "defaults.json"};
    ThemeStore themes{defaults};
    ViewHarness harness;
    ThemeEditorModel* model = nullptr;
    QStringList notices;

    explicit EditorView(ThemeScheme scheme) : harness(editorQml, {}, scheme)
    {
        model = harness.view().rootObject()->findChild<ThemeEditorModel*>(QStringLiteral("themeEditorModel"));
        if (!model) return;
        model->setStore(&themes);
        model->setChoosers([](const QColor&, bool, const QString&) { return std::optional<QColor>(); },
                           [](const QString&, std::function<void(const QString&)>) {});
        QObject::connect(model, &ThemeEditorModel::noticed, [this](const QString& text) { notices.append(text); });
    }

    const Theme& draft() const { return *themes.draft(); }
    QString text(const char* name) const { return harness.find(QLatin1String(name))->property("text").toString(); }

    // A draft of the theme in use in the whole editor; false when its frame did not come.
    bool editingWhole()
    {
        themes.store().customize();
        tall(true);
        return QTest::qWaitFor([this] { return harness.shows(QStringLiteral("nameField")); });
    }

    // The whole editor, its window as tall as every section.
    void tall(bool whole)
    {
        QQuickItem* scroll = harness.find(QStringLiteral("editorScroll"));
        const double extra = whole && scroll ? scroll->property("contentHeight").toDouble() - scroll->height() : 0;
        harness.view().rootObject()->setHeight(680 + std::max(0.0, extra));
    }
};

}  // namespace

class ThemeEditorViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/appearance")); }

    void theEditorIsDrawnInEachStateAndReadable()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            EditorView view(scheme);
            QVERIFY(view.harness.ready());
            QVERIFY(view.model);
            const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
            const auto render = [&](const QString& name) {
                const QImage image = view.harness.draw(QStringLiteral("appearance"), QStringLiteral("theme-editor-") + name + suffix);
                const QStringList faint = faintTexts(view.harness.view().contentItem(), image);
                QVERIFY2(faint.isEmpty(), qPrintable(name + ": " + faint.join(", ")));
            };

            QCOMPARE(view.text("emptyTitle"), QStringLiteral("Customize \u201CBrimmoral\u201D"));
            render(QStringLiteral("empty"));

            view.harness.click(*view.harness.find(QStringLiteral("customizeButton")));
            QTRY_VERIFY(view.model->hasDraft());
            QTRY_COMPARE(view.model->scheme(), scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light"));
            QCOMPARE(view.text("footerStatus"), QStringLiteral("Changes show everywhere now and are kept when you save."));
            view.tall(true);
            render(QStringLiteral("sections"));

            // Return in a hex field stores the folded colour; a refused text goes back.
            QQuickItem* background = view.harness.all(QStringLiteral("hexField")).value(0);
            view.harness.type(*background, QStringLiteral("#ABC"));
            QCOMPARE(QString::fromStdString(view.draft().palette(scheme).background), QStringLiteral("#aabbcc"));
            QCOMPARE(background->property("text").toString(), QStringLiteral("#aabbcc"));
            view.harness.type(*background, QStringLiteral("a1b2c3"));
            QCOMPARE(background->property("text").toString(), QStringLiteral("#aabbcc"));

            // A text colour that reads badly: the problem lines and the row's warning.
            view.model->commitColor(QStringLiteral("background"), scheme == ThemeScheme::dark ? QStringLiteral("#222222")
                                                                                               : QStringLiteral("#ffffff"));
            view.model->commitColor(QStringLiteral("text"), QStringLiteral("#888888"));
            QTRY_VERIFY(view.harness.shows(QStringLiteral("contrastProblems")));
            QVERIFY(!view.harness.shows(QStringLiteral("contrastPasses")));
            // The miniature draws the look being edited as it changes.
            const auto miniature =
                view.harness.find(QStringLiteral("colorsPreview"))->property("card").value<ThemePreviewLook>();
            QCOMPARE(miniature.background,
                     QColor(scheme == ThemeScheme::dark ? QStringLiteral("#222222") : QStringLiteral("#ffffff")));
            QCOMPARE(miniature.text, QColor(QStringLiteral("#888888")));
            view.tall(false);
            render(QStringLiteral("contrast-problem"));

            // A set extra colour and an automatic one.
            // Only a set row offers Automatic: the Headings row's button, not the first row's.
            view.model->commitExtra(QStringLiteral("heading"), QStringLiteral("#1a5fb4"));
            const auto rowButton = [&view](const char* key) -> QQuickItem* {
                for (QQuickItem* button : view.harness.all(QStringLiteral("automaticButton")))
                    for (QQuickItem* up = button; up; up = up->parentItem())
                        if (up->property("row").value<ThemeColorRow>().key == QLatin1String(key))
                            return button;
                return nullptr;
            };
            QVERIFY(rowButton("heading"));
            QTRY_VERIFY(rowButton("heading")->isVisible());
            QVERIFY(!rowButton("hover")->isVisible());

            // The CSS note after Apply took something out; the window as tall as the editor, so
            // that Apply is on screen.
            view.tall(true);
            QQuickItem* css = view.harness.find(QStringLiteral("cssField"));
            css->setProperty("text", QStringLiteral("@import url(x.css);\n.card { color: red; }"));
            view.harness.click(*view.harness.find(QStringLiteral("cssApply")));
            QTRY_COMPARE(view.text("cssStatus"), QStringLiteral("Some of it was taken out: custom CSS can't load anything."));
            render(QStringLiteral("colours-and-css"));
        }
    }

    // A translucent colour's well shows the checker through the colour at its own opacity: the
    // hex gives the opacity last (#RRGGBBAA), so "#ebebeb33" is a faint light grey, never yellow.
    void translucentWellsShowTheCheckerThroughTheirColour()
    {
        EditorView view(ThemeScheme::dark);
        QVERIFY(view.harness.ready());
        QVERIFY(view.editingWhole());
        QTRY_COMPARE(view.model->scheme(), QStringLiteral("dark"));
        QVERIFY(waitForFrame(view.harness.view()));
        const QImage frame = view.harness.view().grabWindow();
        const double ratio = frame.width() / view.harness.view().width();
        int translucent = 0;
        for (QQuickItem* well : view.harness.all(QStringLiteral("colorWell"))) {
            const ThemeColorRow row = well->parentItem()->property("row").value<ThemeColorRow>();
            if (row.value.size() != 9) continue;
            ++translucent;
            QColor expected(row.value.left(7));
            expected.setAlpha(row.value.right(2).toInt(nullptr, 16));
            QCOMPARE(well->property("value").value<QColor>(), expected);
            const QColor pixel = frame.pixelColor((well->mapToScene(QPointF(well->width() / 2, well->height() / 2)) * ratio).toPoint());
            // The colour laid over one of the checker's two squares.
            const auto over = [&expected](int ground) {
                const double a = expected.alphaF();
                return QColor(qRound(expected.red() * a + ground * (1 - a)), qRound(expected.green() * a + ground * (1 - a)),
                              qRound(expected.blue() * a + ground * (1 - a)));
            };
            const auto near = [&pixel](const QColor& colour) {
                return std::abs(pixel.red() - colour.red()) <= 3 && std::abs(pixel.green() - colour.green()) <= 3 &&
                       std::abs(pixel.blue() - colour.blue()) <= 3;
            };
            QVERIFY2(near(over(0xff)) || near(over(0xc8)),
                     qPrintable(row.key + ": " + pixel.name() + " for " + row.value));
        }
        QVERIFY(translucent >= 3);
    }

    // The wheel over the custom CSS box scrolls the page while the box has nothing to scroll.
    void theWheelOverAShortCSSBoxScrollsThePage()
    {
        EditorView view(ThemeScheme::light);
        QVERIFY(view.harness.ready());
        view.themes.store().customize();
        QTRY_VERIFY(view.harness.shows(QStringLiteral("cssField")));
        QQuickItem* page = view.harness.find(QStringLiteral("editorScroll"));
        QQuickItem* css = view.harness.find(QStringLiteral("cssField"));
        // The box 150 points below the page's top, the page scrolled some way down.
        QTRY_VERIFY([&] {
            const double off = css->mapToItem(page, QPointF(0, 0)).y() - 150;
            if (std::abs(off) > 1) page->setProperty("contentY", page->property("contentY").toDouble() + off);
            return std::abs(off) <= 1;
        }());
        QVERIFY(waitForFrame(view.harness.view()));
        const double before = page->property("contentY").toDouble();
        QVERIFY(before > 0);
        turnWheelOver(view.harness.view(), *css, 1);
        QTRY_VERIFY(page->property("contentY").toDouble() < before);
    }

    // Wells follow the corners: square at none, the ground showing past a round corner, the
    // colour whole inside its border; and the wells of a look share their frame, so a corner step
    // draws one frame and one swatch for each colour shown, however many wells show it.
    void wellsFollowTheCornersSharingTheirFrames()
    {
        QTemporaryDir folder;
        TarnelWindow view;
        const auto show = [&view](double roundness) {
            Theme theme = Theme::defaultTheme();
            theme.roundness = roundness;
            ThemedRoot::of(*view.engine())->show(AppTheme(theme, AppearanceSettings()), ThemeScheme::light);
        };
        show(1);
        // Colours no other test draws, so that no picture of theirs is found.
        QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("Wells.qml")), R"(import QtQuick
import Tarnel
Rectangle {
    width: 200; height: 60; color: "white"
    ColorWell { x: 10; y: 10; width: 38; height: 22; value: "#5b2e81" }
    ColorWell { x: 60; y: 10; width: 38; height: 22; value: "#5b2e81" }
    ColorWell { x: 110; y: 10; width: 38; height: 22; value: "#5b2e81" }
    ColorWell { x: 160; y: 10; width: 38; height: 22; value: "#2e815b" }
}
)"));
        QVERIFY(waitForFrame(view));
        struct Step {
            double roundness;
            bool groundInCorner;
        };
        for (const Step step : {Step{0, false}, Step{0.7, true}, Step{1.35, true}, Step{2, true}}) {
            const int before = SharedPictureItem::drawnCount();
            show(step.roundness);
            QVERIFY(waitForFrame(view));
            QCOMPARE(SharedPictureItem::drawnCount() - before, 3);
            const QImage frame = view.grabWindow();
            for (const int left : {10, 60, 110}) {
                QCOMPARE(frame.pixelColor(left + 19, 21), QColor(0x5b, 0x2e, 0x81));
                QCOMPARE(frame.pixelColor(left, 10) == QColor(Qt::white), step.groundInCorner);
                QCOMPARE(frame.pixelColor(left + 37, 31) == QColor(Qt::white), step.groundInCorner);
                // The swatch's border lies over the frame, as a rectangle's does, not over the colour.
                QCOMPARE(frame.pixelColor(left + 19, 13), frame.pixelColor(179, 13));
            }
            QCOMPARE(frame.pixelColor(179, 21), QColor(0x2e, 0x81, 0x5b));
        }
    }

    // Each picker, switch and slider draws the label, cases and range of its own field's row,
    // and the wallpaper menu lists every kind; a name of no field finds an empty row.
    void everyControlTakesItsOwnFieldsTitlesAndRange()
    {
        EditorView view(ThemeScheme::light);
        QVERIFY(view.harness.ready());
        QVERIFY(view.editingWhole());
        const auto text = [](std::string_view raw) { return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())); };
        const auto control = [&view, &text](const char* kind, std::string_view field) {
            return view.harness.find(QLatin1String(kind) + text(field));
        };
        for (const auto& choice : ThemeEditorFields::choices()) {
            QQuickItem* picker = control("choice_", choice.field);
            QVERIFY2(picker, choice.field.data());
            QCOMPARE(picker->property("title").toString(), text(choice.label));
            const auto options = picker->property("options").value<QList<ThemeEditorOption>>();
            QCOMPARE(options.size(), static_cast<qsizetype>(choice.options.size()));
            for (std::size_t i = 0; i < choice.options.size(); ++i)
                QCOMPARE(options[static_cast<qsizetype>(i)],
                         (ThemeEditorOption{text(choice.options[i].value), text(choice.options[i].title)}));
        }
        for (const auto& each : ThemeEditorFields::switches()) {
            QQuickItem* toggle = control("switch_", each.field);
            QVERIFY2(toggle, each.field.data());
            QCOMPARE(toggle->property("text").toString(), text(each.title));
        }
        for (const auto& each : ThemeEditorFields::sliders()) {
            QQuickItem* row = control("slider_", each.field);
            QVERIFY2(row, each.field.data());
            QQuickItem* slider = namedItems(row, QStringLiteral("sliderControl")).value(0);
            QVERIFY(slider);
            QCOMPARE(slider->property("title").toString(), text(each.title));
            QCOMPARE(slider->property("from").toDouble(), each.from);
            QCOMPARE(slider->property("to").toDouble(), each.to);
            QCOMPARE(slider->property("stepSize").toDouble(), each.step);
        }
        const auto kinds = view.harness.find(QStringLiteral("wallpaperKind"))->property("options").value<QList<ThemeEditorOption>>();
        QCOMPARE(kinds.size(), static_cast<qsizetype>(allCases<ThemeWallpaper>().size()));
        QCOMPARE(kinds.value(0).value, QStringLiteral("none"));
        QCOMPARE(ThemeEditorModel::choice(QStringLiteral("nothing")), ThemeEditorChoice());
        QCOMPARE(ThemeEditorModel::slider(QStringLiteral("nothing")).title, QString());
        QCOMPARE(ThemeEditorModel::switchField(QStringLiteral("nothing")).title, QString());
    }

    void tabReachesEveryKindOfControl()
    {
        EditorView view(ThemeScheme::light);
        QVERIFY(view.harness.ready());
        QVERIFY(view.editingWhole());
        std::set<QString> reached;
        for (int press = 0; press < 160; ++press) {
            QTest::keyClick(&view.harness.view(), Qt::Key_Tab);
            if (QQuickItem* focused = view.harness.view().activeFocusItem()) reached.insert(focused->objectName());
        }
        for (const char* name : {"nameField", "descriptionField", "dropdownBox", "seedWell", "fromPicture",
                                 "makeBothLooks", "colorWell", "hexField", "sliderControl", "cssField",
                                 "copyShareCode", "leaveDraft", "saveDraft"})
            QVERIFY2(reached.contains(QString::fromLatin1(name)), name);
    }

    void controlSSavesOnlyUnsavedChanges()
    {
        EditorView view(ThemeScheme::light);
        QVERIFY(view.harness.ready());
        view.themes.store().customize();
        QTRY_VERIFY(view.harness.shows(QStringLiteral("saveDraft")));
        QTest::keyClick(&view.harness.view(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(!view.model->unsaved());
        QCOMPARE(view.notices.size(), 1);
        QVERIFY(view.notices.last().startsWith(QStringLiteral("Saved \u201C")));
        QCOMPARE(view.text("leaveDraft"), QStringLiteral("Done"));
        // Nothing left to save: the key is not taken, and saving says nothing, at once or later.
        QTest::keyClick(&view.harness.view(), Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QVERIFY(!view.model->unsaved());
        QCOMPARE(view.notices.size(), 1);
        view.model->setName(QStringLiteral("Evening"));
        QTRY_COMPARE(view.text("leaveDraft"), QStringLiteral("Discard Changes"));
        view.harness.click(*view.harness.find(QStringLiteral("leaveDraft")));
        QTRY_VERIFY(!view.model->hasDraft());
        QVERIFY(view.harness.shows(QStringLiteral("customizeButton")));
    }
};

TARNEL_TEST_SUITE(ThemeEditorViewTests);

}  // namespace tarnel::testing

#include "ThemeEditorViewTests.moc"
