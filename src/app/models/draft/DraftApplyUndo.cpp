// Putting the quote back as it was before a draft: the lines from the last change to the first,
// then the discount, shipping, tax, picture details and the filled-in quote number.
#include "app/models/quote/QuoteModel.h"
#include "app/models/draft/DraftApply.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tarnel {
namespace {

std::string discountKindOf(const QuoteModel& quote)
{
    const auto& discount = quote.draft().discount;
    return discount ? std::string(rawValue(discount->kind)) : "none";
}

std::string discountTextOf(const QuoteModel& quote)
{
    const auto& discount = quote.draft().discount;
    return discount ? discount->value.toString() : "";
}

void restoreDiscount(QuoteModel& quote, const AppliedDraft& record)
{
    const std::string& kind = record.discountKind;
    const bool has = quote.draft().discount.has_value();
    if (!has) {
        if (kind != "none") {
            quote.setDiscountKind(kind);
            quote.setDiscountText(record.discountText);
        }
    } else if (kind == "none") {
        quote.setDiscountKind("none");
    } else if (discountKindOf(quote) != kind) {
        quote.setDiscountKind(kind);
        quote.setDiscountText(record.discountText);
    } else if (discountTextOf(quote) != record.discountText) {
        quote.setDiscountKind(kind);
        quote.setDiscountText(record.discountText);
    }
}

void restoreShipping(QuoteModel& quote, const AppliedDraft& record)
{
    QuoteShipping& shipping = quote.shipping();
    if (shipping.text() == record.shippingText &&
        DraftApply::plainCharge(quote.draft().shippingCharge) == record.shipping)
        return;
    shipping.setText(record.shipping);
    shipping.finishEditing();
    if (shipping.text() != record.shippingText) shipping.setText(record.shippingText);
}

bool atItsPlace(const QuoteModel& quote, const DraftUndoLine& undoLine)
{
    const auto& lines = quote.lines();
    return undoLine.index >= 0 && std::size_t(undoLine.index) < lines.size() &&
           lines[std::size_t(undoLine.index)].id() == undoLine.lineID;
}

}  // namespace

QCoro::Task<DraftApply::Undone> DraftApply::undo(std::shared_ptr<AppliedDraft> record, Valid valid) const
{
    const QPointer<QuoteModel> quote = quote_;
    const std::vector<DraftUndoLine>& lines = record->lines;
    // The views read the quote once for the lines and fields put back, however many.
    std::optional<QuoteModel::ChangeHold> hold;
    if (quote) hold.emplace(*quote);
    const auto partial = [&](std::size_t left) {
        return Undone{false, AppliedDraft::copying(*record, {lines.begin(), lines.begin() + std::ptrdiff_t(left)})};
    };
    std::unordered_map<std::string_view, int> recorded;
    for (const DraftUndoLine& each : lines) ++recorded[each.lineID];
    // The lines that only come back as they were, put back together in one edit: one at a time, a
    // long quote would be copied once per line. `waiting` counts the undo lines left before them.
    std::vector<QuoteModel::RemovedLine> comingBack;
    std::size_t waiting = 0;
    // The ids on the quote, read again after every edit or wait.
    std::unordered_set<std::string_view> standing;
    bool standingRead = false;
    for (std::size_t k = lines.size(); k >= 1; --k) {
        const DraftUndoLine& undoLine = lines[k - 1];
        const std::string& id = undoLine.lineID;
        // Lines of one SKU removed together come back each at its place: another of them put back
        // already is not this one.
        const bool several = recorded[id] > 1;
        if (!std::exchange(standingRead, true)) {
            standing.clear();
            if (quote)
                for (const QuoteDraftLine& line : quote->lines()) standing.insert(line.id());
        }
        if (quote && undoLine.existed && !several && undoLine.line && standing.count(id) == 0 &&
            undoLine.line->quantity == undoLine.before && undoLine.line->rate == undoLine.rate) {
            if (comingBack.empty()) waiting = k;
            comingBack.push_back({*undoLine.line, undoLine.index, undoLine.kept});
            continue;
        }
        standingRead = false;
        if (!comingBack.empty()) {
            auto guard = gate(valid);
            if ((co_await guard) != Gate::open) co_return partial(waiting);
            quote->restoreLines(std::exchange(comingBack, {}));
        }
        const bool there = quote && firstLine(*quote, id) && (!several || !undoLine.line || atItsPlace(*quote, undoLine));
        bool putBack = false;
        if (undoLine.existed && there) {
            putBack = true;
        } else if (undoLine.existed && (undoLine.line || undoLine.item)) {
            auto guard = gate(valid);
            if ((co_await guard) != Gate::open) co_return partial(k);
            if (undoLine.line)
                quote->restoreLine(*undoLine.line, undoLine.index, undoLine.kept, several);
            else
                quote->add(*undoLine.item);
            putBack = true;
        } else if (!undoLine.existed && there) {
            auto guard = gate(valid);
            if ((co_await guard) != Gate::open) co_return partial(k);
            quote->removeLine(id);
        }
        if (!putBack) continue;
        if (undoLine.kept) {
            auto guard = gate(valid);
            if ((co_await guard) != Gate::open) co_return partial(k);
            quote->keepRate(id);
        }
        auto quantityGuard = gate(valid);
        if ((co_await quantityGuard) != Gate::open) co_return partial(k);
        if (quote->lineQuantity(id) != std::optional(undoLine.before)) quote->setQuantity(undoLine.before, id);
        auto rateGuard = gate(valid);
        if ((co_await rateGuard) != Gate::open) co_return partial(k);
        quote->setRate(undoLine.rate, id);
    }
    if (!comingBack.empty()) {
        auto guard = gate(valid);
        if ((co_await guard) != Gate::open) co_return partial(waiting);
        quote->restoreLines(std::exchange(comingBack, {}));
    }

    if (valid && !valid()) co_return Undone{false, AppliedDraft::copying(*record, {})};
    auto fieldsGuard = gate(valid);
    if ((co_await fieldsGuard) != Gate::open) co_return Undone{false, AppliedDraft::copying(*record, lines)};

    std::vector<DraftUndoLine> notBack;
    std::set<std::string> seen;
    // Each id's quantity as `lineQuantity` gives it, read in one pass.
    std::unordered_map<std::string_view, Decimal> quantities;
    for (const QuoteDraftLine& line : quote->lines()) quantities.try_emplace(line.id(), line.quantity);
    for (const DraftUndoLine& undoLine : lines) {
        if (!seen.insert(undoLine.lineID).second) continue;
        const auto found = quantities.find(undoLine.lineID);
        const auto now = found == quantities.end() ? std::nullopt : std::optional(found->second);
        const bool back = undoLine.existed ? now == std::optional(undoLine.before) : !now;
        if (!back) notBack.push_back(undoLine);
    }
    if (!notBack.empty()) co_return Undone{false, AppliedDraft::copying(*record, std::move(notBack))};

    restoreDiscount(*quote, *record);
    restoreShipping(*quote, *record);
    if (booksTaxChoice(*quote) != record->booksTax) chooseBooksTax(*quote, record->booksTax);
    // After the tax: selecting a Books tax takes a picture-only tax off, which the recorded sheet
    // may hold.
    QuoteSheet sheet = record->sheet;
    sheet.number = quote->sheet().number;
    if (!(sheet == quote->sheet())) quote->setSheet(std::move(sheet));
    if (record->newCustomerPhone && quote->isNewCustomer() && !quote->newCustomerStarted() &&
        quote->newCustomerForm().phone != *record->newCustomerPhone) {
        NewCustomerQuoteForm form = quote->newCustomerForm();
        form.phone = *record->newCustomerPhone;
        quote->setNewCustomerForm(std::move(form));
    }

    hold.reset();
    auto settling = settleQuote(15);
    co_await settling;
    const bool finished = quote && (!valid || valid());
    if (finished && record->filledInNumber && *record->filledInNumber != quote->sheet().number) {
        QuoteSheet numbered = quote->sheet();
        numbered.number = *record->filledInNumber;
        quote->restoreSheet(std::move(numbered), record->filledInNumber);
    }
    co_return Undone{finished, nullptr};
}

}  // namespace tarnel
