/*
 * Answers what the screens ask of a view from its state, checks and choices. recount() stores the
 * error and warning totals that blockedBy() and badge() read, so it has to run after `checks`
 * changes and before either of them is asked. Acknowledged warnings are not stored as a total:
 * waiting() works them out on each call. stages() sorts the checks into groups by their ids, using
 * the table of named stages.
 */
#include "core/salesorders/SalesOrderView.h"

#include "core/common/Text.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>

namespace tarnel {

namespace {

using Level = SalesOrderCheck::Level;

// Returns copies in the order of `checks`, so a list stays usable after the view has changed.
std::vector<SalesOrderCheck> checksWhere(const std::vector<SalesOrderCheck>& checks,
                                         const std::function<bool(const SalesOrderCheck&)>& keep)
{
    std::vector<SalesOrderCheck> kept;
    std::copy_if(checks.begin(), checks.end(), std::back_inserter(kept), keep);
    return kept;
}

// counted(1, "error", " to fix") gives "1 error to fix", and 2 gives "2 errors to fix". The plural
// is a plain "s", so the noun must be one that forms it that way.
std::string counted(std::size_t count, std::string_view noun, std::string_view tail)
{
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s") + std::string(tail);
}

struct StageChecks {
    std::string_view title;
    std::vector<std::string_view> ids;
};

// The order here is the order shown, and stageOf() returns positions in it. Adding or removing a
// stage also means changing `orderStage` in stages(). The titles are views of string literals, so
// they stay valid for the whole run.
const std::array<StageChecks, 4>& namedStages()
{
    static const std::array<StageChecks, 4> stages{{
        {"Retainer", {"retainer", "quoteStatus"}},
        {"Customer", {"contact", "email", "phone", "billing", "shipping"}},
        {"Delivery", {"deliveryMethod", "shipmentDate", "shippingCharge"}},
        {"Tax", {"tax"}},
    }};
    return stages;
}

// The first four stages, then "Order" for the order's own checks and everything unlisted.
std::size_t stageOf(const std::string& id)
{
    const auto& stages = namedStages();
    for (std::size_t index = 0; index < stages.size(); ++index) {
        const auto& ids = stages[index].ids;
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) return index;
    }
    // One past the table, which is 4, stands for "Order"; a check with an unfamiliar id therefore
    // still counts in a stage.
    return stages.size();
}

}  // namespace

void SalesOrderView::recount()
{
    // Each total is counted afresh, so calling recount() again changes nothing unless the checks
    // did.
    const auto levelCount = [this](Level level) {
        return static_cast<int>(std::count_if(checks.begin(), checks.end(),
                                              [level](const SalesOrderCheck& check) { return check.level == level; }));
    };
    errors = levelCount(Level::error);
    warnings = levelCount(Level::warning);
}

// Two views with the same key give a fix form the same starting values and options. Checks and
// acknowledgements are not part of it, so a change in those alone leaves the key as it was.
std::string SalesOrderView::fixFormKey() const
{
    std::string shipping;
    // A charge chosen for the order wins over the quote's own; with neither, the part stays empty
    // but keeps its place in the key.
    if (choices.shippingCharge) shipping = choices.shippingCharge->toString();
    else if (quote && quote->shipping) shipping = quote->shipping->toString();
    std::vector<std::string> taxIDs;
    for (const SalesOrderTax& tax : taxes) taxIDs.push_back(tax.id);
    // List items are joined with one control character and the parts with another, so the methods
    // "a" and "b" don't read like a single method "a b", nor like values of two neighbouring
    // parts.
    const std::string unit(1, '\x01');
    const std::vector<std::string> parts{estimateID,
                                         customer ? customer->version.value_or("") : std::string(),
                                         choices.deliveryMethod,
                                         choices.shipmentDate,
                                         shipping,
                                         choices.taxID.value_or(""),
                                         text::joined(deliveryMethods, unit),
                                         text::joined(taxIDs, unit)};
    // The separator is built by count, because a "\0" literal would convert to an empty string and
    // the parts would run together.
    return text::joined(parts, std::string(1, '\0'));
}

bool SalesOrderView::matchesNumber(std::string_view typed) const
{
    return text::lowercased(text::trimmed(typed)) == text::lowercased(estimateNumber);
}

std::vector<SalesOrderCheck> SalesOrderView::issues() const
{
    // Two passes over the checks keep their given order within each level, without sorting.
    auto listed = checksWhere(checks, [](const SalesOrderCheck& check) { return check.level == Level::error; });
    const auto warned = checksWhere(checks, [](const SalesOrderCheck& check) { return check.level == Level::warning; });
    listed.insert(listed.end(), warned.begin(), warned.end());
    return listed;
}

std::vector<SalesOrderCheck> SalesOrderView::noted() const
{
    // Only passing checks are taken, so an error or warning that carries a note is listed by
    // issues() alone.
    const auto withNote = [this](SalesOrderCheck::Note note) {
        return checksWhere(checks, [note](const SalesOrderCheck& check) {
            return check.level == Level::pass && check.note == note;
        });
    };
    auto listed = withNote(SalesOrderCheck::Note::strong);
    const auto info = withNote(SalesOrderCheck::Note::info);
    listed.insert(listed.end(), info.begin(), info.end());
    return listed;
}

std::vector<SalesOrderCheck> SalesOrderView::passed() const
{
    return checksWhere(checks, [](const SalesOrderCheck& check) { return check.level == Level::pass && !check.note; });
}

std::vector<SalesOrderCheck> SalesOrderView::waiting() const
{
    return checksWhere(checks, [this](const SalesOrderCheck& check) {
        return check.level == Level::warning && !isAcknowledged(check);
    });
}

bool SalesOrderView::isAcknowledged(const SalesOrderCheck& check) const
{
    // Acknowledgement goes by id: one entry in `acknowledged` covers each check with that id,
    // whatever its text.
    return std::find(acknowledged.begin(), acknowledged.end(), check.id) != acknowledged.end();
}

bool SalesOrderView::offersOverride(const SalesOrderCheck& check) const
{
    // Only errors can be overridden; warnings are acknowledged instead. Once the quote is
    // submitted nothing is offered, even to someone who may override.
    return canOverride && !isSubmitted() && check.level == Level::error && check.overridable;
}

std::optional<std::string> SalesOrderView::blockedBy() const
{
    // The first reason that applies is the one given, so the order matters: the states that rule
    // out submitting come before the counts, and errors before warnings. With 2 errors and 3 open
    // warnings the answer is "2 errors to fix"; the warnings show up once the errors are gone.
    if (state == SalesOrderState::submitted) return "It is already submitted.";
    if (state == SalesOrderState::submitting) return "It is being submitted.";
    if (state == SalesOrderState::unknown) return "Check again first";
    if (errors > 0) return counted(static_cast<std::size_t>(errors), "error", " to fix");
    if (const auto waits = waiting(); !waits.empty()) return counted(waits.size(), "warning", " to acknowledge");
    // Even with no errors or open warnings, a view without a fingerprint asks for a new check.
    if (fingerprint.empty()) return "Check again first";
    return std::nullopt;
}

SalesOrderView::Badge SalesOrderView::badge() const
{
    // These three states outrank the counts, so a submitted quote that still lists errors shows
    // "Submitted" and not "Blocked". All other states are judged by the counts alone: a `ready`
    // view with an open warning shows "Review warnings".
    if (state == SalesOrderState::submitted) return {"Submitted", Level::pass};
    if (state == SalesOrderState::uncertain) return {"Waiting on Books", Level::warning};
    if (state == SalesOrderState::unknown) return {"Check again", Level::warning};
    if (errors > 0) return {"Blocked", Level::error};
    if (!waiting().empty()) return {"Review warnings", Level::warning};
    return {"Ready", Level::pass};
}

std::vector<SalesOrderView::Stage> SalesOrderView::stages() const
{
    // Must equal the number of named stages: stageOf() returns it for unlisted ids, and the array
    // has one more slot to hold them.
    constexpr std::size_t orderStage = 4;
    std::array<Level, orderStage + 1> levels;
    // A stage that no check falls into stays at pass.
    levels.fill(Level::pass);
    for (const SalesOrderCheck& check : checks) {
        Level& level = levels[stageOf(check.id)];
        // A stage takes its worst level whatever the order of its checks: an error always
        // replaces, a warning only replaces a pass. Warning, error, warning for the "Customer"
        // stage ends as error.
        if (check.level == Level::error || (check.level == Level::warning && level == Level::pass)) level = check.level;
    }
    std::vector<Stage> listed;
    for (std::size_t index = 0; index < orderStage; ++index)
        listed.push_back({std::string(namedStages()[index].title), levels[index]});
    listed.push_back({"Order", levels[orderStage]});
    // The last stage follows the state and not the checks; it has no level until the quote is
    // submitted.
    listed.push_back({"Sales order", isSubmitted() ? std::optional(Level::pass) : std::nullopt});
    return listed;
}

std::string SalesOrderView::openTitle() const
{
    // A missing number and an empty one are treated alike, and both give "Open sales order in
    // Tarnel".
    const std::string number = salesOrderNumber.value_or("");
    return "Open " + (number.empty() ? std::string("sales order") : number) + " in Tarnel";
}

std::string SalesOrderView::successTitle() const
{
    std::string title = "Sales order " + salesOrderNumber.value_or("") + " is in Zoho Books";
    // Without a number the title has two spaces in a row, which become one here: "Sales order is
    // in Zoho Books".
    return text::replacedAll(std::move(title), "  ", " ");
}

}  // namespace tarnel
