/*
 * Drives the quote's customer section through its QML and checks what it shows, enables and writes
 * back to the quote model. CustomerSectionView starts a demo application model, loads the section
 * in a card inside its own window, and gives the tests lookups by objectName plus simulated
 * clicks, keys and menu picks. A test first asserts ready(), then changes the model or uses the
 * controls, and reads the result from the items or from the model. Checks read item properties
 * directly; click() and draw() render a frame first, because they depend on finished layout. The
 * last test also saves pictures and measures text contrast in both schemes.
 */
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/quote/QuoteCustomerView.h"
#include "app/panel/ItemPanel.h"
#include "app/platform/TarnelWindow.h"
#include "app/shell/AppRoot.h"
#include "app/theme/ThemedRoot.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The customer section alone in its card, over the demo quote of an application model, on the
// offscreen platform.
constexpr const char* customerCardQml = R"(import QtQuick
import Tarnel
ThemeWindowBackground {
    id: root
    required property AppModel model
    required property QuoteModel quote
    property bool firstNameFocused: false
    property int retries: 0
    width: 660
    height: 1000
    QuoteSectionCard {
        objectName: "card"
        x: 10
        y: 10
        width: 640
        title: "Customer \u00B7 Zoho Books"
        QuoteCustomerSection {
            objectName: "section"
            width: parent.width
            model: root.model
            quote: root.quote
            firstNameFocused: root.firstNameFocused
            onConfirmRetry: root.retries += 1
        }
    }
})";

// Holds one complete, separate application model, theme and window, so a test that builds a fresh
// one starts from the same demo state whatever ran before.
class CustomerSectionView {
public:
    // The steps before setSource() must stay before it: loading builds the QML at once, and by
    // then the import path, the theme, the installed root objects and the initial properties have
    // to be in place.
    explicit CustomerSectionView(ThemeScheme scheme = ThemeScheme::light) : model_(fixture_.start())
    {
        model_.useDemo();
        items_ = std::make_unique<ItemPanel>(model_.itemDirectory());
        QFile file(folder_.filePath(QStringLiteral("CustomerSectionHost.qml")));
        // If the file can't be opened nothing is written, so the load fails and ready() answers
        // false instead of the constructor reporting it.
        if (file.open(QIODevice::WriteOnly)) file.write(customerCardQml);
        file.close();
        view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        showScheme(scheme);
        AppRoot::install(*view_.engine(), &model_, items_.get());
        // The host QML declares both properties as required, so they have to be given as initial
        // properties; setting them after loading would be too late and creation would fail.
        view_.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&model_)},
                                    {QStringLiteral("quote"), QVariant::fromValue(&model_.quote())}});
        view_.setSource(QUrl::fromLocalFile(file.fileName()));
        view_.show();
    }

    // To be asserted before anything else, since root() is null when loading failed. The QML
    // errors are printed first, because a bare false would not tell which line of QML broke; after
    // that it waits for the window to be exposed, which mouse and key events rely on.
    bool ready()
    {
        if (view_.status() != QQuickView::Ready) {
            for (const QQmlError& error : view_.errors()) qWarning("%s", qPrintable(error.toString()));
            return false;
        }
        return QTest::qWaitForWindowExposed(&view_);
    }

    void showScheme(ThemeScheme scheme)
    {
        // Motion is reduced so that checks made right after a change, and the pictures, are less
        // likely to catch an item halfway through an animation.
        AppearanceSettings settings;
        settings.reduceMotion = true;
        // The theme is kept in the member before it is shown, so theme() returns the same one the
        // window was given. It must be set before theme() is called, as that dereferences the
        // optional.
        theme_ = AppTheme(*Theme::preset(Theme::defaultID), settings);
        ThemedRoot::of(*view_.engine())->show(*theme_, scheme);
    }

    AppModel& model() { return model_; }
    QuoteModel& quote() { return model_.quote(); }
    QQuickItem* root() const { return view_.rootObject(); }
    QQuickItem* find(const char* name) const { return findNamedItem(view_.rootObject(), QLatin1String(name)); }
    // Shown, with room on screen: hidden parents hide it too.
    bool shows(const char* name) const
    {
        // A name that isn't found counts as not shown, so blocks which exist only in some states
        // can be checked the same way. The price is that a misspelt name also passes a "not shown"
        // check.
        const QQuickItem* item = find(name);
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }
    bool enabled(const char* name) const
    {
        // isEnabled() takes the parents into account: a field inside a disabled group reads as
        // disabled though its own property was not touched. A missing item also answers false.
        const QQuickItem* item = find(name);
        return item && item->isEnabled();
    }
    QString text(const char* name) const
    {
        // Reads the property whether or not the item is visible, so the text of a hidden item can
        // be compared too. A missing item gives an empty string.
        const QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    // The titles of a menu's entries, in order.
    QStringList menuTitles(const char* name) const
    {
        // The menu must exist, as the result of find() is used unchecked. A list built in
        // JavaScript can arrive wrapped in a QJSValue, which toList() would not unpack, so it is
        // turned into a plain variant first.
        QVariant options = find(name)->property("options");
        if (options.canConvert<QJSValue>()) options = options.value<QJSValue>().toVariant();
        QStringList titles;
        for (const QVariant& option : options.toList())
            titles.append(option.toMap().value(QStringLiteral("title")).toString());
        return titles;
    }
    QString menuChoice(const char* name) const { return find(name)->property("currentTitle").toString(); }
    // Picks an entry of a menu as the pointer would: the menu writes its choice and says so.
    void choose(const char* name, const QString& value)
    {
        // Both steps matter: the property write alone would not run the handlers of "chosen", and
        // those carry the choice to the quote. The value is an entry's id such as "11", not its
        // title, and an empty string stands for no choice.
        QQuickItem* menu = find(name);
        menu->setProperty("selection", value);
        QMetaObject::invokeMethod(menu, "chosen", Q_ARG(QVariant, value));
    }
    // Lays out what the model changed: drawing a frame at once polishes every item first.
    QImage settle() { return view_.grabWindow(); }
    void click(const char* name)
    {
        // Without a fresh layout the item could still have its old position, or no size yet, and
        // the click would land somewhere else.
        settle();
        const QQuickItem* item = find(name);
        // A failed check returns from this helper alone. The calling test is marked as failed but
        // goes on to its next statement.
        QVERIFY2(item && item->isVisible(), name);
        // The centre is mapped from the item's own coordinates to the scene's, which are the
        // window's. It must lie inside the window, and nothing may cover it, for the item to get
        // the click.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&view_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    // The click gives the field the keyboard. Text already there is not removed, so a field that
    // has content must be emptied first if the new text is to stand alone.
    void type(const char* name, const QString& text)
    {
        click(name);
        typeHere(text);
    }
    // Keys to whatever has the keyboard.
    void typeHere(const QString& text)
    {
        // Keys are sent one character at a time through toLatin1(), so the text has to stay within
        // Latin-1.
        for (const QChar character : text) QTest::keyClick(&view_, character.toLatin1());
    }
    QQuickView& view() { return view_; }
    const AppTheme& theme() const { return *theme_; }

    // Returns the same image it saves, so what is measured is what a person sees in the file. The
    // name carries no extension, and the folder is made once in initTestCase().
    QImage draw(const QString& name)
    {
        QImage image = settle();
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/") + name + QStringLiteral(".png"));
        return image;
    }

private:
    // The order of these members matters. model_ is bound to what fixture_ starts, so fixture_
    // comes above it, and the window comes last so that it is destroyed first, while the model,
    // the panel and the theme its QML uses still exist.
    QTemporaryDir folder_;
    AppModelFixture fixture_;
    AppModel& model_;
    std::unique_ptr<ItemPanel> items_;
    std::optional<AppTheme> theme_;
    TarnelWindow view_;
};

// Sets no company or currency, so the company line expected for customer 201 does not come from
// here.
Customer demoCustomer(const std::string& id, const std::string& name)
{
    Customer customer;
    customer.id = id;
    customer.name = name;
    customer.status = "active";
    return customer;
}

// Gives the "#rrggbb" form that the contrast function is fed, dropping alpha. This is one reason
// why texts in faded items are left out of the measuring.
QString describeColor(const QColor& color) { return color.name(QColor::HexRgb); }

// Every text shown in `item` on the card's ground and drawn at full strength. Fields draw on their
// own ground, and the toolkit's field chooses its placeholder's tone: those are left to it.
void collectTexts(QQuickItem* item, QList<QQuickItem*>& into)
{
    // Returning here skips the whole subtree. That is needed for opacity, because opacity() gives
    // an item's own value: a text at 1 inside a parent at 0.5 is drawn faded, and only stopping at
    // the parent keeps it out.
    if (!item->isVisible() || item->opacity() < 1 || !item->isEnabled()) return;
    if (item->inherits("QQuickTextInput")) return;
    // The toolkit's text classes are private, so they are recognised by class name. inherits()
    // also accepts types derived from them, which covers labels defined in QML.
    if ((item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) &&
        !item->property("text").toString().isEmpty())
        into.append(item);
    for (QQuickItem* child : item->childItems()) collectTexts(child, into);
}

}  // namespace

// The tests share no view or model: each builds its own, and those with a _data table do so again
// for each row, so a row can be added or moved without affecting the others.
class QuoteCustomerViewTests : public QObject {
    Q_OBJECT

    // What the sync would have brought from Zoho CRM.
    static void syncedChoices(QuoteModel& quote, std::vector<CRMPipeline> pipelines, std::vector<CRMCampaign> campaigns)
    {
        // Replaces both lists outright, so an entry left out here is one Zoho no longer lists. The
        // fields are written directly, which tells nobody, so changed() is emitted by hand for the
        // menus to read the lists again.
        QuoteCRMChoices& crm = quote.crm();
        crm.pipelines_ = std::move(pipelines);
        crm.pipelinesSyncedAt_ = Date();
        crm.campaigns_ = std::move(campaigns);
        crm.campaignsLoaded_ = true;
        Q_EMIT crm.changed();
    }

private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer")); }
    // Runs before each test and each data row, not once like initTestCase().
    void init() { failOnQmlWarnings(); }

    void eachStateShowsItsBlock_data();
    void eachStateShowsItsBlock();
    void customersAndNewCustomersTakeTurns();
    void theFormLocksAsTheZohoStepsComplete_data();
    void theFormLocksAsTheZohoStepsComplete();
    void typingWritesTheForm();
    void menusKeepASavedChoiceZohoNoLongerLists();
    void differingCurrenciesWarnInEveryState();
    void aLoadingQuoteHoldsEveryControl();
    void drawsReadablyInLightAndDark();
};

void QuoteCustomerViewTests::eachStateShowsItsBlock_data()
{
    // "shown" names the one block of the four that may be visible. An empty "chooseTitle" means
    // that the whole row of customer choices is absent.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("chooseTitle");
    QTest::newRow("no customer") << "none"
                                 << "noCustomer"
                                 << "Choose from Customers";
    QTest::newRow("matching, none yet") << "matching"
                                        << "customerMatching"
                                        << "Choose from Customers";
    QTest::newRow("matching, one held") << "matching again"
                                        << "customerMatching"
                                        << "Choose another customer";
    QTest::newRow("matched") << "customer"
                             << "customerCard"
                             << "Choose another customer";
    QTest::newRow("imported") << "imported"
                              << "customerCard"
                              << "Choose another customer";
    QTest::newRow("new customer") << "new"
                                  << "newCustomerFields"
                                  << "";
}

void QuoteCustomerViewTests::eachStateShowsItsBlock()
{
    QFETCH(QString, state);
    QFETCH(QString, shown);
    QFETCH(QString, chooseTitle);
    CustomerSectionView view;
    QVERIFY(view.ready());
    QuoteModel& quote = view.quote();
    // For "matching again" the customer has to be selected before matching starts, because a
    // customer already held is what turns the button's title into "Choose another customer". Plain
    // "matching" skips this line and keeps the first title.
    if (state == "customer" || state == "matching again") quote.selectCustomer(demoCustomer("201", "Maren Holloway"));
    if (state.startsWith("matching")) quote.setIsResolvingCustomer(true);
    // The pasted text gives a name but no Books customer, so the card must ask for a match. Its
    // sums agree: 2 × 189.50 = 379.00.
    if (state == "imported")
        quote.importQuoteText(
            "Quote\nCustomer: Ann Lee\nCurrency: USD\n\nItems:\n1. B24 — Base cabinet: 2 ea × 189.50 = "
            "379.00\n\nSubtotal: USD 379.00\nEstimated total: USD 379.00",
            {}, QuoteSheet{});
    if (state == "new") view.model().composer().startNewCustomerQuote();

    const char* blocks[] = {"noCustomer", "customerMatching", "customerCard", "newCustomerFields"};
    // Checks all four blocks, so a state that showed its own block together with a leftover one
    // would fail as well.
    for (const char* block : blocks) QCOMPARE(view.shows(block), shown == QLatin1String(block));
    QCOMPARE(view.shows("customerChoices"), !chooseTitle.isEmpty());
    if (!chooseTitle.isEmpty()) {
        QCOMPARE(view.text("chooseCustomer"), chooseTitle);
        QCOMPARE(view.text("newCustomer"), QStringLiteral("New customer · Ctrl+Shift+N"));
        QVERIFY(view.enabled("chooseCustomer") && view.enabled("newCustomer"));
    }
    if (state == "none")
        QVERIFY(view.text("noCustomer")
                    .startsWith("In Customers, select the customer for this quote and press Alt+Enter."));
    // The text is reached by position, as the second child of the block. Putting another item
    // ahead of it in the QML means changing this index.
    if (state.startsWith("matching"))
        QCOMPARE(view.find("customerMatching")->childItems().at(1)->property("text").toString(),
                 QStringLiteral("Matching the selected customer in Zoho Books…"));
    if (state == "customer") {
        QCOMPARE(view.text("customerName"), QStringLiteral("Maren Holloway"));
        QCOMPARE(view.text("customerCompany"), QStringLiteral("Holloway Kitchens · Demo"));
        QVERIFY(view.shows("customerCompany"));
        QCOMPARE(view.text("customerMatch"), QStringLiteral("Matched to this Books organization · USD"));
    }
    if (state == "imported") {
        QCOMPARE(view.text("customerName"), QStringLiteral("Ann Lee"));
        QVERIFY(!view.shows("customerCompany"));
        QCOMPARE(view.text("customerMatch"),
                 QStringLiteral("Imported name · choose the matching Books customer · USD"));
    }
    QVERIFY(!view.shows("currencyWarning"));
}

// "Choose from Customers" leaves for the Customers mode; the customer picked there lands on the
// quote; "New customer" comes back with the form, "Use existing customer" leaves again, and a
// customer picked then ends the form; "Clear" takes the customer off and keeps the lines.
void QuoteCustomerViewTests::customersAndNewCustomersTakeTurns()
{
    CustomerSectionView view;
    QVERIFY(view.ready());
    AppModel& model = view.model();
    QuoteModel& quote = view.quote();
    // Gives the quote one line, so the end of the test can tell clearing the customer from
    // clearing the quote.
    quote.add(model.allItems().front());
    // The quote has to be presented first, or finding it not presented after the click would prove
    // nothing.
    quote.show();
    view.click("chooseCustomer");
    QCOMPARE(model.searchMode(), SearchMode::customers);
    QVERIFY(!quote.isPresented());

    quote.selectCustomer(demoCustomer("202", "Theo Brandt"));
    // Retries for a while instead of checking once, because the card may appear a few events after
    // the selection.
    QTRY_VERIFY(view.shows("customerCard"));
    QCOMPARE(view.text("customerName"), QStringLiteral("Theo Brandt"));
    QCOMPARE(quote.draft().customer()->id, std::string("202"));

    view.click("newCustomer");
    QCOMPARE(model.searchMode(), SearchMode::items);
    QVERIFY(quote.isPresented());
    QVERIFY(quote.isNewCustomer());
    QTRY_VERIFY(view.shows("newCustomerFields"));
    QVERIFY(!view.shows("customerChoices"));
    QVERIFY(!view.shows("customerCard"));
    QCOMPARE(view.text("useExistingCustomer"), QStringLiteral("Use existing customer"));

    view.click("useExistingCustomer");
    QCOMPARE(model.searchMode(), SearchMode::customers);
    // Leaving for the Customers mode does not end the form yet. Only picking a customer there
    // does, so someone who comes back without a pick still has what was typed.
    QVERIFY(quote.isNewCustomer());
    quote.selectCustomer(demoCustomer("201", "Maren Holloway"));
    QTRY_VERIFY(view.shows("customerCard"));
    QVERIFY(!view.shows("newCustomerFields"));
    QCOMPARE(view.text("customerName"), QStringLiteral("Maren Holloway"));

    view.click("clearCustomer");
    QTRY_VERIFY(view.shows("noCustomer"));
    QCOMPARE(quote.lineCount(), 1);
    QCOMPARE(quote.notice(), std::optional<std::string>("Quote customer cleared; items were kept."));
}

void QuoteCustomerViewTests::theFormLocksAsTheZohoStepsComplete_data()
{
    // "personOpen" covers the name and contact fields, "dealOpen" the deal fields. They close
    // separately: a lead fixes the person, while the deal stays open until conversion is done or a
    // step is pending. "different" tells whether starting over is offered, and an empty "retry"
    // means no recovery block.
    QTest::addColumn<QString>("progress");
    QTest::addColumn<bool>("personOpen");
    QTest::addColumn<bool>("dealOpen");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<bool>("different");
    QTest::addColumn<QString>("retry");
    QTest::newRow("nothing in Zoho") << "" << true << true << "Use existing customer" << false << "";
    QTest::newRow("lead made") << "lead" << false << true << "Choose another customer" << true << "";
    QTest::newRow("lead converted") << "converted" << false << false << "Choose another customer" << true << "";
    QTest::newRow("lead unconfirmed") << "pending" << false << false << "Choose another customer" << true
                                      << "Check Zoho, then retry…";
    QTest::newRow("Books import unconfirmed") << "import pending" << false << false << "Choose another customer" << true
                                              << "Customer not in Books? Check before retrying…";
    QTest::newRow("creating") << "creating" << false << false << "Choose another customer" << false << "";
}

void QuoteCustomerViewTests::theFormLocksAsTheZohoStepsComplete()
{
    QFETCH(QString, progress);
    QFETCH(bool, personOpen);
    QFETCH(bool, dealOpen);
    QFETCH(QString, leave);
    QFETCH(bool, different);
    QFETCH(QString, retry);
    CustomerSectionView view;
    QVERIFY(view.ready());
    QuoteModel& quote = view.quote();
    view.model().composer().startNewCustomerQuote();
    // Opens the deal options while the form is still unlocked. enabled() answers false for an item
    // that isn't found, so the row with everything open needs the stage and pipeline controls to
    // be there.
    view.click("dealOptions");
    NewCustomerQuoteProgress steps;
    // The records build on each other. "import pending", for example, gets lead 5101, the
    // converted ids 61, 62 and 63, and then a pending step, so it shows both records as well as
    // the retry.
    if (!progress.isEmpty()) steps.lead = CreatedCRMLead{"5101"};
    if (progress == "converted" || progress == "import pending") steps.converted = ConvertedCRMLead{"61", "62", "63"};
    if (progress == "pending") steps.pendingStep = "Converting CRM lead";
    if (progress == "import pending") steps.pendingStep = "Linking CRM account to Books";
    if (progress == "creating") steps.pendingStep = "Creating CRM lead";
    quote.setNewCustomerProgress(steps);
    // A pending step alone means an unconfirmed result that can be retried. With creation running,
    // the same kind of step is simply in progress, so neither a retry nor a different customer is
    // offered.
    if (progress == "creating") quote.setIsCreating(true);

    for (const char* field : {"firstName", "lastName", "email", "phone"}) QCOMPARE(view.enabled(field), personOpen);
    for (const char* control : {"dealName", "dealAmount", "campaignSource", "stage", "pipeline"})
        QCOMPARE(view.enabled(control), dealOpen);
    QCOMPARE(view.text("useExistingCustomer"), leave);
    QCOMPARE(view.enabled("useExistingCustomer"), progress != "creating");
    QCOMPARE(view.shows("differentNewCustomer"), different);
    QCOMPARE(view.shows("leadRecord"), !progress.isEmpty());
    if (!progress.isEmpty()) QCOMPARE(view.text("leadRecord"), QStringLiteral("CRM lead: 5101"));
    QCOMPARE(view.shows("conversionRecord"), progress == "converted" || progress == "import pending");
    QCOMPARE(view.shows("recovery"), !retry.isEmpty());
    QCOMPARE(view.shows("recoveryNote"), progress == "import pending");
    if (!retry.isEmpty()) {
        QCOMPARE(view.text("checkAndRetry"), retry);
        view.click("checkAndRetry");
        // The section asks for confirmation by a signal and the host counts it, so this proves
        // that one click sends it exactly once.
        QCOMPARE(view.root()->property("retries").toInt(), 1);
    }
    if (different) {
        // The records made so far are named first; once the staff confirm, the form starts over.
        view.click("differentNewCustomer");
        // The first click only raises the question and leaves the form started. The form is let go
        // on confirmation, and the name field, locked in these rows by the lead, opens again.
        QVERIFY2(quote.newCustomer().checkpointQuestion(), quote.notice().value_or("-").c_str());
        QVERIFY(quote.newCustomerStarted());
        quote.newCustomer().confirmCheckpointSetAside();
        QVERIFY(!quote.newCustomerStarted());
        QVERIFY(quote.notice()->starts_with(
            "Quote items were kept for a different customer. Existing records remain in Zoho."));
        QVERIFY(view.enabled("firstName"));
    }
}

void QuoteCustomerViewTests::typingWritesTheForm()
{
    CustomerSectionView view;
    QVERIFY(view.ready());
    QuoteModel& quote = view.quote();
    view.model().composer().startNewCustomerQuote();
    // Checked beforehand so that the focus seen below is known to come from the property and not
    // from loading.
    QVERIFY(!view.find("firstName")->hasActiveFocus());
    view.root()->setProperty("firstNameFocused", true);
    QTRY_VERIFY(view.find("firstName")->hasActiveFocus());
    // No click here: the letters reach the form only if the field really took the keyboard.
    view.typeHere(QStringLiteral("Ann"));
    QCOMPARE(quote.newCustomerForm().firstName, std::string("Ann"));
    view.type("lastName", QStringLiteral("Lee"));
    view.type("dealName", QStringLiteral("Kitchen"));
    QCOMPARE(quote.newCustomerForm().lastName, std::string("Lee"));
    QCOMPARE(quote.newCustomerForm().dealName, std::string("Kitchen"));

    // The amount is tidied when its editing ends, and kept as typed when it does not read.
    for (const auto& [typed, kept] : {std::pair{"1200.5", "1200.50"}, {"1,200", "1,200"}}) {
        QQuickItem* amount = view.find("dealAmount");
        // The second round would otherwise type after the "1200.50" left by the first.
        amount->setProperty("text", QString());
        view.type("dealAmount", QString::fromLatin1(typed));
        // While editing goes on the form holds exactly what was typed. Clicking the email field
        // ends the editing, and then "1200.5" becomes "1200.50" while "1,200" stays as it is.
        QCOMPARE(quote.newCustomerForm().amount, std::string(typed));
        view.click("email");
        QCOMPARE(quote.newCustomerForm().amount, std::string(kept));
        QCOMPARE(view.text("dealAmount"), QString::fromLatin1(kept));
    }
    QCOMPARE(view.text("stage"), QStringLiteral("Qualification"));
}

// A campaign and a pipeline the form saved that Zoho CRM no longer lists stay in their menus,
// marked, and choosing that entry again keeps them rather than clearing the choice.
void QuoteCustomerViewTests::menusKeepASavedChoiceZohoNoLongerLists()
{
    CustomerSectionView view;
    QVERIFY(view.ready());
    QuoteModel& quote = view.quote();
    view.model().composer().startNewCustomerQuote();
    view.click("dealOptions");
    // Before any sync the menu holds just its prompt.
    QCOMPARE(view.menuTitles("pipeline"), QStringList{"Select a pipeline…"});
    QCOMPARE(view.menuChoice("campaignSource"), QStringLiteral("Choose a campaign source…"));
    QVERIFY(view.text("closingDate").endsWith(" · one week from creation"));

    syncedChoices(quote, {CRMPipeline{"5", "Retail", "Retail sales", "40", "Standard"}},
                  {CRMCampaign{"11", "Walk-in"}, CRMCampaign{"12", "Home show"}});
    QCOMPARE(view.menuTitles("campaignSource"),
             (QStringList{"Choose a campaign source…", "None", "Walk-in", "Home show"}));
    view.choose("campaignSource", QStringLiteral("11"));
    QCOMPARE(view.menuChoice("campaignSource"), QStringLiteral("Walk-in"));
    QVERIFY(view.text("closingDate").endsWith(" · today, for a walk-in"));
    // An empty choice is a decision of its own: the menu now says "None" and not the prompt it
    // showed before anything was picked. The closing date also goes back from today to one week.
    view.choose("campaignSource", QString());
    QCOMPARE(view.menuChoice("campaignSource"), QStringLiteral("None"));
    QVERIFY(view.text("closingDate").endsWith(" · one week from creation"));

    view.choose("campaignSource", QStringLiteral("12"));
    view.choose("pipeline", QStringLiteral("5"));
    QCOMPARE(view.menuChoice("pipeline"), QStringLiteral("Retail · Standard"));
    // Drops pipeline 5 and campaign 12, the two just chosen, while campaign 11 stays listed.
    syncedChoices(quote, {CRMPipeline{"6", "Trade", "Trade sales", "41", "Trade"}}, {CRMCampaign{"11", "Walk-in"}});
    // The lost pipeline sits between the prompt and the listed ones. Its title also changes, from
    // "Retail · Standard" to "Retail sales (unavailable)".
    QCOMPARE(view.menuTitles("pipeline"),
             (QStringList{"Select a pipeline…", "Retail sales (unavailable)", "Trade · Trade"}));
    QCOMPARE(view.menuChoice("pipeline"), QStringLiteral("Retail sales (unavailable)"));
    QCOMPARE(view.menuChoice("campaignSource"), QStringLiteral("Home show (unavailable)"));
    // Keeping the old choice visible does not make it usable: the quote still asks for an
    // available pipeline.
    QCOMPARE(quote.crm().pipelineSelectionBlocker(),
             std::optional<std::string>("Choose an available CRM pipeline for the new deal."));

    view.choose("campaignSource", QStringLiteral("12"));
    view.choose("pipeline", QStringLiteral("5"));
    QCOMPARE(quote.newCustomerForm().campaignID, std::optional<std::string>("12"));
    QCOMPARE(quote.newCustomerForm().pipelineID, std::optional<std::string>("5"));
    QCOMPARE(view.menuChoice("campaignSource"), QStringLiteral("Home show (unavailable)"));

    // A pipeline refused by the model leaves the menu on the quote's choice.
    view.choose("pipeline", QStringLiteral("6"));
    QCOMPARE(view.menuChoice("pipeline"), QStringLiteral("Trade · Trade"));
    // Once the lead is converted the pipeline can't change. choose() has already written an empty
    // selection into the menu, so the title is right only if the menu is set back to the quote's
    // pipeline.
    NewCustomerQuoteProgress converted;
    converted.lead = CreatedCRMLead{"1"};
    converted.converted = ConvertedCRMLead{"2", "3", "4"};
    quote.setNewCustomerProgress(converted);
    view.choose("pipeline", QString());
    QCOMPARE(view.menuChoice("pipeline"), QStringLiteral("Trade · Trade"));
}

void QuoteCustomerViewTests::differingCurrenciesWarnInEveryState()
{
    CustomerSectionView view;
    QVERIFY(view.ready());
    QuoteModel& quote = view.quote();
    struct Case {
        const char* inventory;
        const char* books;
        bool warns;
    };
    // The warning needs two known currencies that differ. USD against CAD warns, but an empty code
    // on either side does not, as there is nothing to compare yet.
    for (const Case& each :
         {Case{"USD", "CAD", true}, Case{"USD", "USD", false}, Case{"", "CAD", false}, Case{"USD", "", false}}) {
        quote.configure(nullptr, Organization{"1", "Shop", each.inventory, 2},
                        Organization{"2", "Books", each.books, 2}, ZohoRegion::us, std::nullopt, std::nullopt);
        QCOMPARE(view.shows("currencyWarning"), each.warns);
        // Repeats the check with the form open, because the warning must not depend on which block
        // is showing.
        view.model().composer().startNewCustomerQuote();
        QVERIFY(view.shows("newCustomerFields"));
        QCOMPARE(view.shows("currencyWarning"), each.warns);
    }
    // The last case hides the warning, but text() reads hidden items too, so the wording can still
    // be compared here.
    QCOMPARE(view.text("currencyWarning"),
             QStringLiteral("The Inventory catalog, Books organization, and selected customer must use the same "
                            "currency. Creation is blocked so catalog prices are not silently relabeled."));
}

// While a Books quote loads into the composer nothing of the section can be used, though the
// section itself stays enabled (the pane never disables a whole card).
void QuoteCustomerViewTests::aLoadingQuoteHoldsEveryControl()
{
    CustomerSectionView view;
    QVERIFY(view.ready());
    QuoteModel& quote = view.quote();
    quote.selectCustomer(demoCustomer("201", "Maren Holloway"));
    quote.setIsLoadingQuote(true);
    for (const char* control : {"chooseCustomer", "newCustomer", "clearCustomer"})
        QVERIFY2(!view.enabled(control), control);
    // Enabling the same controls again shows that loading was what held them, and not some other
    // part of the state.
    quote.setIsLoadingQuote(false);
    for (const char* control : {"chooseCustomer", "newCustomer", "clearCustomer"})
        QVERIFY2(view.enabled(control), control);

    view.model().composer().startNewCustomerQuote();
    quote.setIsLoadingQuote(true);
    for (const char* control : {"useExistingCustomer", "firstName", "dealName", "campaignSource"})
        QVERIFY2(!view.enabled(control), control);
    // isEnabled() includes the parents, so this also shows that nothing around the section was
    // disabled; the controls are held one level further down.
    QVERIFY(view.find("section")->isEnabled());
    QVERIFY(!view.shows("workflowStatus"));
}

// The matched customer and the new customer's form, light and dark, written for a reviewer; every
// text drawn at full strength reads at 4.5:1 or better on the card.
void QuoteCustomerViewTests::drawsReadablyInLightAndDark()
{
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        // A new view for each scheme, so the dark pass does not inherit the form filled in by the
        // light one.
        CustomerSectionView view(scheme);
        QVERIFY(view.ready());
        QuoteModel& quote = view.quote();
        quote.selectCustomer(demoCustomer("201", "Maren Holloway"));
        QTRY_VERIFY(view.shows("customerCard"));
        const auto measure = [&](const QImage& image) {
            QQuickItem* card = view.find("card");
            // Takes the ground from a point 6 units inside the card's left edge at half height,
            // which must stay clear of content. The image is in device pixels, hence the factor:
            // with the card at x 10 the point is at 16, or pixel 32 at a ratio of 2.
            const QPointF inside = card->mapToScene(QPointF(6, card->height() / 2));
            const QColor ground = image.pixelColor((inside * image.devicePixelRatio()).toPoint());
            QList<QQuickItem*> texts;
            collectTexts(view.find("section"), texts);
            // An empty list would pass the loop below without measuring anything.
            QVERIFY(texts.size() >= 3);
            for (QQuickItem* text : texts) {
                // The colour comes from the item and not from the image, where smoothed glyph
                // edges blend into the ground.
                const QColor colour = text->property("color").value<QColor>();
                const double ratio =
                    ThemeColor::contrast(describeColor(colour).toStdString(), describeColor(ground).toStdString());
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 \"%2\": %3 on %4 is %5:1")
                                                      .arg(suffix, text->property("text").toString(),
                                                           describeColor(colour), describeColor(ground))
                                                      .arg(ratio, 0, 'f', 2)));
            }
        };
        measure(view.draw(QStringLiteral("customer-matched") + suffix));

        for (std::size_t index = 0; index < 3; ++index) quote.add(view.model().allItems().at(index));
        view.model().composer().startNewCustomerQuote();
        // The lists must arrive before the picks below, so that the chosen ids have entries and
        // the picture shows their titles.
        syncedChoices(quote, {CRMPipeline{"5", "Retail", "Retail sales", "40", "Standard"}},
                      {CRMCampaign{"11", "Walk-in"}, CRMCampaign{"12", "Home show"}});
        view.type("firstName", QStringLiteral("Ann"));
        view.type("lastName", QStringLiteral("Lee"));
        view.type("dealName", QStringLiteral("Lee kitchen"));
        view.choose("campaignSource", QStringLiteral("11"));
        view.click("dealOptions");
        view.choose("pipeline", QStringLiteral("5"));
        measure(view.draw(QStringLiteral("customer-new") + suffix));

        NewCustomerQuoteProgress steps;
        // A lead with a pending step is the unconfirmed state, so this picture adds the recovery
        // texts. Fields locked by it are disabled, and collectTexts() leaves them out of the
        // measuring.
        steps.lead = CreatedCRMLead{"5101"};
        steps.pendingStep = "Converting CRM lead";
        quote.setNewCustomerProgress(steps);
        measure(view.draw(QStringLiteral("customer-new-pending") + suffix));
    }
}

TARNEL_TEST_SUITE(QuoteCustomerViewTests);

}  // namespace tarnel::testing

#include "QuoteCustomerViewTests.moc"
