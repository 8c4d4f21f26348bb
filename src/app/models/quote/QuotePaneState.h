#pragma once

#include "app/models/import/QuoteImportStart.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace tarnel {

class AppModel;
class CabinetListSheet;
class QuoteModel;

// The quote composer's view state and the rules of its sheets: the heading's values, which sheet is
// open with which text, the pasted list and the catalog it belongs to, and the take-once requests
// of the application model, served once whether they came while the pane was shown or before it
// appeared. Every change of the quote goes through the models.
class QuotePaneState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY headingChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY headingChanged)
    Q_PROPERTY(bool canSync READ canSync NOTIFY headingChanged)
    Q_PROPERTY(bool showsBooksSetup READ showsBooksSetup NOTIFY headingChanged)
    Q_PROPERTY(bool isLoadingQuote READ isLoadingQuote NOTIFY headingChanged)
    Q_PROPERTY(bool hasPastedList READ hasPastedList NOTIFY pastedListChanged)
    Q_PROPERTY(QString pastedList READ pastedListText NOTIFY pastedListChanged)
    Q_PROPERTY(QString pastedListCatalog READ pastedListCatalogText NOTIFY pastedListChanged)
    // The cabinet list sheet over the pasted list; none while no list is pasted.
    Q_PROPERTY(tarnel::CabinetListSheet* listSheet READ listSheet NOTIFY pastedListChanged)
    Q_PROPERTY(bool showingQuoteTextImport READ showingQuoteTextImport NOTIFY importChanged)
    Q_PROPERTY(QString quoteImportText READ quoteImportText WRITE setQuoteImportText NOTIFY importChanged)
    Q_PROPERTY(QString quoteImportError READ quoteImportError NOTIFY importChanged)
    // The quote picture the import sheet shows in place of its editor, and its summary.
    Q_PROPERTY(bool hasImportPicture READ hasImportPicture NOTIFY importChanged)
    Q_PROPERTY(QString importPictureSummary READ importPictureSummary NOTIFY importChanged)
    Q_PROPERTY(bool canImport READ canImport NOTIFY importChanged)
    // While a Books estimate is being created the sheet takes no input.
    Q_PROPERTY(bool importBusy READ importBusy NOTIFY importChanged)
    // Whether the pane hosts the cabinet list and quote import sheets; without one, its requests
    // are dropped.
    Q_PROPERTY(bool offersPasteList MEMBER offersPasteList_ NOTIFY offersChanged)
    Q_PROPERTY(bool offersImport MEMBER offersImport_ NOTIFY offersChanged)
public:
    explicit QuotePaneState(QObject* parent = nullptr);
    ~QuotePaneState() override;

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);

    QString countText() const;
    bool isSyncing() const;
    bool canSync() const;
    bool showsBooksSetup() const;
    bool isLoadingQuote() const;

    bool hasPastedList() const { return pastedList_.has_value(); }
    const std::optional<std::string>& pastedList() const { return pastedList_; }
    QString pastedListText() const { return QString::fromStdString(pastedList_.value_or(std::string())); }
    QString pastedListCatalogText() const;
    CabinetListSheet* listSheet() const;
    // The list sheet's question: does the pasted list still belong to the catalog shown?
    Q_INVOKABLE bool pastedListIsCurrent() const;
    bool showingQuoteTextImport() const { return showingImport_; }
    QString quoteImportText() const { return QString::fromStdString(importText_); }
    void setQuoteImportText(const QString& text);
    QString quoteImportError() const { return QString::fromStdString(importError_.value_or(std::string())); }
    // An import hand-off kept while the import sheet was open with the user's own text.
    const std::optional<std::string>& heldImportHandOff() const { return heldImport_; }
    bool hasImportPicture() const { return importPicture_.has_value(); }
    const std::optional<PictureQuote>& importPicture() const { return importPicture_; }
    QString importPictureSummary() const;
    // A picture, or text that is not blank, while no Books estimate is being created.
    bool canImport() const;
    bool importBusy() const;

    // The pane came on screen: the focus rule and any request made before it existed.
    Q_INVOKABLE void appeared();
    // Opens the cabinet list sheet with the clipboard's text.
    Q_INVOKABLE void pasteList();
    // Opens the quote import sheet with the clipboard's text.
    Q_INVOKABLE void importClipboard();
    // An assistant's hand-off chosen for review: "list" or "importQuote", with its text.
    Q_INVOKABLE void openHandOff(const QString& kind, const QString& text);
    Q_INVOKABLE void closePastedList();
    Q_INVOKABLE void closeQuoteImport();
    // The import sheet's picture: read from a file (chosen or dropped) or from dropped PNG or image
    // data. A picture that reads replaces the one shown; one that does not leaves it and says why.
    Q_INVOKABLE void showImportPictureFile(const QUrl& file);
    Q_INVOKABLE void showImportPictureData(const QByteArray& data);
    // A dropped item that gave neither a file nor data.
    Q_INVOKABLE void showImportPictureMissing();
    Q_INVOKABLE void chooseImportPicture();
    // "Use text instead": back to the editor with the text it held.
    Q_INVOKABLE void useImportText();
    // "Import and replace": the picture when one is shown, otherwise the text as typed; a refusal
    // stays on the sheet's error line.
    Q_INVOKABLE void runImport();
    Q_INVOKABLE void syncReferences();
    // The retry confirmation's "I checked; it did not complete".
    Q_INVOKABLE void retryCheckedStep();

Q_SIGNALS:
    void modelChanged();
    void headingChanged();
    void pastedListChanged();
    void importChanged();
    void offersChanged();
    // The first-name field of a new customer takes (or gives up) the cursor.
    void newCustomerFocus(bool focused);
    // A sheet asks for the Settings window.
    void settingsRequested();

private:
    QuoteModel* quote() const;
    void serveRequests();
    // Takes the review request of an assistant's hand-off, if one waits, and opens it.
    void serveHandOffReview();
    void openImport(QuoteImportStart start);
    void showImportPicture(QuoteImportStart::Outcome outcome);
    void openPastedList(std::string text);
    void catalogRevised();
    void quoteChanged();
    bool wantsFirstNameFocus() const;

    QPointer<AppModel> model_;
    std::optional<std::string> pastedList_;
    QUuid pastedListCatalog_;
    QPointer<CabinetListSheet> listSheet_;
    bool showingImport_ = false;
    // Where the last picture to import was chosen; the next choice starts there.
    QString importFolder_;
    std::string importText_;
    std::optional<std::string> importError_;
    std::optional<std::string> heldImport_;
    std::optional<PictureQuote> importPicture_;
    bool wasNewCustomer_ = false;
    bool offersPasteList_ = false;
    bool offersImport_ = false;
};

}  // namespace tarnel
