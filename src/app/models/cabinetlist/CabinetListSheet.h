#pragma once

#include "app/models/ModelTask.h"
#include "app/models/cabinetlist/CabinetListChip.h"
#include "app/models/cabinetlist/CabinetListCount.h"
#include "app/models/cabinetlist/CabinetListRowList.h"
#include "core/assistant/ListAssistant.h"
#include "core/assistant/ListPages.h"
#include "core/cabinetlist/CabinetListReview.h"
#include "core/catalog/InventoryItem.h"
#include "core/drafting/DraftingLimits.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMimeData;

namespace tarnel {

// What the sheet takes from the quote it was opened for, so that it can be wired to any quote.
struct CabinetListHost {
    using Done = std::function<void(bool added)>;
    // Adds the lines as one undo step; asks `stillValid` after the prices loaded, calls `done` once.
    std::function<void(std::vector<CabinetListAddition> additions, bool replacing, std::function<bool()> stillValid,
                       Done done)>
        addLines;
    // The SKUs of the quote's lines, one a line.
    std::function<std::vector<std::string>()> quoteSKUs;
    // Whether the quote the sheet was opened for is still the one being edited.
    std::function<bool()> isCurrent;
    // Whether the quote may be changed now; always when left out.
    std::function<bool()> canEdit;
    // The quote's currency code; "USD" when left out or empty.
    std::function<std::string()> currency;
    // The AI reader to use now, asked afresh each time; none when the AI is not available.
    std::function<std::shared_ptr<ListAssistant>()> assistant;
    std::function<void()> openSettings;
    std::function<void()> dismiss;
};

// The cabinet list sheet's state and actions: the list text, its match to the catalog and the
// salesperson's corrections, up to adding the lines to the quote; the AI's reading of the rows the
// rules left open and of a picture or PDF of the list. One index of the catalog serves every match,
// re-match and row search until the catalog's revision changes.
class CabinetListSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The quote composer opens the sheet.")

    // The text stage.
    Q_PROPERTY(QString text READ listText WRITE setListText NOTIFY textChanged)
    Q_PROPERTY(bool hasReview READ hasReview NOTIFY changed)
    Q_PROPERTY(bool canMatch READ canMatch NOTIFY changed)
    Q_PROPERTY(bool matching READ matching NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    // The picture bar.
    Q_PROPERTY(bool picturing READ picturing NOTIFY changed)
    Q_PROPERTY(QString pictureStatus READ pictureStatus NOTIFY changed)
    Q_PROPERTY(QString pictureMessage READ pictureMessageText NOTIFY changed)
    Q_PROPERTY(bool pictureFailed READ pictureFailed NOTIFY changed)
    Q_PROPERTY(QString pictureSetup READ pictureSetup NOTIFY changed)
    Q_PROPERTY(bool hasAssistant READ hasAssistant NOTIFY changed)
    // The review.
    Q_PROPERTY(tarnel::CabinetListRowList* rows READ rowList CONSTANT)
    Q_PROPERTY(QList<tarnel::CabinetListCount> counts READ countList NOTIFY countsChanged)
    Q_PROPERTY(bool assembled READ assembled WRITE setAssembled NOTIFY changed)
    Q_PROPERTY(QStringList productLines READ productLines NOTIFY productLinesChanged)
    Q_PROPERTY(QString productLine READ productLine NOTIFY productLinesChanged)
    // {title, value}: "Choose a product line" first while the list has none.
    Q_PROPERTY(QVariantList productLineOptions READ productLineOptions NOTIFY productLinesChanged)
    Q_PROPERTY(int searchRow READ searchRow NOTIFY changed)
    Q_PROPERTY(QString searchQuery READ searchQueryText WRITE setSearchQueryText NOTIFY searchChanged)
    Q_PROPERTY(QList<tarnel::CabinetListChip> searchResults READ searchResultList NOTIFY searchChanged)
    Q_PROPERTY(bool searchFindsNothing READ searchFindsNothing NOTIFY searchChanged)
    Q_PROPERTY(int splitRow READ splitRow NOTIFY changed)
    Q_PROPERTY(QString splitText READ splitEditorText WRITE setSplitEditorText NOTIFY splitChanged)
    Q_PROPERTY(QString splitTitle READ splitTitle NOTIFY splitChanged)
    Q_PROPERTY(bool canSplit READ canSplit NOTIFY splitChanged)
    Q_PROPERTY(bool showIgnored READ showIgnored WRITE setShowIgnored NOTIFY changed)
    Q_PROPERTY(QString ignoredLabel READ ignoredLabel NOTIFY changed)
    Q_PROPERTY(QStringList ignoredRows READ ignoredRows NOTIFY ignoredRowsChanged)
    // The assist bar.
    Q_PROPERTY(QVariantMap assistBar READ assistBar NOTIFY changed)
    // The footer.
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString subtotal READ subtotal NOTIFY changed)
    Q_PROPERTY(QString replaceLabel READ replaceLabel NOTIFY changed)
    Q_PROPERTY(bool replacing READ replacing WRITE setReplacing NOTIFY changed)
    Q_PROPERTY(QString addTitle READ addTitle NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool adding READ adding NOTIFY changed)
    Q_PROPERTY(QString addError READ addErrorText NOTIFY changed)

public:
    static constexpr std::string_view notAdded =
        "The list wasn't added, and the quote didn't change. Your picks are kept, so try again.";
    static constexpr std::string_view resynced = "The catalog changed while Books prices loaded, so nothing was added "
                                                 "and the list was matched again. Check it, then add it.";
    static constexpr std::string_view otherQuote = "This list was opened for another quote; nothing was added.";
    // An add pressed while a line's split is open: what was typed there would not be in the list.
    static constexpr std::string_view splitOpen =
        "Split the line or cancel its split first: what you typed for it isn't in the list yet, so nothing was added.";
    static constexpr std::string_view noCatalog = "Sync the Items catalog first, or try the demo.";
    static constexpr std::string_view noCabinets =
        "No cabinets found in that text. Paste the list's lines of SKUs or descriptions.";
    static constexpr std::string_view notMatched = "Tarnel couldn't match that list. Try again.";
    static constexpr std::string_view openingPDF = "Opening the PDF…";
    static constexpr std::size_t searchLimit = 20;
    // The longest list text (UTF-16 code units) the sheet takes: the drafting engine's, which the
    // quoting server's list tool shares; a longer paste would hold the windows while it is laid out.
    static constexpr std::size_t maxText = drafting::maxTurnText;
    // Why a paste or a text past `maxText` was refused, and why a picture's or PDF's reading was
    // not added to a list it would take past `maxText`.
    static std::string tooLong();
    static std::string readingTooLong();

    // The page the AI is reading and how many pages it reads.
    struct PageProgress {
        int page = 0;
        int of = 0;
        bool operator==(const PageProgress&) const = default;
    };
    // What gives a picture's or PDF's bytes, or throws AssistantFailure.
    using PictureSource = std::function<QByteArray()>;

    // Opens on `text`; one past `maxText` is refused, and the sheet opens empty with `tooLong`.
    CabinetListSheet(CabinetListHost host, SharedInventoryItems items, long long revision, std::string text,
                     QObject* parent = nullptr);
    ~CabinetListSheet() override;

    // State.
    const std::string& text() const { return text_; }
    const std::optional<CabinetListReview>& review() const { return review_; }
    const std::optional<std::string>& error() const { return error_; }
    const std::optional<std::string>& addError() const { return addError_; }
    bool replacing() const { return replacing_; }
    std::optional<int> searchIndex() const { return searchIndex_; }
    const std::string& searchQuery() const { return searchQuery_; }
    std::optional<int> splitIndex() const { return splitIndex_; }
    const std::string& splitText() const { return splitText_; }
    bool showIgnored() const { return showIgnored_; }
    bool adding() const { return adding_; }
    bool hasNewer() const { return newer_.has_value(); }
    long long generation() const { return generation_; }
    bool asking() const { return asking_.has_value(); }
    const std::optional<std::string>& askingName() const { return askingName_; }
    int askingCount() const { return askingCount_; }
    const std::optional<std::string>& assistMessage() const { return assistMessage_; }
    bool assistFailed() const { return assistFailed_; }
    bool picturing() const { return picturing_.has_value(); }
    const std::optional<std::string>& pictureReader() const { return pictureReader_; }
    const std::optional<std::string>& pictureMessage() const { return pictureMessage_; }
    bool pictureFailed() const { return pictureFailed_; }
    const std::optional<std::string>& pdfPreparing() const { return pdfPreparing_; }
    const std::optional<ListPDF>& pdfReading() const { return pdfReading_; }
    const std::optional<PageProgress>& pdfPage() const { return pdfPage_; }
    const ListPagesReading& pdfPagesRead() const { return pdfPagesRead_; }
    bool isOpen() const { return *presence_; }
    // The review's rows as the view lists them.
    CabinetListRowList& rows() const { return *rows_; }
    // The catalog's index the review and its searches work over.
    const cabinetlist::Catalog* catalogIndex() const { return catalog_.get(); }

    // The text stage. A text past `maxText` is refused with `tooLong`, and the list stays.
    void setText(std::string text);
    // Whether the list editor takes a paste of the clipboard's text over `selected` of its
    // `length` (UTF-16 code units); a refused paste says why and leaves the text alone.
    Q_INVOKABLE bool takesPaste(int length, int selected);
    bool takesPaste(int length, int selected, const QString& pasted);
    // The same for a middle-click's paste of the selection the desktop keeps, and for text dropped
    // into an editor of `length`.
    Q_INVOKABLE bool takesSelectionPaste(int length, int selected);
    Q_INVOKABLE bool takesDrop(int length, const QString& dropped);
    // What a drop of `dropped` at `at` (UTF-16 code units into the list) puts there: dropped after
    // the list's last character, it starts on a line of its own. Empty for an empty drop, and when
    // the list would pass `maxText`, which is then said as for a paste.
    Q_INVOKABLE QString droppedText(int at, const QString& dropped);
    bool canMatch() const;
    // Matches the text on the thread pool: the review comes once the match has run, unless the
    // text, the catalog or the stage changed first, which drops it.
    Q_INVOKABLE void match();
    bool matching() const { return matching_.has_value(); }
    long long matchGeneration() const { return matchGeneration_; }
    // The review stage.
    Q_INVOKABLE void editText();
    Q_INVOKABLE void add();
    void setReplacing(bool replacing);
    Q_INVOKABLE void openSearch(int index);
    Q_INVOKABLE void closeSearch();
    void setSearchQuery(std::string query);
    std::vector<InventoryItem> searchResults() const;
    void choose(int index, const std::optional<InventoryItem>& item);
    // A row's search result or chip, by its place in the list the view shows.
    Q_INVOKABLE void chooseResult(int result);
    Q_INVOKABLE void chooseChip(int index, int chip);
    Q_INVOKABLE void setIncluded(int index, bool included);
    void setQuantity(int index, const Decimal& quantity);
    // A quantity as typed; one that is not a number is left alone.
    Q_INVOKABLE void setQuantityText(int index, const QString& quantity);
    Q_INVOKABLE void openSplit(int index);
    Q_INVOKABLE void closeSplit();
    void setSplitText(std::string text);
    // The split editor's lines: blank ones left out, the others as typed.
    std::vector<std::string> splitLines() const;
    void split(int index, const std::vector<std::string>& lines);
    // The split editor's own button, and the AI's suggested split of a row.
    Q_INVOKABLE void commitSplit();
    Q_INVOKABLE void splitAsSuggested(int index);
    Q_INVOKABLE void join(int index);
    void setShowIgnored(bool show);
    bool assembled() const { return review_ && review_->assembled(); }
    void setAssembled(bool assembled);
    void setProductLine(const std::string& line);
    Q_INVOKABLE void chooseProductLine(const QString& line);
    // A newer catalog: parked while an add is in flight, otherwise the open review is matched again.
    void catalogChanged(SharedInventoryItems items, long long revision);

    // The AI's reading of the rows the rules left open.
    Q_INVOKABLE void ask();
    Q_INVOKABLE void stopAsking();

    // A picture or PDF of the list, read into the list text.
    void readPicture(const PictureSource& source);
    Q_INVOKABLE void pastePicture();
    // Reads the clipboard's contents as a paste would.
    void pastePicture(const QMimeData& clipboard);
    // Opens the file chooser for one picture or PDF.
    Q_INVOKABLE void choosePicture();
    Q_INVOKABLE void readFile(const QUrl& file);
    // Whether the sheet takes the drop: the first file of a drop, or its first picture or PDF data.
    bool dropPicture(const QMimeData& dropped);
    Q_INVOKABLE bool dropPicture(const QList<QUrl>& urls, const QString& format, const QByteArray& data);
    // The first of the offered data types that is a picture or PDF; empty for none.
    Q_INVOKABLE static QString dropFormat(const QStringList& formats);
    // The picture bar's Stop: a PDF's pages already read are kept.
    Q_INVOKABLE void stop();
    void stopPicture();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void cancel();
    // The sheet went away: nothing running may touch it again.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();
    // The list's text alone: its editor takes the whole text again when told, so only a new text
    // tells it.
    void textChanged();
    // The lists the review's views rebuild whole when told: told only when they differ.
    void countsChanged();
    void productLinesChanged();
    void ignoredRowsChanged();
    // The row search's query and results, and the split editor's text: typing in them redraws
    // only them, so the field being typed in stays. Every `changed` tells these too.
    void searchChanged();
    void splitChanged();
    // The list editor should take the keyboard: a reading put lines into it.
    void textFocusWanted();

private:
    // What a reading of rows checks from its worker thread: which rows still wait for it.
    struct Waiting {
        std::mutex lock;
        long long generation = 0;
        std::vector<bool> rows;
    };

    void addDone(bool added);
    QCoro::Task<> matched(std::string text, std::shared_ptr<const cabinetlist::Catalog> catalog,
                          std::vector<std::string> quoteSKUs, std::stop_token stop);
    void showMatched(CabinetListReview matched);
    // A match in flight is dropped: its text, catalog or stage is no longer the sheet's.
    void stopMatching();
    // Stops a reading of rows without telling the views: the caller's change does.
    void endAsking();
    void reshaped(CabinetListReview changed, bool accepted);
    std::shared_ptr<ListAssistant> currentAssistant() const;
    void publishWaiting();
    QCoro::Task<> asked(std::shared_ptr<ListAssistant> assistant, CabinetListReview review, std::stop_token stop);
    QCoro::Task<> readImage(QByteArray bytes, std::shared_ptr<ListAssistant> assistant, std::stop_token stop);
    void readPDF(QByteArray bytes, std::shared_ptr<ListAssistant> assistant);
    QCoro::Task<> readPages(QByteArray bytes, std::shared_ptr<ListAssistant> assistant, std::stop_token stop);
    void finishPDF(const ListPagesReading& reading, const ListPDF& pdf, const std::string& by);
    void failPicture(std::string message);
    // Puts a reading's lines after the list's text, unless that takes the list past `maxText`: the
    // list then stays as it was and the picture bar says why.
    bool appendReading(std::string_view read);
    // A file that came on another thread, read only when the sheet is still open.
    void readLater(QUrl file);
    std::string currency() const;

    // What the views read.
    QString listText() const { return QString::fromStdString(text_); }
    void setListText(const QString& text) { setText(text.toStdString()); }
    // Puts `text` in the list's place and tells the editor when it differs.
    void replaceText(std::string text);
    // After every change: tells the lists of the review that differ from those last shown.
    void tellChangedLists();
    bool hasReview() const { return review_.has_value(); }
    QString errorText() const;
    QString pictureStatus() const;
    QString pictureMessageText() const;
    QString pictureSetup() const;
    bool hasAssistant() const { return currentAssistant() != nullptr; }
    CabinetListRowList* rowList() const { return rows_; }
    QList<CabinetListCount> countList() const;
    QStringList productLines() const;
    QString productLine() const;
    QVariantList productLineOptions() const;
    int searchRow() const { return searchIndex_.value_or(-1); }
    QString searchQueryText() const { return QString::fromStdString(searchQuery_); }
    void setSearchQueryText(const QString& query) { setSearchQuery(query.toStdString()); }
    QList<CabinetListChip> searchResultList() const;
    bool searchFindsNothing() const;
    int splitRow() const { return splitIndex_.value_or(-1); }
    QString splitEditorText() const { return QString::fromStdString(splitText_); }
    void setSplitEditorText(const QString& text) { setSplitText(text.toStdString()); }
    QString splitTitle() const;
    bool canSplit() const { return !splitLines().empty(); }
    QString ignoredLabel() const;
    QStringList ignoredRows() const;
    QVariantMap assistBar() const;
    QString summary() const;
    QString subtotal() const;
    int quoteLines() const;
    QString replaceLabel() const;
    bool replaceMode() const { return replacing_ && quoteLines() > 0; }
    QString addTitle() const;
    bool canAdd() const;
    QString addErrorText() const;

    CabinetListHost host_;
    std::shared_ptr<const cabinetlist::Catalog> catalog_;
    SharedInventoryItems items_;
    long long revision_;
    std::string text_;
    std::optional<CabinetListReview> review_;
    std::optional<ModelTask> matching_;
    long long matchGeneration_ = 0;
    CabinetListRowList* rows_ = nullptr;
    std::optional<std::string> error_;
    std::optional<std::string> addError_;
    bool replacing_ = false;
    std::optional<int> searchIndex_;
    std::string searchQuery_;
    std::optional<int> splitIndex_;
    std::string splitText_;
    bool showIgnored_ = false;
    // The review's lists as last told to the views.
    QList<CabinetListCount> shownCounts_;
    QVariantList shownLineOptions_;
    QString shownLine_;
    QStringList shownIgnoredRows_;
    bool adding_ = false;
    // A catalog that arrived during an add; its index is null when the catalog is empty.
    std::optional<std::shared_ptr<const cabinetlist::Catalog>> newer_;
    std::optional<SharedInventoryItems> newerItems_;
    std::optional<ModelTask> asking_;
    std::optional<std::string> askingName_;
    int askingCount_ = 0;
    std::optional<std::string> assistMessage_;
    bool assistFailed_ = false;
    long long generation_ = 0;
    std::shared_ptr<Waiting> waiting_ = std::make_shared<Waiting>();
    std::optional<ModelTask> picturing_;
    // Where the last list picture was chosen; the next choice starts there.
    QString pictureFolder_;
    // The read of a dropped file, before its picture is read.
    std::optional<ModelTask> dropping_;
    std::optional<std::string> pictureReader_;
    std::optional<std::string> pictureMessage_;
    bool pictureFailed_ = false;
    std::optional<std::string> pdfPreparing_;
    std::optional<ListPDF> pdfReading_;
    std::optional<PageProgress> pdfPage_;
    ListPagesReading pdfPagesRead_;
    // Shared with work on other threads, which looks at it before it touches the sheet again.
    std::shared_ptr<std::atomic<bool>> presence_ = std::make_shared<std::atomic<bool>>(true);
    // Cleared when the sheet goes: an add that ends later leaves it alone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tarnel
