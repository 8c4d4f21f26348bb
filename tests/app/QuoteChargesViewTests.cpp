// The composer's "Discount, tax & shipping" section, its shipping calculator and the totals card,
// drawn offscreen over a real application model: the demo quote, and a signed-in model on the
// loopback Planwright for shipping by the mile.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemedRoot.h"
#include "core/demo/DemoData.h"
#include "core/pictures/QuoteSheetTotals.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"

#include <QDir>
#include <QImage>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <map>
#include <memory>
#include "support/TryPatience.h"

namespace tarnel::testing {
namespace chargesview {
namespace {

// The section in its card and the totals card under it, as the pane frames them.
constexpr const char* stageQml = R"(
import QtQuick
import Tarnel
ThemeWindowBackground {
    id: stage
    required property AppModel model
    required property QuoteModel quote
    property bool showingShippingCalculator: false
    width: 660
    height: column.implicitHeight + 48
    Column {
        id: column
        x: 24
        y: 24
        width: stage.width - 48
        spacing: 18
        QuoteSectionCard {
            width: parent.width
            title: "Discount, tax & shipping"
            QuoteChargesSection {
                objectName: "chargesSection"
                width: parent.width
                model: stage.model
                quote: stage.quote
                showingShippingCalculator: stage.showingShippingCalculator
                onShowingShippingCalculatorChanged: stage.showingShippingCalculator = showingShippingCalculator
            }
        }
        QuoteTotalsSection {
            width: parent.width
            model: stage.model
            quote: stage.quote
        }
    }
}
)";

// Searches depth first through childItems(), the visual tree, and starts with the item itself. The
// first match wins, visible or not, and null means that no item has the name.
QQuickItem* findCharges(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findCharges(child, name)) return found;
    return nullptr;
}

// An unknown sku falls back to the first demo item, so a test that needs one particular item has
// to spell its sku exactly.
InventoryItem demoItem(const std::string& sku)
{
    for (const InventoryItem& item : DemoData::items())
        if (item.sku == sku) return item;
    return DemoData::items().front();
}

// The charges and totals over the application model; the model is the demo unless a signed-in
// one is asked for.
class ChargesStage {
public:
    explicit ChargesStage(ThemeScheme scheme = ThemeScheme::light, bool signedIn = false)
        : model_(signedIn ? fixture_.startSignedIn() : fixture_.start())
    {
        if (!signedIn) model_.useDemo();
        // Import path and theme are set on the engine before the stage is compiled from its
        // string, because that is when "import Tarnel" is resolved.
        view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        showStillTheme(*view_.engine(), scheme);
        view_.resize(660, 900);
        QQmlComponent component(view_.engine());
        component.setData(stageQml, QUrl(QStringLiteral("qrc:/charges-stage.qml")));
        // model and quote are required properties of the stage, so they have to be given at
        // creation; an object created without them is an error in QML.
        root_ = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model_)},
                                                   {QStringLiteral("quote"), QVariant::fromValue(&model_.quote())}}));
        // When the QML does not load, root_ stays null and the errors go to the log. ready() then
        // returns false, and the test stops at its first check.
        if (!root_) {
            for (const QQmlError& error : component.errors()) qWarning("%s", qPrintable(error.toString()));
            return;
        }
        // Two different parents: setParent makes the window own the item, which the caller would
        // otherwise have to delete, and setParentItem puts it into the scene, without which
        // nothing would be drawn.
        root_->setParent(&view_);
        root_->setParentItem(view_.contentItem());
        view_.show();
    }

    // To be called before anything else on the stage: other helpers use root_ and the items they
    // find without checking them.
    bool ready() { return root_ && QTest::qWaitForWindowExposed(&view_); }
    AppModelFixture& fixture() { return fixture_; }
    AppModel& model() { return model_; }
    QuoteModel& quote() { return model_.quote(); }
    // The search starts at the window's content item and not at the stage, which is why it also
    // reaches the items of an open popup.
    QQuickItem* find(const char* name) const { return findCharges(view_.contentItem(), QLatin1String(name)); }
    // Within the open calculator: a popup's items live on the window's overlay.
    QQuickItem* findIn(const char* within, const char* name) const
    {
        QQuickItem* outer = find(within);
        return outer ? findCharges(outer, QLatin1String(name)) : nullptr;
    }
    bool shows(const char* name) const
    {
        const QQuickItem* item = find(name);
        if (!item || !item->isVisible()) return false;
        // Goes up through all the ancestors, since an item counts as shown only if none of them is
        // hidden. An item that was not found also gives false, so this does not tell a hidden item
        // from one that does not exist.
        for (const QQuickItem* up = item; up; up = up->parentItem())
            if (!up->isVisible()) return false;
        return true;
    }
    // An item that is not found reads as an empty string, so comparing with an empty QString does
    // not prove that the item is there.
    QString text(const char* name) const
    {
        const QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    bool showingCalculator() const { return root_->property("showingShippingCalculator").toBool(); }

    // What a menu offers, as "value=title", and the title it shows.
    QStringList options(const char* menu) const { return menuOptions(*find(menu)); }
    // Here and in options() the menu has to exist, though it need not be visible: the result of
    // find is dereferenced at once.
    QString shown(const char* menu) const { return find(menu)->property("currentTitle").toString(); }
    // The menu's choice, as its entry's click reports it.
    void choose(const char* menu, const QString& value)
    {
        // Invokes the menu's "chosen" by name with the entry's value, without opening the popup.
        // An empty value is the menu's first entry, such as "No price list". The turn afterwards
        // lets the section react before the test reads it.
        QVERIFY(QMetaObject::invokeMethod(find(menu), "chosen", Q_ARG(QVariant, value)));
        nextTurn();
    }
    // Typed into a field, as the keyboard gives it, replacing what it held.
    void type(const char* field, const QString& typed)
    {
        QQuickItem* item = find(field);
        item->forceActiveFocus();
        // With everything selected, the first key replaces the old text. An empty string has no
        // key to do that, so Backspace deletes the selection instead. The field sees each partial
        // text on the way: "101" arrives as "1", "10" and "101".
        QVERIFY(QMetaObject::invokeMethod(item, "selectAll"));
        if (typed.isEmpty())
            QTest::keyClick(&view_, Qt::Key_Backspace);
        else
            keys(typed);
        nextTurn();
    }
    void click(const QQuickItem& item)
    {
        // Mouse events go to the window, so the item's centre is mapped to scene coordinates
        // first. The item has to lie within the window's current size for the click to hit it.
        const QPointF centre = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
        QTest::mouseClick(&view_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        nextTurn();
    }
    // Typed on the keyboard, one key at a time, into whatever holds the keyboard.
    void keys(const QString& typed)
    {
        // toLatin1 gives 0 for a character outside Latin-1, so texts typed through here have to
        // stay within it.
        for (const QChar character : typed) QTest::keyClick(&view_, character.toLatin1());
        nextTurn();
    }
    void key(Qt::Key key)
    {
        QTest::keyClick(&view_, key);
        nextTurn();
    }
    QQuickView& view() { return view_; }

    QImage draw(const QString& name)
    {
        // The window takes the full height of the stage so that nothing is cut off, and a frame is
        // awaited so that the layout has followed the new size before the image is grabbed. The
        // window keeps this size afterwards.
        view_.resize(660, static_cast<int>(root_->height()));
        waitForFrame(view_);
        QImage image = view_.grabWindow();
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/") + name + QStringLiteral(".png"));
        return image;
    }

    // Every visible text of the stage that reads under 4.5:1 on what it is drawn on.
    QStringList faintTexts(const QImage& image, QQuickItem* within = nullptr) const
    {
        // The namespace is needed: inside the class the plain name finds this member, whose
        // parameters are in the other order.
        return testing::faintTexts(within ? within : view_.contentItem(), image);
    }

private:
    // The order of the members matters. They are destroyed from last to first, so the window and
    // the QML items it owns go while the fixture, and with it the model they are bound to, still
    // exists. The fixture also has to be built before model_ can refer to what it starts.
    AppModelFixture fixture_;
    AppModel& model_;
    TarnelWindow view_;
    QQuickItem* root_ = nullptr;
};

// The percentage is given as text and parsed as a decimal, so 6.25 does not pass through a double.
BooksTax tax(const std::string& id, const std::string& name, const char* percentage)
{
    BooksTax made;
    made.id = id;
    made.name = name;
    made.percentage = Decimal::parse(percentage);
    return made;
}

BooksTaxExemption exemption(const std::string& id, const std::string& code, const std::string& description)
{
    BooksTaxExemption made;
    made.id = id;
    made.code = code;
    made.description = description;
    return made;
}

BooksLocation location(const std::string& id, const std::string& name)
{
    BooksLocation made;
    made.id = id;
    made.name = name;
    made.status = "active";
    return made;
}

}  // namespace

// Each test builds its own ChargesStage, so no quote or window outlives its test. Tests act
// through the drawn controls and read the quote, or change the quote and read the controls; after
// a direct change to the quote, nextTurn gives the bindings time to follow.
class QuoteChargesViewTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QImage::save does not create folders, so the folder has to be there before the first
    // drawing.
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer")); }
    // Runs before each test function, ahead of the stage, so that warnings raised while the QML
    // loads count too.
    void init() { failOnQmlWarnings(); }

    // The menu keeps a saved list the synced lists no longer hold, marked, and selected; "No price
    // list" takes it off.
    void thePriceListMenuKeepsTheSavedList()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        BooksPriceList old;
        old.id = "7";
        old.name = "Spring 2025";
        BooksPriceList trade;
        trade.id = "8";
        trade.name = "Trade";
        quote.setPriceLists({old, trade});
        // Chosen while both lists are synced, so that the quote has a selection to keep when the
        // list disappears below.
        stage.choose("priceListMenu", QStringLiteral("7"));
        QCOMPARE(quote.selectedPriceListID(), std::string("7"));
        QCOMPARE(stage.options("priceListMenu"), (QStringList{"=No price list", "7=Spring 2025", "8=Trade"}));

        // The sync now brings Trade alone. The selection lives in the quote, so the menu has to
        // add entry 7 from there, in its old place and with a label that says the rates are the
        // saved ones.
        quote.setPriceLists({trade});
        nextTurn();
        QCOMPARE(stage.options("priceListMenu"),
                 (QStringList{"=No price list", "7=Spring 2025 (saved rates)", "8=Trade"}));
        QCOMPARE(stage.shown("priceListMenu"), QStringLiteral("Spring 2025 (saved rates)"));
        QVERIFY(stage.find("priceListMenu")->isEnabled());

        stage.choose("priceListMenu", QString());
        QVERIFY(!quote.draft().priceList);
        QCOMPARE(stage.shown("priceListMenu"), QStringLiteral("No price list"));
        // List 7 is now neither synced nor selected, so nothing keeps it in the menu and it cannot
        // be chosen again.
        QCOMPARE(stage.options("priceListMenu"), (QStringList{"=No price list", "8=Trade"}));
        QVERIFY(!stage.shows("pricingProgress"));
        QVERIFY(!stage.shows("priceListSyncHint"));
    }

    // While the lines are priced the quote cannot be edited: each control is disabled on its own,
    // never the section, and the progress line shows.
    void pricingDisablesTheControlsOneByOne()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        // A kind is chosen first, so that the discount field is in use and its enabled state means
        // something.
        quote.setDiscountKind("amount");
        quote.setIsPricing(true);
        nextTurn();
        QVERIFY(stage.shows("pricingProgress"));
        // A disabled parent disables its children in Qt Quick. Were the section itself disabled,
        // the checks below would pass without any control following the lock on its own.
        QVERIFY(stage.find("chargesSection")->isEnabled());
        for (const char* control :
             {"priceListMenu", "discountMenu", "discountField", "taxTreatment", "byTheMileButton", "shippingField"})
            QVERIFY2(!stage.find(control)->isEnabled(), control);
        quote.setIsPricing(false);
        nextTurn();
        QVERIFY(!stage.shows("pricingProgress"));
        for (const char* control :
             {"priceListMenu", "discountMenu", "discountField", "taxTreatment", "byTheMileButton", "shippingField"})
            QVERIFY2(stage.find(control)->isEnabled(), control);
    }

    // The discount's kind shows the value row with its label; typed values are the quote's, a bad
    // one shows the error and keeps the last good value.
    void theDiscountFieldFollowsItsKind()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        QVERIFY(!stage.shows("discountField"));
        QCOMPARE(stage.shown("discountMenu"), QStringLiteral("None"));

        stage.choose("discountMenu", QStringLiteral("percentage"));
        QVERIFY(stage.shows("discountField"));
        QCOMPARE(stage.text("discountLabel"), QStringLiteral("Discount %"));
        struct Case {
            const char* typed;
            const char* kept;
            bool refused;
        };
        const Case cases[] = {
            // Each keystroke is read: "101" keeps the 10 its first two keys made.
            {"12.5", "12.5", false}, {"100", "100", false}, {"101", "10", true},
            {"-1", "10", true},      {"abc", "10", true},   {"  ", "0", false},
        };
        // The rows run in order on one field, so the kept value carries over: after "101", "-1"
        // and "abc" the draft still holds the 10. Two spaces are not refused; they count as a
        // discount of 0.
        for (const Case& entry : cases) {
            stage.type("discountField", QString::fromUtf8(entry.typed));
            // The typed text is kept exactly as it stands even when it is refused; just the value
            // behind it stays at the last good one.
            QCOMPARE(quote.discountText(), std::string(entry.typed));
            QVERIFY2(quote.draft().discount->value == Decimal::parse(entry.kept).value(), entry.typed);
            QCOMPARE(stage.shows("discountError"), entry.refused);
            if (entry.refused)
                QCOMPARE(stage.text("discountError"),
                         QStringLiteral("Enter a nonnegative discount (percentage: 0–100)."));
        }

        // A refused text is left standing before the kind is switched. The new kind has to start
        // with an empty field, taking over neither that text nor its error.
        stage.type("discountField", QStringLiteral("101"));
        stage.choose("discountMenu", QStringLiteral("amount"));
        QCOMPARE(stage.text("discountLabel"), QStringLiteral("Discount amount"));
        QCOMPARE(stage.text("discountField"), QString());
        QVERIFY(!stage.shows("discountError"));
        stage.type("discountField", QStringLiteral("150"));
        QCOMPARE(quote.draft().discount->value, Decimal(150));
        QVERIFY(!stage.shows("discountError"));

        // An error is raised first so that choosing "none" has one to clear. Afterwards the draft
        // holds no discount at all, which is not the same as a discount of 0.
        stage.type("discountField", QStringLiteral("-5"));
        QVERIFY(stage.shows("discountError"));
        stage.choose("discountMenu", QStringLiteral("none"));
        QVERIFY(!quote.draft().discount);
        QVERIFY(!stage.shows("discountField"));
        QVERIFY(!stage.shows("discountError"));
    }

    // A tax, exemption or location the synced lists no longer hold is still what goes to Books:
    // the menu shows it, marked, never an empty choice.
    void aChoiceNoLongerSyncedShowsAsUnavailable()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        quote.setTaxes({tax("9", "Old County Tax", "7"), tax("1", "State Tax", "6.25")});
        stage.choose("taxTreatment", QStringLiteral("tax"));
        QVERIFY(stage.shows("taxMenu"));
        stage.choose("taxMenu", QStringLiteral("9"));
        QCOMPARE(quote.selectedTaxID(), std::string("9"));
        quote.setTaxes({tax("1", "State Tax", "6.25")});
        nextTurn();
        QCOMPARE(quote.selectedTaxID(), std::string("9"));
        QCOMPARE(stage.shown("taxMenu"), QStringLiteral("Old County Tax (unavailable)"));
        // The marked entry comes right after the empty choice and shows no rate: "(unavailable)"
        // stands where the percentage would, while the synced State Tax keeps its 6.25%.
        QCOMPARE(stage.options("taxMenu"),
                 (QStringList{"=Choose a tax rate…", "9=Old County Tax (unavailable)", "1=State Tax · 6.25%"}));

        const BooksTaxExemption charity = exemption("7", "CHARITY", "Registered charity");
        const BooksTaxExemption resale = exemption("3", "RESALE", "");
        quote.setTaxExemptions({charity, resale});
        stage.choose("taxTreatment", QStringLiteral("exempt"));
        QVERIFY(stage.shows("exemptionMenu"));
        QVERIFY(!stage.shows("taxMenu"));
        stage.choose("exemptionMenu", QStringLiteral("7"));
        // The same for an exemption: 7 is chosen while it is synced, then the list shrinks to 3,
        // and the quote must still hold 7.
        quote.setTaxExemptions({resale});
        nextTurn();
        QCOMPARE(quote.selectedTaxExemptionID(), std::string("7"));
        QCOMPARE(stage.shown("exemptionMenu"), QStringLiteral("CHARITY (unavailable)"));
        QCOMPARE(stage.options("exemptionMenu"),
                 (QStringList{"=Choose an exemption…", "7=CHARITY (unavailable)", "3=RESALE"}));

        // Three locations to begin with, so that two are left after the loss. With a single
        // location the section may show its name in place of the menu.
        quote.setLocations({location("8", "Old Warehouse"), location("1", "Showroom"), location("2", "Depot")});
        nextTurn();
        stage.choose("locationMenu", QStringLiteral("8"));
        QCOMPARE(quote.selectedLocationID(), std::string("8"));
        quote.setLocations({location("1", "Showroom"), location("2", "Depot")});
        nextTurn();
        QCOMPARE(quote.selectedLocationID(), std::string("8"));
        QCOMPARE(stage.shown("locationMenu"), QStringLiteral("Old Warehouse (unavailable)"));
    }

    // The location: nothing, the one location named, or the menu of two or more.
    void theLocationFollowsTheActiveLocations()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        quote.setLocations({location("1", "Showroom")});
        // The single location is named because the quote has it selected; its being the only one
        // is not enough, as the empty selection below shows.
        quote.selectLocation("1");
        nextTurn();
        QVERIFY(stage.shows("locationName"));
        QCOMPARE(stage.text("locationName"), QStringLiteral("Showroom"));
        QVERIFY(!stage.shows("locationMenu"));

        quote.selectLocation("");
        nextTurn();
        QVERIFY(!stage.shows("locationName"));
        QVERIFY(!stage.shows("locationMenu"));

        quote.setLocations({location("1", "Showroom"), location("2", "Depot")});
        nextTurn();
        // Two locations bring up the menu even though none is selected yet, with the empty choice
        // as its prompt.
        QVERIFY(stage.shows("locationMenu"));
        QCOMPARE(stage.options("locationMenu"), (QStringList{"=Choose a location…", "1=Showroom", "2=Depot"}));
        stage.choose("locationMenu", QStringLiteral("2"));
        QCOMPARE(quote.selectedLocationID(), std::string("2"));
    }

    // The picture-only tax: its fields in place of the Books menus, its label and amount in the
    // totals, its error, and a Books treatment that ends it.
    void thePictureTaxAndTheTaxRow()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        // A line gives the totals something to tax; the rates tried below are then seen in the tax
        // row and in the total.
        quote.add(demoItem(DemoData::items().front().sku));
        nextTurn();
        // The row is looked up once and read afresh by the two lambdas, so each check sees the
        // property's current value.
        const QQuickItem* taxRow = stage.find("taxRow");
        auto taxLabel = [&] { return taxRow->property("label").toString(); };
        auto taxValue = [&] { return taxRow->property("value").toString(); };

        stage.choose("taxTreatment", QStringLiteral("picture"));
        QVERIFY(stage.shows("pictureTaxName"));
        // Name and rate are filled in as soon as the treatment is chosen, so the picture tax is
        // complete before anything is typed.
        QCOMPARE(stage.text("pictureTaxName"), QStringLiteral("MA Sales Tax"));
        QCOMPARE(stage.text("pictureTaxRate"), QStringLiteral("6.25"));
        QCOMPARE(taxLabel(), QStringLiteral("MA Sales Tax (6.25%) · picture only"));
        const QImage drawn = stage.draw(QStringLiteral("charges-picture-tax"));
        const QStringList faint = stage.faintTexts(drawn);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("\n"))));
        QVERIFY(quote.creationBlocker());

        struct Case {
            const char* rate;
            bool valid;
        };
        // Both ends, 0 and 100, are allowed, and " 7 %" shows that spaces and the percent sign are
        // accepted. An empty rate is an error here, unlike blank text in the discount field.
        for (const Case& entry : {Case{" 7 %", true}, Case{"0", true}, Case{"100", true}, Case{"101", false},
                                  Case{"-1", false}, Case{"abc", false}, Case{"", false}}) {
            stage.type("pictureTaxRate", QString::fromUtf8(entry.rate));
            QCOMPARE(quote.sheet().customTax->percentageText, std::string(entry.rate));
            QCOMPARE(stage.shows("pictureTaxError"), !entry.valid);
            // Comparing two booleans tests both directions: a refused rate has to give "Not
            // provided" and an accepted one must not. The total goes with the tax, since a sum
            // with an unknown part is itself unknown.
            QCOMPARE(taxValue() == QStringLiteral("Not provided"), !entry.valid);
            QCOMPARE(stage.text("estimatedTotal") == QStringLiteral("Not provided"), !entry.valid);
        }
        // The last case of the loop, the empty rate, left the error standing, so its text can be
        // read here.
        QCOMPARE(stage.text("pictureTaxError"), QStringLiteral("Enter a tax rate from 0 to 100%."));
        // A blank name is replaced by "Sales tax" in the label. The rate is still empty at this
        // point, so just the start of the label is compared until 5 has been typed.
        stage.type("pictureTaxName", QStringLiteral(" "));
        QVERIFY(taxLabel().startsWith(QStringLiteral("Sales tax")));
        stage.type("pictureTaxRate", QStringLiteral("5"));
        QCOMPARE(taxLabel(), QStringLiteral("Sales tax (5%) · picture only"));

        stage.choose("taxTreatment", QStringLiteral("none"));
        QVERIFY(!quote.sheet().customTax);
        QVERIFY(!stage.shows("pictureTaxName"));
        QCOMPARE(taxLabel(), QStringLiteral("Estimated tax"));
        // Typing never makes a picture tax.
        stage.view().contentItem()->forceActiveFocus();
        QVERIFY(!quote.sheet().customTax);

        // The exempt treatment is not taken while there is no exemption to choose, so one is
        // synced first.
        quote.setTaxExemptions({exemption("3", "RESALE", "")});
        stage.choose("taxTreatment", QStringLiteral("exempt"));
        QCOMPARE(taxLabel(), QStringLiteral("Tax · exempt"));
        QCOMPARE(taxValue(), QString::fromStdString(quote.formattedTax()));
    }

    // Choosing the quote's own Books treatment while the picture-only tax is on ends the picture
    // tax and keeps the Books tax; the menu's empty choice takes the tax off.
    void theBooksTreatmentEndsThePictureTax()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        quote.setTaxes({tax("1", "State Tax", "6.25"), tax("2", "City Tax", "2")});
        stage.choose("taxTreatment", QStringLiteral("tax"));
        stage.choose("taxMenu", QStringLiteral("2"));
        // This hides the Books menu but leaves tax 2 selected in the quote, which is how the
        // return to "tax" below finds it again.
        stage.choose("taxTreatment", QStringLiteral("picture"));
        QCOMPARE(stage.find("taxTreatment")->property("selection").toString(), QStringLiteral("picture"));
        QVERIFY(!stage.shows("taxMenu"));
        // Choosing the same treatment twice must change nothing: the sheet still holds the picture
        // tax it started with.
        stage.choose("taxTreatment", QStringLiteral("picture"));
        QCOMPARE(quote.sheet().customTax, std::optional(maSalesPictureTax()));

        stage.choose("taxTreatment", QStringLiteral("tax"));
        QVERIFY(!quote.sheet().customTax);
        QCOMPARE(quote.selectedTaxID(), std::string("2"));
        QVERIFY(stage.shows("taxMenu"));
        QCOMPARE(stage.shown("taxMenu"), QStringLiteral("City Tax · 2%"));

        // The empty entry ends the treatment altogether. The quote goes back to no tax and the
        // menu disappears, so there is no state of "tax" with no tax chosen.
        stage.choose("taxMenu", QString());
        QCOMPARE(quote.taxMode(), QuoteTaxMode::none);
        QVERIFY(!quote.draft().taxExemption());
        QCOMPARE(stage.find("taxTreatment")->property("selection").toString(), QStringLiteral("none"));
        QVERIFY(!stage.shows("taxMenu"));
        QVERIFY(!stage.shows("exemptionMenu"));
    }

    // A Books treatment with nothing synced to choose leaves the treatment and says why; the
    // customer's tax warning offers the sync and no tax.
    void aTreatmentWithNothingToChooseKeepsTheQuote()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        // Emptied by hand, so that the test does not lean on what the demo brings with it.
        quote.setTaxes({});
        quote.setTaxExemptions({});
        stage.choose("taxTreatment", QStringLiteral("none"));
        stage.choose("taxTreatment", QStringLiteral("tax"));
        QCOMPARE(quote.taxMode(), QuoteTaxMode::none);
        // The menu is checked as well as the quote: a treatment that was refused must not stay on
        // screen as if it had been taken.
        QCOMPARE(stage.find("taxTreatment")->property("selection").toString(), QStringLiteral("none"));
        QCOMPARE(quote.notice().value_or(""),
                 std::string("No Zoho Books tax rates are available. Sync Books quote choices and try again."));
        stage.choose("taxTreatment", QStringLiteral("exempt"));
        QCOMPARE(quote.notice().value_or(""),
                 std::string("No Zoho Books tax exemptions are available. Sync Books quote choices and try again."));
        // Having nothing to choose gives a notice and not this warning, which is for a tax setting
        // that still needs an answer.
        QVERIFY(!stage.shows("taxWarning"));
    }

    // A default tax the synced taxes do not hold asks for a choice: the warning offers the sync
    // (nothing to do in the demo) and no tax, which ends it.
    void theTaxSettingWarningOffersNoTax()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        quote.setDefaultTax(std::string("404"));
        nextTurn();
        QVERIFY(quote.needsCustomerTaxSelection());
        QVERIFY(stage.shows("taxWarning"));
        stage.click(*stage.find("syncChoicesButton"));
        QVERIFY(!quote.references().isSyncing());
        // Offering the sync is not an answer in itself: with nothing synced, the warning has to
        // stay until a choice is made.
        QVERIFY(stage.shows("taxWarning"));
        stage.click(*stage.find("useNoTaxButton"));
        QCOMPARE(quote.taxMode(), QuoteTaxMode::none);
        QVERIFY(!stage.shows("taxWarning"));
    }

    // The shipping field sets the charge as it is typed and shows two decimals once left; a bad
    // charge keeps the last one.
    void theShippingFieldSetsTheCharge()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        const QQuickItem* shippingRow = stage.find("shippingRow");
        stage.type("shippingField", QStringLiteral("12.5"));
        QCOMPARE(quote.draft().shippingCharge, Decimal::parse("12.5").value());
        QCOMPARE(shippingRow->property("value").toString(), QString::fromStdString(quote.formattedShipping()));
        // Return ends the edit, and just then is "12.5" rewritten as "12.50". Rewriting the text
        // at every key would get in the way of typing.
        stage.key(Qt::Key_Return);
        QCOMPARE(stage.text("shippingField"), QStringLiteral("12.50"));
        // Both texts stay in the field with the error while the draft keeps 12.5, so field and
        // charge differ until a good amount is typed.
        for (const char* refused : {"abc", "-3"}) {
            stage.type("shippingField", QString::fromUtf8(refused));
            QVERIFY(stage.shows("shippingError"));
            QCOMPARE(stage.text("shippingError"), QStringLiteral("Enter a non-negative shipping amount."));
            QCOMPARE(quote.draft().shippingCharge, Decimal::parse("12.5").value());
        }
        // An empty field is a valid entry and means no charge: the draft goes to 0 without an
        // error. Leaving the field then keeps it empty and does not fill in "0.00".
        stage.type("shippingField", QString());
        QVERIFY(!stage.shows("shippingError"));
        QVERIFY(quote.draft().shippingCharge.isZero());
        stage.view().contentItem()->forceActiveFocus();
        nextTurn();
        QCOMPARE(stage.text("shippingField"), QString());
    }

    // The totals card: rows of the quote's own amounts, the discount row only with a discount,
    // "Not provided" where an amount cannot be worked out.
    void theTotalsCardShowsTheQuotesAmounts()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        QuoteModel& quote = stage.quote();
        auto value = [&](const char* row) { return stage.find(row)->property("value").toString(); };
        // The quote's own formatting of zero is the expected text, so the test does not fix a
        // currency format. On an empty quote the subtotal, the shipping and the total all have to
        // show it.
        const QString zero = QString::fromStdString(quote.formattedShipping());
        QCOMPARE(value("subtotalRow"), zero);
        QCOMPARE(value("shippingRow"), zero);
        QCOMPARE(stage.text("estimatedTotal"), zero);
        QVERIFY(!stage.shows("discountRow"));
        QVERIFY(!stage.shows("assemblyRow"));

        quote.add(demoItem(DemoData::items().front().sku));
        quote.setDiscountKind("amount");
        // A million off a single line has no valid result. The row keeps its minus sign in front
        // of "Not provided", and the total becomes unknown with it.
        quote.setDiscountText("1000000");
        nextTurn();
        QVERIFY(stage.shows("discountRow"));
        QCOMPARE(value("discountRow"), QStringLiteral("\u2212Not provided"));
        QCOMPARE(stage.text("estimatedTotal"), QStringLiteral("Not provided"));

        quote.setDiscountText("10");
        nextTurn();
        QCOMPARE(value("discountRow"), QStringLiteral("\u2212") + QString::fromStdString(quote.formattedDiscount()));
        QCOMPARE(value("subtotalRow"), QString::fromStdString(quote.formattedSubtotal()));
        QCOMPARE(stage.text("estimatedTotal"), QString::fromStdString(quote.formattedTotal()));
        QVERIFY(stage.text("estimatedTotal") != QStringLiteral("Not provided"));

        // The sheet is copied, changed and set back as a whole, which leaves its other fields as
        // they were.
        QuoteSheet sheet = quote.sheet();
        sheet.assemblyFeeText = "75";
        quote.setSheet(sheet);
        nextTurn();
        QVERIFY(stage.shows("assemblyRow"));
        QCOMPARE(value("assemblyRow"), QString::fromStdString(quote.formattedAssembly().value_or("")));

        // A line without a rate makes the whole subtotal unknown; the card must not show a sum
        // that quietly leaves the line out.
        quote.setRate(std::nullopt, quote.lines().front().id());
        nextTurn();
        QCOMPARE(value("subtotalRow"), QStringLiteral("Not provided"));
        QCOMPARE(stage.text("estimatedTotal"), QStringLiteral("Not provided"));
    }

    // In the demo the calculator says shipping by the mile is not there and cannot calculate;
    // Escape closes it and the pane hears of it.
    void theCalculatorInTheDemo()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        stage.click(*stage.find("byTheMileButton"));
        QVERIFY(stage.showingCalculator());
        QQuickItem* address = nullptr;
        // The popup's items may not be in the window right after the click. The assignment sits
        // inside the condition so that each retry searches again, and address is set once the wait
        // succeeds.
        QTRY_VERIFY((address = stage.find("deliveryAddress")) && address->isVisible());
        // Keys go to whatever holds the focus, so typing before the field has it would put the
        // address somewhere else.
        QTRY_VERIFY(address->hasActiveFocus());
        QQuickItem* overlay = stage.view().contentItem();
        QCOMPARE(findCharges(overlay, QStringLiteral("calculatorNotice"))->property("text").toString(),
                 QStringLiteral("Shipping by the mile isn't available in the demo."));
        stage.keys(QStringLiteral("1 Main St"));
        nextTurn();
        QCOMPARE(stage.quote().shipping().destination(), std::string("1 Main St"));
        QVERIFY(!findCharges(overlay, QStringLiteral("calculateButton"))->isEnabled());
        // Return still asks, and the demo's estimator refuses.
        stage.key(Qt::Key_Return);
        QCOMPARE(findCharges(overlay, QStringLiteral("calculatorResult"))->property("text").toString(),
                 QStringLiteral("Sign in to Brimmoral in Settings to work out shipping by the mile."));
        QVERIFY(stage.draw(QStringLiteral("charges-calculator-demo")).width() > 0);
        stage.key(Qt::Key_Escape);
        // Read from the stage's own property, not from the popup: the section has to pass the
        // closing on to the property it was opened through, or the two would disagree.
        QVERIFY(!stage.showingCalculator());
        // Either is enough, since the popup may still be on its way out when the field has already
        // lost the keyboard.
        QVERIFY(!address->isVisible() || !address->hasActiveFocus());
    }

    // The address the quote proposes (kept from before, or the customer's) opens selected whole:
    // the one typed replaces it instead of running on after it.
    void theProposedAddressOpensSelectedWhole()
    {
        ChargesStage stage;
        QVERIFY(stage.ready());
        stage.quote().shipping().setDestination("14 Harbor Road, Millbrook");
        nextTurn();
        stage.click(*stage.find("byTheMileButton"));
        QQuickItem* address = nullptr;
        QTRY_VERIFY((address = stage.find("deliveryAddress")) && address->isVisible());
        QTRY_VERIFY(address->hasActiveFocus());
        QCOMPARE(address->property("text").toString(), QStringLiteral("14 Harbor Road, Millbrook"));
        QCOMPARE(address->property("selectedText").toString(), address->property("text").toString());
        // Typed with keys() and not type(), which would select the text itself. Here the selection
        // made on opening has to do the replacing; without it the destination would run the old
        // and the new address together.
        stage.keys(QStringLiteral("1 Main St"));
        nextTurn();
        QCOMPARE(stage.quote().shipping().destination(), std::string("1 Main St"));
    }

    // The calculator opens inside the window: under "By the mile" where there is room, above it
    // when the shipping row is the last one in sight, and either way with the address that has
    // the keys in sight.
    void theCalculatorOpensInsideTheWindow()
    {
        // Two rounds, each on a new stage: one at the window's full height of 900, one with the
        // window cut off 24 units under the button, which leaves no room for the popover there.
        for (const bool roomBelow : {true, false}) {
            ChargesStage stage;
            QVERIFY(stage.ready());
            QQuickItem* button = stage.find("byTheMileButton");
            QVERIFY(button);
            // Measured before the window is made smaller. The measurement still holds afterwards,
            // because the stage lays out its column from a fixed top.
            const QRectF opener = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
            if (!roomBelow) {
                stage.view().resize(660, static_cast<int>(opener.bottom()) + 24);
                QVERIFY(waitForFrame(stage.view()));
            }
            const double windowHeight = stage.view().height();
            stage.click(*button);
            QQuickItem* address = nullptr;
            QTRY_VERIFY((address = stage.find("deliveryAddress")) && address->isVisible());
            QTRY_VERIFY(address->hasActiveFocus());
            // One more frame, so that the popover is measured where it ends up and not where it
            // was first placed.
            QVERIFY(waitForFrame(stage.view()));
            // The popover's own item holds its content column, which holds the address.
            const QQuickItem* popover = address->parentItem()->parentItem();
            const QRectF shown = popover->mapRectToScene(QRectF(0, 0, popover->width(), popover->height()));
            const QRectF field = address->mapRectToScene(QRectF(0, 0, address->width(), address->height()));
            const QString where = QStringLiteral("%1: the popover spans %2 to %3, the button %4 to %5, the window %6")
                                      .arg(roomBelow ? "room below" : "last row")
                                      .arg(shown.top())
                                      .arg(shown.bottom())
                                      .arg(opener.top())
                                      .arg(opener.bottom())
                                      .arg(windowHeight);
            QVERIFY2(shown.top() >= 0 && shown.bottom() <= windowHeight, qPrintable(where));
            // With room below, the popover's top may touch the button's bottom edge; without it,
            // its bottom may touch the button's top edge. Covering the button is wrong in both
            // cases.
            QVERIFY2(roomBelow ? shown.top() >= opener.bottom() : shown.bottom() <= opener.top(), qPrintable(where));
            QVERIFY2(field.top() >= 0 && field.bottom() <= windowHeight, qPrintable(where));
            if (!roomBelow) {
                // Grabbed directly and not through draw(), which would first resize the window to
                // the stage's height and so give the popover its room back.
                QVERIFY(stage.view().grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/charges-calculator-above.png")));
            }
        }
    }

    // Signed in, the calculator asks the Planwright for the delivery address and puts its charge
    // on the quote; the section shows the estimate while the charge is the estimate's.
    void theCalculatorAppliesAnEstimate()
    {
        ChargesStage stage(ThemeScheme::light, true);
        QVERIFY(stage.ready());
        AppModelFixture& fixture = stage.fixture();
        // The amount has three decimals on purpose for the check below: rounded to cents, 123.456
        // has to become 123.46.
        fixture.session.server.on("POST", "/api/tarnel/shipping",
                                  Answer::json(200,
                                               R"({"currency":"USD","origin":"Warehouse","destination":"1 Main St",)"
                                               R"("miles":41.2,"dollarsPerMile":3,"amount":123.456})"));
        // Awaited before the calculator is opened, since the signed-in model may not know at once
        // that shipping by the mile can be had.
        QTRY_VERIFY(stage.model().payments().shippingAvailable());
        QuoteModel& quote = stage.quote();
        QVERIFY(quote.canEditDraft());

        stage.click(*stage.find("byTheMileButton"));
        QVERIFY(stage.showingCalculator());
        QQuickItem* address = nullptr;
        QTRY_VERIFY((address = stage.find("deliveryAddress")) && address->isVisible());
        QQuickItem* popup = stage.view().contentItem();
        QTRY_VERIFY(address->hasActiveFocus());
        QQuickItem* calculate = findCharges(popup, QStringLiteral("calculateButton"));
        QVERIFY(!findCharges(popup, QStringLiteral("calculatorNotice"))->isVisible());
        // Two characters are one short of the minimum of three. The button stays disabled, Return
        // gives the message, and the count of requests must still be 0.
        stage.keys(QStringLiteral("12"));
        QVERIFY(!calculate->isEnabled());
        stage.key(Qt::Key_Return);
        QCOMPARE(findCharges(popup, QStringLiteral("calculatorResult"))->property("text").toString(),
                 QStringLiteral("Enter a delivery address of 3 to 300 characters."));
        QCOMPARE(fixture.session.requestsTo("/api/tarnel/shipping"), std::size_t{0});
        // Typed on after the "12" without selecting it, so the address becomes "12 Main St", long
        // enough to be sent.
        stage.keys(QStringLiteral(" Main St"));
        nextTurn();
        QVERIFY(calculate->isEnabled());

        stage.click(*calculate);
        QTRY_VERIFY_WITH_TIMEOUT(!quote.shipping().isEstimating(), 10000);
        // The charge, the shipping field and the estimate line have to agree: the rounded amount
        // goes into the draft, and the field shows that same 123.46.
        QCOMPARE(quote.draft().shippingCharge, Decimal::parse("123.46").value());
        const QString result = findCharges(popup, QStringLiteral("calculatorResult"))->property("text").toString();
        QVERIFY2(result.endsWith(QStringLiteral(", now the shipping charge.")), qPrintable(result));
        QVERIFY(result.startsWith(QString::fromStdString(quote.shipping().estimate()->summary())));
        QCOMPARE(stage.text("shippingField"), QStringLiteral("123.46"));
        QVERIFY(stage.shows("shippingEstimateLine"));
        QCOMPARE(stage.text("shippingEstimateLine"), QString::fromStdString(quote.shipping().estimate()->summary()));
        // Applying an estimate can be undone under a title of its own.
        QCOMPARE(quote.undoTitle(), std::optional<std::string>("Calculated shipping"));

        // Another address is not the one the estimate was for: both its lines go, the charge stays.
        stage.keys(QStringLiteral(" W"));
        QCOMPARE(findCharges(popup, QStringLiteral("calculatorResult"))->property("text").toString(), QString());
        QVERIFY(!stage.shows("shippingEstimateLine"));
        QCOMPARE(quote.draft().shippingCharge, Decimal::parse("123.46").value());

        // Again, then a charge typed by hand drops the estimate.
        stage.key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!quote.shipping().isEstimating(), 10000);
        QVERIFY(stage.shows("shippingEstimateLine"));
        // The popover keeps the keyboard: Escape closes it.
        stage.key(Qt::Key_Escape);
        QVERIFY(!stage.showingCalculator());
        // At 40 the charge is no longer the one the estimate gave, so a line that still showed the
        // estimate would explain a different amount.
        stage.type("shippingField", QStringLiteral("40"));
        QVERIFY(!stage.shows("shippingEstimateLine"));
    }

    // The section and the totals drawn light and dark, the calculator open over them in the dark:
    // every text reads at 4.5:1 or better on what it is drawn on.
    void drawsTheChargesReadably()
    {
        // Each scheme gets a stage of its own, since the theme is handed over when the stage is
        // built.
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            ChargesStage stage(scheme);
            QVERIFY(stage.ready());
            QuoteModel& quote = stage.quote();
            // From here on the optional parts are switched on: a discount, two locations, a tax
            // and a shipping charge. Texts that are not shown are not measured, so without these
            // choices their colours would go unchecked.
            for (const char* sku : {"B30_WS", "W3015_WS"}) quote.add(demoItem(sku));
            quote.setDiscountKind("percentage");
            quote.setDiscountText("10");
            quote.setLocations({location("1", "Showroom"), location("2", "Depot")});
            quote.selectLocation("2");
            quote.setTaxes({tax("1", "State Tax", "6.25")});
            quote.setTaxMode(QuoteTaxMode::tax);
            quote.shipping().setText("85");
            quote.shipping().finishEditing();
            nextTurn();
            const QString name = scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
            const QImage image = stage.draw(QStringLiteral("charges-") + name);
            const QStringList faint = stage.faintTexts(image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("\n"))));
            if (scheme == ThemeScheme::dark) {
                stage.click(*stage.find("byTheMileButton"));
                QVERIFY(stage.showingCalculator());
                QTRY_VERIFY(stage.find("deliveryAddress") && stage.find("deliveryAddress")->hasActiveFocus());
                const QImage open = stage.draw(QStringLiteral("charges-calculator-dark"));
                // Limited to the item that holds the address field. The stage's texts behind the
                // popover are covered in this image and would be measured against the popover's
                // pixels.
                const QStringList faintInside = stage.faintTexts(open, stage.find("deliveryAddress")->parentItem());
                QVERIFY2(faintInside.isEmpty(), qPrintable(faintInside.join(QStringLiteral("\n"))));
            }
        }
    }
};

TARNEL_TEST_SUITE(QuoteChargesViewTests);

}  // namespace chargesview

}  // namespace tarnel::testing

#include "QuoteChargesViewTests.moc"
