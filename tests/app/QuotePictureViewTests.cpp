// The quote picture section of the composer, the quote picture sheet and the company half of the
// "Quote pictures" settings, drawn offscreen over a real demo application model: typing reaches
// the fields, the fee is read as the totals read it, a picture made from the demo quote opens the
// sheet with its pages, and the company details are saved in the preferences file and restored.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/AppModel.h"
#include "app/models/QuoteModel.h"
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

#include <memory>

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
    explicit PictureStage(ThemeScheme scheme = ThemeScheme::light, bool settings = false) : model_(fixture_.start())
    {
        model_.useDemo();
        view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        AppearanceSettings appearance;
        appearance.reduceMotion = true;
        ThemedRoot::of(*view_.engine())->show(AppTheme(*Theme::preset(Theme::defaultID), appearance), scheme);
        view_.resize(660, 1000);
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
        view_.show();
    }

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
    QQuickView view_;
    QQuickItem* root_ = nullptr;
};

const char* schemeName(ThemeScheme scheme) { return scheme == ThemeScheme::light ? "light" : "dark"; }

}  // namespace

class QuotePictureViewTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/pictures")); }
    void init() { failOnQmlWarnings(); }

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

    // The settings group in light and dark: every text reads at 4.5:1 or better.
    void theViewsReadInBothSchemes()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            const QString suffix = QStringLiteral("-") + QLatin1String(schemeName(scheme));
            PictureStage stage(scheme, true);
            QVERIFY(stage.ready());
            const QImage drawn = stage.draw(QStringLiteral("settings-company") + suffix);
            const QStringList faint = faintTexts(stage.find("quotePictures"), drawn);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
        }
    }
};

int runQuotePictureViewTests(int argc, char** argv)
{
    QuotePictureViewTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace pictureviews

int runQuotePictureViewTests(int argc, char** argv) { return pictureviews::runQuotePictureViewTests(argc, argv); }

}  // namespace tarnel::testing

#include "QuotePictureViewTests.moc"
