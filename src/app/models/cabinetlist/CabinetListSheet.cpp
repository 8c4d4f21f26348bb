/*
 * Holds the state of the sheet from pasted text through the reviewed match to the lines handed to
 * the host. Actions change text_ or review_, tell rows_ which rows to rebuild, then emit changed,
 * which the constructor forwards to the search, split and list signals. While adding_ is set,
 * edits to the review are ignored and a newer catalog is parked until addDone. Callbacks to the
 * host are optional for the most part and are tested before use.
 */
#include "app/models/cabinetlist/CabinetListSheet.h"

#include "core/cabinetlist/CabinetList.h"
#include "core/common/Format.h"
#include "core/common/Text.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace tarnel {
namespace {

// Empty text counts as blank, since all_of holds for an empty range.
bool blank(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

}  // namespace

CabinetListSheet::CabinetListSheet(CabinetListHost host, SharedInventoryItems items, long long revision,
                                   std::string text, QObject* parent)
    : QObject(parent), host_(std::move(host)), items_(items), revision_(revision)
{
    // A text past the limit is refused as a paste of it is: the sheet opens without it and says why.
    if (text::utf16Length(text) > maxText)
        error_ = tooLong();
    else
        text_ = std::move(text);
    // items_ took its copy in the initializer list, so the parameter can be moved here. With no
    // items catalog_ stays null, which later code tests for.
    if (items && !items->empty()) catalog_ = CabinetList::index(std::move(items));
    // The list keeps a reference to review_ itself, so it sees whichever review is assigned there,
    // but must be told after each assignment.
    rows_ = new CabinetListRowList(review_, [this] { return currency(); }, this);
    // A reading of rows asks from its own thread which rows still wait; every change answers it anew.
    connect(this, &CabinetListSheet::changed, this, &CabinetListSheet::publishWaiting);
    connect(this, &CabinetListSheet::changed, this, &CabinetListSheet::searchChanged);
    connect(this, &CabinetListSheet::changed, this, &CabinetListSheet::splitChanged);
    connect(this, &CabinetListSheet::changed, this, &CabinetListSheet::tellChangedLists);
}

CabinetListSheet::~CabinetListSheet()
{
    *alive_ = false;
    *presence_ = false;
    // Both flags are cleared before the tasks are cancelled, so work that ends late finds the
    // sheet gone.
    cancelTask(matching_);
    if (asking_) asking_->cancel();
    if (picturing_) picturing_->cancel();
    cancelTask(dropping_);
}

void CabinetListSheet::close()
{
    *presence_ = false;
    // Unlike the destructor, closing leaves alive_ set: an add in flight still reports to addDone.
    stopMatching();
    cancelTask(dropping_);
    endAsking();
    stopPicture();
    Q_EMIT changed();
}

void CabinetListSheet::cancel()
{
    // An add in flight can't be dismissed from here; addDone dismisses the sheet itself once the
    // lines are in.
    if (adding_) return;
    if (host_.dismiss) host_.dismiss();
}

void CabinetListSheet::openSettings()
{
    if (host_.openSettings) host_.openSettings();
}

std::string CabinetListSheet::currency() const
{
    std::string code = host_.currency ? host_.currency() : std::string();
    return code.empty() ? "USD" : code;
}

int CabinetListSheet::quoteLines() const { return host_.quoteSKUs ? static_cast<int>(host_.quoteSKUs().size()) : 0; }

namespace {

std::string overTheLimit()
{
    return "A cabinet list takes at most " +
           Format::quantity(Decimal(static_cast<std::int64_t>(CabinetListSheet::maxText)), "en_US") +
           " characters, so the list is as it was.";
}

}  // namespace

std::string CabinetListSheet::tooLong() { return "That's too long to paste. " + overTheLimit(); }

std::string CabinetListSheet::readingTooLong() { return "That reading is too long to add. " + overTheLimit(); }

void CabinetListSheet::setText(std::string text)
{
    if (text::utf16Length(text) > maxText) {
        error_ = tooLong();
        // The editor already shows what was refused: it takes the list's text back.
        Q_EMIT textChanged();
    } else {
        // Setting the same text again leaves a running match alone, as its result would still fit.
        if (text != text_) stopMatching();
        replaceText(std::move(text));
        error_.reset();
    }
    Q_EMIT changed();
}

void CabinetListSheet::replaceText(std::string text)
{
    if (text == text_) return;
    text_ = std::move(text);
    Q_EMIT textChanged();
}

bool CabinetListSheet::takesPaste(int length, int selected)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return takesPaste(length, selected, clipboard ? clipboard->text() : QString());
}

bool CabinetListSheet::takesSelectionPaste(int length, int selected)
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return takesPaste(length, selected,
                      clipboard && clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString());
}

bool CabinetListSheet::takesDrop(int length, const QString& dropped) { return takesPaste(length, 0, dropped); }

QString CabinetListSheet::droppedText(int at, const QString& dropped)
{
    if (dropped.isEmpty()) return {};
    // text_ is UTF-8, while `at` and the limit count UTF-16 units, so positions are compared on
    // the converted string.
    const QString list = QString::fromStdString(text_);
    QString put = dropped;
    const QLatin1Char lineBreak('\n');
    // With the list "B30", dropping "W3030" at 3 puts "\nW3030", so the two don't run together as
    // one line. The added break counts toward the limit: 3 + 6 units.
    if (at >= list.size() && !list.isEmpty() && !list.endsWith(lineBreak) && !put.startsWith(lineBreak))
        put.prepend(lineBreak);
    return takesPaste(static_cast<int>(list.size()), 0, put) ? put : QString();
}

bool CabinetListSheet::takesPaste(int length, int selected, const QString& pasted)
{
    // A paste replaces the selection, so only the rest counts: length 10 with 4 selected keeps 6.
    // Clamping at zero matters because a negative number would turn huge in the unsigned cast.
    const auto kept = static_cast<std::size_t>(std::max(0, length - std::max(0, selected)));
    if (kept + static_cast<std::size_t>(pasted.size()) <= maxText) return true;
    error_ = tooLong();
    Q_EMIT changed();
    return false;
}

bool CabinetListSheet::canMatch() const { return !blank(text_) && !picturing_ && !matching_; }

void CabinetListSheet::editText()
{
    if (adding_) return;
    stopMatching();
    endAsking();
    // The review goes before the rows are reset, because reset() counts the rows from it. text_
    // stays for editing.
    review_.reset();
    rows_->reset();
    Q_EMIT changed();
}

void CabinetListSheet::add()
{
    if (!review_ || adding_) return;
    // An open split is checked before canAdd() so that the press gets a message, where a false
    // canAdd() returns silently.
    if (splitIndex_) {
        addError_ = std::string(splitOpen);
        Q_EMIT changed();
        return;
    }
    // The quote changed under the sheet: keep the reviewed list and say why nothing happened.
    if (!canAdd()) return;
    if (host_.isCurrent && !host_.isCurrent()) {
        addError_ = std::string(otherQuote);
        Q_EMIT changed();
        return;
    }
    // Set before the host is called, so that a host answering at once still finds the add under
    // way and addDone can clear it.
    adding_ = true;
    addError_.reset();
    Q_EMIT changed();
    // The callbacks may outlive the sheet, so they look at this weak pointer before touching any
    // member. The lines also stop being valid once a newer catalog is parked, which makes a host
    // that asks give up the add.
    const std::weak_ptr<bool> alive = alive_;
    host_.addLines(
        review_->additions(), replacing_, [this, alive] { return !alive.expired() && *alive.lock() && !newer_; },
        [this, alive](bool added) {
            if (const auto living = alive.lock(); living && *living) addDone(added);
        });
}

void CabinetListSheet::addDone(bool added)
{
    adding_ = false;
    if (added) {
        Q_EMIT changed();
        if (host_.dismiss) host_.dismiss();
        return;
    }
    // A parked catalog explains the failure, so it is put in place now and the review matched
    // against it. Without one the review is untouched and the same add can be tried again.
    if (newer_) {
        catalog_ = std::move(*newer_);
        newer_.reset();
        if (newerItems_) items_ = std::move(*newerItems_);
        newerItems_.reset();
        if (review_ && catalog_) review_ = review_->refreshed(catalog_);
        rows_->refresh();
        // The index names a row of the earlier match, so the split isn't carried over.
        splitIndex_.reset();
        addError_ = std::string(resynced);
    } else {
        addError_ = std::string(notAdded);
    }
    Q_EMIT changed();
}

void CabinetListSheet::setReplacing(bool replacing)
{
    // The flag was already handed to the host with the lines, so changing it during an add would
    // show a mode the add doesn't use.
    if (adding_ || replacing == replacing_) return;
    replacing_ = replacing;
    Q_EMIT changed();
}

void CabinetListSheet::closeSearch()
{
    searchIndex_.reset();
    Q_EMIT changed();
}

void CabinetListSheet::setSearchQuery(std::string query)
{
    if (query == searchQuery_) return;
    searchQuery_ = std::move(query);
    Q_EMIT searchChanged();
}

void CabinetListSheet::closeSplit()
{
    splitIndex_.reset();
    // Only the message about the open split is settled by closing it; another add error stays on
    // show.
    if (addError_ == splitOpen) addError_.reset();
    Q_EMIT changed();
}

void CabinetListSheet::setSplitText(std::string text)
{
    if (text == splitText_) return;
    splitText_ = std::move(text);
    Q_EMIT splitChanged();
}

void CabinetListSheet::setShowIgnored(bool show)
{
    if (show == showIgnored_) return;
    showIgnored_ = show;
    Q_EMIT changed();
}

void CabinetListSheet::openSearch(int index)
{
    searchIndex_ = index;
    // No searchChanged is needed for the cleared query, as changed forwards to it.
    searchQuery_.clear();
    Q_EMIT changed();
}

std::vector<InventoryItem> CabinetListSheet::searchResults() const
{
    if (!review_ || blank(searchQuery_)) return {};
    return review_->search(searchQuery_, searchLimit);
}

void CabinetListSheet::choose(int index, const std::optional<InventoryItem>& item)
{
    if (!review_ || adding_) return;
    review_->choose(index, item);
    rows_->rowsChanged({index});
    searchIndex_.reset();
    Q_EMIT changed();
}

void CabinetListSheet::setIncluded(int index, bool included)
{
    if (!review_ || adding_) return;
    // The review answers with the rows the tick affected, which need not be just `index`, and
    // those are rebuilt.
    rows_->rowsChanged(review_->setIncluded(index, included));
    Q_EMIT changed();
}

void CabinetListSheet::setQuantity(int index, const Decimal& quantity)
{
    if (!review_ || adding_) return;
    review_->setQuantity(index, quantity);
    rows_->rowsChanged({index});
    Q_EMIT changed();
}

void CabinetListSheet::openSplit(int index)
{
    if (!review_) return;
    // The row as pasted is preferred; the text of the row's own line serves when the review has no
    // pasted row for it.
    if (const std::optional<CabinetListPastedRow> pasted = review_->pastedRow(index))
        splitText_ = pasted->text;
    else if (index >= 0 && static_cast<std::size_t>(index) < review_->rows().size())
        splitText_ = review_->rows()[static_cast<std::size_t>(index)].line.text;
    splitIndex_ = index;
    searchIndex_.reset();
    Q_EMIT changed();
}

std::vector<std::string> CabinetListSheet::splitLines() const
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "B30\r\n\nW3030" gives "B30" and "W3030": the carriage return is trimmed and the empty
    // middle line dropped. After the last line `start` is one past the size, which ends the loop.
    while (start <= splitText_.size()) {
        std::size_t end = splitText_.find('\n', start);
        if (end == std::string::npos) end = splitText_.size();
        std::string line = splitText_.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!blank(line)) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

void CabinetListSheet::split(int index, const std::vector<std::string>& lines)
{
    if (!review_ || adding_) return;
    // The split is tried on a copy, so a refusal leaves the open review as it was.
    CabinetListReview changed = *review_;
    const bool accepted = changed.split(index, lines);
    reshaped(std::move(changed), accepted);
}

void CabinetListSheet::join(int index)
{
    if (!review_ || adding_) return;
    CabinetListReview changed = *review_;
    const bool accepted = changed.join(index);
    reshaped(std::move(changed), accepted);
}

void CabinetListSheet::reshaped(CabinetListReview changed, bool accepted)
{
    // A refused split or join only closes the split editor.
    if (accepted) {
        endAsking();
        // The text is taken before the review is moved from. It then replaces text_, so going back
        // to the editor shows the list as split or joined.
        std::string text = changed.text();
        review_ = std::move(changed);
        rows_->refresh();
        searchIndex_.reset();
        replaceText(std::move(text));
    }
    splitIndex_.reset();
    // The parameter `changed` hides the signal of that name, hence the explicit this.
    Q_EMIT this->changed();
}

void CabinetListSheet::setAssembled(bool assembled)
{
    if (!review_ || adding_ || assembled == review_->assembled()) return;
    // This can alter any row's texts, so the whole list is refreshed and not just single rows.
    review_->setAssembled(assembled);
    rows_->refresh();
    Q_EMIT changed();
}

void CabinetListSheet::setProductLine(const std::string& line)
{
    if (!review_ || adding_ || line.empty()) return;
    endAsking();
    review_->setProductLine(line);
    rows_->refresh();
    searchIndex_.reset();
    Q_EMIT changed();
}

void CabinetListSheet::catalogChanged(SharedInventoryItems items, long long revision)
{
    if (revision == revision_) return;
    // Recorded even when the catalog is only parked, so the same revision told again during the
    // add is ignored.
    revision_ = revision;
    std::shared_ptr<const cabinetlist::Catalog> catalog =
        items && !items->empty() ? CabinetList::index(items) : nullptr;
    if (adding_) {
        // Parking it turns the add's validity check false. A second catalog during the same add
        // replaces the first.
        newer_ = std::move(catalog);
        newerItems_ = std::move(items);
        return;
    }
    catalog_ = std::move(catalog);
    items_ = std::move(items);
    endAsking();
    splitIndex_.reset();
    // An empty catalog has no index, so an open review is then kept without a new match.
    if (review_ && catalog_) review_ = review_->refreshed(catalog_);
    rows_->refresh();
    // A match of the older catalog is made again over the newer one.
    if (matching_) {
        // catalog_ is already the newer one here, so the restarted match doesn't use the old
        // index.
        stopMatching();
        match();
    }
    Q_EMIT changed();
}

}  // namespace tarnel

#include "moc_CabinetListSheet.cpp"
