#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/ItemKind.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/customers/Customer.h"
#include "core/documents/DocumentKind.h"
#include "core/quote/BooksEstimateImport.h"
#include "core/quote/BooksQuoteRecords.h"
#include "core/quote/CreatedEstimate.h"
#include "core/quote/QuoteDraft.h"
#include "core/zoho/CRMCampaign.h"
#include "core/zoho/CRMDeal.h"
#include "core/zoho/CRMLead.h"
#include "core/zoho/CRMPipeline.h"
#include "core/documents/DocumentRecord.h"
#include "core/messages/CustomerMessages.h"
#include "core/messages/DocumentLink.h"
#include "core/messages/DocumentMessageSource.h"
#include "core/zoho/PaymentLinkQuote.h"
#include "core/zoho/QuoteTerms.h"
#include "core/zoho/RequestGate.h"
#include "core/zoho/RequestHandoff.h"
#include "core/zoho/ZohoRelay.h"
#include "core/zoho/ZohoTransport.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

// Every Zoho Books, Inventory and CRM operation, carried by one transport. Calls may come from
// several threads at once: their starts are spaced by the gate, and after a rate limit every call
// (or every background call) is refused until the pause ends. The one mutex guards the pauses and
// is never held while waiting for a slot or for the transport.
//
// What a PDF read fails with when Zoho's answer is not a PDF (an HTML page, say).
inline constexpr std::string_view zohoSentNoPDF = "Zoho didn't send a readable PDF. Try again in a moment.";

// Reads fail with ZohoRequestsPaused, ZohoRequestsLimited, TarnelError, PlanwrightError or
// TransportError(cancelled) and may be repeated; writes are sent once and fail with
// CRMRequestError (rejected: not done; uncertain: perhaps done).
class ZohoClient {
public:
    // A read, or a write with its JSON body.
    struct RequestMethod {
        std::optional<std::string> postBody;

        static RequestMethod get() { return {}; }
        static RequestMethod post(std::string body) { return {std::move(body)}; }
        bool isPost() const { return postBody.has_value(); }
    };

    // Reads a component's item live; takes the hand-off its request should honour, if any.
    using ComponentRead = std::function<InventoryItem(std::shared_ptr<RequestHandoff>)>;
    // The caller's say over a component read: given the component's item as the composite holds
    // it and the read above, returns the item to use (or throws the read's failure).
    using ComponentFunction = std::function<InventoryItem(const InventoryItem&, const ComponentRead&)>;

    // Zoho's messages are cut to this many characters inside the sentences the user sees.
    static constexpr std::size_t messageLimit = 240;
    static constexpr double rateLimitPauseSeconds = 60;

    explicit ZohoClient(std::shared_ptr<ZohoTransport> transport, Clock& clock = Clock::system(),
                        double slotSpacingSeconds = RequestGate::defaultSpacing);
    ZohoClient(const ZohoClient&) = delete;
    ZohoClient& operator=(const ZohoClient&) = delete;

    std::size_t requestsWaitingForSlot() const;

    // Every active item of the organization, all or nothing: regular items, and with
    // `includeComposite` composite ones too (a composite replaces a regular item of its ID).
    std::vector<InventoryItem> catalog(std::string_view organizationID, bool includeComposite,
                                       std::stop_token stop = {});

    // The item read live, and for a composite read with components, each tracked component's
    // item read once per distinct ID; a component whose read failed carries the failure as its
    // `stockError`. `handoff` belongs to the item's own request only.
    InventoryItem detail(const InventoryItem& item, std::string_view organizationID, bool withComponents,
                         bool background, bool quoteStock, const ComponentFunction& component = {},
                         std::shared_ptr<RequestHandoff> handoff = nullptr, std::stop_token stop = {});

    // --- Books lists, estimates, documents, customers and messages ---

    // Books reference lists as quote records, whole or not at all.
    std::vector<BooksQuoteItem> booksItems(std::string_view organizationID, std::stop_token stop = {});
    // Only the active sales price lists.
    std::vector<BooksPriceList> booksPriceLists(std::string_view organizationID, std::stop_token stop = {});
    std::vector<BooksTax> booksTaxes(std::string_view organizationID, std::stop_token stop = {});
    std::vector<BooksTaxExemption> booksTaxExemptions(std::string_view organizationID, std::stop_token stop = {});
    std::vector<BooksLocation> booksLocations(std::string_view organizationID, std::stop_token stop = {});
    // The item's rate in the price list for `quantity`; nothing when Books gives none.
    std::optional<Decimal> booksPriceListRate(std::string_view priceListID, std::string_view itemID,
                                              const Decimal& quantity, std::string_view organizationID,
                                              std::stop_token stop = {});

    // Creates the Books estimate of the quote as a draft, sent once; the draft's own problems fail
    // before sending. Every failure after the request went out is CRMRequestError::uncertain.
    CreatedEstimate createEstimate(const QuoteDraft& draft, std::string_view organizationID,
                                   std::stop_token stop = {});
    QuoteTerms quoteTerms(std::string_view estimateID, std::string_view organizationID, std::stop_token stop = {});
    // The quote's checked facts and its customer's, before a payment link is asked for.
    PaymentLinkQuote paymentLinkQuote(std::string_view estimateID, std::string_view organizationID,
                                      std::stop_token stop = {});

    // A kind's whole directory, each record once, in Zoho's order.
    std::vector<DocumentRecord> documents(DocumentKind kind, std::string_view organizationID,
                                          std::stop_token stop = {});
    DocumentRecord documentDetail(DocumentKind kind, std::string_view id, std::string_view organizationID,
                                  std::stop_token stop = {});
    // A Books quote to load into the editor, checked to be the one asked for; the import's
    // refusals are passed on.
    BooksEstimateImport quoteForEditing(std::string_view id, std::string_view organizationID,
                                        std::stop_token stop = {});
    // The document's PDF bytes.
    std::string documentPDF(DocumentKind kind, std::string_view id, std::string_view organizationID,
                            std::stop_token stop = {});

    // Every customer contact of the organization (vendors left out), and one customer in full.
    std::vector<Customer> customers(std::string_view organizationID, std::stop_token stop = {});
    Customer customerDetail(std::string_view id, std::string_view organizationID, std::stop_token stop = {});

    // Books e-mails, sent once: CRMRequestError::rejected when certainly not sent, else uncertain.
    void emailEstimate(std::string_view estimateID, const EmailMessage& message, std::string_view organizationID,
                       std::stop_token stop = {});
    void emailRetainerInvoice(std::string_view id, const EmailMessage& message, std::string_view organizationID,
                              std::stop_token stop = {});
    void emailDocument(DocumentKind kind, std::string_view id, const EmailMessage& message,
                       std::string_view organizationID, std::stop_token stop = {});
    // The facts a customer message is written from, and the fingerprint compared again before sending.
    DocumentMessageSource documentMessageSource(DocumentKind kind, std::string_view id, std::string_view organizationID,
                                                std::stop_token stop = {});
    struct DocumentBasis {
        std::string basis;
        std::string customerID;
        std::string customerName;
    };
    DocumentBasis documentBasis(DocumentKind kind, std::string_view id, std::string_view organizationID,
                                std::stop_token stop = {});
    // A shareable PDF link and a text message, carried by the transport's messenger under the
    // same spacing and pauses as Zoho calls.
    DocumentLink documentLink(DocumentKind kind, std::string_view id, std::string_view organizationID,
                              std::stop_token stop = {});
    std::string sendText(std::string_view to, std::string_view message, std::stop_token stop = {});

    // --- end of Books lists, estimates, documents, customers and messages ---

    // The error to report for a failed transport call: reads pass everything on; writes become
    // CRMRequestError, except a cancellation (the request never went out).
    static std::exception_ptr relayFailure(std::exception_ptr error, bool write);

private:
    // Tests reach the generic request, which only the operations of later features call.
    friend struct ZohoClientTesting;

    // Admits one call: the pauses, a start slot, the hand-off marked sent.
    void take(bool background, RequestHandoff* handoff, std::stop_token stop);
    // Pauses every call (or only background calls) for `seconds`; a pause only ever lengthens.
    void block(double seconds, bool background);
    // Throws ZohoRequestsPaused while a pause that applies to the call lasts.
    void refuseWhilePaused(bool background) const;

    ZohoRelayResponse relay(std::string_view path, const std::optional<std::string>& organizationID,
                            const ZohoQuery& query, ZohoRelayService service, const RequestMethod& method,
                            bool background, RequestHandoff* handoff, std::stop_token stop);

    struct RequestOptions {
        bool allowMissingRecord = false;
        bool acceptPDF = false;
        bool background = false;
        bool quoteStock = false;
        RequestHandoff* handoff = nullptr;
    };
    // The Books and Inventory front door: Zoho's answer as a JSON object, an empty object for an
    // allowed missing record, or an object holding only the PDF under PlanwrightClient::relayedPDFKey.
    Json request(std::string_view path, const std::optional<std::string>& organizationID, const ZohoQuery& query,
                 ZohoService service, const RequestMethod& method, const RequestOptions& options, std::stop_token stop);
    // The decoding of `request` for an answer already relayed.
    Json answer(std::string_view path, ZohoService service, const RequestMethod& method, const RequestOptions& options,
                const ZohoRelayResponse& response);

    std::vector<InventoryItem> pages(ItemKind kind, std::string_view organizationID, std::stop_token stop);
    InventoryItem itemDetail(const InventoryItem& item, std::string_view organizationID, bool includeComponents,
                             bool background, bool quoteStock, RequestHandoff* handoff, std::stop_token stop);

    // --- Books lists, estimates, documents, customers and messages ---
    std::vector<Json> booksRows(std::string_view path, std::string_view key, std::string_view idKey,
                                std::string_view label, std::string_view organizationID, const ZohoQuery& query,
                                bool paginated, std::stop_token stop);
    void sendBooksEmail(const std::string& path, const ZohoQuery& query, const EmailMessage& message,
                        std::string_view organizationID, std::stop_token stop);
    // --- end of Books lists, estimates, documents, customers and messages ---

    std::shared_ptr<ZohoTransport> transport_;
    Clock& clock_;
    RequestGate gate_;
    mutable std::mutex mutex_;
    // Monotonic readings, so that a step of the wall clock neither ends nor stretches a pause.
    Clock::Instant blockedUntil_;
    Clock::Instant backgroundUntil_;

    // ---- Zoho CRM (pipelines, campaigns, leads), the Books customer of a CRM account, and the
    // matching of a directory customer to its Books customer.
public:
    static constexpr std::size_t crmCampaignPageSize = 200;
    static constexpr int crmCampaignPageLimit = 5;
    // Longest Zoho field name quoted in a CRM write's error.
    static constexpr std::size_t crmFieldNameLimit = 80;

    // Every pipeline of every visible deal layout, sorted by "<pipeline> · <layout>".
    std::vector<CRMPipeline> crmPipelines(std::stop_token stop = {});
    // Every campaign (at most five pages), in picker order.
    std::vector<CRMCampaign> crmCampaigns(std::stop_token stop = {});
    // Writes: sent once; CRMRequestError on failure.
    CreatedCRMLead createCRMLead(const CRMLeadInput& input, std::stop_token stop = {});
    // Converts the lead after checking that CRM knows no account or contact like it.
    ConvertedCRMLead convertCRMLead(std::string_view leadID, const CRMDealInput& deal, std::string_view closingDate,
                                    std::stop_token stop = {});

    // Has Books import the CRM account; when that stays unclear, one search for a Books customer
    // already linked to the account decides.
    ImportedCRMAccount importCRMAccount(std::string_view accountID, std::string_view organizationID,
                                        const std::optional<std::string>& customerName, std::stop_token stop = {});
    // The one active Books customer linked to the CRM account, or nothing.
    std::optional<BooksQuoteCustomer> existingBooksCustomerForCRMAccount(std::string_view accountID,
                                                                         std::string_view organizationID,
                                                                         const std::optional<std::string>& customerName,
                                                                         std::stop_token stop = {});
    // The Books contact, confirmed to belong to the CRM account and to be an active customer.
    BooksQuoteCustomer booksCustomerForCRMAccount(std::string_view customerID, std::string_view accountID,
                                                  std::string_view organizationID, std::stop_token stop = {});
    // The created Books quote, confirmed to be linked to the CRM deal and still a draft.
    CreatedEstimate verifyEstimateCRMDeal(std::string_view estimateID, std::string_view dealID,
                                          std::string_view organizationID, std::stop_token stop = {});

    // The one active Books customer that has the directory customer's exact identity.
    BooksQuoteCustomer booksCustomer(const Customer& matching, std::string_view organizationID,
                                     std::stop_token stop = {});

private:
    // The sentence of a caught error; a generic one for an error that is not a std::exception.
    static std::string failureText(const std::exception_ptr& error);
    // Throws TarnelError unless `organizationID` is a Books organization's identifier.
    static void requireBooksOrganization(std::string_view organizationID);
    // How long to pause after a rate limit: Retry-After when it asks for more than the floor.
    static double rateLimitPause(const ZohoRelayResponse& response);
    // One CRM write and its per-record answer: the record's "details".
    Json crmWrite(std::string_view path, const Json& payload, std::stop_token stop);
    // One CRM settings list ("layouts" or "pipeline") as the whole answer object.
    Json crmSettings(std::string_view name, const ZohoQuery& query, std::stop_token stop);
    // Refuses (rejected) unless CRM reports no account or contact matching the lead.
    void ensureNewCRMConversion(std::string_view leadID, std::stop_token stop);
    // ---- end of Zoho CRM and Books customer matching.
};

}  // namespace tarnel
