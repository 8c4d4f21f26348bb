#pragma once

#include "core/assistant/ListAssistant.h"
#include "core/cabinetlist/CabinetListReview.h"
#include "core/catalog/InventoryItem.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// What the sheet takes from the quote it was opened for, so that it can be wired to any quote.
struct CabinetListHost {
    using Done = std::function<void(bool added)>;
    // Adds the lines as one undo step; asks `stillValid` after the prices loaded, calls `done` once.
    std::function<void(std::vector<CabinetListAddition> additions, bool replacing, std::function<bool()> stillValid,
                       Done done)>
        addLines;
    std::function<std::vector<std::string>()> quoteSKUs;
    // Whether the quote the sheet was opened for is still the one being edited.
    std::function<bool()> isCurrent;
    std::function<std::shared_ptr<ListAssistant>()> assistant;
    std::function<void()> dismiss;
};

// The cabinet list sheet's state and actions: the list text, its match to the catalog and the
// salesperson's corrections, up to adding the lines to the quote. One index of the catalog serves
// every match, re-match and row search until the catalog's revision changes.
class CabinetListSheet : public QObject {
    Q_OBJECT

public:
    static constexpr std::string_view notAdded =
        "The list wasn't added, and the quote didn't change. Your picks are kept, so try again.";
    static constexpr std::string_view resynced = "The catalog changed while Books prices loaded, so nothing was added "
                                                 "and the list was matched again. Check it, then add it.";
    static constexpr std::string_view otherQuote = "This list was opened for another quote; nothing was added.";
    static constexpr std::string_view noCatalog = "Sync the Items catalog first, or try the demo.";
    static constexpr std::string_view noCabinets =
        "No cabinets found in that text. Paste the list's lines of SKUs or descriptions.";
    static constexpr std::size_t searchLimit = 20;

    CabinetListSheet(CabinetListHost host, SharedInventoryItems items, long long revision, std::string text,
                     QObject* parent = nullptr);
    ~CabinetListSheet() override { *alive_ = false; }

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
    const std::optional<std::string>& pictureMessage() const { return pictureMessage_; }
    bool pictureFailed() const { return pictureFailed_; }
    const std::optional<std::string>& assistMessage() const { return assistMessage_; }
    bool assistFailed() const { return assistFailed_; }
    // The catalog's index the review and its searches work over.
    const cabinetlist::Catalog* catalogIndex() const { return catalog_.get(); }

    // The text stage.
    void setText(std::string text);
    bool canMatch() const;
    void match();
    // The review stage.
    void editText();
    void add();
    void setReplacing(bool replacing) { replacing_ = replacing; }
    void openSearch(int index);
    void closeSearch() { searchIndex_.reset(); }
    void setSearchQuery(std::string query) { searchQuery_ = std::move(query); }
    std::vector<InventoryItem> searchResults() const;
    void choose(int index, const std::optional<InventoryItem>& item);
    void setIncluded(int index, bool included);
    void setQuantity(int index, const Decimal& quantity);
    void openSplit(int index);
    void closeSplit() { splitIndex_.reset(); }
    void setSplitText(std::string text) { splitText_ = std::move(text); }
    // The split editor's lines: blank ones left out, the others as typed.
    std::vector<std::string> splitLines() const;
    void split(int index, const std::vector<std::string>& lines);
    void join(int index);
    void setShowIgnored(bool show) { showIgnored_ = show; }
    void setAssembled(bool assembled);
    void setProductLine(const std::string& line);
    // A newer catalog: parked while an add is in flight, otherwise the open review is matched again.
    void catalogChanged(SharedInventoryItems items, long long revision);
    void stopAsking();

Q_SIGNALS:
    void changed();

private:
    void addDone(bool added);
    void reshaped(CabinetListReview changed, bool accepted);

    CabinetListHost host_;
    std::shared_ptr<const cabinetlist::Catalog> catalog_;
    long long revision_;
    std::string text_;
    std::optional<CabinetListReview> review_;
    std::optional<std::string> error_;
    std::optional<std::string> addError_;
    bool replacing_ = false;
    std::optional<int> searchIndex_;
    std::string searchQuery_;
    std::optional<int> splitIndex_;
    std::string splitText_;
    bool showIgnored_ = false;
    bool adding_ = false;
    // A catalog that arrived during an add; its index is null when the catalog is empty.
    std::optional<std::shared_ptr<const cabinetlist::Catalog>> newer_;
    long long generation_ = 0;
    std::optional<std::string> assistMessage_;
    bool assistFailed_ = false;
    std::optional<std::string> pictureMessage_;
    bool pictureFailed_ = false;
    // Cleared when the sheet goes: an add that ends later leaves it alone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tarnel
