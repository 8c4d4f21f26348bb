/*
 * Drives the theme editor as its window would and checks what reaches the draft, the stored themes
 * and the sentences shown to the user. EditorRig sets an editor over a ThemeStore in a temporary
 * folder and answers the colour and picture choosers from two optionals. Tests open a draft with
 * customize(), set those answers, act, then read draft(), store() or notices; edits stay in the
 * draft until it is saved. A chosen picture is read in the background, so its outcome is checked
 * once readingPicture() is false again. HostilePictures supplies costly pictures and measures what
 * reading them takes.
 */
#include "AppTestSupport.h"
#include "DeclaredPNG.h"
#include "HostilePictures.h"

#include "app/models/appearance/AppearanceCloseGuard.h"
#include "app/models/appearance/ThemeEditorModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/theme/ThemePictureData.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/theme/ThemeColor.h"
#include "support/CommandOutput.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

namespace tarnel::testing {

namespace {

// An editor over a store of its own, with the colour and picture choosers answering as told.
struct EditorRig {
    // The members build on one another in this order: the folder holds the defaults file, the
    // store reads the defaults, and the editor is pointed at the store. Destruction runs
    // backwards, so the editor goes before the store and the folder goes last.
    TemporaryFolder folder;
    JsonFileDefaultsStore defaults{folder.path() / "defaults.json"};
    ThemeStore themes{defaults};
    ThemeEditorModel editor;
    // What the colour chooser answers; empty stands for a cancelled chooser.
    std::optional<QColor> picked;
    // The path the picture chooser hands back; empty stands for a cancelled panel. It is read when
    // the chooser opens, so a test can change it between two choices.
    std::optional<QString> pictureFile;
    // One entry for each time the picture chooser opened, cancelled or not, so its size tells
    // whether an action asked for a picture at all.
    QStringList pictureMessages;
    QStringList notices;

    EditorRig()
    {
        // A rig has to stay where it was made: the editor holds the address of `themes`, and the
        // lambdas below hold `this`.
        editor.setStore(&themes);
        // The two choosers answer differently. The colour one returns its answer, while the
        // picture one is given a callback, and a cancel is that callback never being called.
        editor.setChoosers([this](const QColor&, bool, const QString&) { return picked; },
                           [this](const QString& message, std::function<void(const QString&)> chosen) {
                               pictureMessages.append(message);
                               if (pictureFile) chosen(*pictureFile);
                           });
        QObject::connect(&editor, &ThemeEditorModel::noticed, [this](const QString& text) { notices.append(text); });
    }

    // Waits until the picture chosen has been read and used: whether it was within the wait.
    bool pictureRead()
    {
        // qWaitFor keeps processing events while it waits, so the editor can finish on this
        // thread; a plain sleep would hold those events back. It returns true at once when nothing
        // is being read, and false after 30 seconds.
        return QTest::qWaitFor([this] { return !editor.readingPicture(); }, 30'000);
    }

    AppearanceStore& store() { return themes.store(); }
    // Needs an open draft, since the result is dereferenced unchecked. It refers to the live
    // draft, so a test that wants the state before a change has to copy it.
    const Theme& draft() { return *themes.draft(); }

    // Adds `count` copies to those already stored instead of filling up to `count`: 39 and then 1
    // make 40.
    void holdThemes(int count)
    {
        for (int i = 0; i < count; ++i) store().duplicate(Theme::defaultTheme());
        // Duplicating leaves the copy in use. Going back to the built-in theme makes the next
        // customize() start a new copy, the case that needs room among the themes.
        store().use(Theme::defaultID);
    }

    // Writes the bytes as they are, whatever the name's suffix claims, and replaces an earlier
    // file of the same name. The file is closed as `out` goes out of scope, so the content is
    // complete on disk before the caller uses the path.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = QString::fromStdString((folder.path() / name.toStdString()).string());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }

    QString picture(const QString& name, const QImage& image, const char* format)
    {
        const QString path = QString::fromStdString((folder.path() / name.toStdString()).string());
        // The format is passed explicitly, so the suffix of `name` has no say in the encoding. 90
        // is the quality for formats that lose detail; a PNG keeps its pixels exactly.
        image.save(path, format, 90);
        return path;
    }
};

QImage filled(int width, int height, const QColor& color)
{
    // The format has an alpha channel so that filling with Qt::transparent really gives
    // transparent pixels.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Shared by the tests that expect a refusal without the picture's size in it.
const QString unreadable = QStringLiteral("Couldn't read that picture. Choose a PNG, JPEG, WebP, or HEIC file under 40 MB.");

}  // namespace

// Each test builds its own rig, with its own folder and defaults file, so themes and drafts do not
// carry over and the order of the tests does not matter. The clipboard is the exception, being
// common to the whole process.
class ThemeEditorModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theEmptyStateFollowsTheThemeInUseAndTheRoomLeft()
    {
        EditorRig rig;
        QVERIFY(!rig.editor.hasDraft());
        QCOMPARE(rig.editor.emptyTitle(), QStringLiteral("Customize \u201CBrimmoral\u201D"));
        QVERIFY(rig.editor.emptyExplanation().startsWith(QStringLiteral("Built-in themes stay as they are")));
        QCOMPARE(rig.editor.customizeTitle(), QStringLiteral("Customize a Copy"));
        // One short of the limit of 40: a copy still fits, so the button stays enabled and no note
        // shows.
        rig.holdThemes(39);
        QVERIFY(rig.editor.customizeEnabled());
        QVERIFY(rig.editor.limitNote().isEmpty());
        rig.holdThemes(1);
        QVERIFY(!rig.editor.customizeEnabled());
        QCOMPARE(rig.editor.limitNote(), QStringLiteral("You have 40 themes. Delete one to make another."));

        // With a stored theme in use, customizing edits that theme and adds none. The button is
        // therefore enabled again although the 40 places are still full.
        rig.store().use(rig.store().settings().themes.front().id);
        QCOMPARE(rig.editor.customizeTitle(), QStringLiteral("Customize"));
        QCOMPARE(rig.editor.emptyExplanation(),
                 QStringLiteral("Changes show in every window as you make them, and are kept when you save."));
        QVERIFY(rig.editor.customizeEnabled());
        rig.editor.customize();
        QVERIFY(rig.editor.hasDraft());
        QCOMPARE(rig.editor.status(), QStringLiteral("Saved. Further changes show at once."));
    }

    void hexFieldsStoreOnlyColorsAndShowTheStoredValue()
    {
        EditorRig rig;
        rig.editor.customize();
        // The short form has each digit doubled and is put in lower case, #ABC to #aabbcc. The
        // returned text is what the field should now show.
        QCOMPARE(rig.editor.commitColor(QStringLiteral("background"), QStringLiteral("#ABC")), QStringLiteral("#aabbcc"));
        QCOMPARE(QString::fromStdString(rig.draft().light.background), QStringLiteral("#aabbcc"));
        // Refused in turn: no leading #, four digits, eight digits (this colour takes no opacity),
        // and nothing. Each time the return value is the colour already stored, so the field falls
        // back to it.
        for (const char* refused : {"a1b2c3", "#abcd", "#a1b2c3ff", ""})
            QCOMPARE(rig.editor.commitColor(QStringLiteral("background"), QString::fromLatin1(refused)),
                     QStringLiteral("#aabbcc"));
        QCOMPARE(QString::fromStdString(rig.draft().light.background), QStringLiteral("#aabbcc"));

        // The dark look is written when it is the one edited.
        rig.editor.setScheme(QStringLiteral("dark"));
        // Spaces around the value are dropped and the digits lowered before it is stored.
        rig.editor.commitColor(QStringLiteral("text"), QStringLiteral(" #A1B2C3 "));
        QCOMPARE(QString::fromStdString(rig.draft().dark.text), QStringLiteral("#a1b2c3"));
        QCOMPARE(QString::fromStdString(rig.draft().light.background), QStringLiteral("#aabbcc"));

        // Extra colours may carry an opacity as a fourth pair of digits. FF is fully opaque and
        // says nothing more, so it is dropped; the 80 further down is kept.
        QCOMPARE(rig.editor.commitExtra(QStringLiteral("hover"), QStringLiteral("#A1B2C3FF")), QStringLiteral("#a1b2c3"));
        QCOMPARE(rig.draft().dark.extra(ThemeExtraColorKey::hover), std::optional<std::string>("#a1b2c3"));
        rig.editor.commitExtra(QStringLiteral("hover"), QStringLiteral("#a1b2c380"));
        QCOMPARE(rig.draft().dark.extra(ThemeExtraColorKey::hover), std::optional<std::string>("#a1b2c380"));
        // Hover is the first of the extra rows, which is why front() finds it here and again after
        // the reset.
        const ThemeColorRow hover = rig.editor.extraRows().front();
        QCOMPARE(hover.hint, QStringLiteral("Rows and buttons under the pointer"));
        QVERIFY(hover.isSet);
        QCOMPARE(hover.value, QStringLiteral("#a1b2c380"));
        rig.editor.setAutomatic(QStringLiteral("hover"));
        QVERIFY(!rig.draft().dark.extra(ThemeExtraColorKey::hover));
        const ThemeColorRow automatic = rig.editor.extraRows().front();
        QCOMPARE(automatic.hint, QStringLiteral("Automatic: Text at 6%"));
        QVERIFY(!automatic.isSet);
        // Nine characters are # and eight digits: the automatic value carries its opacity, here
        // the 6% the hint names.
        QCOMPARE(automatic.value.size(), 9);
        // An empty field and Return change nothing and show the automatic value again.
        QCOMPARE(rig.editor.commitExtra(QStringLiteral("hover"), QString()), automatic.value);
        QVERIFY(!rig.draft().dark.extra(ThemeExtraColorKey::hover));
        QVERIFY(!rig.store().settings().themes.size());  // nothing stored before Save
    }

    void pickedColorsGoThroughTheWells()
    {
        EditorRig rig;
        rig.editor.customize();
        // An alpha of 128 is 80 in hex. The accent has no opacity and becomes #ff0000, while the
        // scrim, an extra colour, keeps it as #ff000080.
        rig.picked = QColor(255, 0, 0, 128);
        rig.editor.pickColor(QStringLiteral("accent"));
        QCOMPARE(QString::fromStdString(rig.draft().light.accent), QStringLiteral("#ff0000"));
        rig.editor.pickExtra(QStringLiteral("scrim"));
        QCOMPARE(rig.draft().light.extra(ThemeExtraColorKey::scrim), std::optional<std::string>("#ff000080"));
        // From here the chooser answers as if cancelled, and the accent must keep the red picked
        // before.
        rig.picked = std::nullopt;
        rig.editor.pickColor(QStringLiteral("accent"));
        QCOMPARE(QString::fromStdString(rig.draft().light.accent), QStringLiteral("#ff0000"));
    }

    void controlsWriteTheDraftAtOnce()
    {
        EditorRig rig;
        rig.editor.customize();
        // Text that is too long is cut, not refused: 45 characters become 40 here, and the
        // description's 200 become 120.
        rig.editor.setName(QString(45, QLatin1Char('n')));
        QCOMPARE(rig.draft().name, std::string(40, 'n'));
        rig.editor.setDescription(QString(200, QLatin1Char('d')));
        QCOMPARE(rig.draft().description.size(), 120U);
        rig.editor.choose(QStringLiteral("messages"), QStringLiteral("bubbles"));
        QCOMPARE(rig.draft().messages, ThemeMessages::bubbles);
        // The theme the windows draw with follows the draft before anything is saved.
        QCOMPARE(rig.themes.appTheme().theme.messages, ThemeMessages::bubbles);
        rig.editor.setSwitch(QStringLiteral("grain"), true);
        QVERIFY(rig.draft().grain);
        // The slider's raw position is brought to a round step before it is stored. QCOMPARE's
        // tolerance for doubles is far finer than the gap between 0.8499999 and 0.85, so an
        // unrounded value would fail.
        rig.editor.moveSlider(QStringLiteral("panelOpacity"), 0.8499999);
        QCOMPARE(rig.draft().panelOpacity, 0.85);
        QCOMPARE(rig.editor.valueTexts().value(QStringLiteral("panelOpacity")).toString(), QStringLiteral("85% solid"));
        rig.editor.moveSlider(QStringLiteral("roundness"), 1.4);
        QCOMPARE(rig.editor.valueTexts().value(QStringLiteral("roundness")).toString(), QStringLiteral("Soft"));
        QVERIFY(rig.editor.unsaved());
        QCOMPARE(rig.editor.status(), QStringLiteral("Changes show everywhere now and are kept when you save."));
        rig.editor.setTint(0.29);
        QCOMPARE(rig.editor.tintText(), QStringLiteral("29%"));
        QCOMPARE(rig.editor.tintSpoken(), QStringLiteral("28 percent"));
    }

    // A change tells only what it changed: the fields follow the first draft even when read before
    // it, a slider step leaves the colour rows alone, and custom CSS alone redraws no window.
    void aChangeTellsOnlyWhatItChanged()
    {
        // This editor has no store yet, so its rows and values come from the state without a
        // draft. The rig's own editor is not the one under test here.
        ThemeEditorModel editor;
        QCOMPARE(editor.values()->value(QStringLiteral("gradientAngle")), QVariant(0.0));
        QCOMPARE(editor.values()->value(QStringLiteral("name")), QVariant(QString()));
        // Without a draft the sections still get every row, named and without a value.
        QCOMPARE(editor.colorRows().size(), 11);
        QCOMPARE(editor.extraRows().size(), 12);
        QCOMPARE(editor.colorRows().front().label, QStringLiteral("Window"));
        QVERIFY(editor.extraRows().back().value.isEmpty());
        EditorRig rig;
        editor.setStore(&rig.themes);
        // The draft is opened through the store, not through this editor, so the name can arrive
        // in values() only if the editor follows what the store announces.
        rig.store().customize();
        QCOMPARE(editor.values()->value(QStringLiteral("name")).toString(), QString::fromStdString(rig.draft().name));
        // The spies start after the draft has opened, so the changes that opening causes are not
        // in their counts.
        QSignalSpy rows(&editor, &ThemeEditorModel::colorRowsChanged);
        QSignalSpy extras(&editor, &ThemeEditorModel::extraRowsChanged);
        QSignalSpy resolved(&rig.themes, &ThemeStore::appThemeChanged);
        editor.moveSlider(QStringLiteral("gradientAngle"), 45);
        QCOMPARE(editor.values()->value(QStringLiteral("gradientAngle")).toDouble(), 45.0);
        QCOMPARE(rows.count(), 0);
        QCOMPARE(extras.count(), 0);
        // Moving the slider resolves the application's theme once. The counts of this spy add up:
        // still 1 after the CSS, then 2 after the colour.
        QCOMPARE(resolved.count(), 1);
        const QString css = QStringLiteral(".quote { color: #123456; }");
        editor.applyCSS(css);
        QCOMPARE(editor.values()->value(QStringLiteral("customCSS")).toString(), css);
        // The new CSS is in the application's theme even though appThemeChanged stays silent about
        // it, so code that needs the CSS cannot rely on that signal alone.
        QCOMPARE(rig.themes.appTheme().theme.customCSS, css.toStdString());
        QCOMPARE(resolved.count(), 1);
        editor.commitColor(QStringLiteral("background"), QStringLiteral("#aabbcc"));
        QCOMPARE(rows.count(), 1);
        QCOMPARE(resolved.count(), 2);
    }

    void makeBothLooksReplacesBothPalettesWhole()
    {
        EditorRig rig;
        rig.editor.customize();
        // False means the window is light, so the colour set next goes into the light palette.
        rig.editor.frameShown(false);
        // A background set by hand, which must not outlive the step below: comparing the whole
        // palettes would show it if it did.
        rig.editor.commitColor(QStringLiteral("background"), QStringLiteral("#123456"));
        rig.editor.setTint(0.5);
        rig.editor.makeBothLooks();
        // QColor gives its channels from 0 to 1 and ThemeRGB takes them from 0 to 255, hence the
        // factor. The seed is the same for the two looks; only the scheme differs.
        const std::string seed = ThemeColor::hex(
            ThemeRGB{rig.editor.seed().redF() * 255, rig.editor.seed().greenF() * 255, rig.editor.seed().blueF() * 255});
        QVERIFY(rig.draft().light == Theme::paletteFromAccent(seed, ThemeScheme::light, 0.5));
        QVERIFY(rig.draft().dark == Theme::paletteFromAccent(seed, ThemeScheme::dark, 0.5));
        QVERIFY(rig.notices.isEmpty());
    }

    void theLookNoteAndTheSeedFollowTheWindow()
    {
        EditorRig rig;
        rig.editor.customize();
        // True means the window is dark. The editor then opens on the dark look and takes its seed
        // from that look's accent.
        rig.editor.frameShown(true);
        QCOMPARE(rig.editor.scheme(), QStringLiteral("dark"));
        QCOMPARE(rig.editor.seed().name(), QString::fromStdString(rig.draft().dark.accent));
        QCOMPARE(rig.editor.lookNote(), QStringLiteral("The windows show this look now."));
        // Choosing the other look to edit does not change what the windows show, so the note has
        // to tell the two apart.
        rig.editor.setScheme(QStringLiteral("light"));
        QCOMPARE(rig.editor.lookNote(),
                 QStringLiteral("The windows show the dark look now; this is how the other one will look."));
    }

    void picturesGiveTheirMainColorOrSayWhy()
    {
        EditorRig rig;
        rig.editor.customize();
        // This file decodes without trouble but has no visible pixel to take a colour from, so the
        // refusal comes after reading and differs from the one for an unreadable file.
        rig.pictureFile = rig.picture(QStringLiteral("clear.png"), filled(64, 64, Qt::transparent), "PNG");
        // A copy, because draft() returns a reference that would follow any change and make the
        // comparison below true regardless.
        const Theme before = rig.draft();
        rig.editor.generateFromPicture();
        QVERIFY(rig.pictureRead());
        QCOMPARE(rig.pictureMessages.last(),
                 QStringLiteral("Choose a picture: Tarnel lays out both looks around its main color."));
        QCOMPARE(rig.notices.last(),
                 QStringLiteral("That picture has no color to start from. Try one that isn't transparent."));
        QVERIFY(rig.draft() == before);

        // One flat colour in a lossless format, so the main colour must come out exactly as
        // #3a6ea5.
        rig.pictureFile = rig.picture(QStringLiteral("blue.png"), filled(80, 60, QColor(0x3a, 0x6e, 0xa5)), "PNG");
        rig.editor.generateFromPicture();
        QVERIFY(rig.pictureRead());
        QCOMPARE(rig.notices.last(), QStringLiteral("Made both looks around #3a6ea5, the picture's main color."));
        QCOMPARE(rig.editor.seed().name(), QStringLiteral("#3a6ea5"));
        // 0.35 is the tint the editor starts with; this test never sets one.
        QVERIFY(rig.draft().light == Theme::paletteFromAccent("#3a6ea5", ThemeScheme::light, 0.35));

        // Cancelling writes nothing.
        rig.pictureFile = std::nullopt;
        const qsizetype told = rig.notices.size();
        // There is nothing to wait for: with no file the chooser's callback is not called, so no
        // reading starts.
        rig.editor.generateFromPicture();
        QCOMPARE(rig.notices.size(), told);
    }

    void everyPictureTypeIsReadAndOversizedOnesAreRefused()
    {
        // The HEIC is produced by the heif-enc command, so the program is asked for before
        // anything else runs.
        TARNEL_NEEDS(missingProgram("heif-enc", "libheif-examples"));
        EditorRig rig;
        const QImage red = filled(96, 64, QColor(200, 30, 30));
        // The format's name also serves as the suffix, giving red.PNG, red.JPEG and red.WEBP, so
        // the files do not overwrite one another.
        for (const char* format : {"PNG", "JPEG", "WEBP"}) {
            const QString path = rig.picture(QStringLiteral("red.") + QString::fromLatin1(format), red, format);
            QVERIFY2(ThemePictureData::imageFromFile(path), format);
        }
        const QString png = rig.picture(QStringLiteral("for-heic.png"), red, "PNG");
        const std::string heic = rig.folder.path() / "red.heic";
        commandOutput("heif-enc -q 90 -o " + heic + " " + png.toStdString());
        const auto decoded = ThemePictureData::imageFromFile(QString::fromStdString(heic));
        QVERIFY(decoded);
        QCOMPARE(decoded->size(), QSize(96, 64));

        // Header first: a kilobyte declaring 100,000 × 100,000 pixels is never decoded.
        const std::string huge = declaredPNG(100'000, 100'000);
        QVERIFY(huge.size() < 1100);
        const QString declared = rig.file(QStringLiteral("huge.png"), QByteArray::fromStdString(huge));
        QVERIFY(!ThemePictureData::imageFromFile(declared));

        QByteArray big;
        {
            // The buffer lives in a block of its own so that it has let go of `big` before the
            // array is resized.
            QBuffer buffer(&big);
            buffer.open(QIODevice::WriteOnly);
            red.save(&buffer, "PNG");
        }
        // The file still begins with a complete PNG, so its length, 50 MB against the 40 MB the
        // message allows, is the reason it is refused.
        big.resize(50 * 1024 * 1024);
        const QString fifty = rig.file(QStringLiteral("fifty.png"), big);

        rig.editor.customize();
        // The one declaring too many pixels is said so, with its size; the file too long to read is not.
        const std::pair<QString, QString> refusals[] = {
            {declared, QStringLiteral("That picture is too large to read (100000 \u00D7 100000 pixels). Try one of "
                                      "at most 25 megapixels.")},
            {fifty, unreadable},
        };
        for (const auto& [path, said] : refusals) {
            rig.pictureFile = path;
            // The same two files now go through the editor, which must turn each refusal into a
            // sentence and leave the draft with neither a picture nor a wallpaper kind.
            rig.editor.choosePicture();
            QVERIFY(rig.pictureRead());
            QCOMPARE(rig.notices.last(), said);
            QVERIFY(rig.draft().picture.empty());
            QCOMPARE(rig.draft().wallpaper, ThemeWallpaper::none);
        }
    }

    // The fault mended here: a wallpaper picture of a few kilobytes declaring 10,000 × 10,000 pixels
    // was decoded whole on the windows' thread, for seconds and most of a gigabyte. It is now read
    // on the thread pool within a bound: shrunk when its decoder decodes scaled, refused otherwise.
    void hostilePicturesAreReadAwayFromTheWindowsThreadWithinABound()
    {
        const auto cases = HostilePictures::cases();
        QVERIFY2(!HostilePictures::largeHEIC().empty(), "heif-enc made no HEIC");
        for (const HostilePictures::Case& each : cases) {
            EditorRig rig;
            rig.editor.customize();
            rig.pictureFile = rig.file(QString::fromLatin1(each.name), QByteArray::fromStdString(each.bytes));
            bool readingAtOnce = false;
            // costOf takes the action to measure and the condition that ends it, so the wait for
            // the background reading is part of the cost and pictureRead() is not needed.
            const auto cost = HostilePictures::costOf(
                [&] {
                    rig.editor.choosePicture();
                    // Taken directly after the call returns. Still reading and no notice yet means
                    // the decoding was not done inside choosePicture().
                    readingAtOnce = rig.editor.readingPicture() && rig.notices.isEmpty();
                },
                [&] { return !rig.editor.readingPicture(); });
            // The window's thread went on at once and did little of the work.
            QVERIFY2(readingAtOnce, each.name);
            QVERIFY2(cost.withinBounds(), qPrintable(QString::fromLatin1(each.name) + ": " + cost.text()));
            QCOMPARE(rig.notices.size(), 1);
            // A case ends in one of three ways: shrunk and added, refused with its declared size,
            // or refused as unreadable. The two refusals leave the draft without a picture.
            if (!each.shrunk) {
                QCOMPARE(rig.notices.last(),
                         each.tooLarge ? QStringLiteral("That picture is too large to read (10000 \u00D7 10000 pixels). "
                                                        "Try one of at most 25 megapixels.")
                                       : unreadable);
                QVERIFY(rig.draft().picture.empty());
                continue;
            }
            QCOMPARE(rig.notices.last(),
                     QStringLiteral("Added the picture as the wallpaper. Strength sets how strongly it shows."));
            // The stored picture is a data URL, so it is decoded again to measure it: 10,000
            // pixels a side have become 1600, with the square shape kept.
            QCOMPARE(ThemePictureData::imageFromDataURL(QString::fromStdString(rig.draft().picture))->size(),
                     QSize(1600, 1600));
        }
    }

    // The fault mended here: a HEIC of a kilobyte declaring 64 × 48 whose grid or overlay canvas,
    // or whose tile's stream, is hundreds of megapixels took 12 s and 3 GB as a wallpaper. It is
    // refused from its boxes, undecoded, with a sentence; so are HEICs whose boxes cost work
    // rather than bytes (a grid that thousands of grids take, extents of no bytes).
    void aHeicWhosePicturesAreNotWhatItDeclaresIsRefusedWithASentence()
    {
        const auto disguised = HostilePictures::refusedHEICs();
        QVERIFY2(!disguised.empty(), "heif-enc made no HEIC");
        for (const auto& each : disguised) {
            EditorRig rig;
            rig.editor.customize();
            // The name is a plain photo's for each case, so the refusal can come from the content
            // alone.
            rig.pictureFile = rig.file(QStringLiteral("photo.heic"), QByteArray::fromStdString(each.bytes));
            const auto cost = HostilePictures::costOf([&] { rig.editor.choosePicture(); },
                                                      [&] { return !rig.editor.readingPicture(); });
            QVERIFY2(cost.withinBounds(), qPrintable(QString::fromUtf8(each.name) + ": " + cost.text()));
            // Comparing the whole list also proves that one notice was given and no second one
            // followed.
            QCOMPARE(rig.notices, QStringList{QStringLiteral("Tarnel couldn't open that picture. Try a PNG or JPEG, or a "
                                                             "screenshot of it.")});
            QVERIFY(rig.draft().picture.empty());
        }
    }

    // A second choice while the first is read drops the first; so does another draft.
    void aLaterChoiceOrDraftDropsThePictureBeingRead()
    {
        // Large enough to be still in reading when the next choice comes; how large changes nothing.
        const QByteArray large = QByteArray::fromStdString(HostilePictures::largePNG(false, 2048));
        EditorRig rig;
        rig.editor.customize();
        rig.pictureFile = rig.file(QStringLiteral("large.png"), large);
        // This returns while the large file is still being read. The path has already been handed
        // over, so pointing pictureFile elsewhere afterwards does not affect this reading.
        rig.editor.choosePicture();
        rig.pictureFile = rig.picture(QStringLiteral("blue.png"), filled(80, 60, QColor(0x3a, 0x6e, 0xa5)), "PNG");
        rig.editor.generateFromPicture();
        QVERIFY(rig.pictureRead());
        // One notice in all: the first picture was dropped without a word, and it did not reach
        // the draft as a wallpaper either.
        QCOMPARE(rig.notices, QStringList{QStringLiteral("Made both looks around #3a6ea5, the picture's main color.")});
        QVERIFY(rig.draft().picture.empty());

        rig.pictureFile = rig.file(QStringLiteral("large.png"), large);
        rig.editor.choosePicture();
        // The new draft comes from the same theme as the old one, so a late picture could land in
        // it unnoticed if the reading were not tied to the draft it was chosen for.
        rig.editor.discard();
        rig.editor.customize();
        QVERIFY(rig.pictureRead());
        // Still the single notice of the first half; the dropped reading added none.
        QCOMPARE(rig.notices.size(), 1);
        QVERIFY(rig.draft().picture.empty());
    }

    void aLargePhotographIsShrunkIntoTheTheme()
    {
        EditorRig rig;
        rig.editor.customize();
        // 24 megapixels, just under the 25 the refusals name, so this picture is accepted and has
        // to be shrunk. The pixels start uninitialised, and the gradient covers the whole area.
        QImage photo(6000, 4000, QImage::Format_RGB32);
        {
            // The painter must have finished before the image is saved, which the end of this
            // block sees to.
            QPainter painter(&photo);
            QLinearGradient sky(0, 0, 6000, 4000);
            sky.setColorAt(0, QColor(40, 90, 160));
            sky.setColorAt(1, QColor(230, 180, 90));
            painter.fillRect(photo.rect(), sky);
            // The patches add sharp edges and varied colours, so the JPEG is harder to compress
            // than a bare gradient. The remainders keep them spread over the picture: for i = 100
            // the corner is at (3700, 1300) and the hue is 100.
            for (int i = 0; i < 400; ++i)
                painter.fillRect(QRect((i * 97) % 6000, (i * 53) % 4000, 120, 80), QColor::fromHsv((i * 37) % 360, 160, 200));
        }
        rig.pictureFile = rig.picture(QStringLiteral("photo.jpg"), photo, "JPEG");
        // The picture kind waits for a picture: choosing it opens the chooser.
        rig.editor.chooseWallpaper(QStringLiteral("picture"));
        QVERIFY(rig.pictureRead());
        QCOMPARE(rig.pictureMessages.last(), QStringLiteral("Choose a picture to show behind every window."));
        QCOMPARE(rig.notices.last(),
                 QStringLiteral("Added the picture as the wallpaper. Strength sets how strongly it shows."));
        QCOMPARE(rig.draft().wallpaper, ThemeWallpaper::picture);
        QVERIFY(!rig.draft().picture.empty());
        // The limit applies to the stored text, the data URL, and not to the pixels or the file
        // that was chosen.
        QVERIFY(rig.draft().picture.size() <= Theme::maxPicture);

        // Turning to another kind keeps the picture in the draft, which is what lets the next
        // choice of "picture" do without the chooser.
        rig.editor.chooseWallpaper(QStringLiteral("gradient"));
        QCOMPARE(rig.draft().wallpaper, ThemeWallpaper::gradient);
        const qsizetype asked = rig.pictureMessages.size();
        rig.editor.chooseWallpaper(QStringLiteral("picture"));
        QCOMPARE(rig.pictureMessages.size(), asked);  // the stored picture shows again without a panel
        // Removing the picture also resets the kind, since a picture wallpaper without a picture
        // would have nothing to show.
        rig.editor.removePicture();
        QCOMPARE(rig.draft().wallpaper, ThemeWallpaper::none);

        // Cancelling the panel keeps the kind as it was.
        rig.pictureFile = std::nullopt;
        rig.editor.chooseWallpaper(QStringLiteral("picture"));
        QCOMPARE(rig.draft().wallpaper, ThemeWallpaper::none);
    }

    void saveNeedsRoomForANewCopy()
    {
        EditorRig rig;
        // The themes are full and the built-in one is in use. customize() still opens a draft in
        // this state; the limit is met at save().
        rig.holdThemes(40);
        rig.editor.customize();  // a new copy of the built-in theme in use
        rig.editor.save();
        QCOMPARE(rig.notices.last(), QStringLiteral("You have 40 themes. Delete one to save this one."));
        // A refused save must not cost the user the work: the draft stays open and still counts as
        // unsaved.
        QVERIFY(rig.editor.hasDraft());
        QVERIFY(rig.editor.unsaved());
        QCOMPARE(rig.store().settings().themes.size(), 40U);

        rig.editor.discard();
        // A stored theme is now the one in use, so saving replaces it in its own place and the
        // full list is no obstacle.
        rig.store().use(rig.store().settings().themes.back().id);
        rig.editor.customize();
        rig.editor.setName(QStringLiteral("Mine"));
        rig.editor.save();
        QCOMPARE(rig.notices.last(), QStringLiteral("Saved \u201CMine\u201D and put it in use."));
        QVERIFY(!rig.editor.unsaved());
        const qsizetype told = rig.notices.size();
        rig.editor.save();  // nothing to save
        QCOMPARE(rig.notices.size(), told);
    }

    void theShareCodeCarriesUnsavedChanges()
    {
        EditorRig rig;
        rig.editor.customize();
        rig.editor.setName(QStringLiteral("Harbor"));
        rig.editor.copyShareCode();
        QCOMPARE(rig.notices.last(), QStringLiteral("Copied the share code for \u201CHarbor\u201D, with your unsaved changes."));
        // The code is read back from the clipboard with the parser for shared themes, which shows
        // that it carries the unsaved name and not the stored one.
        const auto read = Theme::fromText(QGuiApplication::clipboard()->text().toStdString());
        QVERIFY(read);
        QCOMPARE(read->name, std::string("Harbor"));
        rig.editor.save();
        rig.editor.copyShareCode();
        QCOMPARE(rig.notices.last(), QStringLiteral("Copied the share code for \u201CHarbor\u201D."));
    }

    void customCSSIsCleanedWhenApplied()
    {
        EditorRig rig;
        rig.editor.customize();
        QCOMPARE(rig.editor.cssCount(), QStringLiteral("0 of 16,384 characters"));
        // applyCSS returns the text as stored under "css" and a sentence under "note", which stays
        // empty when nothing was removed.
        const QVariantMap clean = rig.editor.applyCSS(QStringLiteral(".card { color: red; }"));
        QVERIFY(clean.value(QStringLiteral("note")).toString().isEmpty());
        QCOMPARE(QString::fromStdString(rig.draft().customCSS), QStringLiteral(".card { color: red; }"));
        QCOMPARE(rig.editor.cssCount(), QStringLiteral("21 of 16,384 characters"));
        const QVariantMap cut = rig.editor.applyCSS(QStringLiteral("@import url(x.css);\n.a { color: red; }"));
        QCOMPARE(cut.value(QStringLiteral("note")).toString(),
                 QStringLiteral("Some of it was taken out: custom CSS can't load anything."));
        // The caller gets back exactly what was stored, so a field that shows the returned text
        // never shows the removed rule.
        QCOMPARE(cut.value(QStringLiteral("css")).toString(), QString::fromStdString(rig.draft().customCSS));
        QVERIFY(rig.draft().customCSS.find("@import") == std::string::npos);
    }

    void closingAsksOnlyAboutUnsavedChanges()
    {
        EditorRig rig;
        AppearanceCloseGuard guard;
        // The guard shares the store with the editor and not the editor itself, so a draft ended
        // by one is gone for the other.
        guard.setStore(&rig.themes);
        // A clean draft simply ends.
        rig.store().duplicate(Theme::defaultTheme());
        rig.editor.customize();
        QVERIFY(!rig.editor.unsaved());
        QVERIFY(guard.shouldClose());
        QVERIFY(!rig.editor.hasDraft());

        // Cancel: nothing changes; Don't Save: the draft is dropped.
        rig.editor.customize();
        rig.editor.setName(QStringLiteral("Dusk"));
        // False tells the window to stay open and ask. Calling it changes nothing, so leaving the
        // question unanswered amounts to Cancel.
        QVERIFY(!guard.shouldClose());
        QCOMPARE(guard.question(), QStringLiteral("Save your changes to \u201CDusk\u201D?"));
        QVERIFY(rig.editor.hasDraft());
        guard.dontSave();
        QVERIFY(!rig.editor.hasDraft());
        // The stored theme keeps its old name, because the new one existed in the draft alone.
        QVERIFY(rig.store().settings().themes.front().name != "Dusk");

        // Save: stored, in use, and the draft ended.
        rig.editor.customize();
        rig.editor.setName(QStringLiteral("Dusk"));
        QVERIFY(guard.save());
        QVERIFY(!rig.editor.hasDraft());
        QCOMPARE(rig.store().activeTheme().name, std::string("Dusk"));

        // A new copy with the themes full: window and draft stay.
        rig.holdThemes(39);
        rig.editor.customize();
        QVERIFY(rig.editor.unsaved());
        // False means that nothing was stored, so the window must not close on it: the draft would
        // be lost.
        QVERIFY(!guard.save());
        QVERIFY(rig.editor.hasDraft());
        QVERIFY(rig.editor.unsaved());
        QCOMPARE(AppearanceCloseGuard::fullNote(), QStringLiteral("You have 40 themes. Delete one to save this one."));
    }
};

TARNEL_TEST_SUITE(ThemeEditorModelTests);

}  // namespace tarnel::testing

#include "ThemeEditorModelTests.moc"
