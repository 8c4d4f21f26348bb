/*
 * Shows a quote's lines as a list model with worded texts, stock badges, a stock header and a
 * banner, and hands edits of the lines back to the quote. The quote's signal leads to draw; the
 * app's signals go through refresh, which also has the catalog items looked up again. draw
 * compares each line and its stock status with what the row was last worded from, so rows with
 * unchanged inputs keep their texts. Lines still in their places are updated there; otherwise a
 * new set of rows goes through applyRows.
 */
#include "app/models/quote/QuoteLineList.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/app/QuoteStockModel.h"
#include "app/models/KeyedRows.h"
#include "app/models/quote/QuoteModel.h"
#include "app/platform/QtText.h"
#include "core/common/Date.h"
#include "core/common/Format.h"
#include "core/quote/QuoteComposerTexts.h"
#include "core/quote/QuoteLineFields.h"
#include "core/quotestock/QuoteStockBadge.h"
#include "core/quotestock/QuoteStockBanner.h"
#include "core/quotestock/QuoteStockStatusKeeper.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

namespace tarnel {

namespace {

// The switch has no default, which lets the compiler point out a tint added later; until it gets a
// case, such a tint reads as secondary.
QString tintName(StockTint tint)
{
    switch (tint) {
    case StockTint::warning:
        return QStringLiteral("warning");
    case StockTint::danger:
        return QStringLiteral("danger");
    case StockTint::secondary:
        break;
    }
    return QStringLiteral("secondary");
}

QString toneName(QuoteStockHeader::Tone tone)
{
    switch (tone) {
    case QuoteStockHeader::Tone::stale:
        return QStringLiteral("stale");
    case QuoteStockHeader::Tone::busy:
        return QStringLiteral("busy");
    case QuoteStockHeader::Tone::missing:
        return QStringLiteral("missing");
    case QuoteStockHeader::Tone::current:
        break;
    }
    return QStringLiteral("current");
}

// The texts a line's fields show, in the user's locale: the quantity as typed numbers are read
// back, the rate with two places.
QString quantityText(const QuoteDraftLine& line, const std::string& locale)
{
    return qtText(Format::quantity(line.quantity, locale));
}

QString rateText(const QuoteDraftLine& line, const std::string& locale)
{
    return line.rate ? qtText(Format::price(line.rate, "", locale)) : QString();
}

const QuoteDraftLine* findLine(const std::vector<QuoteDraftLine>& lines, const std::string& id)
{
    const auto found =
        std::find_if(lines.begin(), lines.end(), [&](const QuoteDraftLine& line) { return line.id() == id; });
    return found == lines.end() ? nullptr : &*found;
}

// Hands a committed field's text to the quote unless it is the text the field showed: leaving a
// field untouched is no edit, even where that text rounds the number (a rate of three places).
template <class Shown, class Apply>
void commitField(QuoteModel* quote, const QString& lineID, const QString& text, Shown shown, Apply apply)
{
    if (!quote) return;
    const std::string id = lineID.toStdString();
    const QuoteDraftLine* line = findLine(quote->lines(), id);
    // The line can be gone by the time its field commits, for instance when it is removed while
    // being edited; the text is then dropped.
    if (!line) return;
    const std::string locale = Format::currentLocale();
    // Both texts are worded in the same locale. Where a rate of 12.346 is shown as 12.35, leaving
    // the field hands in 12.35, which equals the shown text, and the rate keeps its third place.
    if (text == shown(*line, locale)) return;
    apply(*quote, id, text.toStdString(), locale);
}

// The row's texts; its place (whether it moves up or down) is set at each draw.
QuoteLineList::Row rowOf(const QuoteDraftLine& line, const QuoteLineStockStatus& status, StockBasis basis, Date now,
                         const std::string& locale, const std::string& currency)
{
    QuoteLineList::Row row;
    row.lineID = qtText(line.id());
    row.key = QStringLiteral("quote:") + row.lineID;
    // With SKU "AB-1" and name "Bolt" the title is "AB-1" and the name "Bolt". Without a SKU the
    // name moves up to the title and the row's name stays empty, so it is not shown twice and
    // hasName is false.
    row.title = qtText(line.sku.empty() ? line.name : line.sku);
    if (!line.sku.empty()) row.name = qtText(line.name);
    row.linked = line.booksItemID.has_value();
    row.quantityText = quantityText(line, locale);
    row.rateText = rateText(line, locale);
    row.totalText = qtText(Format::price(line.lineTotal(), currency, locale));
    if (const auto badge = QuoteStockBadge::make(status, line.unit, basis, now)) {
        row.hasBadge = true;
        row.badgeLabel = qtText(badge->label);
        if (badge->staleNote) row.badgeNote = QStringLiteral("\u00B7 ") + qtText(*badge->staleNote);
        row.badgeHelp = qtText(badge->help);
        for (const std::string& symbol : badge->symbols) row.badgeSymbols.append(qtText(symbol));
        row.badgeSpinning = badge->spinning;
        row.badgeTint = tintName(badge->tint);
        row.badgeAttention = badge->attention;
        row.badgeStale = badge->stale;
    }
    // Independent of the badge, as it hangs on the status alone. Taking the stock without a test
    // relies on needsAttention being true just for a status that has one.
    if (status.needsAttention()) row.stockTint = tintName(stockTint(*status.stock()));
    return row;
}

}  // namespace

// What each row was last drawn from. A row whose line and status are the same, in the same basis,
// locale, currency and day, keeps its texts wherever it now stands: a keystroke words one row, and
// lines coming or going above others word only the new ones.
struct QuoteLineList::Drawn {
    // What the wording of a row depends on besides its own line and status. One difference here
    // makes the kept texts stale, so draw then words the whole list again.
    struct Context {
        StockBasis basis = StockBasis::physical;
        std::string locale;
        std::string currency;
        // Read times are worded by their day against today's.
        std::string day;

        friend bool operator==(const Context&, const Context&) = default;
    };
    // Copies, not references, since the quote's lines change between two draws. The comparison
    // covers the whole line and status, so even a change with no visible effect has its row worded
    // again.
    struct Inputs {
        QuoteDraftLine line;
        QuoteLineStockStatus status;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    Context context;
    // The inputs of each of the list's rows, in their order.
    std::vector<Inputs> placed;
    // Whether the catalog may have moved since the rows' items were looked up.
    bool itemsMoved = true;
    // The lines' stock statuses, kept so that an edit works out only those it could change.
    QuoteStockStatusKeeper statuses;
};

namespace {

// Whether the line finds its catalog item as `before` did: the same identity, Books item and SKU.
bool findsItemAs(const QuoteDraftLine& line, const QuoteDraftLine& before)
{
    // Quantity, rate or name may differ: a newly typed quantity leaves the item found earlier
    // valid and spares a lookup.
    return line.sourceItemID == before.sourceItemID && line.booksItemID == before.booksItemID && line.sku == before.sku;
}

}  // namespace

QuoteLineList::QuoteLineList(QObject* parent) : QAbstractListModel(parent), drawn_(std::make_unique<Drawn>()) {}

// Defaulted at a place where Drawn is complete, as deleting it needs the full definition.
QuoteLineList::~QuoteLineList() = default;

// Qt asks this for child rows as well; a flat list has none below a valid index.
int QuoteLineList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QHash<int, QByteArray> QuoteLineList::roleNames() const
{
    return {
        {lineIDRole, "lineID"},
        {itemIDRole, "itemID"},
        {catalogItemRole, "catalogItem"},
        {hasNameRole, "hasName"},
        {keyRole, "key"},
        {titleRole, "title"},
        {nameRole, "name"},
        {linkedRole, "linked"},
        {quantityTextRole, "quantityText"},
        {rateTextRole, "rateText"},
        {totalTextRole, "totalText"},
        {canMoveUpRole, "canMoveUp"},
        {canMoveDownRole, "canMoveDown"},
        {hasBadgeRole, "hasBadge"},
        {badgeLabelRole, "badgeLabel"},
        {badgeNoteRole, "badgeNote"},
        {badgeHelpRole, "badgeHelp"},
        {badgeSymbolsRole, "badgeSymbols"},
        {badgeSpinningRole, "badgeSpinning"},
        {badgeTintRole, "badgeTint"},
        {badgeAttentionRole, "badgeAttention"},
        {badgeStaleRole, "badgeStale"},
        {stockTintRole, "stockTint"},
    };
}

QVariant QuoteLineList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case lineIDRole:
        return row.lineID;
    case titleRole:
        return row.title;
    case nameRole:
        return row.name;
    case keyRole:
        return row.key;
    case hasNameRole:
        return !row.name.isEmpty();
    case linkedRole:
        return row.linked;
    case quantityTextRole:
        return row.quantityText;
    case rateTextRole:
        return row.rateText;
    case totalTextRole:
        return row.totalText;
    case canMoveUpRole:
        return row.canMoveUp;
    case canMoveDownRole:
        return row.canMoveDown;
    case hasBadgeRole:
        return row.hasBadge;
    case badgeLabelRole:
        return row.badgeLabel;
    case badgeNoteRole:
        return row.badgeNote;
    case badgeHelpRole:
        return row.badgeHelp;
    case badgeSymbolsRole:
        return row.badgeSymbols;
    case badgeSpinningRole:
        return row.badgeSpinning;
    case badgeTintRole:
        return row.badgeTint;
    case badgeAttentionRole:
        return row.badgeAttention;
    case badgeStaleRole:
        return row.badgeStale;
    case itemIDRole:
        return row.item ? QString::fromStdString(row.item->id) : QString();
    case catalogItemRole:
        return LineItemsModel::lineItemValue(row.item ? std::optional(*row.item) : std::nullopt);
    case stockTintRole:
        return row.stockTint;
    default:
        return {};
    }
}

void QuoteLineList::setAppModel(AppModel* model)
{
    if (app_ == model) return;
    app_ = model;
    connectSources();
}

void QuoteLineList::setQuote(QuoteModel* quote)
{
    if (quote_ == quote) return;
    quote_ = quote;
    connectSources();
}

// Replaces the whole set of connections after either source changed, so no signal of the former
// one still arrives and none is connected twice. An edit of the quote goes to draw, which trusts
// the items found before; the app's signals go to refresh, as the catalog may have moved with
// them.
void QuoteLineList::connectSources()
{
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    if (quote_) connections_.push_back(connect(quote_, &QuoteModel::quoteChanged, this, &QuoteLineList::draw));
    if (app_) {
        // Whatever a line's stock status, the header or the banner reads.
        connections_.push_back(
            connect(&app_->quoteLinesStock(), &QuoteStockModel::quoteStockChanged, this, &QuoteLineList::refresh));
        for (auto signal : {&AppModel::catalogChanged, &AppModel::syncingChanged, &AppModel::preferencesChanged,
                            &AppModel::connectionChanged})
            connections_.push_back(connect(app_, signal, this, &QuoteLineList::refresh));
    }
    Q_EMIT sourcesChanged();
    // refresh and not draw: the rows may still hold items found through the former source, so
    // these are looked up anew.
    refresh();
}

void QuoteLineList::refresh()
{
    // Set before draw, which takes the flag and clears it. With a source missing, draw leaves it
    // set, so the lookup waits for the first draw that has both.
    drawn_->itemsMoved = true;
    draw();
}

// Brings rows and summary up to date. It works out the statuses first, then updates the rows in
// place or builds a full new set, and at last compares the summary. The locals start out empty, so
// a missing source clears the list and the summary along the same path.
void QuoteLineList::draw()
{
    std::vector<Row> next;
    bool canEdit = false;
    bool canAssemble = false;
    bool canUnassemble = false;
    std::optional<QuoteStockHeader> header;
    std::optional<QuoteStockBanner> banner;
    QString counts;
    bool inPlace = false;
    if (app_ && quote_) {
        const Date now = app_->clock().now();
        const auto& lines = quote_->lines();
        const std::string locale = Format::currentLocale();
        const std::string currency = quote_->currencyCode();
        const StockBasis basis = app_->basis();
        Drawn::Context context{basis, locale, currency, dayText(now)};
        const bool sameContext = context == drawn_->context;
        const bool itemsMoved = std::exchange(drawn_->itemsMoved, false);
        std::vector<Drawn::Inputs>& placed = drawn_->placed;
        // Whether the lines stand where they were drawn, and whether each finds its item as then.
        bool samePlaces = placed.size() == lines.size() && rows_.size() == lines.size();
        bool sameItems = samePlaces;
        // Ends at the first line out of place, and sameItems falls together with samePlaces. It
        // stays true just when the lines match one to one and each finds its item as before. The
        // sizes were compared above, which keeps the index in range for placed.
        for (std::size_t index = 0; samePlaces && index < lines.size(); ++index) {
            samePlaces = lines[index].id() == placed[index].line.id();
            sameItems = sameItems && samePlaces && findsItemAs(lines[index], placed[index].line);
        }
        const auto& statuses = app_->quoteLinesStock().quoteStockStatuses(now, drawn_->statuses, sameItems && !itemsMoved);
        // The catalog moves on its own: a draw it asked for looks every item up again; an edit
        // looks up only the items of the lines it changed.
        const auto lookUp = [&](Row& row, const QuoteDraftLine& line) {
            if (std::optional<InventoryItem> item = app_->lineItem(line)) {
                Row::CatalogItem found{std::make_shared<const InventoryItem>(std::move(*item))};
                // An item equal to the one already held leaves that one in place.
                if (!(found == row.item)) row.item = std::move(found);
            } else {
                row.item = {};
            }
        };
        // A line sharing its identifier with an earlier one shows the earlier one's status.
        std::unordered_map<std::string_view, std::size_t> first;
        // try_emplace stores the index just for an ID not met yet and returns the stored one
        // either way: with the same ID at 0 and 2, asking for 2 gives the status at 0. This needs
        // the lines to be asked for in ascending order, as both loops below do.
        const auto shownStatus = [&](std::size_t index) -> const QuoteLineStockStatus& {
            return statuses[first.try_emplace(lines[index].id(), index).first->second];
        };
        // The same lines in the same places: each row is brought up to date where it stands, and
        // only the changed ones are worded and announced.
        inPlace = sameContext && samePlaces;
        if (inPlace) {
            for (std::size_t index = 0; index < lines.size(); ++index) {
                const QuoteDraftLine& line = lines[index];
                const QuoteLineStockStatus& status = shownStatus(index);
                Drawn::Inputs& was = placed[index];
                const bool sameInputs = was.line == line && was.status == status;
                // Unchanged inputs can be skipped unless the catalog moved; in that case the texts
                // are kept and the item alone is looked up.
                if (sameInputs && !itemsMoved) continue;
                Row row = sameInputs ? rows_[index] : rowOf(line, status, basis, now, locale, currency);
                row.canMoveUp = index > 0;
                row.canMoveDown = index + 1 < lines.size();
                if (itemsMoved || !findsItemAs(line, was.line))
                    lookUp(row, line);
                else
                    row.item = rows_[index].item;
                // Stored even if the row comes out the same below, or the next draw would word it
                // again.
                if (!sameInputs) was = Drawn::Inputs{line, status};
                if (row == rows_[index]) continue;
                // The new row has to be in rows_ before the announcement, because views may answer
                // dataChanged by calling data at once.
                Row before = std::exchange(rows_[index], std::move(row));
                announceChanges(static_cast<int>(index), before, rows_[index]);
            }
        } else {
            // Rows that stand elsewhere now keep their texts and items: found by their line's identity.
            std::unordered_map<std::string_view, std::size_t> drawnAt;
            // A position in placed stands for the same position in rows_, so the map is filled
            // just when the two have the same length. In another context it stays empty, and each
            // row is then worded and looked up anew.
            if (sameContext && placed.size() == rows_.size())
                for (std::size_t index = 0; index < placed.size(); ++index)
                    drawnAt.try_emplace(placed[index].line.id(), index);
            // Collected apart, since the keys of drawnAt and the comparisons still read placed
            // until the loop is done.
            std::vector<Drawn::Inputs> nextPlaced;
            nextPlaced.reserve(lines.size());
            next.reserve(lines.size());
            for (std::size_t index = 0; index < lines.size(); ++index) {
                const QuoteDraftLine& line = lines[index];
                Drawn::Inputs inputs{line, shownStatus(index)};
                const auto before = drawnAt.find(line.id());
                // With A, B and C drawn and A removed, B at index 0 finds its old row 1 and keeps
                // its texts; canMoveUp is then set to false for its new place.
                const bool kept = before != drawnAt.end() && placed[before->second] == inputs;
                if (kept)
                    next.push_back(rows_[before->second]);
                else
                    next.push_back(rowOf(line, inputs.status, basis, now, locale, currency));
                next.back().canMoveUp = index > 0;
                next.back().canMoveDown = index + 1 < lines.size();
                // Three cases: a kept row brought its item along with its texts; a reworded row
                // takes the old item if its line still finds the same one; a new line, a changed
                // identity or a moved catalog means a lookup.
                if (!kept && before != drawnAt.end() && !itemsMoved && findsItemAs(line, placed[before->second].line))
                    next.back().item = rows_[before->second].item;
                else if (!kept || itemsMoved)
                    lookUp(next.back(), line);
                nextPlaced.push_back(std::move(inputs));
            }
            placed = std::move(nextPlaced);
        }
        drawn_->context = std::move(context);
        canEdit = quote_->canEditDraft();
        canAssemble = quote_->canConvertAssembly(QuoteAssemblyMode::assembled);
        canUnassemble = quote_->canConvertAssembly(QuoteAssemblyMode::unassembled);
        header = app_->quoteLinesStock().quoteStockHeader(statuses, now);
        banner = QuoteStockBanner::make(statuses, basis, now);
        counts = qtText(composertext::linkCounts(static_cast<std::size_t>(quote_->linkedLineCount()), lines.size()));
    } else {
        drawn_->placed.clear();
    }
    if (!inPlace) applyRows(std::move(next));

    const QString headerText = header ? qtText(header->text) : QString();
    const QString headerTone = header ? toneName(header->tone) : QString();
    const QString refreshTitle = header && header->refreshTitle ? qtText(*header->refreshTitle) : QString();
    const QString refreshHelp = header ? qtText(header->refreshHelp().value_or("")) : QString();
    const QString bannerSummary = banner ? qtText(banner->summary) : QString();
    const QString bannerDetail = banner ? qtText(banner->detail) : QString();
    const bool anyOut = banner && banner->anyOut;
    // Eleven values share one signal, which is sent just when one of them differs. An edit that
    // alters nothing but a row's texts leaves the header and the banner undisturbed.
    if (canEdit == canEdit_ && canAssemble == canAssemble_ && canUnassemble == canUnassemble_ &&
        headerText == headerText_ && headerTone == headerTone_ && refreshTitle == headerRefreshTitle_ &&
        refreshHelp == headerRefreshHelp_ && bannerSummary == bannerSummary_ && bannerDetail == bannerDetail_ &&
        anyOut == bannerAnyOut_ && counts == counts_)
        return;
    canEdit_ = canEdit;
    canAssemble_ = canAssemble;
    canUnassemble_ = canUnassemble;
    headerText_ = headerText;
    headerTone_ = headerTone;
    headerRefreshTitle_ = refreshTitle;
    headerRefreshHelp_ = refreshHelp;
    bannerSummary_ = bannerSummary;
    bannerDetail_ = bannerDetail;
    bannerAnyOut_ = anyOut;
    counts_ = counts;
    Q_EMIT summaryChanged();
}

// Matches old and new rows by lineID and has their differences announced. countChanged goes out
// before rowsPlaced, so a listener to the latter has already heard of a new count. The in-place
// path of draw does not come here, as its rows neither move nor change in number.
void QuoteLineList::applyRows(std::vector<Row> next)
{
    const int countBefore = count();
    const bool placed =
        applyKeyedRows(rows_, std::move(next), &Row::lineID, rowAnnouncements(*this),
                       [this](int index, const Row& before, const Row& after) { announceChanges(index, before, after); });
    if (countBefore != count()) Q_EMIT countChanged();
    if (placed) Q_EMIT rowsPlaced();
}

void QuoteLineList::announceChanges(int index, const Row& before, const Row& after)
{
    // Only the roles that changed: a field bound to an unchanged text keeps what is being typed.
    QList<int> roles;
    const auto note = [&roles](bool changed, Role role) {
        if (changed) roles.append(role);
    };
    note(before.title != after.title, titleRole);
    note(before.name != after.name, nameRole);
    note(before.name.isEmpty() != after.name.isEmpty(), hasNameRole);
    note(before.linked != after.linked, linkedRole);
    note(before.quantityText != after.quantityText, quantityTextRole);
    note(before.rateText != after.rateText, rateTextRole);
    note(before.totalText != after.totalText, totalTextRole);
    note(before.canMoveUp != after.canMoveUp, canMoveUpRole);
    note(before.canMoveDown != after.canMoveDown, canMoveDownRole);
    note(before.hasBadge != after.hasBadge, hasBadgeRole);
    note(before.badgeLabel != after.badgeLabel, badgeLabelRole);
    note(before.badgeNote != after.badgeNote, badgeNoteRole);
    note(before.badgeHelp != after.badgeHelp, badgeHelpRole);
    note(before.badgeSymbols != after.badgeSymbols, badgeSymbolsRole);
    note(before.badgeSpinning != after.badgeSpinning, badgeSpinningRole);
    note(before.badgeTint != after.badgeTint, badgeTintRole);
    note(before.badgeAttention != after.badgeAttention, badgeAttentionRole);
    note(before.badgeStale != after.badgeStale, badgeStaleRole);
    note(before.stockTint != after.stockTint, stockTintRole);
    // Both roles are read from the one item, so they change together. Key and line ID are not
    // noted, as rows are matched by line ID and the key is built from it.
    if (before.item != after.item) roles.append({itemIDRole, catalogItemRole});
    // The parameter hides the model's own index method, hence the explicit this.
    const QModelIndex changed = this->index(index);
    Q_EMIT dataChanged(changed, changed, roles);
}

void QuoteLineList::commitQuantity(const QString& lineID, const QString& text)
{
    commitField(quote_, lineID, text, quantityText,
                [](QuoteModel& quote, const std::string& id, const std::string& typed, const std::string& locale) {
                    // Text that does not read as a quantity is dropped, and the line keeps the
                    // quantity it has.
                    if (const auto quantity = quantityFieldValue(typed, locale)) quote.setQuantity(*quantity, id);
                });
}

void QuoteLineList::commitRate(const QString& lineID, const QString& text)
{
    commitField(quote_, lineID, text, rateText,
                [](QuoteModel& quote, const std::string& id, const std::string& typed, const std::string& locale) {
                    // Passed on as parsed, without the test the quantity gets, because a line may
                    // be without a rate: rateText shows it as an empty field.
                    quote.setRate(rateFieldValue(typed, locale), id);
                });
}

void QuoteLineList::moveLine(const QString& lineID, int offset)
{
    if (quote_) quote_->moveLine(lineID.toStdString(), offset);
}

void QuoteLineList::removeLine(const QString& lineID)
{
    if (quote_) quote_->removeLine(lineID.toStdString());
}

void QuoteLineList::convert(bool assembled)
{
    // The catalog comes from the app, so both sources are needed here, while moving or removing a
    // line needs the quote alone.
    if (!app_ || !quote_) return;
    quote_->convertAssembly(assembled ? QuoteAssemblyMode::assembled : QuoteAssemblyMode::unassembled,
                            app_->listCatalog());
}

}  // namespace tarnel

#include "moc_QuoteLineList.cpp"
