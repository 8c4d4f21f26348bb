// The sections of the document detail drawn in the real panel: a quote's Square payment links on
// the loopback Planwright with their two confirmations, an invoice's payments from the directory
// of payments received, and a payment's applications, a sales return's receipts and the send
// section in demo mode; each drawn in light and dark.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/DocumentMessaging.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/documents/PaymentLinksView.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/panel/ItemPanel.h"
#include "app/platform/TarnelWindow.h"
#include "core/common/Json.h"
#include "core/storage/DocumentStore.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFloat16>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// A quote's links are read with GET on this path, and the amount test counts POSTs on it as
// attempts to make a link. Actions on an existing link go to the path below. sent() compares whole
// paths, so the two kinds of POST are counted apart.
constexpr const char* sectionLinksPath = "/api/tarnel/payment-links";
constexpr const char* sectionActionsPath = "/api/tarnel/payment-links/actions";

// Amounts are whole currency units, so 400 is drawn as $400.00. The organization, quote and
// customer are those of sectionQuote and of the signed-in account, which is how a link comes to
// belong to the quote shown.
Json sectionLink(const std::string& id, const std::string& state, int amount, const Json& extra)
{
    Json json{{"id", id},           {"organizationId", "100"}, {"estimateId", "4100"}, {"estimateNumber", "QT-9"},
              {"customerId", "99"}, {"currency", "USD"},       {"amount", amount},     {"state", state}};
    // `extra` is written over the defaults, so a key it shares with them wins and a new key is
    // added. An empty object leaves the plain link.
    for (auto member = extra.begin(); member != extra.end(); ++member) json[member.key()] = member.value();
    return json;
}

Answer sectionLinks(const std::vector<Json>& links)
{
    // Starting from an array rather than a null value keeps "links" a list even when `links` is
    // empty.
    Json list = Json::array();
    for (const Json& entry : links) list.push_back(entry);
    return Answer::json(200, writeJson(Json{{"configured", true}, {"asked", 0}, {"links", list}}));
}

// Used twice: as the saved directory record and as the relayed answer for the quote's details, so
// both tell the same story. The total of 1250.00 is exactly the 400 and 850 of the two prepared
// links, which leaves nothing to ask for.
const Json sectionQuote{{"estimate_id", "4100"},  {"estimate_number", "QT-9"}, {"customer_name", "Ada Park"},
                        {"customer_id", "99"},    {"status", "sent"},          {"date", "2026-12-01"},
                        {"currency_code", "USD"}, {"total", "1250.00"}};
// The balance is the total less what payment 801 applies: 1000.00 - 400.00 = 600.00. Keep the
// three in step when changing one.
const Json sectionInvoice{
    {"invoice_id", "7100"}, {"invoice_number", "INV-100"}, {"customer_name", "Ada Park"}, {"customer_id", "99"},
    {"status", "sent"},     {"date", "2026-12-01"},        {"currency_code", "USD"},      {"total", "1000.00"},
    {"balance", "600.00"}};

// The day is the last digit of the id, so "801" is dated 2026-12-01 and "804" 2026-12-04. The id
// must not be empty, as substr would throw, nor end in 0, which would give day 00. The amount
// stays 400.00 whatever `unused` says.
Json receivedPayment(const std::string& id, const std::string& customer, const std::string& currency,
                     const std::string& unused, const Json& invoices)
{
    return Json{{"payment_id", id},
                {"payment_number", "PAY-" + id},
                {"customer_name", "Ada Park"},
                {"customer_id", customer},
                {"date", "2026-12-0" + id.substr(id.size() - 1)},
                {"payment_mode", "Check"},
                {"reference_number", "R" + id},
                {"currency_code", currency},
                {"amount", "400.00"},
                {"unused_amount", unused},
                {"invoices", invoices}};
}

// The real panel over a signed-in model of the North Shop, whose Planwright account is read and
// whose document directories hold `records`, saved as snapshots synced just now.
struct SignedInSectionsPanel {
    // The order of these members matters. They are initialised from top to bottom, and `model`
    // refers to what the fixture started while `items` and `view` are built on the model. They are
    // destroyed in reverse, so the window goes before the model it shows.
    AppModelFixture fixture;
    AppModel& model;
    ItemPanel items;
    TarnelWindow view;

    // `prepare` runs inside started(), before the window is filled, so the panel's first drawing
    // already has the saved directories and the server's answers behind it.
    SignedInSectionsPanel(ThemeScheme scheme, const std::function<void(AppModelFixture&)>& prepare)
        : model(started(fixture, prepare)), items(model.itemDirectory())
    {
        showPanelContent(view, model, items, scheme, QSize(940, 900));
    }

    // Static because it runs in the constructor's initialiser list, while the other members do not
    // exist yet; it may touch only the fixture handed to it.
    static AppModel& started(AppModelFixture& fixture, const std::function<void(AppModelFixture&)>& prepare)
    {
        fixture.session.answerAccount("sam@example.com", "100", "North Shop");
        fixture.session.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
        // No exchange takes the quotes shown: a link may be asked for once that is read.
        fixture.session.server.on("GET", "/api/tarnel/refunds",
                                  Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[]})"));
        // The test's snapshots and answers go in before the sign-in starts, since the started
        // model may read storage and ask the server at once.
        prepare(fixture);
        return fixture.startSignedIn();
    }

    // Static so that the prepare functions can call it before there is a panel. Each call saves
    // one snapshot for one kind, which is why the invoice test calls it twice, for the invoices
    // and for the payments received.
    static void saveRecords(AppModelFixture& fixture, DocumentKind kind, const std::vector<Json>& objects)
    {
        std::vector<DocumentRecord> records;
        for (const Json& object : objects)
            records.push_back(DocumentRecord::fromZoho(object, kind, fixture.clock.now(), true));
        // The organization must be the "100" that the account answer names, or the snapshot would
        // belong to another organization than the one signed in. The records and the sync share
        // the fixture's clock, so the directory counts as just read.
        DocumentStore(fixture.storage())
            .save(DocumentSnapshot{.kind = kind,
                                   .organizationID = "100",
                                   .region = ZohoRegion::us,
                                   .records = std::move(records),
                                   .syncedAt = fixture.clock.now()});
    }

    // Sheets lie on the window's content item, beside the panel.
    QQuickItem* named(const char* name) const { return findNamedItem(view.contentItem(), QLatin1String(name)); }

    // Every visible item of that name, in the order of the item tree.
    QList<QQuickItem*> allNamed(const QString& name) const
    {
        QList<QQuickItem*> found;
        QList<QQuickItem*> pending{view.contentItem()};
        // Taking from the front and appending children at the back walks level by level: items
        // nearer the root come first, and those of one level keep the order of their parents.
        // Cards that are siblings therefore come out in their drawn order.
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            // isVisible() is already false for an item under a hidden parent, so dropping the
            // whole branch here loses no visible item.
            if (!item->isVisible()) continue;
            if (item->objectName() == name) found.append(item);
            pending.append(item->childItems());
        }
        return found;
    }

    // The names of the visible action buttons under `card`, in their order.
    QStringList actionsOf(QQuickItem* card) const
    {
        QStringList shown;
        QList<QQuickItem*> pending{card};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible()) continue;
            // "linkAction-" is 11 characters long, so mid(11) leaves the action alone:
            // "linkAction-cancel" becomes "cancel".
            if (item->objectName().startsWith(QLatin1String("linkAction-"))) shown.append(item->objectName().mid(11));
            pending.append(item->childItems());
        }
        return shown;
    }

    // For items inside the document detail; the buttons of the confirmation sheets are clicked
    // with clickCentre instead, because the sheets lie outside the panel. The item must not be
    // null, as it is dereferenced here.
    void click(QQuickItem* item) { clickInDocumentDetail(view, *item); }

    // Counts from the start of the fixture, not since the last call, so a test expects 1 after its
    // first action and 2 after its second. The order of arrival is kept, which makes back() the
    // newest request.
    std::vector<ReceivedRequest> sent(const std::string& method, const std::string& path) const
    {
        std::vector<ReceivedRequest> found;
        for (const auto& request : fixture.session.server.requests())
            if (request.method == method && request.path == path) found.push_back(request);
        return found;
    }
};

// Fixes the gallery folder to the "documents" directory that initTestCase() creates. The list
// returned names the texts that are too faint on their ground, and the callers require it to be
// empty.
QStringList renderSection(QQuickView& view, QQuickItem* section, const QString& name, ThemeScheme scheme)
{
    return renderDetailSection(view, section, QStringLiteral("documents"), name, scheme);
}

// Gives one quote two links at opposite ends: L1 is open and partly paid, with a URL, and L2
// stopped while being made, without a URL or a retainer number. The pair lets a single panel show
// both sets of actions.
void prepareQuoteWithTwoLinks(AppModelFixture& fixture)
{
    SignedInSectionsPanel::saveRecords(fixture, DocumentKind::quotes, {sectionQuote});
    fixture.session.server.on("GET", AppModelFixture::relayPath,
                              zohoRelayAnswer(200, Json{{"code", 0}, {"estimate", sectionQuote}}));
    // 100 of L1's 400 is paid, in agreement with the PARTIALLY_PAID status below. In the link,
    // `{payment}` with its own braces becomes a JSON array holding this one object, which is the
    // shape of a list of payments.
    const Json payment{{"amount", 100}, {"fee", 3}, {"date", "2026-12-02"}};
    fixture.session.server.on(
        "GET", sectionLinksPath,
        sectionLinks({sectionLink("L1", "open", 400,
                                  Json{{"url", "https://squareup.com/pay/L1"},
                                       {"retainerNumber", "RET-11"},
                                       {"canCancel", true},
                                       {"checkable", true},
                                       {"squareStatus", "PARTIALLY_PAID"},
                                       {"payments", {payment}},
                                       {"waiting", "Waiting for the customer to pay the rest."}}),
                      sectionLink("L2", "creating", 850,
                                  Json{{"problem", "Zoho Books did not answer while the link was made."},
                                       {"notInBooks", {Json{{"amount", 50}, {"why", ""}}}}})}));
}

// The signed-in panel in the quotes mode with QT-9 shown and its links read.
bool quoteShown(SignedInSectionsPanel& panel)
{
    // Returns a bool instead of using QVERIFY, which on failure would only leave this helper and
    // let the test run on. The caller wraps the call in its own QVERIFY, and so stops there.
    if (!viewShown(panel.view)) return false;
    // The payments model has a setup message until the account is read. Waiting for it to go first
    // makes sure the quote is selected when its links can be asked for.
    if (!QTest::qWaitFor([&] { return !panel.model.payments().setupMessage(); }, 10000)) return false;
    panel.model.switchMode(SearchMode::quotes);
    // activeDocument() is fetched after the switch, because the active document depends on the
    // mode.
    panel.model.activeDocument()->selectID(QStringLiteral("4100"));
    // First the model must hold both links, then the panel must have drawn a card title for each.
    // With the first wait alone, a test could look for cards that are not there yet.
    return QTest::qWaitFor([&] { return panel.model.payments().links("4100").size() == 2; }, 10000) &&
           QTest::qWaitFor([&] { return panel.allNamed(QStringLiteral("linkNumber")).size() == 2; }, 5000);
}

void prepareInvoiceWithPayments(AppModelFixture& fixture)
{
    const Json appliedHere = Json::array({Json{{"invoice_id", "7100"},
                                               {"invoice_number", "INV-100"},
                                               {"amount_applied", "400.00"},
                                               {"invoice_amount", "1000.00"}}});
    SignedInSectionsPanel::saveRecords(fixture, DocumentKind::invoices, {sectionInvoice});
    SignedInSectionsPanel::saveRecords(fixture, DocumentKind::paymentsReceived,
                                       {receivedPayment("801", "99", "USD", "0.00", appliedHere),
                                        receivedPayment("802", "99", "usd", "150.00", Json::array()),
                                        receivedPayment("803", "99", "CAD", "90.00", Json::array()),
                                        receivedPayment("804", "55", "USD", "80.00", Json::array())});
    // The relay answers with the invoice itself, so reading its details again does not change what
    // the directory record says.
    fixture.session.server.on("GET", AppModelFixture::relayPath,
                              zohoRelayAnswer(200, Json{{"code", 0}, {"invoice", sectionInvoice}}));
}

// Types `text` key by key into the window's focused field.
void typeInSections(QQuickView& view, const QString& text)
{
    // toLatin1() gives 0 for a character outside Latin-1, so `text` must stay within it. The keys
    // go to whatever has the focus, so the field has to be clicked first.
    for (const QChar character : text) QTest::keyClick(&view, character.toLatin1());
}

// An item without that child gives an empty string instead of being left out. The texts thus stay
// in step with `items`, and a comparison fails at the item concerned rather than on a null
// pointer.
QStringList sectionTexts(const QList<QQuickItem*>& items, const char* child)
{
    QStringList texts;
    for (QQuickItem* item : items) {
        QQuickItem* found = findNamedItem(item, QLatin1String(child));
        texts.append(found ? found->property("text").toString() : QString());
    }
    return texts;
}

}  // namespace

// Each test slot builds its own panels, so no selection, request or answer carries over from one
// test to another. Q_OBJECT in a .cpp file needs the .moc included at the very end; through it
// QTest finds the private slots.
class DocumentSectionsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. mkpath() also succeeds when the directory exists, so repeated
    // runs are fine. TARNEL_GALLERY_OUTPUT must be a string literal, as it is joined to
    // "/documents" at compile time.
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents")); }
    // QTest calls init() before each test slot, so the rule about QML warnings is set afresh for
    // every test.
    void init() { failOnQmlWarnings(); }

    // Two links of one quote: a card each, with the actions of its state; "Cancel link…" asks
    // first and sends only once confirmed; "Close by hand…" wants its reason.
    void aQuoteWithTwoLinksShowsACardPerLinkAndConfirmsBeforeActing()
    {
        SignedInSectionsPanel panel(ThemeScheme::light, prepareQuoteWithTwoLinks);
        QVERIFY(quoteShown(panel));
        const QList<QQuickItem*> cards = panel.allNamed(QStringLiteral("linkCard"));
        // Checked before cards[0] and cards[1] are used, so a missing card fails here rather than
        // in an index out of range.
        QCOMPARE(cards.size(), 2);
        // L2 has no retainer number, so its card is titled "New link".
        QCOMPARE(sectionTexts(cards, "linkNumber"), (QStringList{"RET-11", "New link"}));
        const QStringList statuses = sectionTexts(cards, "linkStatus");
        const QList<QStringList> actions{panel.actionsOf(cards[0]), panel.actionsOf(cards[1])};
        // L1's state is just "open"; "Partly paid" has to come from the rest of its record, the
        // Square status and the 100 received. L2 is still "creating" but carries a problem, and
        // reads "Not finished".
        QCOMPARE(statuses, (QStringList{"Partly paid", "Not finished"}));
        // canCancel and checkable bring "cancel" and "check", and the URL is what there is to
        // copy, open or send on. L2 has none of these, and offers only to try again or to be
        // closed.
        QCOMPARE(actions[0], (QStringList{"copy", "open", "email", "text", "check", "cancel"}));
        QCOMPARE(actions[1], (QStringList{"retry", "close"}));
        // The plain buttons that pass the link on carry their symbols; the others are words alone.
        const std::vector<std::pair<const char*, const char*>> symbols{
            {"copy", "link"}, {"open", ""}, {"email", "envelope"}, {"text", "message"}, {"check", ""}, {"cancel", ""}};
        for (const auto& [action, symbol] : symbols) {
            QQuickItem* button = findNamedItem(cards[0], QLatin1String(QByteArray("linkAction-") + action));
            QVERIFY(button);
            QCOMPARE(button->property("symbol").toString(), QString::fromLatin1(symbol));
        }
        // Read, with no blocking link: the request row with both of its buttons.
        QVERIFY(panel.named("requestRow")->isVisible());
        QVERIFY(!panel.named("combineQuotesAlone")->isVisible());

        // Cancelling: asked first, kept, then confirmed.
        QQuickItem* confirmation = panel.named("cancelLinkConfirmation");
        panel.click(findNamedItem(cards[0], QLatin1String("linkAction-cancel")));
        QTRY_VERIFY(confirmation->isVisible());
        // Opening the question must not send anything by itself.
        QVERIFY(panel.sent("POST", sectionActionsPath).empty());
        clickCentre(panel.view, *panel.named("cancelLinkKeep"));
        QTRY_VERIFY(!confirmation->isVisible());
        // Pending work is run out before the requests are counted again, so that one sent late by
        // "keep" would still be noticed.
        AppModelFixture::drain();
        QVERIFY(panel.sent("POST", sectionActionsPath).empty());

        // Set before the confirming click, so the action is answered as soon as it arrives. The
        // answer is the link in its new state, with the 100 already collected kept on record.
        panel.fixture.session.server.on(
            "POST", sectionActionsPath,
            Answer::json(200,
                         writeJson(Json{{"link", sectionLink("L1", "cancelled", 400, Json{{"collected", 100}})}})));
        panel.click(findNamedItem(cards[0], QLatin1String("linkAction-cancel")));
        QTRY_VERIFY(confirmation->isVisible());
        clickCentre(panel.view, *panel.named("cancelLinkConfirm"));
        QTRY_VERIFY(!confirmation->isVisible());
        QTRY_COMPARE(panel.sent("POST", sectionActionsPath).size(), std::size_t{1});
        // The whole body is compared, so an extra member would fail too: cancelling sends the id
        // and the action, and no note.
        QCOMPARE(panel.sent("POST", sectionActionsPath).front().json(), (Json{{"id", "L1"}, {"action", "cancel"}}));
        // The action itself and any new reading of the quote's links must both be over before the
        // next step, or the cards could be replaced while the second one is being clicked.
        QTRY_VERIFY(panel.model.payments().busyIDs().empty() && panel.model.payments().loadingQuotes().empty());
        AppModelFixture::drain();

        // Closing by hand: nothing goes without a reason; the reason goes as typed, trimmed.
        QQuickItem* closing = panel.named("closeLinkConfirmation");
        // Looked up anew, because the items in `cards` may have been replaced after the
        // cancellation. The links path still gives the prepared answer, so L2 is second even when
        // the links are read again.
        QQuickItem* secondCard = panel.allNamed(QStringLiteral("linkCard"))[1];
        panel.click(findNamedItem(secondCard, QLatin1String("linkAction-close")));
        QTRY_VERIFY(closing->isVisible());
        QQuickItem* confirmClose = panel.named("closeLinkConfirm");
        QVERIFY(!confirmClose->isEnabled());
        QQuickItem* note = panel.named("closeLinkNote");
        clickCentre(panel.view, *note);
        // Spaces alone do not count as a reason, so the button stays disabled.
        typeInSections(panel.view, QStringLiteral("  "));
        QVERIFY(!confirmClose->isEnabled());
        typeInSections(panel.view, QStringLiteral("Books connection gone "));
        QTRY_VERIFY(confirmClose->isEnabled());
        // The next action concerns L2, so the answer on the actions path has to carry L2 rather
        // than the cancelled L1.
        panel.fixture.session.server.on(
            "POST", sectionActionsPath,
            Answer::json(200, writeJson(Json{{"link", sectionLink("L2", "cancelled", 850, Json::object())}})));
        clickCentre(panel.view, *confirmClose);
        QTRY_VERIFY(!closing->isVisible());
        QTRY_COMPARE(panel.sent("POST", sectionActionsPath).size(), std::size_t{2});
        // The field holds "  Books connection gone ", with two spaces before and one after; the
        // note sent has lost both ends but kept the spaces between its words.
        QCOMPARE(panel.sent("POST", sectionActionsPath).back().json(),
                 (Json{{"id", "L2"}, {"action", "close"}, {"note", "Books connection gone"}}));
        QTRY_VERIFY(panel.model.payments().busyIDs().empty());
        AppModelFixture::drain();
    }

    // What each card says of its link, and which choice shows under the cards: a link made
    // elsewhere blocks the request row and leaves "Combine quotes…" on its own line.
    void eachCardSaysWhatBecameOfItsLink()
    {
        SignedInSectionsPanel panel(ThemeScheme::light, prepareQuoteWithTwoLinks);
        QVERIFY(quoteShown(panel));
        // One link over two quotes: 400 for QT-9 and 300 for QT-10 make the 700. The deposit RET-7
        // of 100 is named in the card's text and does not lower the $700.00 shown.
        const Json combined{{"amount", 700},
                            {"quotes",
                             {Json{{"estimateId", "4100"},
                                   {"estimateNumber", "QT-9"},
                                   {"amount", 400},
                                   {"deposits", {Json{{"retainerId", "R1"}, {"number", "RET-7"}, {"amount", 100}}}}},
                              Json{{"estimateId", "4200"}, {"estimateNumber", "QT-10"}, {"amount", 300}}}}};
        // The three cancelled links must be told apart by their other members. C1 collected money
        // and reads "Closed", C2 has closedByHand and reads "Closed by hand", and C3 has neither
        // and reads "Cancelled". The refunded 0 of C3 must not produce a refund line.
        const Json links = Json::array(
            {sectionLink("C1", "cancelled", 400,
                         Json{{"collected", 100},
                              {"refunded", 25},
                              {"payments",
                               {Json{{"amount", 100}, {"fee", 3}, {"date", "2026-12-02"}, {"removedInBooks", true}}}},
                              {"combined", combined}}),
             sectionLink("C2", "cancelled", 200,
                         Json{{"closedByHand", Json{{"name", "Sam"}, {"at", "2026-12-03"}, {"note", "Paid in cash"}}}}),
             sectionLink("C3", "cancelled", 200, Json{{"refunded", 0}}),
             sectionLink("C4", "paid", 300,
                         Json{{"notInBooks", {Json{{"amount", 300}, {"why", "the retainer invoice was void"}}}},
                              {"canCancel", true}}),
             sectionLink("C5", "recorded", 300, Json{{"url", "https://squareup.com/pay/C5"}, {"checkable", true}})});
        // Replaces the two prepared links for the next reading. "other" is the link made
        // elsewhere, which stands apart from the list and gets no card of its own.
        panel.fixture.session.server.on("GET", sectionLinksPath,
                                        Answer::json(200, writeJson(Json{{"configured", true},
                                                                         {"asked", 0},
                                                                         {"links", links},
                                                                         {"other", Json{{"source", "planwright"},
                                                                                        {"ownerName", "Lee"},
                                                                                        {"state", "open"},
                                                                                        {"amount", 100},
                                                                                        {"currency", "USD"}}}})));
        // A second view over the same model, beside the one in the panel, gives the test the cards
        // as plain values. Both share the model's payments, so what load() reads here also reaches
        // the panel, on which the last checks of this test rely.
        PaymentLinksView view;
        view.setModel(&panel.model);
        view.setDocuments(panel.model.activeDocument());
        view.load();
        // Waiting for five also waits out the two links read earlier, which the view may still
        // hold at first.
        QTRY_COMPARE(view.cards().size(), 5);
        QTRY_VERIFY(!view.isLoading());
        struct Row {
            const char* status;
            QStringList lines;  // every text under the title, in order
            QStringList actions;
        };
        // Rows stand in the order of `links` and are matched to the cards by index. The wait for
        // exactly five cards keeps rows[index] within bounds, so a link added above needs a row
        // here.
        const Row rows[] = {
            {"Closed",
             {"Part of one $700.00 payment link for quotes QT-9 and QT-10, less deposit RET-7 ($100.00).",
              "$100.00 paid 2026-12-02 · fee $3.00 · since removed in Zoho",
              "$25.00 refunded in Square. Record the refund in Zoho Books."},
             {}},
            {"Closed by hand", {"Closed by hand by Sam: Paid in cash"}, {}},
            {"Cancelled", {}, {}},
            {"Paid · being recorded in Zoho",
             {"$300.00 taken in Square is not recorded in Zoho: it the retainer invoice was void. Record it in Zoho "
              "Books by hand."},
             {"showsCancel"}},
            {"Paid · recorded in Zoho", {}, {"showsCopy", "showsOpen", "showsCheck"}},
        };
        // The order of these keys is the order in which the lines are gathered, so the expected
        // lines of a row have to follow it: for C1 the combined text, then the payment, then the
        // refund.
        const QStringList textKeys{"combined",   "waiting",  "problem",     "payments",
                                   "notInBooks", "refunded", "closedByHand"};
        const QStringList actionKeys{"showsCopy",  "showsOpen",   "showsMessage", "showsRetry",
                                     "showsCheck", "showsCancel", "showsClose"};
        const QVariantList cards = view.cards();
        for (qsizetype index = 0; index < cards.size(); ++index) {
            const QVariantMap card = cards[index].toMap();
            const Row& row = rows[index];
            // The expected status is decoded as UTF-8 because some of them contain a middle dot.
            QCOMPARE(card.value(QStringLiteral("status")).toString(), QString::fromUtf8(row.status));
            QStringList lines;
            for (const QString& key : textKeys) {
                const QVariant value = card.value(key);
                // A key may hold a list of lines or a single line. A list is added whole; an empty
                // or absent string adds nothing, which is how C3 ends up with no lines.
                if (value.typeId() == QMetaType::QStringList)
                    lines += value.toStringList();
                else if (!value.toString().isEmpty())
                    lines.append(value.toString());
            }
            QCOMPARE(lines, row.lines);
            QStringList actions;
            // A key the card lacks reads as false, so an action counts only when the card says it
            // is shown.
            for (const QString& key : actionKeys)
                if (card.value(key).toBool()) actions.append(key);
            QCOMPARE(actions, row.actions);
        }
        QCOMPARE(view.choice(), QString());
        QVERIFY(!view.otherExplanation().isEmpty());
        QVERIFY(view.showsCombineAlone());
        QVERIFY(!view.canCombine());  // no package sheet to take it yet
        // From here the panel's own items are checked, not the second view. They redraw after the
        // model changes, so the first check waits.
        QTRY_VERIFY(panel.named("otherLinkText")->isVisible());
        QVERIFY(!panel.named("requestRow")->isVisible());
        QVERIFY(panel.named("combineQuotesAlone")->isVisible());
        AppModelFixture::drain();
    }

    // The amount form: opened with what is left to ask, and an amount with more decimals than the
    // currency has is refused in the form's words without anything sent.
    void anAmountMorePreciseThanTheCurrencyIsRefused()
    {
        SignedInSectionsPanel panel(ThemeScheme::light, prepareQuoteWithTwoLinks);
        QVERIFY(quoteShown(panel));
        panel.click(panel.named("requestPaymentButton"));
        QQuickItem* field = panel.named("amountField");
        QTRY_VERIFY(field->isVisible());
        // Its two unfinished links ask the $400.00 and $850.00 of its $1,250.00 already.
        QCOMPARE(field->property("text").toString(), QStringLiteral("0.00"));
        // The form takes the place of the row it was opened from.
        QVERIFY(!panel.named("requestRow")->isVisible());
        panel.click(field);
        // Selects the "0.00" already in the field so that typing replaces it; otherwise the new
        // digits would be added to the old ones.
        QTest::keyClick(&panel.view, Qt::Key_A, Qt::ControlModifier);
        typeInSections(panel.view, QStringLiteral("1250.999"));
        // The model keeps the text as typed, neither parsed nor rounded, so the third decimal is
        // still there to be refused.
        QCOMPARE(QString::fromStdString(panel.model.payments().amountText()), QStringLiteral("1250.999"));
        // Only a rise in this number would mean that a link was asked for.
        const std::size_t madeBefore = panel.sent("POST", sectionLinksPath).size();
        panel.click(panel.named("createLinkButton"));
        // Both the 2 digits and the example of 1250.00 suit the quote's currency, USD; the typed
        // 1250.999 has three.
        QTRY_COMPARE(
            panel.named("linksNotice")->property("text").toString(),
            QStringLiteral("Enter the amount to charge with at most 2 digits after the point, such as 1250.00."));
        AppModelFixture::drain();
        QCOMPARE(panel.sent("POST", sectionLinksPath).size(), madeBefore);
        // After the refusal the form stays open with the typed text, so it can be corrected
        // instead of entered again.
        QVERIFY(field->isVisible());
        QCOMPARE(field->property("text").toString(), QStringLiteral("1250.999"));

        panel.click(panel.named("cancelRequestButton"));
        QTRY_VERIFY(!field->isVisible());
        QVERIFY(panel.named("requestRow")->isVisible());
    }

    // An invoice lists the payments applied to it and the customer's unused payments in its
    // currency; its refresh reads the payments received again.
    void anInvoiceListsItsPaymentsAndTheCustomersUnusedOnes()
    {
        SignedInSectionsPanel panel(ThemeScheme::light, prepareInvoiceWithPayments);
        QVERIFY(viewShown(panel.view));
        panel.model.switchMode(SearchMode::invoices);
        panel.model.activeDocument()->selectID(QStringLiteral("7100"));
        // Waits for the section to fill; the comparisons after it can then read the items at once.
        QTRY_COMPARE(panel.allNamed(QStringLiteral("appliedPayment")).size(), 1);
        QCOMPARE(sectionTexts(panel.allNamed(QStringLiteral("appliedPayment")), "paymentNumber"),
                 QStringList{"PAY-801"});
        QCOMPARE(sectionTexts(panel.allNamed(QStringLiteral("appliedPayment")), "paymentReceived"),
                 QStringList{"Received $400.00"});
        // Exactly one entry: 801 has nothing unused, and 803 and 804 fail on currency and
        // customer.
        QCOMPARE(sectionTexts(panel.allNamed(QStringLiteral("unusedPayment")), "paymentNumber"),
                 QStringList{"PAY-802"});
        QCOMPARE(sectionTexts(panel.allNamed(QStringLiteral("unusedPayment")), "paymentUnused"),
                 QStringList{"Unused $150.00"});
        QVERIFY(panel.named("unusedPaymentsLabel")->isVisible());
        QVERIFY(!panel.named("paymentsEmpty")->isVisible());
        QVERIFY(!panel.named("paymentsUnconfirmed")->isVisible());
        // The editor that would take them is not there: neither Edit… nor Apply… is offered.
        QVERIFY(panel.allNamed(QStringLiteral("editPaymentButton")).isEmpty());

        const std::size_t relayedBefore = panel.fixture.relayed().size();
        // From here the relay answers as a list of payments instead of as an invoice.
        // has_more_page is false, so reading ends with this first page.
        panel.fixture.session.server.on(
            "GET", AppModelFixture::relayPath,
            zohoRelayAnswer(200, Json{{"code", 0},
                                      {"customerpayments", Json::array()},
                                      {"page_context", {{"page", 1}, {"has_more_page", false}}}}));
        panel.click(panel.named("refreshPaymentsButton"));
        // Asks for more than before rather than for exactly one more, since a refresh may take
        // several requests.
        QTRY_VERIFY(panel.fixture.relayed().size() > relayedBefore);
        // The reading has to end before the panel goes out of scope, so that no answer arrives in
        // the middle of its destruction.
        QTRY_VERIFY(!panel.model.documents(DocumentKind::paymentsReceived).isSyncing());
        AppModelFixture::drain();
    }

    // Signed in, the send section's buttons open the message sheet about the shown record.
    void theSendButtonsOpenAMessageAboutTheRecord()
    {
        SignedInSectionsPanel panel(ThemeScheme::light, prepareInvoiceWithPayments);
        QVERIFY(viewShown(panel.view));
        panel.model.switchMode(SearchMode::invoices);
        panel.model.activeDocument()->selectID(QStringLiteral("7100"));
        QTRY_VERIFY(panel.named("sendSection")->isVisible());
        // The section may be visible before its buttons are enabled, hence a second wait.
        QTRY_VERIFY(panel.named("sendEmailButton")->isEnabled());
        QVERIFY(panel.named("sendTextButton")->isEnabled());
        QVERIFY(!panel.named("sendUnavailable")->isVisible());
        // No message is open beforehand, so the form found below can only come from the click.
        QVERIFY(!panel.model.messaging().messages().form());

        panel.click(panel.named("sendEmailButton"));
        QTRY_VERIFY(panel.model.messaging().messages().form().has_value());
        const MessageForm& form = *panel.model.messaging().messages().form();
        QCOMPARE(form.channel, MessageChannel::email);
        // Checked first, because the next line dereferences it.
        QVERIFY(form.target.asDocument());
        QCOMPARE(form.target.asDocument()->id, std::string("7100"));
        // The target carries both names of the record: the id 7100 for requests and the number
        // INV-100 that people read.
        QCOMPARE(form.target.number(), std::string("INV-100"));
        panel.model.messaging().messages().close();
        AppModelFixture::drain();
    }

    // Demo records: a payment's applications, a return's receipts, and the send section, whose
    // buttons wait for the message sheet; a quote's links name the demo instead of offering one.
    void theRecordSectionsShowWhatTheRecordHolds()
    {
        DemoPanelView panel(ThemeScheme::light, QSize(940, 800));
        QVERIFY(viewShown(panel.view));
        AppModel& model = panel.model;
        QQuickItem* root = panel.view.rootObject();
        // Searches from the panel's root, not from the window's content item as
        // SignedInSectionsPanel does; nothing looked up in this test lies on a sheet.
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };

        model.switchMode(SearchMode::paymentsReceived);
        model.activeDocument()->selectID(QStringLiteral("503"));
        QTRY_VERIFY(named("applicationsSection")->isVisible());
        QQuickItem* card = named("applicationCard");
        QVERIFY(card && card->isVisible());
        QStringList cardTexts;
        QList<QQuickItem*> pending{card};
        // Gathers the visible texts of the card whatever their names, so a text that should not be
        // there is found as well. The type is matched by class name because QQuickText belongs to
        // Qt's private headers.
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->isVisible() && item->inherits("QQuickText")) cardTexts.append(item->property("text").toString());
            pending.append(item->childItems());
        }
        // Sorting makes the comparison independent of the layout. The order is by character code,
        // so "INV-003" precedes "Invoice total", as a capital N comes before a small n.
        cardTexts.sort();
        QCOMPARE(cardTexts, (QStringList{"2026-10-26", "Applied $250.00", "INV-003", "Invoice total $597.00"}));
        QVERIFY(!named("applicationsEmpty")->isVisible());
        // A received payment offers nothing to send, unlike the invoice further down.
        QVERIFY(!named("sendSection")->isVisible());

        model.switchMode(SearchMode::salesReturns);
        model.activeDocument()->selectID(QStringLiteral("501"));
        QTRY_VERIFY(named("receiptsSection")->isVisible());
        QCOMPARE(named("receiptLine")->property("text").toString(),
                 QStringLiteral("30″ White Shaker Base Cabinet · Qty 1"));
        // Only the selection changes here, not the mode, so the text is waited for: the section
        // must pass from the receipts of 501 to the empty message of 502.
        model.activeDocument()->selectID(QStringLiteral("502"));
        QTRY_COMPARE(named("receiptsEmpty")->property("text").toString(),
                     QStringLiteral("Nothing has been received back for this return yet."));

        // No invoice is selected by id, so the section has to appear for the one this mode shows
        // by itself.
        model.switchMode(SearchMode::invoices);
        QTRY_VERIFY(named("sendSection")->isVisible());
        for (const char* button : {"sendEmailButton", "sendTextButton"}) {
            QVERIFY(named(button)->isVisible());
            QVERIFY(!named(button)->isEnabled());
        }
        // With demo data the buttons are disabled without a word.
        QVERIFY(!named("sendUnavailable")->isVisible());
        // The help text belongs to the object named sendView inside the section. findChild()
        // searches the tree of QObject children, not that of visual items, and the text names the
        // kind of record, here an invoice.
        QCOMPARE(
            named("sendSection")->findChild<QObject*>(QStringLiteral("sendView"))->property("emailHelp").toString(),
            QStringLiteral("Email this invoice with its PDF through Zoho Books"));

        model.switchMode(SearchMode::quotes);
        // The section may not exist yet right after the switch, so the null check comes first in
        // each try.
        QTRY_VERIFY(named("paymentLinksSection") && named("paymentLinksSection")->isVisible());
        QCOMPARE(named("setupMessage")->property("text").toString(),
                 QStringLiteral("Square payment links are not available with demo data."));
        QVERIFY(!named("linkSettingsButton")->isVisible());
        QVERIFY(!named("refreshLinksButton")->isVisible());
        QVERIFY(!named("requestRow")->isVisible());
        QVERIFY(!named("combineQuotesAlone")->isVisible());
    }

    // Each section in light and dark, every text readable on its ground.
    void drawsTheSectionsInLightAndDark()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            {
                // The braces end this panel, with its model and window, before the next one is
                // built.
                SignedInSectionsPanel panel(scheme, prepareQuoteWithTwoLinks);
                QVERIFY(quoteShown(panel));
                for (const auto& [section, name] : {std::pair{"paymentLinksSection", "payment-links"},
                                                    std::pair{"sendSection", "send-to-customer"}}) {
                    // `faint` is empty when all texts of the section are readable; otherwise the
                    // names are joined into the failure message, so a run shows which ones failed.
                    const QStringList faint =
                        renderSection(panel.view, panel.named(section), QLatin1String(name), scheme);
                    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
                }
                AppModelFixture::drain();
            }
            {
                SignedInSectionsPanel panel(scheme, prepareInvoiceWithPayments);
                QVERIFY(viewShown(panel.view));
                panel.model.switchMode(SearchMode::invoices);
                panel.model.activeDocument()->selectID(QStringLiteral("7100"));
                // Waits for the last part of the section to fill, so that the picture holds both
                // the applied and the unused payment.
                QTRY_COMPARE(panel.allNamed(QStringLiteral("unusedPayment")).size(), 1);
                const QStringList faint = renderSection(panel.view, panel.named("invoicePaymentsSection"),
                                                        QStringLiteral("invoice-payments"), scheme);
                QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
                AppModelFixture::drain();
            }
            DemoPanelView demo(scheme, QSize(940, 800));
            QVERIFY(viewShown(demo.view));
            QQuickItem* root = demo.view.rootObject();
            for (const auto& [mode, id, section, name] :
                 {std::tuple{SearchMode::paymentsReceived, "503", "applicationsSection", "applied-to-invoices"},
                  std::tuple{SearchMode::salesReturns, "501", "receiptsSection", "return-receipts"}}) {
                demo.model.switchMode(mode);
                demo.model.activeDocument()->selectID(QString::fromLatin1(id));
                // Looked up once, before the wait: the section must already be in the item tree
                // after the selection, and the wait only covers its becoming visible.
                QQuickItem* shown = findNamedItem(root, QLatin1String(section));
                QTRY_VERIFY(shown && shown->isVisible());
                const QStringList faint = renderSection(demo.view, shown, QLatin1String(name), scheme);
                QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
            }
        }
    }
};

TARNEL_TEST_SUITE(DocumentSectionsTests);

}  // namespace tarnel::testing

#include "DocumentSectionsTests.moc"
