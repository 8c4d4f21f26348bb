// What the sheet's views read and the actions they take by a row's or a chip's place.
#include "app/models/cabinetlist/CabinetListSheet.h"

#include "app/models/cabinetlist/CabinetListLabels.h"
#include "app/platform/QtText.h"
#include "core/assistant/ListAssist.h"
#include "core/cabinetlist/CabinetList.h"
#include "core/common/Format.h"
#include "core/common/Text.h"

namespace tarnel {

QString CabinetListSheet::errorText() const { return qtText(error_); }

QString CabinetListSheet::pictureMessageText() const { return qtText(pictureMessage_); }

QString CabinetListSheet::addErrorText() const { return qtText(addError_); }

// The tests go from the latest stage to the earliest: a page being read, then pages being
// prepared, then a plain picture. Between the drawing of a PDF and its first page report neither
// PDF field is set, and the last text shows.
QString CabinetListSheet::pictureStatus() const
{
    if (!pictureReader_) return {};
    if (pdfPage_)
        return qtText(*pictureReader_ + " is reading page " + std::to_string(pdfPage_->page) + " of " +
                      std::to_string(pdfPage_->of) + "…");
    if (pdfPreparing_) return qtText(*pdfPreparing_);
    return qtText(*pictureReader_ + " is reading the picture…");
}

QString CabinetListSheet::pictureSetup() const
{
    return qtText(CabinetListLabels::pictureSetup(currentAssistant().get()));
}

QList<CabinetListCount> CabinetListSheet::countList() const
{
    QList<CabinetListCount> counts;
    if (!review_) return counts;
    for (const CabinetListLabels::Count& count : CabinetListLabels::counts(*review_))
        counts.push_back({qtText(CabinetListLabels::look(count.mark).key), qtText(count.text)});
    return counts;
}

// Compares each list with the one last told and signals only on a difference. The new value is
// stored before its signal goes out, so a view that calls back in here finds nothing left to tell.
void CabinetListSheet::tellChangedLists()
{
    // A view given a list anew makes its entries again (the counts' chips, the product lines'
    // menu), which a long list's every tick would pay for.
    if (QList<CabinetListCount> counts = countList(); counts != shownCounts_) {
        shownCounts_ = std::move(counts);
        Q_EMIT countsChanged();
    }
    QVariantList options = productLineOptions();
    QString line = productLine();
    // The options and the chosen line share one signal, so a change in either tells both.
    if (options != shownLineOptions_ || line != shownLine_) {
        shownLineOptions_ = std::move(options);
        shownLine_ = std::move(line);
        Q_EMIT productLinesChanged();
    }
    if (QStringList rows = ignoredRows(); rows != shownIgnoredRows_) {
        shownIgnoredRows_ = std::move(rows);
        Q_EMIT ignoredRowsChanged();
    }
}

QStringList CabinetListSheet::productLines() const
{
    QStringList lines;
    if (review_)
        for (const std::string& line : review_->match().productLines) lines.push_back(qtText(line));
    return lines;
}

QString CabinetListSheet::productLine() const { return review_ ? qtText(review_->match().productLine) : QString(); }

QVariantList CabinetListSheet::productLineOptions() const
{
    QVariantList options;
    if (!review_) return options;
    // The entry with the empty value stands first only while no line is chosen, and gives the menu
    // something to show. With two lines the menu has three entries before a choice and two after
    // it.
    if (!review_->match().productLine)
        options.push_back(QVariantMap{{QStringLiteral("title"), QStringLiteral("Choose a product line")},
                                      {QStringLiteral("value"), QString()}});
    for (const std::string& line : review_->match().productLines)
        options.push_back(
            QVariantMap{{QStringLiteral("title"), qtText(line)}, {QStringLiteral("value"), qtText(line)}});
    return options;
}

void CabinetListSheet::chooseProductLine(const QString& line) { setProductLine(line.toStdString()); }

QList<CabinetListChip> CabinetListSheet::searchResultList() const
{
    QList<CabinetListChip> results;
    if (!review_ || !searchIndex_) return results;
    // searchIndex_ is used without a range check, so it must name a row of the present review.
    // showMatched() clears it when a new review comes in.
    const std::optional<InventoryItem>& choice = review_->rows()[static_cast<std::size_t>(*searchIndex_)].choice;
    for (const InventoryItem& result : searchResults())
        results.push_back(
            CabinetListChip::of(review_->quotedItem(result), choice && choice->id == result.id, currency()));
    return results;
}

// An empty query isn't a search that failed, so it gives false even though it has no results to
// show.
bool CabinetListSheet::searchFindsNothing() const { return !searchQuery_.empty() && searchResults().empty(); }

void CabinetListSheet::chooseResult(int result)
{
    // The results are worked out again here, so the place is checked against the present list and
    // not the one the view last drew.
    const std::vector<InventoryItem> results = searchResults();
    if (!searchIndex_ || result < 0 || static_cast<std::size_t>(result) >= results.size()) return;
    choose(*searchIndex_, results[static_cast<std::size_t>(result)]);
}

// A chip's place counts within the row's variants if it has any, and otherwise within the line's
// candidates. Views must list the chips by the same rule, or a click picks another item. For a row
// with two variants, chip 3 chooses nothing, even if the line has five candidates.
void CabinetListSheet::chooseChip(int index, int chip)
{
    if (!review_ || adding_ || index < 0 || static_cast<std::size_t>(index) >= review_->rows().size() || chip < 0)
        return;
    const std::vector<InventoryItem> variants = review_->variants(index);
    if (!variants.empty()) {
        // A version of the same SKU: the search stays as it was.
        if (static_cast<std::size_t>(chip) < variants.size())
            review_->choose(index, variants[static_cast<std::size_t>(chip)]);
    } else {
        const std::vector<InventoryItem>& candidates = review_->rows()[static_cast<std::size_t>(index)].line.candidates;
        if (static_cast<std::size_t>(chip) >= candidates.size()) return;
        review_->choose(index, candidates[static_cast<std::size_t>(chip)]);
        // Choosing a candidate closes the search if it was open for this same row; a search on
        // another row stays.
        if (searchIndex_ == index) searchIndex_.reset();
    }
    rows_->rowsChanged({index});
    Q_EMIT changed();
}

void CabinetListSheet::setQuantityText(int index, const QString& quantity)
{
    if (const std::optional<Decimal> parsed = Decimal::parse(text::trimmed(quantity.toStdString())))
        setQuantity(index, *parsed);
    else
        Q_EMIT changed();
}

QString CabinetListSheet::splitTitle() const
{
    return qtText(CabinetListLabels::splitTitle(static_cast<int>(splitLines().size())));
}

void CabinetListSheet::commitSplit()
{
    if (!splitIndex_) return;
    // Only the message about the open split is cleared, since committing settles that one. Another
    // error stays.
    if (addError_ == splitOpen) addError_.reset();
    split(*splitIndex_, splitLines());
}

void CabinetListSheet::splitAsSuggested(int index)
{
    if (!review_ || index < 0 || static_cast<std::size_t>(index) >= review_->rows().size()) return;
    const std::optional<ListAssistNote>& note = review_->rows()[static_cast<std::size_t>(index)].assist;
    // Does nothing for a row without a note, or with a note that suggests no split.
    if (note && note->split) split(index, *note->split);
}

QString CabinetListSheet::ignoredLabel() const
{
    if (!review_ || review_->match().ignored.empty()) return {};
    return qtText(CabinetListLabels::ignoredLabel(static_cast<int>(review_->match().ignored.size())));
}

QStringList CabinetListSheet::ignoredRows() const
{
    QStringList rows;
    if (review_)
        for (const CabinetListIgnoredRow& row : review_->match().ignored)
            rows.push_back(qtText(CabinetListLabels::ignoredRow(row)));
    return rows;
}

// Gives the view all it needs for the bar in one map. While the assistant reads, the map ends
// after the text and has no button keys, so a view must take a missing key as "don't show".
QVariantMap CabinetListSheet::assistBar() const
{
    const int rows = review_ ? static_cast<int>(ListAssist::rows(*review_).size()) : 0;
    const std::shared_ptr<ListAssistant> assistant = currentAssistant();
    const bool reading = askingName_.has_value();
    // The bar stays visible without open rows while an asking runs or its message is there, so the
    // outcome can still be read once the last row is settled.
    QVariantMap bar{{QStringLiteral("visible"), review_ && (rows > 0 || asking_ || assistMessage_)},
                    {QStringLiteral("reading"), reading},
                    {QStringLiteral("failed"), assistFailed_},
                    {QStringLiteral("canAsk"), !adding_}};
    if (reading) {
        bar.insert(QStringLiteral("text"), qtText(CabinetListLabels::readingLines(*askingName_, askingCount_)));
        return bar;
    }
    std::string message;
    // The last outcome or failure comes before the introduction, and the setup text shows only
    // when there is neither a message nor an assistant.
    if (assistMessage_)
        message = *assistMessage_;
    else if (assistant)
        message = CabinetListLabels::askIntro(assistant->name());
    else
        message = ListAssist::setup;
    bar.insert(QStringLiteral("text"), qtText(message));
    // With rows left open exactly one of the two buttons shows, depending on whether there is an
    // assistant. With none left neither does.
    bar.insert(QStringLiteral("showSettings"), !assistant && rows > 0);
    bar.insert(QStringLiteral("showAsk"), assistant && rows > 0);
    if (assistant) {
        bar.insert(QStringLiteral("askTitle"), qtText(CabinetListLabels::askTitle(assistant->name(), rows)));
        bar.insert(QStringLiteral("askHelp"), qtText(CabinetListLabels::askHelp(assistant->name())));
    }
    return bar;
}

QString CabinetListSheet::summary() const
{
    if (!review_) return {};
    return qtText(text::joined(CabinetListLabels::summaryParts(review_->estimate()), " · "));
}

QString CabinetListSheet::subtotal() const
{
    if (!review_) return {};
    return qtText(Format::price(review_->estimate().subtotal, currency(), 2));
}

QString CabinetListSheet::replaceLabel() const { return qtText(CabinetListLabels::replaceLabel(quoteLines())); }

QString CabinetListSheet::addTitle() const
{
    if (!review_) return {};
    return qtText(CabinetListLabels::addTitle(*review_, adding_, replaceMode()));
}

// Adding waits until each open question is settled: one unresolved row among ten is enough to hold
// it back, and so is an open split. A host that gives no canEdit counts as allowing edits. A
// review with nothing to add is refused too.
bool CabinetListSheet::canAdd() const
{
    if (!review_ || adding_ || splitIndex_) return false;
    if (host_.canEdit && !host_.canEdit()) return false;
    return review_->estimate().unresolved == 0 && !review_->additions().empty();
}

}  // namespace tarnel
