// The quote picture section of the composer, the quote picture sheet and the company half of the
// "Quote pictures" settings, drawn offscreen over a real demo application model: typing reaches
// the fields, the fee is read as the totals read it, a picture made from the demo quote opens the
// sheet with its pages, and the company details are saved in the preferences file and restored.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/platform/TarnelWindow.h"
#include "app/platform/TipPlacement.h"
#include "app/theme/ThemedRoot.h"
#include "core/demo/DemoData.h"
#include "core/pictures/QuotePicture.h"
#include "core/storage/Preferences.h"
#include "core/theme/AppTheme.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include "support/TryPatience.h"

namespace tarnel::testing {
namespace pictureviews {
namespace {

// The section in the composer's width, or the settings group in the settings window's; the sheet
// lies over the whole window as the section presents it.
constexpr const char* pictureStageQml = R"(
import QtQuick
import Tarnel
ThemeWindowBackground {
    id: stage
    required property AppModel model
    property bool settings: false
    width: 660
    height: 1000
    Column {
        id: column
        x: 24
        y: 24
        width: stage.width - 48
        spacing: 18
        QuotePictureSection {
            visible: !stage.settings
            width: parent.width
            model: stage.model
        }
        Card {
            visible: stage.settings
            width: parent.width
            implicitHeight: settingsColumn.implicitHeight + 24
            Column {
                id: settingsColumn
                x: 12
                y: 12
                width: parent.width - 24
                QuotePictureSettings {
                    objectName: "quotePictures"
                    width: parent.width
                    model: stage.model
                }
            }
        }
    }
}
)";

QQuickItem* findPictureItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findPictureItem(child, name)) return found;
    return nullptr;
}

class PictureStage {
public:
    // `size` is the window's: the composer's column by default, or the panel's.
    explicit PictureStage(ThemeScheme scheme = ThemeScheme::light, bool settings = false, QSize size = QSize(660, 1000))
        : model_(fixture_.start())
    {
        model_.useDemo();
        view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        AppearanceSettings appearance;
        appearance.reduceMotion = true;
        ThemedRoot::of(*view_.engine())->show(AppTheme(*Theme::preset(Theme::defaultID), appearance), scheme);
        view_.resize(size);
        QQmlComponent component(view_.engine());
        component.setData(pictureStageQml, QUrl(QStringLiteral("qrc:/picture-stage.qml")));
        root_ = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("model"), QVariant::fromValue(&model_)}, {QStringLiteral("settings"), settings}}));
        if (!root_) {
            for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
            return;
        }
        root_->setParent(&view_);
        root_->setParentItem(view_.contentItem());
        root_->setSize(size);
        view_.show();
    }

    // A sheet still open is closed first, as the window's content goes before the window.
    ~PictureStage()
    {
        model_.pictures().model().close();
        nextTurn();
        delete root_;
    }
    PictureStage(const PictureStage&) = delete;
    PictureStage& operator=(const PictureStage&) = delete;

    bool ready() { return root_ && QTest::qWaitForWindowExposed(&view_); }
    AppModelFixture& fixture() { return fixture_; }
    AppModel& model() { return model_; }
    QuoteModel& quote() { return model_.quote(); }
    QQuickView& view() { return view_; }
    QQuickItem* find(const char* name) const { return findPictureItem(view_.contentItem(), QLatin1String(name)); }
    // The field inside a labelled row.
    QQuickItem* input(const char* row) const
    {
        QQuickItem* outer = find(row);
        return outer ? findPictureItem(outer, QStringLiteral("input")) : nullptr;
    }
    bool shows(const char* name) const
    {
        for (const QQuickItem* up = find(name); up; up = up->parentItem())
            if (!up->isVisible()) return false;
        return find(name) != nullptr;
    }
    QString text(const char* name) const
    {
        const QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    void click(const QQuickItem& item)
    {
        clickCentre(view_, item);
        nextTurn();
    }
    // Clicked into, everything selected, then typed key by key as the keyboard gives it.
    void typeInto(QQuickItem& field, const QString& typed)
    {
        click(field);
        QTest::keyClick(&view_, Qt::Key_A, Qt::ControlModifier);
        if (typed.isEmpty()) QTest::keyClick(&view_, Qt::Key_Backspace);
        for (const QChar character : typed) QTest::keyClick(&view_, character.toLatin1());
        nextTurn();
    }
    // `count` demo items, each once, and the picture-only tax where the quote asks for a tax.
    void fillQuote(std::size_t count)
    {
        for (std::size_t index = 0; index < count; ++index) quote().add(model_.allItems().at(index));
        if (quote().pictureBlocker() && quote().pictureBlocker()->starts_with("Choose this quote's tax treatment"))
            quote().usePictureTax();
        nextTurn();
    }

    QImage draw(const QString& name)
    {
        waitForFrame(view_);
        QImage image = view_.grabWindow();
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures/") + name + QStringLiteral(".png"));
        return image;
    }

private:
    AppModelFixture fixture_;
    AppModel& model_;
    TarnelWindow view_;
    QQuickItem* root_ = nullptr;
};

const char* schemeName(ThemeScheme scheme) { return scheme == ThemeScheme::light ? "light" : "dark"; }

}  // namespace

class QuotePictureViewTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures")); }
    void init() { failOnQmlWarnings(); }

    // Typing after a click reaches every detail and writes the quote's picture sheet; the prompts
    // fall back on the quote's customer with their tooltip, which a typed value drops.
    void theDetailsWriteThePictureSheet()
    {
        PictureStage stage;
        QVERIFY(stage.ready());
        QCOMPARE(stage.input("pictureName")->property("placeholderText").toString(), QStringLiteral("Customer's name"));
        QCOMPARE(stage.find("pictureName")->property("tip").toString(),
                 QStringLiteral("Leave empty to use the quote's customer"));
        QCOMPARE(stage.input("picturePhone")->property("placeholderText").toString(), QStringLiteral("Optional"));
        QCOMPARE(stage.find("pictureNumber")->property("tip").toString(), QString());
        QCOMPARE(stage.find("pictureProject")->property("tip").toString(), QString());

        struct Case {
            const char* row;
            const char* typed;
            std::string QuoteSheet::*member;
        };
        const Case cases[] = {
            {"pictureName", "Ana Ruiz", &QuoteSheet::prospectName},
            {"picturePhone", "555-0100", &QuoteSheet::phone},
            {"pictureNumber", "Q-77", &QuoteSheet::number},
            {"pictureProject", "Kitchen", &QuoteSheet::project},
        };
        for (const Case& entry : cases) {
            stage.typeInto(*stage.input(entry.row), QString::fromLatin1(entry.typed));
            QCOMPARE(stage.quote().sheet().*entry.member, std::string(entry.typed));
            QCOMPARE(stage.input(entry.row)->property("text").toString(), QString::fromLatin1(entry.typed));
        }
        QCOMPARE(stage.find("pictureName")->property("tip").toString(), QString());
        QCOMPARE(stage.find("picturePhone")->property("tip").toString(), QString());

        // The detail fields close, one by one, while an existing quote loads.
        stage.quote().setIsLoadingQuote(true);
        nextTurn();
        for (const char* row : {"pictureName", "picturePhone", "pictureNumber", "pictureProject", "pictureFee"})
            QVERIFY2(!stage.find(row)->isEnabled(), row);
        stage.quote().setIsLoadingQuote(false);
        nextTurn();
        QVERIFY(stage.find("pictureFee")->isEnabled());
    }

    // The fee is read as the totals read it: a decimal comma or a negative amount shows the
    // sentence and stays as typed; an empty fee, or one with a dollar sign and thousands commas,
    // shows nothing.
    void theFeeFieldRefusesWhatIsNotAnAmount()
    {
        PictureStage stage;
        QVERIFY(stage.ready());
        QQuickItem* fee = stage.find("pictureFee");
        struct Case {
            const char* typed;
            bool refused;
        };
        const Case cases[] = {{"12,50", true}, {"$1,250.00", false}, {"-1", true},
                              {"abc", true},   {"", false},          {"40", false}};
        for (const Case& entry : cases) {
            stage.typeInto(*fee, QString::fromLatin1(entry.typed));
            QCOMPARE(stage.quote().sheet().assemblyFeeText, std::string(entry.typed));
            QVERIFY2(stage.shows("pictureFeeWarning") == entry.refused, entry.typed);
        }
        stage.typeInto(*fee, QStringLiteral("12,50"));
        QCOMPARE(stage.text("pictureFeeWarning"), QStringLiteral("Enter an assembly fee of zero or more."));
    }

    // Without lines the button is simply disabled; with lines the reason shows under it; a quote
    // that can be pictured opens the sheet with its one letter page, which copies, and Done closes
    // the sheet and its files.
    void makingAPictureOpensTheSheetWithItsPages()
    {
        PictureStage stage;
        QVERIFY(stage.ready());
        QQuickItem* create = stage.find("createPicture");
        QVERIFY(!create->isEnabled());
        QVERIFY(!stage.shows("pictureBlocker"));

        stage.fillQuote(2);
        QVERIFY(!create->isEnabled());
        QCOMPARE(stage.text("pictureBlocker"), QStringLiteral("Enter the customer's name for the quote picture."));
        stage.typeInto(*stage.input("pictureName"), QStringLiteral("Ana Ruiz"));
        QVERIFY2(!stage.quote().pictureBlocker(), stage.quote().pictureBlocker().value_or("").c_str());
        QVERIFY(create->isEnabled());
        QVERIFY(!stage.shows("pictureBlocker"));
        QVERIFY(stage.text("createPicture").startsWith(QStringLiteral("Create picture \u00B7 Ctrl+Alt+P")));

        QuotePictureModel& pictures = stage.model().pictures().model();
        stage.click(*create);
        QTRY_VERIFY_WITH_TIMEOUT(pictures.isPresented(), 20000);
        nextTurn();
        QVERIFY(stage.shows("quotePictureSheet"));
        QCOMPARE(pictures.pageCount(), 1);
        QCOMPARE(stage.text("pageCount"), QStringLiteral("1 page"));
        QCOMPARE(stage.text("pictureCopy"), QStringLiteral("Copy picture \u00B7 Ctrl+C"));
        QVERIFY(!stage.find("copyPage1")->isVisible());
        QQuickItem* preview = stage.find("pagePreview1");
        QVERIFY(preview->height() > 300);
        QCOMPARE(preview->parentItem()->property("page").toMap().value(QStringLiteral("label")).toString(),
                 QStringLiteral("Quote picture"));
        QVERIFY(!stage.shows("staleRow"));
        QCOMPARE(stage.text("pictureStatus"), QStringLiteral(" "));
        const std::filesystem::path file = pictures.pages().front().file;
        QVERIFY(std::filesystem::exists(file));

        // Ctrl+C is the copy button's key while the sheet has the keyboard.
        QTest::keyClick(&stage.view(), Qt::Key_C, Qt::ControlModifier);
        nextTurn();
        QCOMPARE(stage.text("pictureStatus"), QStringLiteral("Copied. Paste it into a message."));
        QCOMPARE(stage.model().toast().text().value_or(""), std::string("Quote picture copied"));

        stage.click(*stage.find("pictureDone"));
        QVERIFY(!pictures.isPresented());
        QVERIFY(!stage.shows("quotePictureSheet"));
        QVERIFY(pictures.pages().empty());
        QVERIFY(!std::filesystem::exists(file));

        // Several pages: each names itself with its own copy button, and the action row copies
        // page 1.
        const std::size_t available = std::min<std::size_t>(stage.model().allItems().size(), 30);
        for (std::size_t index = 2; index < available; ++index) stage.quote().add(stage.model().allItems().at(index));
        nextTurn();
        stage.click(*create);
        QTRY_VERIFY_WITH_TIMEOUT(pictures.isPresented(), 20000);
        nextTurn();
        const int count = pictures.pageCount();
        QVERIFY2(count > 1, qPrintable(QString::number(count)));
        QCOMPARE(stage.text("pageCount"), QString::number(count) + QStringLiteral(" pages"));
        QCOMPARE(stage.text("pictureCopy"), QStringLiteral("Copy page 1 \u00B7 Ctrl+C"));
        QVERIFY(stage.shows("copyPage2"));
        QCOMPARE(stage.find("pagePreview2")->parentItem()->property("page").toMap().value(QStringLiteral("label")),
                 QVariant(QStringLiteral("Quote picture page 2 of ") + QString::number(count)));
        QVERIFY(QMetaObject::invokeMethod(stage.find("copyPage2"), "clicked"));
        nextTurn();
        QCOMPARE(stage.text("pictureStatus"), QStringLiteral("Page 2 copied. Paste it into a message."));
        QCOMPARE(stage.model().toast().text().value_or(""), std::string("Page 2 copied"));

        // Another paper is stored and drawn at once; the paper shown is not drawn again.
        QCOMPARE(stage.find("paperPicker")->property("selection").toString(), QStringLiteral("letter"));
        QVERIFY(
            QMetaObject::invokeMethod(stage.find("paperPicker"), "chosen", Q_ARG(QVariant, QStringLiteral("long"))));
        QCOMPARE(stage.model().preferences().quotePicturePaper, QuotePicturePaper::longPaper);
        QTRY_VERIFY_WITH_TIMEOUT(!pictures.isRendering() && pictures.paper() == QuotePicturePaper::longPaper, 20000);
        nextTurn();
        QCOMPARE(pictures.pageCount(), 1);
        QCOMPARE(stage.find("paperPicker")->property("selection").toString(), QStringLiteral("long"));
        QCOMPARE(stage.text("pictureStatus"), QStringLiteral(" "));
        const std::vector<QuotePicturePage> drawnLong = pictures.pages();
        QVERIFY(
            QMetaObject::invokeMethod(stage.find("paperPicker"), "chosen", Q_ARG(QVariant, QStringLiteral("long"))));
        QVERIFY(!pictures.isRendering());
        QVERIFY(pictures.pages() == drawnLong);

        QTest::keyClick(&stage.view(), Qt::Key_Escape);
        nextTurn();
        QVERIFY(!pictures.isPresented());
    }

    // In the panel's height the sheet keeps its 24-point margin under the
    // status line; a button's tip goes above the buttons rather than over the status line, which
    // reports what the button did; the tip's own place is checked around a quick look too.
    void theStatusLineKeepsItsMarginAndIsNeverUnderATip()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            PictureStage stage(scheme, false, QSize(940, 590));
            QVERIFY(stage.ready());
            stage.fillQuote(2);
            stage.typeInto(*stage.input("pictureName"), QStringLiteral("Ana Ruiz"));
            stage.click(*stage.find("createPicture"));
            QuotePictureModel& pictures = stage.model().pictures().model();
            QTRY_VERIFY_WITH_TIMEOUT(pictures.isPresented(), 20000);
            QTest::keyClick(&stage.view(), Qt::Key_C, Qt::ControlModifier);
            QTRY_COMPARE(stage.text("pictureStatus"), QStringLiteral("Copied. Paste it into a message."));
            waitForFrame(stage.view());
            const QQuickItem* surface = stage.find("sheetSurface");
            const QQuickItem* status = stage.find("pictureStatus");
            const QRectF sheetBox = surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height()));
            const QRectF statusBox = status->mapRectToScene(QRectF(0, 0, status->width(), status->height()));
            QVERIFY2(sheetBox.bottom() - statusBox.bottom() >= 23.5,
                     qPrintable(QStringLiteral("%1 below the status line").arg(sheetBox.bottom() - statusBox.bottom())));

            const QQuickItem* save = stage.find("pictureSave");
            const QPoint onSave = save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint();
            QTest::mouseMove(&stage.view(), onSave);
            QQuickItem* tip = nullptr;
            QTRY_VERIFY((tip = shownToolTip(stage.view())) != nullptr);
            const QRectF tipBox = tip->mapRectToScene(QRectF(0, 0, tip->width(), tip->height()));
            QVERIFY2(!tipBox.intersects(statusBox), "the tip covers the status line");
            QVERIFY(tipBox.bottom() <= save->mapToScene(QPointF(0, 0)).y());
            stage.draw(QStringLiteral("sheet-in-the-panel-") + QLatin1String(schemeName(scheme)));
            QTest::mouseMove(&stage.view(), QPoint(5, 5));
            pictures.close();
            nextTurn();
        }
    }

    void aTipFindsThePlaceThatCoversNothingItMustNot_data()
    {
        QTest::addColumn<QRectF>("control");
        QTest::addColumn<QList<QRectF>>("clear");
        QTest::addColumn<QVariant>("spot");
        const QRectF control(100, 100, 40, 20);
        // The tip is 60 × 20 in a 400 × 300 window, 4 away from its control.
        QTest::newRow("under, with nothing to keep clear") << control << QList<QRectF>{} << QVariant(QPointF(90, 124));
        QTest::newRow("above, the status line under it")
            << control << QList<QRectF>{{0, 125, 400, 14}} << QVariant(QPointF(90, 76));
        QTest::newRow("beside, the quick look under it and a line above")
            << control << QList<QRectF>{{0, 122, 400, 150}, {0, 60, 400, 30}} << QVariant(QPointF(144, 100));
        QTest::newRow("moved inside the window at its edge")
            << QRectF(0, 100, 20, 20) << QList<QRectF>{} << QVariant(QPointF(0, 124));
        QTest::newRow("under the window's foot: above")
            << QRectF(100, 270, 40, 20) << QList<QRectF>{} << QVariant(QPointF(90, 246));
        QTest::newRow("nowhere") << control << QList<QRectF>{{0, 0, 400, 300}} << QVariant();
    }

    void aTipFindsThePlaceThatCoversNothingItMustNot()
    {
        QFETCH(QRectF, control);
        QFETCH(QList<QRectF>, clear);
        QFETCH(QVariant, spot);
        const std::optional<QPointF> found =
            TipPlacement::around(control, QSizeF(60, 20), QRectF(0, 0, 400, 300), clear);
        QCOMPARE(found ? QVariant(*found) : QVariant(), spot);
    }

    // The company fields show the built-in details with the restore button disabled; one typed
    // character saves the whole details in the preferences and opens it; restoring clears them.
    void theCompanyDetailsSaveAndRestore()
    {
        PictureStage stage(ThemeScheme::light, true);
        QVERIFY(stage.ready());
        const QuoteCompany& builtIn = QuoteCompany::brimmoral();
        QCOMPARE(stage.input("companyName")->property("text").toString(), QString::fromStdString(builtIn.name));
        QCOMPARE(stage.input("companyAddress")->property("text").toString(), QString::fromStdString(builtIn.address));
        QCOMPARE(stage.text("companyExplanation"),
                 QStringLiteral("Printed at the top and bottom of every quote picture. Up to 4 address lines and 20 "
                                "lines of the note print."));
        QQuickItem* restore = stage.find("restoreCompany");
        QVERIFY(!restore->isEnabled());

        stage.typeInto(*stage.input("companyWebsite"), QStringLiteral("northshop.example"));
        stage.typeInto(*stage.input("companyName"), QStringLiteral("North Shop"));
        const auto stored = [&stage] { return Preferences::load(*stage.fixture().defaults).savedQuoteCompany; };
        QVERIFY(stored());
        QCOMPARE(stored()->name, std::string("North Shop"));
        QCOMPARE(stored()->website, std::string("northshop.example"));
        QCOMPARE(stored()->address, builtIn.address);
        QVERIFY(restore->isEnabled());

        // The note is a multi-line editor: typing after a click reaches it too.
        stage.click(*stage.input("companyNote"));
        QTest::keyClick(&stage.view(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&stage.view(), Qt::Key_Exclam);
        nextTurn();
        QCOMPARE(stored()->note, builtIn.note + "!");

        stage.click(*restore);
        QVERIFY(!stored());
        QCOMPARE(stage.model().preferences().quoteCompany(), builtIn);
        QCOMPARE(stage.input("companyName")->property("text").toString(), QString::fromStdString(builtIn.name));
        QVERIFY(!restore->isEnabled());
    }

    // The section with a warning and a reason, the sheet with its page and the settings group, in
    // light and dark: every text reads at 4.5:1 or better.
    void theViewsReadInBothSchemes()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            const QString suffix = QStringLiteral("-") + QLatin1String(schemeName(scheme));
            {
                PictureStage stage(scheme, true);
                QVERIFY(stage.ready());
                const QImage drawn = stage.draw(QStringLiteral("settings-company") + suffix);
                const QStringList faint = faintTexts(stage.find("quotePictures"), drawn);
                QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
            }
            PictureStage stage(scheme);
            QVERIFY(stage.ready());
            stage.fillQuote(2);
            stage.typeInto(*stage.find("pictureFee"), QStringLiteral("12,50"));
            QImage drawn = stage.draw(QStringLiteral("section") + suffix);
            QStringList faint = faintTexts(stage.view().contentItem(), drawn);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));

            stage.typeInto(*stage.find("pictureFee"), QStringLiteral("40"));
            stage.typeInto(*stage.input("pictureName"), QStringLiteral("Ana Ruiz"));
            stage.click(*stage.find("createPicture"));
            QTRY_VERIFY_WITH_TIMEOUT(stage.model().pictures().model().isPresented(), 20000);
            nextTurn();
            drawn = stage.draw(QStringLiteral("sheet") + suffix);
            faint = faintTexts(stage.find("sheetSurface"), drawn);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
            stage.model().pictures().model().close();
            nextTurn();
        }
    }
};

TARNEL_TEST_SUITE(QuotePictureViewTests);

}  // namespace pictureviews

}  // namespace tarnel::testing

#include "QuotePictureViewTests.moc"
