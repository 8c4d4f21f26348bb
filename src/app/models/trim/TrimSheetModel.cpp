/*
 * Holds the state of one trim sheet and works out what the view shows from it. Rows are planned
 * once, from the quote's lines and the catalog, and are then edited in place. Changes to a tick or
 * a profile go through changeRow, which drops the design's counts and makes a pending answer
 * stale; typed lengths leave both alone. A request runs from getDesignCounts into the coroutine
 * ask, which writes its result back into the rows. Settings, blockers and texts are computed
 * afresh at each read, so a change of state has to emit changed for the view to follow.
 */
#include "app/models/trim/TrimSheetModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/platform/QtText.h"
#include "core/catalog/FilterCycle.h"
#include "core/common/Error.h"
#include "core/common/Text.h"
#include "core/trim/TrimSheetText.h"

#include <algorithm>

namespace tarnel {

namespace {

std::optional<TrimRole> roleNamed(const QString& role) { return trimRoleFromRaw(role.toStdString()); }

}  // namespace

TrimSheetModel::TrimSheetModel(Lines lines, std::vector<InventoryItem> catalog,
                               const std::optional<DesignLink>& designLink,
                               std::optional<std::string> designUnavailable, AskDesign askDesign, QObject* parent)
    : QObject(parent),
      designUnavailable_(std::move(designUnavailable)),
      catalog_(std::move(catalog)),
      lines_(std::move(lines)),
      askDesign_(std::move(askDesign))
{
    // A link without a cloud part is treated as no link at all, so hasDesignLink is false and
    // counts cannot be asked for.
    if (designLink && designLink->cloud) designLink_ = designLink;
    rows_ = TrimPlanner::rows(lines_, catalog_);
    // With no rows the highlight stays null, which the key actions test for.
    if (!rows_.empty()) highlighted_ = rows_.front().role;
}

TrimSheetModel::~TrimSheetModel() { cancelTask(designTask_); }

void TrimSheetModel::setPricing(bool pricing)
{
    if (pricing_ == pricing) return;
    pricing_ = pricing;
    Q_EMIT changed();
}

const TrimRow* TrimSheetModel::row(TrimRole role) const
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [role](const TrimRow& row) { return row.role == role; });
    return found == rows_.end() ? nullptr : &*found;
}

// Runs an edit on the role's row and then judges by comparison what it did, so callers need not
// report whether they changed anything. Unticking a ticked row while counts are shown raises the
// version by one, clears the counts and sets the notice; ticking a row that is already ticked does
// nothing. A role without a row is ignored.
void TrimSheetModel::changeRow(TrimRole role, const std::function<void(TrimRow&)>& change)
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [role](const TrimRow& row) { return row.role == role; });
    if (found == rows_.end()) return;
    const TrimRow before = *found;
    change(*found);
    // Items count as the same when both are absent or both have the same id; the has_value test
    // comes first so that neither side is dereferenced while empty.
    const bool sameItem = before.item.has_value() == found->item.has_value() &&
                          (!before.item || before.item->id == found->item->id);
    if (before.included == found->included && sameItem) {
        // Something other than the tick or the item may still differ, such as onQuote. The view is
        // told, but the design's counts remain valid.
        if (!(before == *found)) Q_EMIT changed();
        return;
    }
    // ask compares this number after its wait, so an answer to the earlier choices is discarded
    // even if it arrives despite the cancellation.
    ++choicesVersion_;
    if (design_ || isAskingDesign_) {
        // The notice is set only when counts or a request were really lost; a sheet showing plain
        // estimates changes without one.
        dropDesign();
        designNotice_ = choicesChanged;
    }
    Q_EMIT changed();
}

// Clears the counts of all rows, not just the edited one, because they came from a single request.
// The asking flag must be reset here: the cancelled coroutine finds itself stale and returns
// without touching it, and setBlocker would otherwise go on telling the user to wait.
void TrimSheetModel::dropDesign()
{
    cancelTask(designTask_);
    isAskingDesign_ = false;
    design_.reset();
    for (TrimRow& row : rows_) row.design.reset();
}

void TrimSheetModel::setIncluded(TrimRole role, bool included)
{
    if (pricing_) return;
    changeRow(role, [included](TrimRow& row) { row.included = included; });
}

void TrimSheetModel::choose(TrimRole role, const std::string& sku)
{
    if (pricing_) return;
    changeRow(role, [this, &sku](TrimRow& row) {
        const auto found = std::find_if(row.choices.begin(), row.choices.end(),
                                        [&sku](const InventoryItem& item) { return item.sku == sku; });
        // A sku that is not among the row's choices leaves the row untouched, and changeRow then
        // sees no difference and emits nothing.
        if (found == row.choices.end()) return;
        row.item = *found;
        row.onQuote = TrimPlanner::onQuote(sku, lines_);
    });
}

void TrimSheetModel::moveHighlight(int delta)
{
    if (rows_.empty()) return;
    const auto count = static_cast<std::int64_t>(rows_.size());
    // Without a highlight, or with one that matches no row, the start lies just outside the list.
    // With three rows, delta 1 gives -1 + 1 = 0, the first row, and delta -1 gives 3 - 1 = 2, the
    // last.
    std::int64_t current = delta > 0 ? -1 : count;
    if (highlighted_) {
        const auto found = std::find_if(rows_.begin(), rows_.end(),
                                        [this](const TrimRow& row) { return row.role == *highlighted_; });
        if (found != rows_.end()) current = found - rows_.begin();
    }
    // Movement stops at the ends instead of wrapping: from row 2 of three, 2 + 1 is clamped back
    // to 2 and no signal follows.
    const std::int64_t next = std::clamp<std::int64_t>(current + delta, 0, count - 1);
    if (highlighted_ == rows_[static_cast<std::size_t>(next)].role) return;
    highlighted_ = rows_[static_cast<std::size_t>(next)].role;
    Q_EMIT changed();
}

void TrimSheetModel::toggleHighlighted()
{
    if (pricing_ || !highlighted_) return;
    // Going through setIncluded keeps the version and the design's counts in step with the tick.
    if (const TrimRow* current = row(*highlighted_)) setIncluded(current->role, !current->included);
}

void TrimSheetModel::stepProfile(int delta)
{
    if (pricing_ || !highlighted_) return;
    const TrimRow* current = row(*highlighted_);
    if (!current || current->choices.size() < 2) return;
    std::vector<std::string> skus;
    for (const InventoryItem& item : current->choices) skus.push_back(item.sku);
    // A row without an item passes an empty sku as the current position.
    const std::string sku = current->item ? current->item->sku : std::string();
    if (const auto next = FilterCycle::step(skus, sku, delta)) choose(current->role, *next);
}

// Stores the text exactly as typed, so the field can show half-finished input, and the parsed
// length beside it. It bypasses changeRow on purpose of effect: neither the version nor the
// design's counts change, and a pending request stays valid.
void TrimSheetModel::typeLength(TrimRole role, const std::string& text)
{
    if (pricing_) return;
    lengthTexts_[role] = text;
    const auto found = std::find_if(rows_.begin(), rows_.end(), [role](const TrimRow& row) { return row.role == role; });
    if (found != rows_.end()) {
        const std::string_view trimmed = TrimStock::typedText(text);
        // Blank and unreadable text both leave the length null; lengthIsInvalid tells them apart
        // from the stored text.
        found->typedLength = trimmed.empty() ? std::nullopt : TrimStock::length(text);
    }
    Q_EMIT changed();
}

bool TrimSheetModel::lengthIsInvalid(TrimRole role) const
{
    const auto typed = lengthTexts_.find(role);
    if (typed == lengthTexts_.end()) return false;
    const std::string_view trimmed = TrimStock::typedText(typed->second);
    return !trimmed.empty() && !TrimStock::length(trimmed);
}

// Besides a usable link and no request or pricing under way, at least one ticked row must have an
// item, since getDesignCounts skips the others and would have nothing to ask.
bool TrimSheetModel::canAskDesign() const
{
    return designLink_ && !designUnavailable_ && !isAskingDesign_ && !pricing_ &&
           std::any_of(rows_.begin(), rows_.end(), [](const TrimRow& row) { return row.included && row.item; });
}

// Splits the ticked rows into what the request takes: the toe kick becomes a flag, and other roles
// map to the sku chosen. A ticked toe kick and one ticked molding give toeKick true, one entry in
// profiles and two roles in asked. Rows without an item are left out.
void TrimSheetModel::getDesignCounts()
{
    if (!designLink_ || !canAskDesign()) return;
    bool toeKick = false;
    std::map<TrimRole, std::string> profiles;
    std::vector<TrimRole> asked;
    for (const TrimRow& row : rows_) {
        if (!row.included || !row.item) continue;
        asked.push_back(row.role);
        if (row.role == TrimRole::toeKick) {
            toeKick = true;
        } else {
            profiles[row.role] = row.item->sku;
        }
    }
    // Set before the task starts, so that a request ending at once cannot have its false
    // overwritten by this true.
    isAskingDesign_ = true;
    designError_.reset();
    designNotice_.reset();
    Q_EMIT changed();
    designTask_ = ModelTask::start([&](std::stop_token stop) {
        return ask(std::move(stop), designLink_->id, toeKick, std::move(profiles), std::move(asked));
    });
}

// Takes its arguments by value because the coroutine outlives the locals of getDesignCounts once
// it suspends. A failure comes back as a value in the outcome, not as an exception thrown through
// the wait.
QCoro::Task<> TrimSheetModel::ask(std::stop_token stop, std::string designID, bool toeKick,
                                  std::map<TrimRole, std::string> profiles, std::vector<TrimRole> asked)
{
    // Stale once the sheet is gone, the request stopped, or the choices changed since it was sent.
    const StaleGuard<TrimSheetModel, std::int64_t> guard(this, stop, &TrimSheetModel::choicesVersion);
    auto asking = outcomeOf(askDesign_(std::move(designID), toeKick, std::move(profiles)));
    auto answer = co_await asking;
    // This test has to come before any use of the model, which may have been destroyed during the
    // wait; from here on members are reached through the guard.
    if (guard.stale()) co_return;
    if (const std::exception_ptr failure = blocking::failure(answer)) {
        // Only the sheet's own cancellation is silent; one from below (the sign-in ended under the
        // request) must not leave the sheet waiting for good.
        guard->designError_ = kindOf(failure) == ErrorKind::cancelled ? std::string(signInChanged)
                                                                       : Failures::sentence(failure);
        guard->isAskingDesign_ = false;
        Q_EMIT guard->changed();
        co_return;
    }
    DesignTrim design = std::move(blocking::value(answer));
    for (TrimRow& row : guard->rows_) {
        if (std::find(asked.begin(), asked.end(), row.role) == asked.end()) continue;
        std::vector<DesignTrim::Line> own;
        for (const DesignTrim::Line& line : design.lines)
            if (line.role == row.role) own.push_back(line);
        // An asked row for which the answer has no lines gets an empty list, not null, so it still
        // counts as answered by the design. Rows that were not asked about are skipped.
        row.design = std::move(own);
    }
    // Moved only after the loop, which still reads design.lines.
    guard->design_ = std::move(design);
    guard->isAskingDesign_ = false;
    Q_EMIT guard->changed();
}

TrimPlanner::Settings TrimSheetModel::settings() const { return TrimPlanner::quantities(rows_, catalog_); }

// Returns the first reason the trim cannot be set, or null when there is none. An unreadable
// length blocks only a ticked row without design counts; for an unticked row, or one the design
// has answered, the text is ignored.
std::optional<std::string> TrimSheetModel::setBlocker() const
{
    if (isAskingDesign_) return waitForDesign;
    for (const TrimRow& row : rows_) {
        if (row.included && !row.design && lengthIsInvalid(row.role))
            return "Enter " + text::lowercased(trimRoleName(row.role)) +
                   "'s length in inches, or feet and inches, such as 120 or 10' 6\".";
    }
    if (settings().lines.empty()) return tickSomething;
    return std::nullopt;
}

// The view's calls ------------------------------------------------------------------------------

void TrimSheetModel::setIncluded(const QString& role, bool included)
{
    if (const auto named = roleNamed(role)) setIncluded(*named, included);
}

void TrimSheetModel::choose(const QString& role, const QString& sku)
{
    if (const auto named = roleNamed(role)) choose(*named, sku.toStdString());
}

void TrimSheetModel::typeLength(const QString& role, const QString& text)
{
    if (const auto named = roleNamed(role)) typeLength(*named, text.toStdString());
}

void TrimSheetModel::highlight(const QString& role)
{
    const auto named = roleNamed(role);
    // An unknown role is ignored. Pricing is not checked, because moving the highlight changes
    // nothing that is being priced.
    if (!named || highlighted_ == named) return;
    highlighted_ = named;
    Q_EMIT changed();
}

// What the view shows ---------------------------------------------------------------------------

QVariantList TrimSheetModel::rowsList() const
{
    QVariantList list;
    for (const TrimRow& row : rows_) {
        QStringList choices;
        for (const InventoryItem& item : row.choices) choices.append(qtText(item.sku));
        const auto typed = lengthTexts_.find(row.role);
        const bool invalid = lengthIsInvalid(row.role);
        // lengthText is the raw typed text, not a formatted length, so refreshing the rows does
        // not rewrite what the user is typing. The warning flag is held back once the row has
        // design counts.
        list.append(QVariantMap{
            {QStringLiteral("role"), qtText(rawValue(row.role))},
            {QStringLiteral("name"), qtText(trimRoleName(row.role))},
            {QStringLiteral("included"), row.included},
            {QStringLiteral("sku"), qtText(row.item ? row.item->sku : std::string())},
            {QStringLiteral("choices"), choices},
            {QStringLiteral("hasChoices"), row.choices.size() > 1},
            {QStringLiteral("hasDesign"), row.design.has_value()},
            {QStringLiteral("designLength"), qtText(TrimStock::inches(row.installedLength()))},
            {QStringLiteral("placeholder"), qtText(TrimStock::inches(row.estimate.installedLength()))},
            {QStringLiteral("lengthText"), qtText(typed == lengthTexts_.end() ? std::string() : typed->second)},
            {QStringLiteral("pieces"), qtText(TrimSheetText::pieces(TrimSheetText::pieceCount(row)))},
            {QStringLiteral("detail"), qtText(TrimSheetText::detail(row, invalid))},
            {QStringLiteral("detailWarns"), !row.design && invalid},
            {QStringLiteral("onQuote"), qtText(TrimSheetText::onQuote(row))},
            {QStringLiteral("highlighted"), highlighted_ == row.role},
        });
    }
    return list;
}

QString TrimSheetModel::highlightedText() const { return highlighted_ ? qtText(rawValue(*highlighted_)) : QString(); }
QString TrimSheetModel::sourceText() const { return qtText(TrimSheetText::source(design_, designLink_)); }
// The label names the link until counts have arrived and then offers to ask again; without a link
// it is empty.
QString TrimSheetModel::askLabel() const
{
    if (!designLink_) return {};
    return qtText(design_ ? std::string(TrimSheetText::askAgain) : TrimSheetText::askLabel(*designLink_));
}
QString TrimSheetModel::designUnavailableText() const { return qtText(designUnavailable_.value_or("")); }
QString TrimSheetModel::designErrorText() const { return qtText(designError_.value_or("")); }
QString TrimSheetModel::designNoticeText() const { return qtText(designNotice_.value_or("")); }

QStringList TrimSheetModel::notes() const
{
    QStringList list;
    if (design_)
        for (const std::string& note : design_->notes) list.append(qtText(note));
    return list;
}

QString TrimSheetModel::missingText() const { return qtText(TrimSheetText::missing(settings())); }
QString TrimSheetModel::setBlockerText() const { return qtText(setBlocker().value_or("")); }
QString TrimSheetModel::setsText() const
{
    const auto settings = this->settings();
    return settings.lines.empty() ? QString() : qtText(TrimSheetText::sets(settings));
}

QString TrimSheetModel::keyHints() const
{
    // Uses the same threshold as stepProfile, which needs two or more choices in the row to step.
    const bool anyChoices =
        std::any_of(rows_.begin(), rows_.end(), [](const TrimRow& row) { return row.choices.size() > 1; });
    return qtText(TrimSheetText::keyHints(anyChoices, designLink_.has_value()));
}

}  // namespace tarnel

#include "moc_TrimSheetModel.cpp"
