#pragma once

#include "app/models/draft/DraftSessionHost.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarnel {

class AppModel;
class Clock;
class Dictation;
class DraftSession;

// The describe-a-quote session over the application model, which this object hosts for it with the
// model's quote, catalog, directories and composer actions, and the dictation of its sheet.
class AppDraftHost final : public QObject, public DraftSessionHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The describe-a-quote session is the application model's.")
    Q_PROPERTY(tarnel::DraftSession* session READ sessionObject CONSTANT)
    Q_PROPERTY(tarnel::Dictation* dictation READ dictationObject CONSTANT)
    Q_MOC_INCLUDE("app/models/draft/DraftSession.h")
    Q_MOC_INCLUDE("app/models/dictation/Dictation.h")

public:
    AppDraftHost(AppModel& app, Clock& clock);
    ~AppDraftHost() override;

    // The one session, kept for the life of the model.
    DraftSession& session() const { return *session_; }
    // The one dictation, made on first use and kept for the life of the model.
    Dictation& dictation();

    // DraftSessionHost.
    QObject* hostObject() override { return this; }
    QuoteModel& quote() override;
    bool isDemo() const override;
    std::shared_ptr<ListAssistant> listAssistant() override;
    std::vector<InventoryItem> draftCatalog() const override;
    bool isSyncing() const override;
    std::string draftScope() const override;
    bool canSearch() const override;
    StockBasis basis() const override;
    std::vector<QuoteLineStock> quoteStocks(const std::vector<QuoteDraftLine>& lines) const override;
    int stockRevision() const override;
    std::vector<Customer> customerDirectory() const override;
    bool includesInactiveCustomers() const override;
    void showQuoteComposer() override;
    void makeQuotePicture() override;
    void createOrOpenQuoteDraft() override;
    void openQuoteInPlanwright() override;
    void copyQuoteDraft() override;
    void findCustomers(const std::string& text) override;
    void findItems(const std::optional<std::string>& text) override;
    void findDocuments(DocumentKind kind, const std::string& text) override;

private:
    DraftSession* sessionObject() const { return session_.get(); }
    Dictation* dictationObject() { return &dictation(); }

    AppModel& app_;
    Clock& clock_;
    std::unique_ptr<DraftSession> session_;
    Dictation* dictation_ = nullptr;
};

}  // namespace tarnel
