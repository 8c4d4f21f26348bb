// The refunds block of an invoice's detail drawn in the real panel: the start entry on demo data,
// and over the loopback Planwright the reads of an open and a finished refund, the cash hand-back
// controls, what the screen that took a hand-back says and what another says after it, the
// not-handed-back question, refunds paused and not live; each drawn in light and dark.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "ViewHarness.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/panel/ItemPanel.h"
#include "app/platform/TarnelWindow.h"
#include "core/common/Date.h"
#include "core/common/Format.h"
#include "core/common/Json.h"
#include "core/refunds/RefundStartsFile.h"
#include "core/storage/DocumentStore.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <variant>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

constexpr const char* refundSectionListPath = "/api/tarnel/refunds";
constexpr const char* refundSectionActionsPath = "/api/tarnel/refunds/actions";

Json refundSectionInvoice(const std::string& id)
{
    return Json{{"invoice_id", id},          {"invoice_number", "INV-" + id}, {"customer_name", "Ada Park"},
                {"customer_id", "99"},       {"status", "paid"},              {"date", "2026-12-01"},
                {"currency_code", "USD"},    {"total", "30.00"},              {"balance", "0.00"}};
}

// What the loopback Planwright answers for the refunds of invoice "9009": one refund R9 in `state`
// with a cash payment of $30 (claimed by `claimKey` when set) and a card payment of $12.
struct RefundSectionDesk {
    static constexpr const char* createdAt = "2026-12-01T10:00:00Z";
    std::mutex mutex;
    std::string state = "awaiting_handoff";
    bool paused = false;
    bool live = true;
    bool none = false;
    // Reads answer that the server is down.
    bool failReads = false;
    std::string claimKey;
    bool claimMine = true;
    std::string claimDevice = "Front desk";
    // A start of invoice 9009 whose answer never came, kept on disk before the model starts.
    std::string keptStart;
    std::atomic<int> reads = 0;
    // Every answer is a newer copy than the one before. An open refund is read on every turn of
    // the test's clock, so a slow answer may come after hundreds of reads: the stamp counts seconds
    // from the refund's creation and never wraps.
    int version = 0;

    std::string updatedAt() const
    {
        return internetDateTimeText(Date::fromInternetDateTime(createdAt)->advanced(version));
    }

    std::string refund()
    {
        ++version;
        Json cash{{"paymentId", "CASH1"}, {"kind", "cash"},   {"amount", 30},
                  {"status", "PENDING"},  {"handoff", true}, {"handback", nullptr}};
        if (!claimKey.empty())
            cash["handback"] = Json{{"state", "claimed"},      {"operationKey", claimKey}, {"byName", "Sam"},
                                    {"byEmail", "sam@example.com"}, {"device", claimDevice}, {"mine", claimMine},
                                    {"claimedAt", "2026-12-01T10:05:00Z"}};
        const Json card{{"paymentId", "CARD1"}, {"kind", "card"}, {"amount", 12}, {"status", "COMPLETED"}};
        const Json lines = Json::array({Json{{"lineItemId", "L1"}, {"name", "Shaker door"}, {"quantity", 2},
                                             {"uncollected", 1}, {"returned", 0}, {"received", 0}}});
        return Json{{"id", "R9"},          {"kind", "refund"},     {"mode", "paid_return"},
                    {"invoiceId", "9009"},   {"number", "INV-9009"},   {"currency", "USD"},
                    {"amount", 42},        {"credit", 42},         {"state", state},
                    {"stateTitle", state == "completed" ? "Completed" : state == "review" ? "In review" : "Hand back cash"},
                    {"tenders", Json::array({cash, card})},       {"lines", lines},
                    {"ownerName", "Kim"},  {"mine", false},        {"createdAt", createdAt},
                    {"updatedAt", updatedAt()}}
            .dump();
    }

    void play(LoopbackServer& server)
    {
        server.answerWith("GET", refundSectionListPath, [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++reads;
            if (failReads) return Answer::json(503, R"({"error":"Down for a moment"})");
            const std::string listed = none ? std::string() : refund();
            return Answer::json(200, std::string(R"({"live":)") + (live ? "true" : "false") +
                                         R"(,"canRefund":true,"paused":)" + (paused ? "true" : "false") +
                                         R"(,"refunds":[)" + listed + "]}");
        });
        server.answerWith("POST", refundSectionActionsPath, [this](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            const nlohmann::json body = request.json();
            if (body.value("action", "") == "handback") claimKey = body.value("operationKey", "");
            if (body.value("action", "") == "handback_cancel") claimKey.clear();
            return Answer::json(200, R"({"refund":)" + refund() + "}");
        });
    }
};

// The real panel over a signed-in model whose invoices are I9 and I8, with the refunds desk.
struct RefundSectionPanel {
    // The desk answers on the server's thread: it goes after the server does.
    RefundSectionDesk desk;
    AppModelFixture fixture;
    AppModel& model;
    ItemPanel items;
    TarnelWindow view;

    explicit RefundSectionPanel(ThemeScheme scheme, const std::function<void(RefundSectionDesk&)>& prepare = {})
        : model(started(fixture, desk, prepare)), items(model.itemDirectory())
    {
        showPanelContent(view, model, items, scheme, QSize(940, 900));
    }

    static AppModel& started(AppModelFixture& fixture, RefundSectionDesk& desk, const std::function<void(RefundSectionDesk&)>& prepare)
    {
        fixture.session.answerAccount("sam@example.com", "100", "North Shop");
        fixture.session.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
        std::vector<DocumentRecord> records;
        for (const char* id : {"9009", "9008"})
            records.push_back(DocumentRecord::fromZoho(refundSectionInvoice(id), DocumentKind::invoices, fixture.clock.now(), true));
        DocumentStore(fixture.storage())
            .save(DocumentSnapshot{.kind = DocumentKind::invoices,
                                   .organizationID = "100",
                                   .region = ZohoRegion::us,
                                   .records = std::move(records),
                                   .syncedAt = fixture.clock.now()});
        fixture.session.server.on("GET", AppModelFixture::relayPath,
                                  zohoRelayAnswer(200, Json{{"code", 0}, {"invoice", refundSectionInvoice("9009")}}));
        if (prepare) prepare(desk);
        if (!desk.keptStart.empty()) {
            // Organization, e-mail and invoice, apart by the unit separator.
            const std::string key = "100\x1f" "sam@example.com\x1f" "9009";
            RefundStartsFile::write(RefundModel::defaultDemoFile(fixture.storage()).parent_path() /
                                        std::string(RefundStartsFile::fileName),
                                    {{key, desk.keptStart}});
        }
        desk.play(fixture.session.server);
        return fixture.startSignedIn();
    }

    QQuickItem* named(const char* name) const { return findNamedItem(view.contentItem(), QLatin1String(name)); }

    // The visible items of that name, in the order of the item tree.
    QList<QQuickItem*> allNamed(const char* name) const
    {
        QList<QQuickItem*> found;
        QList<QQuickItem*> pending{view.contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible()) continue;
            if (item->objectName() == QLatin1String(name)) found.append(item);
            pending.append(item->childItems());
        }
        return found;
    }

    QStringList texts(const char* name) const
    {
        QStringList found;
        for (QQuickItem* item : allNamed(name)) found.append(item->property("text").toString());
        return found;
    }

    bool show(const char* invoiceID)
    {
        model.switchMode(SearchMode::invoices);
        model.activeDocument()->selectID(QString::fromLatin1(invoiceID));
        return QTest::qWaitFor([&] { return named("refundSection") && named("refundSection")->isVisible(); }, 10000);
    }

    bool cardShown() { return QTest::qWaitFor([&] { return !allNamed("refundTenderStatus").isEmpty(); }, 10000); }

    void click(const char* name)
    {
        QQuickItem* item = allNamed(name).value(0);
        QVERIFY2(item, name);
        clickInDocumentDetail(view, *item);
    }
};

QStringList renderRefundSection(QQuickView& view, QQuickItem* section, const QString& name, ThemeScheme scheme)
{
    return renderDetailSection(view, section, QStringLiteral("refunds"), name, scheme);
}

// INV-003's exchange of one piece for QT-003 started and checked: its difference is collecting.
void collectExchangeOfINV003(DemoPanelView& panel)
{
    RefundModel& refunds = panel.model.sales().refunds();
    const DocumentRecord record = *panel.model.documents(DocumentKind::invoices).record("INV-003");
    refunds.load(record.id);
    refunds.open(record);
    refunds.setKind(SquareRefund::Kind::exchange);
    refunds.setQuoteNumber("QT-003");
    refunds.setLine(refunds.editor()->plan->lines.front().lineItemID, RefundDraft::Field::quantity, Decimal(1));
    refunds.setReason("Wrong finish");
    refunds.start();
    QVERIFY2(!refunds.editor(), refunds.editor() ? refunds.editor()->problem.value_or("?").c_str() : "");
    refunds.check(*refunds.refund(record.id));
    QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::collecting);
}

// The same, with INV-003 shown in the invoices.
void showCollectingINV003(DemoPanelView& panel)
{
    collectExchangeOfINV003(panel);
    if (QTest::currentTestFailed()) return;
    panel.model.switchMode(SearchMode::invoices);
    panel.model.activeDocument()->selectID(QStringLiteral("503"));
}

QQuickItem* namedIn(DemoPanelView& panel, const char* name)
{
    return findNamedItem(panel.view.rootObject(), QLatin1String(name));
}

// The panel shown with the editor opened from INV-002's refund section by its button.
bool openEditorOfINV002(DemoPanelView& panel)
{
    if (!viewShown(panel.view)) return false;
    panel.model.switchMode(SearchMode::invoices);
    panel.model.activeDocument()->selectID(QStringLiteral("502"));
    const auto enabled = [&panel] {
        QQuickItem* button = namedIn(panel, "refundStartButton");
        return button && button->isVisible() && button->isEnabled();
    };
    if (!QTest::qWaitFor(enabled, 10000)) return false;
    clickInDocumentDetail(panel.view, *namedIn(panel, "refundStartButton"));
    return QTest::qWaitFor([&panel] { return panel.model.sales().refunds().editor().has_value(); }, 10000);
}

}  // namespace

class RefundSectionTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/refunds")); }
    void init() { failOnQmlWarnings(); }

    // A demo invoice offers the start entry; the editor fills every line with "Everything", takes
    // typed amounts only on Return or when left, and starts "Refund $X"; the demo refund's card
    // then completes after two checks.
    void aDemoRefundIsBuiltStartedAndChecked()
    {
        DemoPanelView panel(ThemeScheme::light, QSize(940, 900));
        QVERIFY(viewShown(panel.view));
        panel.model.switchMode(SearchMode::invoices);
        panel.model.activeDocument()->selectID(QStringLiteral("502"));
        QQuickItem* root = panel.view.rootObject();
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
        QTRY_VERIFY(named("refundSection") && named("refundSection")->isVisible());
        QVERIFY(!named("refundMessageRow")->isVisible());
        QQuickItem* start = named("refundStartButton");
        QTRY_VERIFY(start->isVisible() && start->isEnabled());
        QCOMPARE(named("refundStartExplanation")->property("text").toString(),
                 QStringLiteral("Refund some or all of this sale (paid through Square or Shopify), or exchange goods, "
                                "through the Planwright."));
        clickInDocumentDetail(panel.view, *start);
        RefundModel& refunds = panel.model.sales().refunds();
        QTRY_VERIFY(refunds.editor().has_value());
        QCOMPARE(refunds.editor()->record.id, std::string("502"));
        QTRY_VERIFY(!named("refundStartEntry")->isVisible());
        QTRY_VERIFY(refunds.editor()->plan.has_value());

        clickInDocumentDetail(panel.view, *named("refundEverythingButton"));
        QTRY_VERIFY(refunds.editor()->draft.chosen());
        // INV-002 received 378.00 of its 756.00, so half its pieces is what the card can give back.
        refunds.setLine(refunds.editor()->plan->lines.front().lineItemID, RefundDraft::Field::quantity, Decimal(2));
        QTRY_COMPARE(refunds.editor()->plan->refund, Decimal::parse("378.00"));

        // The charges field: "2" and Return applies 2, "1." and Return applies 1, letters and
        // leaving show 1 again, emptied and left applies 0.
        QQuickItem* charges = named("charges");
        QTRY_VERIFY(charges->isVisible());
        const auto type = [&](const QString& text) {
            for (const QChar character : text) QTest::keyClick(&panel.view, character.toLatin1());
        };
        const auto typeInto = [&](const QString& text, Qt::Key end) {
            clickInDocumentDetail(panel.view, *charges);
            QTRY_VERIFY(charges->hasActiveFocus());
            QTest::keyClick(&panel.view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&panel.view, Qt::Key_Backspace);
            type(text);
            QTest::keyClick(&panel.view, end);
        };
        typeInto(QStringLiteral("2"), Qt::Key_Return);
        QTRY_COMPARE(refunds.editor()->draft.charges, Decimal(2));
        typeInto(QStringLiteral("1."), Qt::Key_Return);
        QTRY_COMPARE(refunds.editor()->draft.charges, Decimal(1));
        typeInto(QStringLiteral("ab"), Qt::Key_Tab);
        QTRY_COMPARE(charges->property("text").toString(), QStringLiteral("1.00"));
        QCOMPARE(refunds.editor()->draft.charges, Decimal(1));
        QVERIFY(refunds.editor()->unreadable.empty());
        typeInto(QString(), Qt::Key_Tab);
        QTRY_COMPARE(refunds.editor()->draft.charges, Decimal(0));

        clickInDocumentDetail(panel.view, *named("refundReasonField"));
        type(QStringLiteral("Damaged door"));
        QTRY_COMPARE(refunds.editor()->draft.reason, std::string("Damaged door"));
        QQuickItem* begin = named("refundStartButtonEditor");
        QTRY_VERIFY(begin->isEnabled());
        const QString back = QString::fromStdString(Format::price(refunds.editor()->plan->refund, "USD", 2));
        QCOMPARE(begin->property("text").toString(), QStringLiteral("Refund ") + back);
        const QStringList faint = renderRefundSection(panel.view, named("refundSection"), QStringLiteral("editor"),
                                                      ThemeScheme::light);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

        // Started from the keys: they go on to the card that takes the editor's place, on its Check.
        begin->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&panel.view, Qt::Key_Return);
        QTRY_VERIFY(!refunds.editor());
        QTRY_COMPARE(panel.view.activeFocusItem(), named("refundCheckButton"));
        QTRY_COMPARE(named("refundDemoNote")->property("text").toString(),
                     QStringLiteral("In the demo, Check pretends Square completed the refund, then records it."));
        for (int press = 0; press < 2; ++press) {
            QQuickItem* check = named("refundCheckButton");
            QTRY_VERIFY(check->isVisible() && check->isEnabled());
            clickInDocumentDetail(panel.view, *check);
            AppModelFixture::drain();
        }
        QTRY_COMPARE(refunds.refund("502")->state, SquareRefund::State::completed);
        QTRY_VERIFY(named("refundStartEntry")->isVisible());
    }

    // INV-003 received $250.00 of its $597.00. "Everything" after a typed "1" showed 1 in the focused
    // Refund field beside Returned and Received of 3, amounts read "250" and Start offered
    // "Refund $597.00" that only pressing it refused.
    void theEditorSaysWhatThePaymentsCantTakeAndShowsWhatThePlanHolds()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            DemoPanelView panel(scheme, QSize(940, 900));
            QVERIFY(viewShown(panel.view));
            panel.model.switchMode(SearchMode::invoices);
            panel.model.activeDocument()->selectID(QStringLiteral("503"));
            QQuickItem* root = panel.view.rootObject();
            const auto named = [root](const QString& name) {
                const QByteArray latin = name.toLatin1();
                return findNamedItem(root, QLatin1String(latin));
            };
            QTRY_VERIFY(named("refundSection") && named("refundSection")->isVisible());
            QQuickItem* entry = named("refundStartButton");
            QTRY_VERIFY(entry->isVisible() && entry->isEnabled());
            clickInDocumentDetail(panel.view, *entry);
            RefundModel& refunds = panel.model.sales().refunds();
            QTRY_VERIFY(refunds.editor() && refunds.editor()->plan);
            const std::string line = refunds.editor()->plan->lines.front().lineItemID;
            const QString quantityName = QString::fromStdString("line:" + line + ":quantity");
            QTRY_VERIFY(named(quantityName) && named(quantityName)->isVisible());
            QQuickItem* quantity = named(quantityName);
            clickInDocumentDetail(panel.view, *quantity);
            QTRY_VERIFY(quantity->hasActiveFocus());
            QTest::keyClick(&panel.view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&panel.view, '1');
            QTest::keyClick(&panel.view, Qt::Key_Return);
            QTRY_COMPARE(refunds.editor()->draft.lines.at(line).quantity, Decimal(1));
            QTRY_COMPARE(named(QStringLiteral("share:DEMO-CARD-PAYMENT"))->property("text").toString(),
                         QStringLiteral("199.00"));

            clickInDocumentDetail(panel.view, *named("refundEverythingButton"));
            const QString planned = QString::fromStdString(Format::quantity(refunds.editor()->plan->lines.front().quantity));
            QTRY_COMPARE(refunds.editor()->draft.lines.at(line).quantity, refunds.editor()->plan->lines.front().quantity);
            QVERIFY(quantity->hasActiveFocus());
            QTRY_COMPARE(quantity->property("text").toString(), planned);
            QCOMPARE(named(QString::fromStdString("line:" + line + ":returned"))->property("text").toString(), planned);
            QTRY_COMPARE(named(QStringLiteral("share:DEMO-CARD-PAYMENT"))->property("text").toString(),
                         QStringLiteral("250.00"));
            QCOMPARE(named(QStringLiteral("charges"))->property("text").toString(), QStringLiteral("0.00"));

            // What was paid goes back; the rest of the return settles the balance due.
            QCOMPARE(named("refundBackText")->property("text").toString(), QStringLiteral("$250.00 back"));
            QQuickItem* cover = named("refundCoverProblem");
            QVERIFY(!cover->isVisible());
            clickInDocumentDetail(panel.view, *named("refundReasonField"));
            for (const char letter : std::string("Changed mind")) QTest::keyClick(&panel.view, letter);
            QTRY_COMPARE(refunds.editor()->draft.reason, std::string("Changed mind"));
            QQuickItem* begin = named("refundStartButtonEditor");
            QCOMPARE(begin->property("text").toString(), QStringLiteral("Refund $250.00"));
            QTRY_VERIFY(begin->isEnabled());

            // Goodwill beyond what was paid and what is due can't go back: said with what to change.
            QQuickItem* charges = named(QStringLiteral("charges"));
            clickInDocumentDetail(panel.view, *charges);
            QTRY_VERIFY(charges->hasActiveFocus());
            QTest::keyClick(&panel.view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&panel.view, '1');
            QTest::keyClick(&panel.view, '0');
            QTest::keyClick(&panel.view, Qt::Key_Return);
            QTRY_COMPARE(refunds.editor()->draft.charges, Decimal(10));
            QTRY_VERIFY(cover->isVisible());
            QCOMPARE(cover->property("text").toString(),
                     QStringLiteral("The sale's payments don't cover this refund. $10.00 of it can't go back. Choose "
                                    "fewer units or a smaller shipping or goodwill amount."));
            QVERIFY(!begin->isEnabled());
            // Said once, beside the amount.
            QVERIFY(!named("refundEditorProblem")->isVisible() ||
                    named("refundEditorProblem")->property("text").toString().isEmpty());
            const QStringList faint = renderRefundSection(panel.view, named("refundSection"),
                                                          QStringLiteral("editor-uncovered"), scheme);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

            // Down to what the card can take, Start is offered.
            clickInDocumentDetail(panel.view, *charges);
            QTRY_VERIFY(charges->hasActiveFocus());
            QTest::keyClick(&panel.view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&panel.view, '0');
            QTest::keyClick(&panel.view, Qt::Key_Return);
            QTRY_COMPARE(refunds.editor()->draft.charges, Decimal());
            QTRY_VERIFY(!cover->isVisible());
            QTRY_VERIFY(begin->isEnabled());
            clickInDocumentDetail(panel.view, *quantity);
            QTRY_VERIFY(quantity->hasActiveFocus());
            QTest::keyClick(&panel.view, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(&panel.view, '1');
            QTest::keyClick(&panel.view, Qt::Key_Return);
            QTRY_COMPARE(refunds.editor()->plan->refund, Decimal(199));
            QTRY_VERIFY(!cover->isVisible());
            QTRY_VERIFY(begin->isEnabled());
        }
    }

    // The editor belongs to the invoice it was opened on: showing another invoice closes it, and
    // the first invoice offers the start entry again.
    void anotherInvoiceClosesTheEditor()
    {
        DemoPanelView panel(ThemeScheme::light, QSize(940, 900));
        QVERIFY(openEditorOfINV002(panel));
        const auto named = [&panel](const char* name) { return namedIn(panel, name); };
        RefundModel& refunds = panel.model.sales().refunds();

        panel.model.activeDocument()->selectID(QStringLiteral("501"));
        QTRY_VERIFY(!refunds.editor().has_value());
        panel.model.activeDocument()->selectID(QStringLiteral("502"));
        QTRY_VERIFY(named("refundStartEntry") && named("refundStartEntry")->isVisible());
        QVERIFY(!refunds.editor().has_value());
    }

    // Switching to quotes and back dropped the refund being built without a word.
    void anotherModeKeepsTheDraftForItsInvoice()
    {
        DemoPanelView panel(ThemeScheme::light, QSize(940, 900));
        QVERIFY(openEditorOfINV002(panel));
        const auto named = [&panel](const char* name) { return namedIn(panel, name); };
        RefundModel& refunds = panel.model.sales().refunds();
        QTRY_VERIFY(refunds.editor()->plan);
        refunds.everything();
        refunds.setReason("Wrong finish");
        const RefundDraft draft = refunds.editor()->draft;

        panel.model.switchMode(SearchMode::quotes);
        QTRY_VERIFY(!named("refundStartButtonEditor") || !named("refundStartButtonEditor")->isVisible());
        QVERIFY(refunds.editor());
        panel.model.switchMode(SearchMode::invoices);
        QTRY_VERIFY(named("refundStartButtonEditor") && named("refundStartButtonEditor")->isVisible());
        QCOMPARE(refunds.editor()->draft, draft);

        // Another invoice still closes it.
        panel.model.activeDocument()->selectID(QStringLiteral("501"));
        QTRY_VERIFY(!refunds.editor().has_value());
    }

    // An open refund is read again every 5 seconds; a completed one is not.
    void anOpenRefundIsReadEvery5Seconds()
    {
        RefundSectionPanel panel(ThemeScheme::light);
        QVERIFY(viewShown(panel.view));
        QVERIFY(panel.show("9009"));
        QVERIFY(panel.cardShown());
        const int first = panel.desk.reads;
        panel.fixture.clock.advance(std::chrono::seconds(5));
        QTRY_VERIFY(panel.desk.reads > first);
        {
            std::lock_guard lock(panel.desk.mutex);
            panel.desk.state = "completed";
        }
        panel.fixture.clock.advance(std::chrono::seconds(5));
        QTRY_VERIFY(!panel.model.sales().refunds().refund("9009")->isOpen());
        AppModelFixture::drain();
        const int finished = panel.desk.reads;
        for (int tick = 0; tick < 3; ++tick) {
            panel.fixture.clock.advance(std::chrono::seconds(5));
            AppModelFixture::drain();
        }
        QCOMPARE(panel.desk.reads.load(), finished);
        // The finished refund leaves room for a new one.
        QTRY_VERIFY(panel.named("refundStartEntry")->isVisible());
        AppModelFixture::drain();
    }

    // The cash hand-back as this screen and then another see it: the question with both answers,
    // the instruction after "Not yet", the noted sentence once the pane has left the invoice and
    // come back, and the not-handed-back question that Escape closes.
    void aCashTenderIsHandedBackFromThisScreenOnly()
    {
        RefundSectionPanel panel(ThemeScheme::light);
        QVERIFY(viewShown(panel.view));
        QVERIFY(panel.show("9009"));
        QVERIFY(panel.cardShown());
        QCOMPARE(panel.texts("refundCardTitle"), QStringList{"$42.00 back to the customer"});
        QCOMPARE(panel.texts("refundStartedBy"), QStringList{"Started by Kim"});
        QCOMPARE(panel.texts("refundTenderTitle"), (QStringList{"Cash · $30.00", "Card · $12.00"}));
        QCOMPARE(panel.texts("refundTenderStatus").value(0), QStringLiteral("Has this cash been handed back to the customer?"));
        QCOMPARE(panel.texts("refundConfirmButton"), QStringList{"Yes, confirm it"});
        QCOMPARE(panel.texts("refundBeginButton"), QStringList{"Not yet: I'm handing it back now"});
        QVERIFY(!panel.named("refundStartEntry")->isVisible());
        // Tab goes from the confirmation to "Not yet" and on to "Check now".
        panel.allNamed("refundConfirmButton").value(0)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&panel.view, Qt::Key_Tab);
        QTRY_VERIFY(panel.allNamed("refundBeginButton").value(0)->hasActiveFocus());
        QTest::keyClick(&panel.view, Qt::Key_Tab);
        QTRY_VERIFY(panel.allNamed("refundCheckButton").value(0)->hasActiveFocus());

        panel.click("refundBeginButton");
        QTRY_COMPARE(panel.texts("refundTenderStatus").value(0),
                     QStringLiteral("Hand $30.00 back to the customer now, then confirm it."));
        QTRY_COMPARE(panel.texts("refundConfirmButton"), QStringList{"Handed back: confirm it"});
        QCOMPARE(panel.texts("refundAbandonButton"), QStringList{"Cash wasn't handed back…"});
        const QStringList faint =
            renderRefundSection(panel.view, panel.named("refundSection"), QStringLiteral("handing-back"), ThemeScheme::light);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

        QVERIFY(panel.show("9008"));
        QVERIFY(panel.show("9009"));
        QVERIFY(panel.cardShown());
        QTRY_COMPARE(panel.texts("refundTenderStatus").value(0),
                     QStringLiteral("Noted on this device as being handed back: don't hand it back again. Once it is "
                                    "back with the customer, confirm it."));
        QCOMPARE(panel.texts("refundConfirmButton"), QStringList{"Confirm it was handed back"});

        panel.click("refundAbandonButton");
        QTRY_VERIFY(panel.model.sales().refunds().abandonQuestion("R9"));
        QTRY_COMPARE(panel.allNamed("refundAbandonSheet").size(), 1);
        // It opens on its safe answer: a stray Space keeps the note.
        QTRY_COMPARE(panel.view.activeFocusItem(), panel.named("refundAbandonKeep"));
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QTRY_VERIFY(panel.allNamed("refundAbandonSheet").isEmpty());
        QVERIFY(!panel.model.sales().refunds().abandonQuestion("R9"));
        QCOMPARE(panel.texts("refundConfirmButton"), QStringList{"Confirm it was handed back"});
        AppModelFixture::drain();
    }

    // A cash hand-back claimed on another device: the card names who and where and offers no
    // hand-back; the same user's claim from another device may only be confirmed here.
    void aClaimHeldOnAnotherDeviceOffersNoHandBackHere()
    {
        for (const bool mine : {false, true}) {
            RefundSectionPanel panel(ThemeScheme::light, [mine](RefundSectionDesk& desk) {
                desk.claimKey = "K-elsewhere";
                desk.claimMine = mine;
                desk.claimDevice = "Back office";
            });
            QVERIFY(viewShown(panel.view));
            QVERIFY(panel.show("9009"));
            QVERIFY(panel.cardShown());
            QTRY_VERIFY(panel.texts("refundTenderStatus").value(0).startsWith(
                QStringLiteral("Already being handed back by Sam on Back office")));
            QVERIFY(panel.texts("refundTenderStatus").value(0).endsWith(QStringLiteral(": don't hand it back.")));
            QVERIFY(panel.texts("refundBeginButton").isEmpty());
            QVERIFY(panel.texts("refundAbandonButton").isEmpty());
            QCOMPARE(panel.texts("refundConfirmButton"),
                     mine ? QStringList{"Confirm it was handed back"} : QStringList{});
            AppModelFixture::drain();
        }
    }

    // A start left unanswered is settled when the editor opens: while the reads that would settle
    // it fail, the 5-second tick keeps reading though no open refund is shown; once one answers,
    // the start is settled and the tick reads no more.
    void aSettlingStartKeepsTheTick()
    {
        RefundSectionPanel panel(ThemeScheme::light, [](RefundSectionDesk& desk) {
            desk.none = true;
            desk.keptStart = "R-kept";
        });
        QVERIFY(viewShown(panel.view));
        QVERIFY(panel.show("9009"));
        QTRY_VERIFY(panel.named("refundStartButton")->isVisible() && panel.named("refundStartButton")->isEnabled());
        AppModelFixture::drain();
        {
            std::lock_guard lock(panel.desk.mutex);
            panel.desk.failReads = true;
        }
        panel.click("refundStartButton");
        RefundModel& refunds = panel.model.sales().refunds();
        QTRY_VERIFY(refunds.editor() && refunds.editor()->settling);
        QCOMPARE(refunds.editor()->draft.requestID, std::string("R-kept"));
        AppModelFixture::drain();
        for (int tick = 0; tick < 2; ++tick) {
            const int before = panel.desk.reads;
            // The test clock makes every pause due at once, so failed reads follow each other
            // without end and the network threads never go idle: what is waited for is one
            // failed answer applied to the model, which announces nothing else meanwhile.
            QSignalSpy applied(&refunds, &RefundModel::changed);
            panel.fixture.clock.advance(std::chrono::seconds(5));
            QTRY_VERIFY(panel.desk.reads > before);
            QTRY_VERIFY(!applied.isEmpty());
            QVERIFY(refunds.editor() && refunds.editor()->settling);
        }
        {
            std::lock_guard lock(panel.desk.mutex);
            panel.desk.failReads = false;
        }
        panel.fixture.clock.advance(std::chrono::seconds(5));
        QTRY_VERIFY(refunds.editor() && !refunds.editor()->settling);
        AppModelFixture::drain();
        const int settled = panel.desk.reads;
        for (int tick = 0; tick < 3; ++tick) {
            panel.fixture.clock.advance(std::chrono::seconds(5));
            AppModelFixture::drain();
        }
        QCOMPARE(panel.desk.reads.load(), settled);
    }

    // The exchange editor with the card's share typed down, so that it offers "Card first
    // (default)", drawn in light and dark.
    void drawsAnExchangeWithASplit()
    {
        // The dark picture's name gets its suffix from the renderer.
        const char* name = "exchange-split";
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            DemoPanelView panel(scheme, QSize(940, 1100));
            QVERIFY(viewShown(panel.view));
            panel.model.switchMode(SearchMode::invoices);
            panel.model.activeDocument()->selectID(QStringLiteral("502"));
            QQuickItem* root = panel.view.rootObject();
            const auto named = [root](const char* item) { return findNamedItem(root, QLatin1String(item)); };
            QTRY_VERIFY(named("refundStartButton") && named("refundStartButton")->isVisible() &&
                        named("refundStartButton")->isEnabled());
            clickInDocumentDetail(panel.view, *named("refundStartButton"));
            RefundModel& refunds = panel.model.sales().refunds();
            QTRY_VERIFY(refunds.editor() && refunds.editor()->plan);
            QTRY_VERIFY(named("refundKind-Exchange") && named("refundKind-Exchange")->isVisible());
            clickInDocumentDetail(panel.view, *named("refundKind-Exchange"));
            QTRY_COMPARE(refunds.editor()->draft.kind, SquareRefund::Kind::exchange);
            clickInDocumentDetail(panel.view, *named("refundEverythingButton"));
            QTRY_VERIFY(refunds.editor()->draft.chosen());
            QTRY_VERIFY(refunds.editor()->plan && !refunds.editor()->plan->tenders.empty() &&
                        refunds.editor()->plan->refund > Decimal(1));
            const RefundPlan::Tender& card = refunds.editor()->plan->tenders.front();
            refunds.setShare(card.paymentID, refunds.editor()->plan->refund - Decimal(1));
            refunds.setReason("Swapping the doors for the walnut ones");
            QTRY_VERIFY(named("refundCardFirstButton") && named("refundCardFirstButton")->isVisible());
            QVERIFY(named("refundQuoteField")->isVisible());
            const QStringList faint =
                renderRefundSection(panel.view, named("refundSection"), QLatin1String(name), scheme);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
            refunds.close();
        }
    }

    // While refunds are paused the cash can still be confirmed, and nothing new is offered.
    void whilePausedOnlyTheConfirmationIsOffered()
    {
        RefundSectionPanel panel(ThemeScheme::light, [](RefundSectionDesk& desk) { desk.paused = true; });
        QVERIFY(viewShown(panel.view));
        QVERIFY(panel.show("9009"));
        QVERIFY(panel.cardShown());
        QTRY_COMPARE(panel.texts("refundTenderStatus").value(0),
                     QStringLiteral("Don't hand this cash back while refunds are paused. If it already went back, "
                                    "confirm it."));
        QCOMPARE(panel.texts("refundConfirmButton"), QStringList{"Yes, confirm it"});
        QVERIFY(panel.texts("refundBeginButton").isEmpty());
        QVERIFY(panel.texts("refundCheckButton").isEmpty());
        QVERIFY(!panel.texts("refundPausedNote").isEmpty());
        AppModelFixture::drain();
    }

    // A refund in review offers the close form folded; unfolded, "Close it" waits with the close
    // request's problem until the reason and the repaid amount are typed.
    void aReviewCardClosesOnlyOnceItsAnswersAreGiven()
    {
        RefundSectionPanel panel(ThemeScheme::light, [](RefundSectionDesk& desk) { desk.state = "review"; });
        QVERIFY(viewShown(panel.view));
        QVERIFY(panel.show("9009"));
        QVERIFY(panel.cardShown());
        QTRY_COMPARE(panel.allNamed("refundReviewUnfold").size(), 1);
        QVERIFY(panel.allNamed("refundCheckButton").isEmpty());
        panel.click("refundReviewUnfold");
        QTRY_COMPARE(panel.allNamed("refundReviewForm").size(), 1);
        const SquareRefund shown = *panel.model.sales().refunds().refund("9009");
        const auto request = shown.closeRequest("", {}, {});
        QVERIFY(std::holds_alternative<SquareRefund::CloseProblem>(request));
        QCOMPARE(panel.texts("refundReviewProblem"),
                 QStringList{QString::fromStdString(std::get<SquareRefund::CloseProblem>(request).message)});
        QVERIFY(!panel.allNamed("refundReviewClose").value(0)->isEnabled());
        const QStringList faint =
            renderRefundSection(panel.view, panel.named("refundSection"), QStringLiteral("review-close"), ThemeScheme::light);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

        const auto type = [&](const QString& text) {
            for (const QChar character : text) QTest::keyClick(&panel.view, character.toLatin1());
        };
        panel.click("refundReviewReason");
        type(QStringLiteral("Paid by check"));
        for (QQuickItem* field : panel.allNamed("refundReviewRepaid")) {
            clickInDocumentDetail(panel.view, *field);
            type(QStringLiteral("0"));
        }
        QTRY_VERIFY(panel.allNamed("refundReviewClose").value(0)->isEnabled());
        QVERIFY(panel.texts("refundReviewProblem").isEmpty());
        AppModelFixture::drain();
    }

    // With refunds not live and no refund of the invoice, the message row says so with Settings….
    void notLiveShowsTheMessageRow()
    {
        RefundSectionPanel panel(ThemeScheme::light, [](RefundSectionDesk& desk) {
            desk.live = false;
            desk.none = true;
        });
        QVERIFY(viewShown(panel.view));
        QVERIFY(panel.show("9009"));
        QTRY_COMPARE(panel.texts("refundMessage"),
                     QStringList{QString::fromUtf8(RefundModel::notLive.data(), RefundModel::notLive.size())});
        QVERIFY(panel.named("refundSettingsButton")->isVisible());
        QVERIFY(!panel.named("refundStartEntry")->isVisible());
        AppModelFixture::drain();
    }

    // The section in light and dark: not live, the start entry, an open card with cash, a review card.
    void drawsTheSectionInLightAndDark()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            for (const auto& [name, prepare] :
                 {std::pair<const char*, std::function<void(RefundSectionDesk&)>>{"not-live",
                                                                            [](RefundSectionDesk& desk) {
                                                                                desk.live = false;
                                                                                desk.none = true;
                                                                            }},
                  std::pair<const char*, std::function<void(RefundSectionDesk&)>>{"start", [](RefundSectionDesk& desk) { desk.none = true; }},
                  std::pair<const char*, std::function<void(RefundSectionDesk&)>>{"open-cash", {}},
                  std::pair<const char*, std::function<void(RefundSectionDesk&)>>{
                      "review", [](RefundSectionDesk& desk) { desk.state = "review"; }}}) {
                RefundSectionPanel panel(scheme, prepare);
                QVERIFY(viewShown(panel.view));
                QVERIFY(panel.show("9009"));
                QTRY_VERIFY(panel.desk.reads > 0);
                AppModelFixture::drain();
                const QStringList faint =
                    renderRefundSection(panel.view, panel.named("refundSection"), QLatin1String(name), scheme);
                QVERIFY2(faint.isEmpty(), qPrintable(QLatin1String(name) + ": " + faint.join(QStringLiteral("; "))));
                AppModelFixture::drain();
            }
        }
    }

    // The card of a demo exchange collecting its difference names the amount, in both schemes.
    void aDemoExchangeCollectingShowsTheAmountInLightAndDark()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            DemoPanelView panel(scheme, QSize(940, 900));
            QVERIFY(viewShown(panel.view));
            // Started away from the invoice's detail, so that only the card is drawn.
            RefundModel& refunds = panel.model.sales().refunds();
            const DocumentRecord record = *panel.model.documents(DocumentKind::invoices).record("INV-003");
            showCollectingINV003(panel);
            if (QTest::currentTestFailed()) return;
            QQuickItem* root = panel.view.rootObject();
            const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
            QTRY_VERIFY(named("refundSection") && named("refundSection")->isVisible());
            QTRY_COMPARE(named("refundCollect")->property("text").toString(),
                         QStringLiteral("$398.00 more to collect on Square Register"));
            QVERIFY(named("refundCollect")->isVisible());
            const QStringList faint = renderRefundSection(panel.view, named("refundSection"), QStringLiteral("collecting"), scheme);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

            // QT-003's card is the exchange's checkout: Check payment, then Refresh & resume, and
            // the invoice's card no longer asks for the difference.
            const SquareRefund collecting = *refunds.refund(record.id);
            const QString tag = QString::fromStdString(collecting.exchangeInvoiceNumber.value_or("").substr(9));
            panel.model.switchMode(SearchMode::quotes);
            panel.model.activeDocument()->selectID(QStringLiteral("503"));
            QTRY_VERIFY(named("checkoutCard") && named("checkoutCard")->isVisible());
            QTRY_COMPARE(named("checkoutDifference")->property("text").toString(),
                         "Collects the exchange's difference for INV-003, paying its replacement invoice INV-DEMO-" +
                             tag + ".");
            QCOMPARE(named("checkoutRegisterInvoice")->property("text").toString(), "TN-DEMO" + tag);
            const QStringList faintQuote = renderDetailSection(panel.view, named("checkoutSection"),
                                                               QStringLiteral("refunds"),
                                                               QStringLiteral("difference-checkout"), scheme);
            QVERIFY2(faintQuote.isEmpty(), qPrintable(faintQuote.join(QStringLiteral("; "))));
            for (const char* title : {"Check payment", "Refresh & resume"}) {
                QQuickItem* check = named("checkPaymentButton");
                QTRY_VERIFY(check->isVisible() && check->isEnabled());
                QCOMPARE(check->property("text").toString(), QString::fromLatin1(title));
                clickInDocumentDetail(panel.view, *check);
                AppModelFixture::drain();
            }
            QTRY_COMPARE(named("checkoutDifference")->property("text").toString(),
                         "Collected the exchange's difference for INV-003, paying its replacement invoice INV-DEMO-" +
                             tag + ".");
            QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::completed);
            panel.model.switchMode(SearchMode::invoices);
            panel.model.activeDocument()->selectID(QStringLiteral("503"));
            QTRY_VERIFY(named("refundSection") && named("refundSection")->isVisible());
            QTRY_VERIFY(!named("refundCollect") || !named("refundCollect")->isVisible());
        }
    }

    // At the largest text size the card's state ran past the detail's edge beside its title, cut
    // off ("Collecting the difference on Registe"): it goes below the title when both do not fit.
    void theCardsStateStaysInSightAtTheLargestTextSize()
    {
        DemoPanelView panel(ThemeScheme::light, QSize(940, 590));
        showTextSize(*panel.view.engine(), 1.4, ThemeScheme::light);
        QVERIFY(viewShown(panel.view));
        showCollectingINV003(panel);
        if (QTest::currentTestFailed()) return;
        QQuickItem* root = panel.view.rootObject();
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
        QTRY_VERIFY(named("refundBadge") && named("refundBadge")->isVisible());
        const auto inside = [](QQuickItem* item, QQuickItem* within) {
            const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QRectF room = within->mapRectToScene(QRectF(0, 0, within->width(), within->height()));
            return drawn.left() >= room.left() && drawn.right() <= room.right() + 0.5;
        };
        QTRY_VERIFY(inside(named("refundBadge"), named("refundCardHeader")));
        const QStringList faint = renderRefundSection(panel.view, named("refundSection"), QStringLiteral("collecting-140"), ThemeScheme::light);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }

    // At the largest text size the editor's headings ran into each other ("ReturnedReceived") and
    // "Not collected" broke inside its word: each column is as wide as its heading's words.
    void theEditorsHeadingsFitTheirColumnsAtTheLargestTextSize()
    {
        DemoPanelView panel(ThemeScheme::light, QSize(940, 590));
        showTextSize(*panel.view.engine(), 1.4, ThemeScheme::light);
        QVERIFY(viewShown(panel.view));
        RefundModel& refunds = panel.model.sales().refunds();
        const DocumentRecord record = *panel.model.documents(DocumentKind::invoices).record("INV-003");
        panel.model.switchMode(SearchMode::invoices);
        panel.model.activeDocument()->selectID(QString::fromStdString(record.id));
        refunds.load(record.id);
        refunds.open(record);
        QQuickItem* root = panel.view.rootObject();
        QQuickItem* headings = nullptr;
        QTRY_VERIFY((headings = findNamedItem(root, QLatin1String("refundLines"))) && headings->isVisible());
        const QList<QQuickItem*> columns = headings->childItems();
        QCOMPARE(columns.size(), 5);
        for (QQuickItem* heading : columns) {
            const QString text = heading->property("text").toString();
            QVERIFY2(heading->property("contentWidth").toReal() <= heading->width() + 0.5,
                     qPrintable(QStringLiteral("%1: %2 in %3").arg(text).arg(heading->property("contentWidth").toReal()).arg(heading->width())));
        }
        const QStringList faint = renderRefundSection(panel.view, findNamedItem(root, QLatin1String("refundSection")),
                                                      QStringLiteral("editor-140"), ThemeScheme::light);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }

    // The exchange of INV-003 onto QT-003 started: the quote's section offers no checkout, says where
    // its difference is collected, and its button opens the invoice.
    void aQuoteAnExchangeSellsOffersNoCheckoutAndOpensTheExchangesInvoice()
    {
        DemoPanelView panel(ThemeScheme::light, QSize(940, 900));
        QVERIFY(viewShown(panel.view));
        RefundModel& refunds = panel.model.sales().refunds();
        const DocumentRecord record = *panel.model.documents(DocumentKind::invoices).record("INV-003");
        refunds.load(record.id);
        refunds.open(record);
        refunds.setKind(SquareRefund::Kind::exchange);
        refunds.setQuoteNumber("QT-003");
        refunds.setLine(refunds.editor()->plan->lines.front().lineItemID, RefundDraft::Field::quantity, Decimal(1));
        refunds.setReason("Wrong finish");
        refunds.start();
        QVERIFY(!refunds.editor());
        QQuickItem* root = panel.view.rootObject();
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
        const auto shows = [&](const char* name) { return named(name) && named(name)->isVisible(); };
        panel.model.switchMode(SearchMode::quotes);
        panel.model.activeDocument()->selectID(QString::fromStdString(
            panel.model.documents(DocumentKind::quotes).record("QT-003")->id));
        QTRY_VERIFY(shows("openExchangeInvoiceButton"));
        QVERIFY(!shows("startCheckoutButton"));
        QCOMPARE(named("openExchangeInvoiceButton")->property("text").toString(), QStringLiteral("Open INV-003"));
        QVERIFY(named("checkoutSituationText")->property("text").toString().startsWith(
            "QT-003 is the replacement in INV-003's exchange; its difference is collected there."));
        const QStringList faint = renderDetailSection(panel.view, named("checkoutSection"), QStringLiteral("refunds"),
                                                      QStringLiteral("replacement-quote"), ThemeScheme::light);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

        clickInDocumentDetail(panel.view, *named("openExchangeInvoiceButton"));
        QTRY_COMPARE(panel.model.searchMode(), SearchMode::invoices);
        QTRY_VERIFY(panel.model.activeDocument()->selected() &&
                    panel.model.activeDocument()->selected()->id == record.id);
    }

    // A quote an exchange sells takes no Square claim: the claim sheet says why and claiming sends
    // nothing, while an invoice still takes one.
    void aQuoteAnExchangeSellsTakesNoSquareClaim()
    {
        DemoPanelView panel(ThemeScheme::light, QSize(940, 900));
        QVERIFY(viewShown(panel.view));
        collectExchangeOfINV003(panel);
        if (QTest::currentTestFailed()) return;
        SquareSalesModel& square = panel.model.sales().squareSales();
        square.show(SquareSalesModel::Tab::sales);
        const std::size_t unclaimed = square.sales().size();
        QVERIFY(unclaimed > 0);
        panel.model.switchMode(SearchMode::quotes);
        panel.model.activeDocument()->selectID(
            QString::fromStdString(panel.model.documents(DocumentKind::quotes).record("QT-003")->id));
        square.openClaimFor(&panel.model.documents(DocumentKind::quotes));
        QVERIFY(square.claimOpen());
        QCOMPARE(square.property("claimRefused").toString(),
                 QStringLiteral("QT-003 is the replacement in INV-003's exchange, so it can't have a Square Register "
                                "sale claimed for it as well: its difference is collected there."));
        QVERIFY(!square.claim(square.sales().front().paymentID));
        QCOMPARE(square.sales().size(), unclaimed);
        square.closeClaim();

        panel.model.switchMode(SearchMode::invoices);
        panel.model.activeDocument()->selectID(QStringLiteral("503"));
        square.openClaimFor(&panel.model.documents(DocumentKind::invoices));
        QCOMPARE(square.property("claimRefused").toString(), QString());
    }

    // The quote's difference checkout cancelled: the invoice's card says the difference is owed,
    // the quote offers a checkout of the difference only, and that one is made through the exchange.
    void aCancelledDifferenceCheckoutIsOwedOnTheInvoiceAndCollectedAgainOnTheQuote()
    {
        DemoPanelView panel(ThemeScheme::light, QSize(940, 900));
        QVERIFY(viewShown(panel.view));
        collectExchangeOfINV003(panel);
        if (QTest::currentTestFailed()) return;
        QQuickItem* root = panel.view.rootObject();
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
        const auto show = [&](SearchMode mode) {
            panel.model.switchMode(mode);
            panel.model.activeDocument()->selectID(QStringLiteral("503"));
        };

        show(SearchMode::quotes);
        QTRY_VERIFY(named("cancelCheckoutButton") && named("cancelCheckoutButton")->isVisible());
        clickInDocumentDetail(panel.view, *named("cancelCheckoutButton"));
        panel.model.sales().checkouts().cancel(*panel.model.sales().checkouts().checkout("503"));
        AppModelFixture::drain();
        QTRY_COMPARE(named("startCheckoutButton")->property("text").toString(),
                     QStringLiteral("Collect the difference on Square Register"));
        QVERIFY(named("startCheckoutButton")->isEnabled());
        QStringList faint = renderDetailSection(panel.view, named("checkoutSection"), QStringLiteral("refunds"),
                                                QStringLiteral("difference-owed-quote"), ThemeScheme::light);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

        show(SearchMode::invoices);
        QTRY_VERIFY(named("refundCollect") && named("refundCollect")->isVisible());
        QTRY_VERIFY(named("refundCollect")->property("text").toString().startsWith("$398.00 still owed"));
        QCOMPARE(named("refundCheckButton")->property("text").toString(), QStringLiteral("Collect the difference"));
        QVERIFY(!named("refundWaiting") || !named("refundWaiting")->isVisible());
        faint = renderRefundSection(panel.view, named("refundSection"), QStringLiteral("difference-owed"),
                                    ThemeScheme::light);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

        show(SearchMode::quotes);
        QTRY_VERIFY(named("startCheckoutButton") && named("startCheckoutButton")->isVisible());
        clickInDocumentDetail(panel.view, *named("startCheckoutButton"));
        AppModelFixture::drain();
        QTRY_VERIFY(named("checkoutCard") && named("checkoutCard")->isVisible());
        QTRY_COMPARE(named("checkoutCharge")->property("text").toString(), QStringLiteral("$398.00"));
        QCOMPARE(panel.model.sales().checkouts().demoCheckouts().size(), std::size_t{2});
        faint = renderDetailSection(panel.view, named("checkoutSection"), QStringLiteral("refunds"),
                                    QStringLiteral("difference-again-quote"), ThemeScheme::light);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }

    // The quote's difference checkout cancelled, its question opened by the keys or by a click while
    // the keys were in the search field: once the question is answered, the keys go to the
    // section's new "Collect the difference on Square Register", its ring showing, not back to the
    // search, whose Return would copy the quote.
    // A click on one of the editor's choices grows the editor under the pointer (a replacement quote's
    // row, what goes back): the view stays where it was, so the next click lands where it was aimed.
    void aClickOnTheEditorsChoicesLeavesTheViewWhereItWas_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("Exchange") << QStringLiteral("refundKind-Exchange");
        QTest::newRow("Everything") << QStringLiteral("refundEverythingButton");
    }
    void aClickOnTheEditorsChoicesLeavesTheViewWhereItWas()
    {
        QFETCH(QString, choice);
        DemoPanelView panel(ThemeScheme::light, QSize(940, 900));
        QVERIFY(viewShown(panel.view));
        QVERIFY(selectNumbered(panel.model, SearchMode::invoices, DocumentKind::invoices, "INV-001"));
        QQuickItem* root = panel.view.rootObject();
        const auto named = [root](const QString& name) { return findNamedItem(root, QLatin1String(name.toLatin1())); };
        QTRY_VERIFY(named(QStringLiteral("refundStartButton")) && named(QStringLiteral("refundStartButton"))->isEnabled());
        clickInDocumentDetail(panel.view, *named(QStringLiteral("refundStartButton")));
        RefundModel& refunds = panel.model.sales().refunds();
        QTRY_VERIFY(refunds.editor().has_value() && refunds.editor()->plan.has_value());
        QQuickItem* button = named(choice);
        QTRY_VERIFY(button && button->isVisible());
        QQuickItem* scroll = named(QStringLiteral("documentDetailScroll"));
        QVERIFY(scroll);
        // The editor as it opened, revealed and laid out.
        QTRY_VERIFY(waitForFrame(panel.view) && scroll->property("contentHeight").toReal() > scroll->height());
        waitForFrame(panel.view);
        const qreal before = scroll->property("contentY").toReal();
        const qreal grownFrom = scroll->property("contentHeight").toReal();

        clickCentre(panel.view, *button);
        QTRY_VERIFY(scroll->property("contentHeight").toReal() > grownFrom);
        waitForFrame(panel.view);
        waitForFrame(panel.view);
        // The press settles the view on a whole pixel; a reveal moved it by a row or more.
        QVERIFY2(std::abs(scroll->property("contentY").toReal() - before) < 1,
                 qPrintable(QStringLiteral("the view moved from %1 to %2").arg(before).arg(scroll->property("contentY").toReal())));
    }

    void cancellingTheDifferenceCheckoutLeavesTheKeysOnItsCollect_data()
    {
        QTest::addColumn<bool>("clicked");
        QTest::newRow("by the keys") << false;
        QTest::newRow("by a click") << true;
    }
    void cancellingTheDifferenceCheckoutLeavesTheKeysOnItsCollect()
    {
        QFETCH(bool, clicked);
        DemoPanelView panel(ThemeScheme::light, QSize(940, 900));
        QVERIFY(viewShown(panel.view));
        collectExchangeOfINV003(panel);
        if (QTest::currentTestFailed()) return;
        QQuickItem* root = panel.view.rootObject();
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
        panel.model.switchMode(SearchMode::quotes);
        panel.model.activeDocument()->selectID(QStringLiteral("503"));
        QQuickItem* cancel = nullptr;
        QTRY_VERIFY((cancel = named("cancelCheckoutButton")) && cancel->isVisible() && cancel->isEnabled());
        panel.view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&panel.view));
        if (clicked) {
            QQuickItem* search = namedItems(root, QStringLiteral("searchField"), true).value(0);
            QVERIFY(search);
            search->forceActiveFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(search->hasActiveFocus());
            clickInDocumentDetail(panel.view, *cancel);
        } else {
            cancel->forceActiveFocus(Qt::TabFocusReason);
            QTRY_VERIFY(cancel->hasActiveFocus());
            QTest::keyClick(&panel.view, Qt::Key_Return);
        }
        // The question comes up with the keys on "Keep it", beside its "Cancel checkout".
        QTRY_VERIFY(panel.view.activeFocusItem() && panel.view.activeFocusItem()->objectName() == QLatin1String("cancelCheckoutKeep"));
        QQuickItem* confirm = findNamedItem(panel.view.activeFocusItem()->parentItem(), QLatin1String("cancelCheckoutConfirm"));
        QVERIFY(confirm && confirm->isVisible());
        confirm->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&panel.view, Qt::Key_Return);
        AppModelFixture::drain();
        QQuickItem* collect = nullptr;
        QTRY_VERIFY((collect = named("startCheckoutButton")) && collect->isVisible() &&
                    collect->property("text").toString() == QStringLiteral("Collect the difference on Square Register"));
        QTRY_COMPARE(panel.view.activeFocusItem(), collect);
        const QQuickItem* ring = findNamedItem(collect, QLatin1String("focusRing"));
        QVERIFY(ring && ring->isVisible());
    }
};

TARNEL_TEST_SUITE(RefundSectionTests);

}  // namespace tarnel::testing

#include "RefundSectionTests.moc"
