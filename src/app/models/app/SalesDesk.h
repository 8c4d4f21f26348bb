#pragma once

// moc cannot read the concepts the core's headers reach; the signals need none of their types.
#ifndef Q_MOC_RUN
#include "core/common/Decimal.h"
#include "core/demo/DemoClaimedPayments.h"
#endif
#include "core/documents/DocumentKind.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {

class AppModel;
class CashReportModel;
class CheckoutModel;
class DomainModel;
class PickupModel;
class QuotePackageModel;
class QuoteSellers;
class RefundModel;
class SalesHistoryModel;
class SalesOrderModel;
class ShopifyOrdersModel;
class SquareSalesModel;
struct DocumentRecord;
struct RefundQuote;

// The sale's models made with the session, each owned for the life of the application model:
// in-person checkout on Square Register, its large-cash reports (Form 8300), refunds and exchanges
// of invoices, the Square Register sales the Planwright imported, sales orders of paid quotes and
// their pickup schedule, quote packages, and the read-only lists of the store's Shopify orders and
// the sales history. What they report shows as the panel's toast.
class SalesDesk : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sales models are the application model's.")
    Q_PROPERTY(tarnel::CheckoutModel* checkouts MEMBER checkouts_ CONSTANT)
    Q_PROPERTY(tarnel::CashReportModel* cashReports MEMBER cashReports_ CONSTANT)
    Q_PROPERTY(tarnel::RefundModel* refunds MEMBER refunds_ CONSTANT)
    Q_PROPERTY(tarnel::SquareSalesModel* squareSales MEMBER squareSales_ CONSTANT)
    Q_PROPERTY(tarnel::SalesOrderModel* salesOrders MEMBER salesOrders_ CONSTANT)
    Q_PROPERTY(tarnel::PickupModel* pickups MEMBER pickups_ CONSTANT)
    Q_PROPERTY(tarnel::QuotePackageModel* packages MEMBER packages_ CONSTANT)
    Q_PROPERTY(tarnel::ShopifyOrdersModel* shopifyOrders MEMBER shopifyOrders_ CONSTANT)
    Q_PROPERTY(tarnel::SalesHistoryModel* salesHistory MEMBER salesHistory_ CONSTANT)
    Q_MOC_INCLUDE("app/models/checkout/CheckoutModel.h")
    Q_MOC_INCLUDE("app/models/cashreports/CashReportModel.h")
    Q_MOC_INCLUDE("app/models/refunds/RefundModel.h")
    Q_MOC_INCLUDE("app/models/square/SquareSalesModel.h")
    Q_MOC_INCLUDE("app/models/salesorders/SalesOrderModel.h")
    Q_MOC_INCLUDE("app/models/pickups/PickupModel.h")
    Q_MOC_INCLUDE("app/models/packages/QuotePackageModel.h")
    Q_MOC_INCLUDE("app/models/shopify/ShopifyOrdersModel.h")
    Q_MOC_INCLUDE("app/models/history/SalesHistoryModel.h")

public:
    // The models read and save through the application model's session; their demo records are
    // kept in `storageFolder`. `sellers` is the store the session was made with, held from now on.
    SalesDesk(AppModel& app, std::unique_ptr<QuoteSellers> sellers, const std::filesystem::path& storageFolder);
    // The models go before the store of the sellers they hold.
    ~SalesDesk() override;

    // Who sells each quote, as recorded.
    QuoteSellers& sellers() const { return *sellers_; }
    CheckoutModel& checkouts() const { return *checkouts_; }
    CashReportModel& cashReports() const { return *cashReports_; }
    RefundModel& refunds() const { return *refunds_; }
    SquareSalesModel& squareSales() const { return *squareSales_; }
    SalesOrderModel& salesOrders() const { return *salesOrders_; }
    PickupModel& pickups() const { return *pickups_; }
    QuotePackageModel& packages() const { return *packages_; }
    ShopifyOrdersModel& shopifyOrders() const { return *shopifyOrders_; }
    SalesHistoryModel& salesHistory() const { return *salesHistory_; }
    // Every model once, in the order the application model configures, resets and shows them demo data.
    std::vector<DomainModel*> models() const;

    // The replacement quote of the open refund editor's exchange: a quote with a total of the
    // editor's invoice's customer.
    std::optional<RefundQuote> quoteByNumber(const std::string& number) const;
    // Quote `id` where the quotes list holds it.
    std::optional<DocumentRecord> quoteRecord(const std::string& id) const;
    // The selected quote of the quotes mode when it can begin a package.
    std::optional<DocumentRecord> combinableQuote() const;
    Q_INVOKABLE void beginQuotePackage();
    // Invoice `invoiceID` shown in the invoices, the composer hidden.
    Q_INVOKABLE void openInvoice(const QString& invoiceID);
    // What the demo's book would keep unused of a claim's payment once it applies `applications`
    // (what the payment editor shows before a save); none for any other payment.
    std::optional<Decimal> demoUnusedOnceApplied(const std::string& paymentID,
                                                 const std::map<std::string, Decimal>& applications) const;
    // The balance the demo's book would lay for invoice `invoiceID` once saved with `total` (what the
    // record editor shows before a save); none for an invoice no claimed sale touches.
    std::optional<Decimal> demoBalanceOnceSaved(const std::string& invoiceID, const Decimal& total) const;

private:
    // The document shown in its mode, the composer hidden.
    void reveal(DocumentKind kind, const std::string& id);
    // The demo's book as it now stands: the invoices, their own payments, claims, claims' payment
    // edits and refunds.
    DemoClaimedPayments::Book demoBook() const;

    AppModel& app_;
    QuoteSellers* sellers_ = nullptr;
    CheckoutModel* checkouts_ = nullptr;
    CashReportModel* cashReports_ = nullptr;
    RefundModel* refunds_ = nullptr;
    SquareSalesModel* squareSales_ = nullptr;
    SalesOrderModel* salesOrders_ = nullptr;
    PickupModel* pickups_ = nullptr;
    QuotePackageModel* packages_ = nullptr;
    ShopifyOrdersModel* shopifyOrders_ = nullptr;
    SalesHistoryModel* salesHistory_ = nullptr;
    // What the demo's book says each invoice's payments hold, and the ids of the claims' payments
    // it laid.
    std::map<std::string, DemoClaimedPayments::Paid> demoPaid_;
    std::set<std::string> demoClaimIDs_;
    // Something the book rests on changed while the demo wasn't shown.
    bool demoBookOutdated_ = true;
};

}  // namespace tarnel
