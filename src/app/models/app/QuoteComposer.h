#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class AppModel;
class PlanwrightQuoteHandoff;
class QuoteModel;
struct DocumentRecord;
struct InventoryItem;
struct PictureQuote;
struct QuoteImportStart;
enum class QuoteAssemblyMode;

// The quote composer from the panel: showing and hiding it, its take-once requests (paste a list,
// import a quote), the quote's copies, the created quote's link, loading a Books quote and the
// Planwright's design hand-off; and the value of the catalog a pasted list belongs to, renewed at
// every reset of work.
class QuoteComposer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composer is the application model's.")
    Q_PROPERTY(QString catalogReset READ catalogResetText NOTIFY catalogResetChanged)
    Q_PROPERTY(QString pasteListRequest READ pasteListRequestText NOTIFY requestsChanged)
    Q_PROPERTY(QString quoteImportRequest READ quoteImportRequestText NOTIFY requestsChanged)
    // The Books page of the quote at hand: the created quote while the composer shows, otherwise
    // the selected record of the Quotes mode (never on demo data).
    Q_PROPERTY(bool hasQuoteLink READ hasQuoteLink NOTIFY quoteActionsChanged)
    // Whether a Books quote may load into the composer now: not while one loads or is created.
    Q_PROPERTY(bool canLoadQuote READ canLoadQuote NOTIFY quoteActionsChanged)

public:
    explicit QuoteComposer(AppModel& app);

    // Showing and hiding the composer; showing it brings the items mode.
    Q_INVOKABLE void toggleQuoteComposer();
    Q_INVOKABLE void hideQuoteComposer();
    Q_INVOKABLE void startNewCustomerQuote();
    void bringComposerForward();

    // The take-once requests.
    Q_INVOKABLE void requestPasteList();
    Q_INVOKABLE void requestQuoteImport();
    Q_INVOKABLE bool takePasteListRequest();
    Q_INVOKABLE bool takeQuoteImportRequest();
    const std::optional<QUuid>& pasteListRequest() const { return pasteListRequest_; }
    const std::optional<QUuid>& quoteImportRequest() const { return quoteImportRequest_; }
    // A fresh value at every reset of work: a pasted list belongs to the catalog of its value.
    QUuid catalogReset() const { return catalogReset_; }
    void renewCatalogReset();

    // The quote's copies, its Books link, Layout Planwright and the describe session's draft.
    Q_INVOKABLE void copyQuoteDraft();
    Q_INVOKABLE void copyQuoteSimpleText();
    bool canLoadQuote() const;
    std::optional<std::string> createdQuoteLink() const;
    bool hasQuoteLink() const { return createdQuoteLink().has_value(); }
    Q_INVOKABLE void copyCreatedQuoteLink();
    Q_INVOKABLE void openQuoteInPlanwright();
    Q_INVOKABLE void createOrOpenQuoteDraft();
    // A Books quote into the composer, with its customer as the directory knows it; the panel then
    // shows the composer in the Items mode.
    void loadIntoQuote(const DocumentRecord& record);

    // Every line to its assembled or unassembled SKU, over the catalog with its detail reads.
    void convertQuoteAssembly(QuoteAssemblyMode mode);
    std::optional<std::string> designHandoffBlocker() const;
    void openDesignHandoff(const PlanwrightQuoteHandoff& handoff);
    // The catalog with the detail reads that are not older than it.
    std::vector<InventoryItem> freshCatalog() const;

    // The clipboard's plain text; empty when it holds none.
    std::string clipboardText() const;
    // What the quote import sheet opens with, from the clipboard as it is now.
    QuoteImportStart quoteImportStart() const;
    // Replace the quote with imported text or a quote picture; throw the sentence of a refusal.
    void importQuoteText(const std::string& text);
    void importQuotePicture(const PictureQuote& picture);

Q_SIGNALS:
    void catalogResetChanged();
    void requestsChanged();
    void quoteActionsChanged();

private:
    QString catalogResetText() const { return catalogReset_.toString(QUuid::WithoutBraces); }
    QString pasteListRequestText() const;
    QString quoteImportRequestText() const;
    QuoteModel& quote() const;
    // The quote customer's phone and address as the customer directory knows them.
    void takeDirectoryCustomer();

    AppModel& app_;
    std::optional<QUuid> pasteListRequest_;
    std::optional<QUuid> quoteImportRequest_;
    QUuid catalogReset_ = QUuid::createUuid();
};

}  // namespace tarnel
