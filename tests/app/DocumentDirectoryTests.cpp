// The document directories against the loopback Zoho relay and in demo mode, and the document
// pane drawn in the panel.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "ZohoDirectoryFixtures.h"

#include "app/models/app/DocumentLookup.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/documents/DocumentModel.h"
#include "app/panel/ItemPanel.h"
#include "app/panel/PanelLabels.h"
#include "app/shell/AppRoot.h"
#include "app/theme/ThemedRoot.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/RecordView.h"
#include "core/storage/DocumentStore.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoClient.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <functional>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

const Organization documentShop{"100", "North Shop", "USD", 2};

// One page of the invoices directory: invoices `first` to `last`, inside the relay's envelope.
Answer invoicePage(int page, int first, int last, bool more)
{
    Json rows = Json::array();
    for (int number = first; number <= last; ++number) rows.push_back(zohoInvoiceRow(number));
    return zohoRelayAnswer(200, Json{{"code", 0},
                                     {"message", "success"},
                                     {"invoices", std::move(rows)},
                                     {"page_context", {{"page", page}, {"per_page", 200}, {"has_more_page", more}}}});
}

Answer invoiceDetail(int number)
{
    return zohoRelayAnswer(200, Json{{"code", 0}, {"message", "success"}, {"invoice", zohoInvoiceRow(number)}});
}

// An invoices model on the loopback relay, with its storage in a temporary folder and manual clocks.
struct DocumentRelay : ZohoRelayStorage {
    std::unique_ptr<DocumentModel> started()
    {
        auto model = std::make_unique<DocumentModel>(DocumentKind::invoices, storage(), clock);
        model->configure(zoho, documentShop, ZohoRegion::us);
        return model;
    }
    void saveInvoices(int count) const
    {
        std::vector<DocumentRecord> records;
        for (int number = 1; number <= count; ++number)
            records.push_back(
                DocumentRecord::fromZoho(zohoInvoiceRow(number), DocumentKind::invoices, clock.now(), false));
        DocumentStore(storage()).save(DocumentSnapshot{.kind = DocumentKind::invoices,
                                                       .organizationID = documentShop.id,
                                                       .region = ZohoRegion::us,
                                                       .records = std::move(records),
                                                       .syncedAt = clock.now()});
    }
};

std::vector<std::string> documentNumbers(const DocumentModel& model)
{
    std::vector<std::string> numbers;
    for (const DocumentRecord& record : model.results()) numbers.push_back(record.number);
    return numbers;
}

void gatherDocumentTexts(QQuickItem* item, QList<QQuickItem*>& into)
{
    if (!item->isVisible() || item->opacity() < 1) return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) into.append(item);
    for (QQuickItem* child : item->childItems()) gatherDocumentTexts(child, into);
}

// The panel over the demo model, with what the tests ask of it.
struct DocumentPanelView : DemoPanelView {
    explicit DocumentPanelView(ThemeScheme scheme) : DemoPanelView(scheme, QSize(940, 700)) {}

    bool shown() { return viewShown(view); }

    QQuickItem* named(const char* name) { return findNamedItem(view.rootObject(), QLatin1String(name)); }

    void click(QQuickItem* item)
    {
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // The visible "Search …" button of a number-elsewhere hint that starts with `text`.
    QQuickItem* searchButton(QQuickItem* within, const QString& text)
    {
        QList<QQuickItem*> pending{within};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->isVisible() && item->property("text").toString().startsWith(text)) return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }
};

}  // namespace

class DocumentDirectoryTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents")); }
    void init() { failOnQmlWarnings(); }

    // Demo mode: every document mode lists its three records, newest first; numbers find invoices
    // exactly and by prefix.
    void everyDemoModeListsItsThreeRecords()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        for (const DocumentKind kind : allDocumentKinds) {
            const DocumentModel& documents = model.documents(kind);
            QCOMPARE(documents.results().size(), std::size_t{3});
            QCOMPARE(documents.count(), 3);
            QCOMPARE(documents.results().front().id, std::string("503"));
            QCOMPARE(documents.results().back().id, std::string("501"));
            QVERIFY(documents.results().front().isDetail);
        }
        QCOMPARE(model.documents(DocumentKind::paymentsReceived).allRecords()[2].balance, Decimal::parse("48.50"));
        QCOMPARE(model.documents(DocumentKind::retainerInvoices).allRecords()[2].total, Decimal::parse("298.50"));

        model.switchMode(SearchMode::invoices);
        DocumentModel& invoices = *model.activeDocument();
        QCOMPARE(&invoices, &model.documents(DocumentKind::invoices));
        invoices.setQuery("INV-2");
        QVERIFY(std::ranges::count(documentNumbers(invoices), std::string("INV-002")) == 1);
        invoices.setQuery("inv 002");
        QCOMPARE(documentNumbers(invoices).front(), std::string("INV-002"));
        QCOMPARE(invoices.selected()->number, std::string("INV-002"));
        invoices.setQuery("inv");
        QCOMPARE(documentNumbers(invoices), (std::vector<std::string>{"INV-003", "INV-002", "INV-001"}));
        QCOMPARE(invoices.record(" inv-003\n")->id, std::string("503"));

        // The status filter cycles through all statuses and the directory's own, wrapping.
        invoices.setQuery("");
        QCOMPARE(invoices.statuses(), (std::vector<std::string>{"draft", "sent"}));
        QVERIFY(model.cycleSearchFilter(false, 1));
        QCOMPARE(invoices.statusFilter(), std::string("draft"));
        QCOMPARE(documentNumbers(invoices), std::vector<std::string>{"INV-001"});
        QVERIFY(model.cycleSearchFilter(false, 2));
        QCOMPARE(invoices.statusFilter(), std::string(""));

        // Nothing reads or syncs in demo mode; the number is copied under the kind's label.
        invoices.sync();
        invoices.refreshSelected(true);
        QVERIFY(!invoices.isSyncing() && !invoices.isRefreshing());
        model.selection().copyIdentifier();
        QCOMPARE(fixture.copied.back(), std::string("INV-001"));
        model.openSelectedInZoho();
        QVERIFY(fixture.opened.empty());

        // The demo's book of payments lays each invoice's balance, and the status moves with it; a
        // payment saved is laid by the book, never taken off a second time.
        std::map<std::string, Decimal> applied{{"502", Decimal(378)}};
        invoices.invoicesApplied(applied, clockFarFuture());
        QCOMPARE(invoices.allRecords()[1].balance, std::optional<Decimal>(Decimal(378)));
        invoices.demoBalances({{"502", Decimal()}});
        QCOMPARE(invoices.allRecords()[1].balance, std::optional<Decimal>(Decimal()));
        QCOMPARE(invoices.allRecords()[1].status, std::string("paid"));
        QCOMPARE(DocumentModel::paymentStatus(Decimal(756), Decimal(756), "Paid"), std::string("sent"));
        QCOMPARE(DocumentModel::paymentStatus(Decimal(756), Decimal(756), "overdue"), std::string("overdue"));
    }

    // 1,000 invoices kept from a sync (DirectorySyncTests syncs and stores them) are shown at the
    // next start, and a record beyond the first 100 is revealed as the 101st row.
    void aRecordBeyondTheFirstHundredIsRevealedAsThe101stRow()
    {
        DocumentRelay relay;
        relay.saveInvoices(1000);
        auto again = relay.started();
        QCOMPARE(again->count(), 1000);
        QCOMPARE(again->results().size(), DocumentModel::resultLimit);
        QCOMPARE(relay.relayed(), std::size_t{0});
        // Revealed: read again in detail, then listed after the first 100 and selected.
        relay.server.on("GET", zohoRelayPath, invoiceDetail(500));
        again->setQuery("INV-950");
        again->reveal("7500");
        QCOMPARE(again->query(), std::string());
        QCOMPARE(again->results().size(), std::size_t{100});
        QTRY_COMPARE_WITH_TIMEOUT(again->selectedID(), std::optional<std::string>("7500"), 5000);
        QCOMPARE(again->results().size(), std::size_t{101});
        QCOMPARE(again->results().back().id, std::string("7500"));
        QVERIFY(again->selected()->isDetail);
        QTRY_VERIFY_WITH_TIMEOUT(!again->isSyncing(), 5000);
        again->setQuery("INV-75");
        QCOMPARE(documentNumbers(*again).front(), std::string("INV-75"));
    }

    // An unreadable snapshot is not a directory: the mode starts empty and syncs afresh.
    void anUnreadableSnapshotIsSetAsideAndTheModeSyncs()
    {
        DocumentRelay relay;
        std::ofstream(relay.storage() / "documents-invoices-v1.json") << "{\"kind\": \"invoices\", \"records\": [";
        relay.server.on("GET", zohoRelayPath, {invoicePage(1, 1, 3, false)});
        auto model = relay.started();
        QCOMPARE(model->count(), 0);
        QVERIFY(!model->hasDirectory());
        model->shown();
        QVERIFY(model->isSyncing());
        QTRY_VERIFY_WITH_TIMEOUT(!model->isSyncing(), 5000);
        QCOMPARE(model->count(), 3);
        QCOMPARE(DocumentStore(relay.storage()).load(DocumentKind::invoices, "100", ZohoRegion::us)->records.size(),
                 std::size_t{3});
    }

    // An edit saved while a sync runs is kept over that sync's answer.
    void anEditSavedDuringASyncKeepsItsEdit()
    {
        DocumentRelay relay;
        relay.saveInvoices(2);
        Answer held = invoicePage(1, 1, 2, false);
        held.holdUntil = std::make_shared<Gate>();
        relay.server.on("GET", zohoRelayPath, {held});
        auto model = relay.started();
        model->sync();
        QVERIFY(held.holdUntil->waitUntilReached());

        relay.clock.advance(std::chrono::seconds(5));
        RecordView edited = *RecordView::fromDocument(model->allRecords()[1]);
        edited.reference = "Harbor kitchen";
        model->applyEdit(edited);
        held.holdUntil->open();
        QTRY_VERIFY_WITH_TIMEOUT(!model->isSyncing(), 5000);
        QCOMPARE(model->allRecords()[1].reference, std::string("Harbor kitchen"));
        QCOMPARE(
            DocumentStore(relay.storage()).load(DocumentKind::invoices, "100", ZohoRegion::us)->records[1].reference,
            std::string("Harbor kitchen"));
    }

    // A record saved in the editor is laid over its invoice as a detail newer than the directory
    // entry, which stays; the selected record shows it at once. A view of another
    // kind or of a record the directory lacks changes nothing.
    void aSavedRecordIsLaidOverItsInvoice()
    {
        DocumentRelay relay;
        relay.saveInvoices(2);
        relay.server.on("GET", zohoRelayPath, invoiceDetail(2));
        auto model = relay.started();
        const auto byID = [](const std::vector<DocumentRecord>& records, const std::string& id) {
            return *std::ranges::find(records, id, &DocumentRecord::id);
        };
        const DocumentRecord before = byID(model->allRecords(), "72");
        RecordView view = *RecordView::fromDocument(before);
        view.reference = "Harbor kitchen";
        view.notes = "Deliver after 3";
        view.terms = "Net 15";
        view.dueDate.reset();
        view.date.clear();
        view.balance = Decimal::parse("12.50");
        view.salesperson.reset();
        view.salespersonGiven = true;
        RecordLine door;
        door.lineID = "9001";
        door.sku = "D-1";
        door.name = "Door";
        door.description = "Shaker";
        door.quantity = Decimal(2);
        door.rate = Decimal(10);
        door.unit = "pcs";
        view.lines = {door};
        view.total = Decimal(20);

        for (const auto& [kind, id] : {std::pair{PlanwrightRecordKind::quote, std::string("72")},
                                        std::pair{PlanwrightRecordKind::invoice, std::string("99")}}) {
            RecordView other = view;
            other.kind = kind;
            other.id = id;
            model->applyEdit(other);
            QCOMPARE(byID(model->allRecords(), "72"), before);
        }

        model->selectID(QStringLiteral("72"));
        QCOMPARE(model->selectedID(), std::optional<std::string>("72"));
        relay.clock.advance(std::chrono::seconds(5));
        model->applyEdit(view);
        const DocumentRecord after = byID(model->allRecords(), "72");
        QCOMPARE(after.reference, std::string("Harbor kitchen"));
        QCOMPARE(after.notes, std::string("Deliver after 3"));
        QCOMPARE(after.terms, std::string("Net 15"));
        QCOMPARE(after.dueDate, std::string(""));
        QCOMPARE(after.date, before.date);
        QCOMPARE(after.balance, std::optional<Decimal>(Decimal::parse("12.50")));
        QCOMPARE(after.salesperson, std::optional<std::string>());
        QCOMPARE(after.total, std::optional<Decimal>(Decimal(20)));
        QCOMPARE(after.lines.size(), std::size_t{1});
        QCOMPARE(after.lines[0].id, std::string("0:9001"));
        QCOMPARE(after.lines[0].quantity, Decimal(2));
        QVERIFY(before.fetchedAt < after.fetchedAt);
        QCOMPARE(byID(model->records(), "72").reference, before.reference);
        QCOMPARE(model->selected()->reference, std::string("Harbor kitchen"));
    }

    // In demo mode a saved record is laid over the directory and remembered, so that the editor
    // opens it with the saved values until the model is reset; a view of another kind is neither.
    void aDemoRecordEditIsRememberedUntilReset()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        DocumentModel& quotes = model.documents(DocumentKind::quotes);
        const std::string id = quotes.records().front().id;
        RecordView view = *quotes.demoEditable(id);
        const std::string notes = view.notes;
        view.notes = "Soft-close hinges on every door.";
        view.date = "2026-04-02";

        RecordView invoice = view;
        invoice.kind = PlanwrightRecordKind::invoice;
        quotes.applyEdit(invoice);
        QCOMPARE(quotes.demoEditable(id)->notes, notes);

        quotes.applyEdit(view);
        QCOMPARE(quotes.demoEditable(id)->notes, view.notes);
        QCOMPARE(quotes.records().front().notes, view.notes);
        QCOMPARE(quotes.records().front().date, std::string("2026-04-02"));
        quotes.reset();
        quotes.useDemo();
        QCOMPARE(quotes.demoEditable(id)->notes, notes);
    }

    // After a certain payment write the invoice is read at once, and again 2 s and 5 s after
    // failed reads; the third answer confirms it.
    void aCertainWriteIsReadAgainAtZeroTwoAndFiveSeconds()
    {
        DocumentRelay relay;
        relay.saveInvoices(2);
        relay.server.on("GET", zohoRelayPath,
                        {AppModelFixture::zohoFailure(500), AppModelFixture::zohoFailure(500), invoiceDetail(2)});
        auto model = relay.started();
        model->confirm({"72", "72"}, false);
        QCOMPARE(model->unconfirmed(), std::set<std::string>{"72"});
        QCOMPARE(model->confirming().at("72"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(model->confirming().empty(), 10000);
        QCOMPARE(relay.relayed(), std::size_t{3});
        const std::vector<std::chrono::nanoseconds> waits = relay.clock.waits();
        QCOMPARE(waits, (std::vector<std::chrono::nanoseconds>{std::chrono::seconds(2), std::chrono::seconds(5)}));
        QVERIFY(model->unconfirmed().empty());
        QCOMPARE(model->confirmNotice(), std::optional<std::string>());
    }

    // Three failed reads leave the record unconfirmed and name it in the notice.
    void aWriteNeverReadBackIsNamed()
    {
        DocumentRelay relay;
        relay.saveInvoices(2);
        relay.server.on("GET", zohoRelayPath, AppModelFixture::zohoFailure(500));
        auto model = relay.started();
        model->confirm({"72"}, false);
        QTRY_VERIFY_WITH_TIMEOUT(model->confirming().empty(), 10000);
        QCOMPARE(model->unconfirmed(), std::set<std::string>{"72"});
        QCOMPARE(model->confirmNotice(),
                 std::optional<std::string>("Tarnel couldn't read INV-2 again after a payment save. Refresh it before "
                                            "applying payments to it."));
    }

    // Enter and the detail's "Copy details" copy the selected record's summary under its kind.
    void copyDetailsCopiesTheSelectedRecordsSummary()
    {
        DocumentPanelView panel(ThemeScheme::light);
        QVERIFY(panel.shown());
        AppModel& model = panel.model;
        model.switchMode(SearchMode::invoices);
        const DocumentRecord invoice = *model.activeDocument()->selected();
        model.selection().copySelection();
        QCOMPARE(panel.fixture.copied.size(), std::size_t{1});
        QCOMPARE(panel.fixture.copied.back(), invoice.copySummary());
        QCOMPARE(model.toast().text(), std::optional<std::string>("Invoice details copied"));

        model.switchMode(SearchMode::paymentsReceived);
        QQuickItem* button = panel.named("copyDetailsButton");
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible() && button->property("text").toString() == QStringLiteral("Copy details"));
        QQuickItem* scroll = panel.named("documentDetailScroll");
        scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toReal() - scroll->height()));
        waitForFrame(panel.view);
        QVERIFY(QRectF(QPointF(), panel.view.size())
                    .contains(button->mapToScene(QPointF(button->width() / 2, button->height() / 2))));
        panel.click(button);
        QCOMPARE(panel.fixture.copied.back(), model.activeDocument()->selected()->copySummary());
        QCOMPARE(model.toast().text(), std::optional<std::string>("Payment details copied"));

        // Without a selected record nothing is copied, even with a catalog item selected.
        const std::size_t copies = panel.fixture.copied.size();
        model.activeDocument()->setQuery("no record holds this");
        QVERIFY(!model.activeDocument()->selected());
        model.selection().copySelection();
        QCOMPARE(panel.fixture.copied.size(), copies);
    }

    // A document number typed in another mode offers the modes whose directories use its prefix,
    // and searches the trimmed number there with every status.
    void aNumberTypedInAnotherModeIsSearchedWhereItBelongs()
    {
        DocumentPanelView panel(ThemeScheme::light);
        QVERIFY(panel.shown());
        AppModel& model = panel.model;
        using Modes = std::vector<SearchMode>;
        model.switchMode(SearchMode::customers);
        QCOMPARE(model.lookup().numberModes(" qt-00012\n"), Modes{SearchMode::quotes});
        // The demo directories' own prefixes replace the usual ones: quotes learned only QT, and
        // payments, which have none by default, learned PAY.
        QCOMPARE(model.lookup().numberModes("EST-1"), Modes{});
        QCOMPARE(model.lookup().numberModes("PAY-2"), Modes{SearchMode::paymentsReceived});
        QCOMPARE(model.lookup().numberModes("Holloway"), Modes{});
        model.switchMode(SearchMode::invoices);
        QCOMPARE(model.lookup().numberModes("INV-2"), Modes{});

        model.switchMode(SearchMode::customers);
        model.documents(DocumentKind::quotes).setStatusFilter("sent");
        model.customers().setQuery("  QT-00012 ");
        QQuickItem* pane = panel.named("customerPane");
        QTRY_VERIFY(panel.searchButton(pane, QStringLiteral("Search Quotes")));
        QQuickItem* button = panel.searchButton(pane, QStringLiteral("Search Quotes"));
        QCOMPARE(button->property("text").toString(),
                 QStringLiteral("Search Quotes for QT-00012 \u00B7 ") +
                     PanelLabels::mode(QStringLiteral("quotes")).value(QStringLiteral("shortcut")).toString());
        QCOMPARE(PanelLabels::mode(QStringLiteral("quotes")).value(QStringLiteral("shortcut")).toString(),
                 QStringLiteral("Ctrl+3"));
        // The button shows the mode's document symbol.
        QVERIFY(!PanelLabels::mode(QStringLiteral("quotes")).value(QStringLiteral("symbol")).toString().isEmpty());
        QCOMPARE(button->property("symbol").toString(),
                 PanelLabels::mode(QStringLiteral("quotes")).value(QStringLiteral("symbol")).toString());
        panel.click(button);
        QCOMPARE(model.searchMode(), SearchMode::quotes);
        const DocumentModel& quotes = model.documents(DocumentKind::quotes);
        QCOMPARE(quotes.query(), std::string("QT-00012"));
        QCOMPARE(quotes.statusFilter(), std::string());

        // A mode the number is not offered in is left alone.
        model.lookup().searchNumber("QT-00012", SearchMode::invoices);
        QCOMPARE(model.searchMode(), SearchMode::quotes);
        QCOMPARE(model.documents(DocumentKind::invoices).query(), std::string());

        // The item list offers it too.
        model.switchMode(SearchMode::items);
        model.itemDirectory().setQuery("PAY-9");
        QTRY_VERIFY(panel.searchButton(panel.view.rootObject(), QStringLiteral("Search Payments received")));
        panel.click(panel.searchButton(panel.view.rootObject(), QStringLiteral("Search Payments received")));
        QCOMPARE(model.searchMode(), SearchMode::paymentsReceived);
        QCOMPARE(model.documents(DocumentKind::paymentsReceived).query(), std::string("PAY-9"));
    }

    // A search from outside switches to its mode and sets that mode's query, whichever it is.
    void aSearchFromOutsideSetsTheQueryOfItsMode()
    {
        DocumentPanelView panel(ThemeScheme::light);
        QVERIFY(panel.shown());
        AppModel& model = panel.model;
        const struct {
            SearchMode mode;
            std::string text;
            std::function<std::string()> query;
        } cases[] = {
            {SearchMode::items, "B30", [&model] { return model.itemDirectory().query(); }},
            {SearchMode::customers, "Holloway", [&model] { return model.customers().query(); }},
            {SearchMode::invoices, "INV-2", [&model] { return model.documents(DocumentKind::invoices).query(); }},
        };
        for (const auto& each : cases) {
            model.switchMode(SearchMode::quotes);
            model.search(each.text, each.mode);
            QCOMPARE(model.searchMode(), each.mode);
            QCOMPARE(each.query(), each.text);
        }
    }

    void drawsAnInvoiceAPackageAndAPaymentInLightAndDark();

private:
    static Date clockFarFuture() { return Date::fromReferenceSeconds(4'000'000'000.0); }
};

// The document pane of the real panel content in demo mode, light and dark, for an invoice, a
// package and a payment. Every text reads at 4.5:1 or better on the ground behind it.
void DocumentDirectoryTests::drawsAnInvoiceAPackageAndAPaymentInLightAndDark()
{
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QString();
        DocumentPanelView panel(scheme);
        QVERIFY(panel.shown());
        AppModel& model = panel.model;
        QQuickView& view = panel.view;

        for (const auto& [mode, name] : {std::pair{SearchMode::invoices, QStringLiteral("invoice")},
                                         std::pair{SearchMode::packages, QStringLiteral("package")},
                                         std::pair{SearchMode::paymentsReceived, QStringLiteral("payment")}}) {
            model.switchMode(mode);
            QQuickItem* pane = findNamedItem(view.rootObject(), QLatin1String("documentPane"));
            QVERIFY(pane && pane->isVisible());
            waitForFrame(view);
            QImage image = view.grabWindow();
            image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents/") + name + suffix + QStringLiteral(".png"));
            QList<QQuickItem*> texts;
            gatherDocumentTexts(pane, texts);
            QVERIFY(texts.size() > 10);
            for (QQuickItem* text : texts) {
                const QPointF corner = text->mapToScene(QPointF(-2, text->height() / 2));
                if (!image.rect().contains((corner * image.devicePixelRatio()).toPoint()) ||
                    !QRectF(pane->mapToScene(QPointF(0, 0)), pane->size()).contains(corner))
                    continue;  // scrolled out of sight
                const QColor ground = image.pixelColor((corner * image.devicePixelRatio()).toPoint());
                const QColor colour = text->property("color").value<QColor>();
                const double ratio = ThemeColor::contrast(colour.name(QColor::HexRgb).toStdString(),
                                                          ground.name(QColor::HexRgb).toStdString());
                QVERIFY2(ratio >= 4.5,
                         qPrintable(QStringLiteral("%1 \"%2\": %3 on %4 is %5:1")
                                        .arg(name, text->property("text").toString(), colour.name(), ground.name())
                                        .arg(ratio, 0, 'f', 2)));
            }
        }
    }
}

TARNEL_TEST_SUITE(DocumentDirectoryTests);

}  // namespace tarnel::testing

#include "DocumentDirectoryTests.moc"
