#include "app/models/app/SalesDesk.h"

#include "app/models/app/AppModel.h"
#include "app/models/cashreports/CashReportModel.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/history/SalesHistoryModel.h"
#include "app/models/packages/QuotePackageModel.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/session/CashReportService.h"
#include "app/models/session/CheckoutService.h"
#include "app/models/session/PackageAccess.h"
#include "app/models/session/PickupService.h"
#include "app/models/session/QuotePackageService.h"
#include "app/models/session/RefundService.h"
#include "app/models/session/SalesHistoryService.h"
#include "app/models/session/SalesOrderService.h"
#include "app/models/session/ShopifyOrdersService.h"
#include "app/models/session/SquareSalesService.h"
#include "app/models/shopify/ShopifyOrdersModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "core/demo/DemoClaimedPayments.h"
#include "core/demo/DocumentDemoData.h"
#include "core/records/PaymentEditView.h"

#include <algorithm>

namespace tarnel {

SalesDesk::SalesDesk(AppModel& app, std::unique_ptr<QuoteSellers> sellers, const std::filesystem::path& storageFolder)
    : QObject(&app), app_(app)
{
    PlanwrightPaymentModel& session = app.payments();
    Clock& clock = app.clock();
    // Held first: every model that starts a sale asks it and tells it.
    sellers_ = sellers.release();
    sellers_->setParent(this);
    checkouts_ = new CheckoutModel(checkoutService(session), CheckoutModel::defaultDemoFile(storageFolder),
                                   CheckoutModel::Timing::on(clock), *sellers_, this);
    refunds_ = new RefundModel(
        refundService(session), *sellers_, [this](const std::string& number) { return quoteByNumber(number); },
        [this](const std::string& id) { return checkouts_->held(id); },
        [this](const std::string& quoteID) { return checkouts_->ofQuote(quoteID); },
        [this](const std::string& invoiceID) {
            const auto found = demoPaid_.find(invoiceID);
            return found == demoPaid_.end() ? DemoRefunds::Paid{} : found->second;
        },
        RefundModel::defaultDemoFile(storageFolder), clock, std::nullopt, this);
    squareSales_ = new SquareSalesModel(squareSalesService(session),
                                        SquareHoldStore(storageFolder, [at = &clock] { return at->now(); }), clock,
                                        *sellers_, this);
    salesOrders_ = new SalesOrderModel(salesOrderService(session), clock, this);
    packages_ = new QuotePackageModel(quotePackageService(session), {}, clock, *sellers_, this);
    cashReports_ = new CashReportModel(cashReportService(session), clock, this);
    pickups_ = new PickupModel(pickupService(session), clock, this);
    shopifyOrders_ = new ShopifyOrdersModel(shopifyOrdersService(session), clock, this);
    // The demo history follows what was done in demo mode on this computer, read anew each time.
    auto demo = [this] { return SalesHistoryModel::Demo{checkouts_->demoCheckouts(), refunds_->demoRefunds()}; };
    salesHistory_ = new SalesHistoryModel(salesHistoryService(session), std::move(demo), clock, {}, this);
    // A history entry's document: the composer hidden, the panel on Quotes or Invoices and the record
    // revealed there.
    salesHistory_->onOpen = [this](const SalesHistoryEntry::Target& target) {
        const bool quote = target.kind == SalesHistoryEntry::Target::Case::quote;
        reveal(quote ? DocumentKind::quotes : DocumentKind::invoices, target.id);
    };
    // The quote's sellers are read from the checkouts, the exchanges and the claims on hold.
    sellers_->watch(QuoteSellers::Records{
        .checkouts = [this](const std::string& quoteID) { return checkouts_->ofQuote(quoteID); },
        .followCheckouts = [this](const std::string& quoteID) { checkouts_->follow(quoteID); },
        .exchanges = [this](const std::string& quoteID) { return refunds_->exchangesOf(quoteID); },
        .exchangesRead = [this] { return refunds_->exchangesRead(); },
        .readExchangesAgain = [this] { refunds_->readExchangesAgain(); },
        .startsHold = [this](const std::string& quoteID,
                             const std::string& number) { return refunds_->startsHold(quoteID, number); },
        .startsRead = [this] { return refunds_->startsRead(); },
        .claimsSent = [this](const std::string& quoteID) { return squareSales_->claimsSent(quoteID); }});
    connect(checkouts_, &CheckoutModel::changed, sellers_, &QuoteSellers::changed);
    connect(refunds_, &RefundModel::changed, sellers_, &QuoteSellers::changed);
    // The exchange editor's replacement and the cards whose difference a checkout collects follow
    // every seller of their quotes.
    connect(sellers_, &QuoteSellers::changed, refunds_, &RefundModel::checkoutsMoved);
    refunds_->quoteRecord = [this](const std::string& id) { return quoteRecord(id); };

    connect(checkouts_, &CheckoutModel::status, &app, &AppModel::showToast);
    connect(cashReports_, &CashReportModel::status, &app, &AppModel::showToast);
    connect(refunds_, &RefundModel::status, &app, &AppModel::showToast);
    connect(squareSales_, &SquareSalesModel::status, &app, &AppModel::showToast);
    connect(salesOrders_, &SalesOrderModel::status, &app, &AppModel::showToast);
    connect(salesOrders_, &SalesOrderModel::openSalesOrderRequested, this, [this](const std::string& id) {
        app_.switchMode(SearchMode::salesOrders);
        app_.documents(DocumentKind::salesOrders).reveal(id);
    });
    connect(pickups_, &PickupModel::status, &app, &AppModel::showToast);
    // A demo exchange owing more collects it on a checkout of its replacement quote, which shows in
    // "Checkouts" and the sales history as the server's would.
    connect(refunds_, &RefundModel::demoDifference, this, [this](const SquareRefund& refund, const Decimal& owed) {
        if (!refund.checkoutID) return;
        const std::string quoteID = refund.exchangeQuoteID.value_or("");
        const std::optional<DocumentRecord> quote = quoteRecord(quoteID);
        const std::string number = quote ? quote->number : quoteID;
        checkouts_->demoDifference(DemoCheckouts::Difference{.id = *refund.checkoutID,
                                                             .quoteID = quoteID,
                                                             .quoteNumber = number,
                                                             .customerName = refund.customerName,
                                                             .owed = owed,
                                                             .invoiceNumber = refund.exchangeInvoiceNumber},
                                   refund.state == SquareRefund::State::completed);
    });
    // The demo has no Books: its one book of payments lays the invoices as they now stand, their own
    // payments as last saved, the Square sales claimed for them and their refunds, and every screen
    // reads what it lays (the invoices' balances, the claims' payments, what a refund can give back).
    // Signed in, nothing shows it: it is laid once the demo is, rather than at every change of a start.
    const auto settledShown = [this] {
        demoBookOutdated_ = !app_.isDemo();
        if (demoBookOutdated_) return;
        DocumentModel& invoices = app_.documents(DocumentKind::invoices);
        DocumentModel& payments = app_.documents(DocumentKind::paymentsReceived);
        DemoClaimedPayments::Laid laid = DemoClaimedPayments::lay(demoBook(), app_.clock().now());
        demoPaid_ = std::move(laid.paid);
        // Until the kept claims are read, a refund started can't tell which of them it comes after.
        if (!sellers_->claimsRead())
            for (auto& [id, paid] : demoPaid_) paid.claims.reset();
        demoClaimIDs_.clear();
        for (const DocumentRecord& payment : laid.payments) demoClaimIDs_.insert(payment.id);
        invoices.demoBalances(std::move(laid.balances));
        payments.demoClaimedPayments(std::move(laid.payments));
    };
    // The invoices' model is the connections' context: the session, going away after it, still
    // tells the sellers its links changed.
    DocumentModel& invoices = app_.documents(DocumentKind::invoices);
    connect(refunds_, &RefundModel::changed, &invoices, settledShown);
    connect(sellers_, &QuoteSellers::changed, &invoices, settledShown);
    connect(&invoices, &DocumentModel::demoBookChanged, &invoices, settledShown);
    connect(&app_.documents(DocumentKind::paymentsReceived), &DocumentModel::demoBookChanged, &invoices, settledShown);
    // The demo's models lay what it holds as they begin showing it, just after this.
    connect(&app_, &AppModel::connectionChanged, &invoices, [this, settledShown] {
        if (demoBookOutdated_ && app_.isDemo()) settledShown();
    });
    settledShown();
    // An open claim sheet weighs its invoice as it now stands: a demo invoice's balance is laid anew
    // once the kept claims are read, and as its refunds and claims change.
    const auto claimFollows = [this] {
        const std::optional<SquareClaimDocument>& open = squareSales_->claimFor();
        if (!open || open->kind != SquareClaimKind::invoice) return;
        for (const DocumentRecord& invoice : app_.documents(DocumentKind::invoices).allRecords())
            if (invoice.id == open->id)
                if (const auto now = SquareClaimDocument::from(invoice, squareSales_->isDemo()))
                    squareSales_->claimDocumentChanged(*now);
    };
    connect(refunds_, &RefundModel::changed, &invoices, claimFollows);
    connect(sellers_, &QuoteSellers::changed, &invoices, claimFollows);
    // The exchange follows the checkout that collects its difference, wherever that completes, also
    // when the checkout completed here before the exchange was read.
    connect(checkouts_, &CheckoutModel::completed, refunds_,
            [this](const RegisterCheckout& checkout) { refunds_->differenceCollected(checkout.id); });
    // An exchange read waiting on its checkout reads that checkout, so that a difference paid on another
    // computer, or before a restart, is followed too.
    connect(refunds_, &RefundModel::collectingRead, checkouts_, [this](const SquareRefund& exchange) {
        const std::optional<RegisterCheckout> checkout = checkouts_->held(*exchange.checkoutID);
        if (checkout && checkout->state == RegisterCheckout::State::completed)
            refunds_->differenceCollected(*exchange.checkoutID);
        else if (exchange.exchangeQuoteID)
            checkouts_->follow(*exchange.exchangeQuoteID);
    });
    // A replacement quote chosen for an exchange reads the checkouts the Planwright holds for it.
    connect(refunds_, &RefundModel::replacementChosen, checkouts_, [this](const std::string& quoteID) {
        checkouts_->follow(quoteID);
        app_.payments().load(quoteID);
        // Typed again, it asks the exchanges again once their retries ended.
        sellers_->read(quoteID);
    });
}

SalesDesk::~SalesDesk()
{
    // Made after the store, they would otherwise outlive it among the desk's children.
    const QObject* const models[] = {salesHistory_, shopifyOrders_, pickups_, cashReports_, packages_,
                                     salesOrders_,  squareSales_,   refunds_, checkouts_};
    for (const QObject* model : models) delete model;
}

DemoClaimedPayments::Book SalesDesk::demoBook() const
{
    const Date now = app_.clock().now();
    DocumentModel& invoices = app_.documents(DocumentKind::invoices);
    DocumentModel& payments = app_.documents(DocumentKind::paymentsReceived);
    DemoClaimedPayments::Book book;
    book.invoices = invoices.isDemo() ? invoices.allRecords() : DocumentDemoData::records(DocumentKind::invoices, now);
    book.payments =
        payments.isDemo() ? payments.allRecords() : DocumentDemoData::records(DocumentKind::paymentsReceived, now);
    std::erase_if(book.payments, [this](const DocumentRecord& payment) { return demoClaimIDs_.contains(payment.id); });
    book.claims = sellers_->invoiceClaims();
    for (const auto& [id, edit] : payments.demoPaymentEdits()) {
        if (!demoClaimIDs_.contains(id)) continue;
        std::map<std::string, Decimal>& applied = book.claimEdits[id];
        for (const PaymentApplication& application : edit.applications)
            applied[application.invoiceID] += application.applied;
    }
    for (const DocumentRecord& invoice : book.invoices) book.refunds[invoice.id] = refunds_->demoRefunded(invoice);
    return book;
}

std::optional<Decimal> SalesDesk::demoUnusedOnceApplied(const std::string& paymentID,
                                                        const std::map<std::string, Decimal>& applications) const
{
    if (!demoClaimIDs_.contains(paymentID)) return std::nullopt;
    // What a refund gave back of the claim is reckoned by the book, not by the payment's amounts.
    DemoClaimedPayments::Book book = demoBook();
    book.claimEdits.insert_or_assign(paymentID, applications);
    const DemoClaimedPayments::Laid laid = DemoClaimedPayments::lay(book, app_.clock().now());
    for (const DocumentRecord& payment : laid.payments)
        if (payment.id == paymentID) return payment.balance;
    return std::nullopt;
}

std::optional<Decimal> SalesDesk::demoBalanceOnceSaved(const std::string& invoiceID, const Decimal& total) const
{
    DemoClaimedPayments::Book book = demoBook();
    const auto claimed = book.claims.find(invoiceID);
    const bool touched = (claimed != book.claims.end() && !claimed->second.empty()) ||
                         std::ranges::any_of(book.claimEdits, [&](const auto& edit) { return edit.second.contains(invoiceID); });
    const auto invoice = std::ranges::find(book.invoices, invoiceID, &DocumentRecord::id);
    if (!touched || invoice == book.invoices.end()) return std::nullopt;
    // A claim applies to what the invoice owes as it then stands, so a raised total keeps less unused.
    invoice->total = total;
    const DemoClaimedPayments::Laid laid = DemoClaimedPayments::lay(book, app_.clock().now());
    const auto balance = laid.balances.find(invoiceID);
    return balance == laid.balances.end() ? std::nullopt : std::optional(balance->second);
}

void SalesDesk::reveal(DocumentKind kind, const std::string& id)
{
    if (app_.quote().isPresented()) app_.quote().hide();
    app_.switchMode(kind == DocumentKind::quotes ? SearchMode::quotes : SearchMode::invoices);
    app_.documents(kind).reveal(id);
}

void SalesDesk::openInvoice(const QString& invoiceID)
{
    if (!invoiceID.isEmpty()) reveal(DocumentKind::invoices, invoiceID.toStdString());
}

std::vector<DomainModel*> SalesDesk::models() const
{
    return {checkouts_,   refunds_, squareSales_,   salesOrders_, packages_,
            cashReports_, pickups_, shopifyOrders_, salesHistory_};
}

std::optional<DocumentRecord> SalesDesk::quoteRecord(const std::string& id) const
{
    for (const DocumentRecord& quote : app_.documents(DocumentKind::quotes).allRecords())
        if (quote.id == id) return quote;
    return std::nullopt;
}

std::optional<RefundQuote> SalesDesk::quoteByNumber(const std::string& number) const
{
    const std::optional<DocumentRecord> quote = app_.documents(DocumentKind::quotes).record(number);
    if (!quote || !quote->total) return std::nullopt;
    const std::optional<RefundEditor>& editor = refunds_->editor();
    if (!editor) return std::nullopt;
    if (!quote->customerID || !editor->record.customerID || *quote->customerID != *editor->record.customerID)
        return std::nullopt;
    return RefundQuote{quote->id, quote->number, *quote->total, quote->stage()};
}

std::optional<DocumentRecord> SalesDesk::combinableQuote() const
{
    if (app_.searchMode() != SearchMode::quotes) return std::nullopt;
    const auto& selected = app_.documents(DocumentKind::quotes).selected();
    if (!selected || selected->kind != DocumentKind::quotes || !selected->customerID) return std::nullopt;
    if (packageMessage(app_.payments())) return std::nullopt;
    return selected;
}

void SalesDesk::beginQuotePackage()
{
    if (const auto quote = combinableQuote())
        packages_->beginPackage(*quote, app_.documents(DocumentKind::quotes).allRecords());
}

}  // namespace tarnel

#include "moc_SalesDesk.cpp"
