/*
 * Converts one record line between loaded values, catalog items and the texts a user types. Each
 * original value stays beside its editable twin, and comparing the two decides whether the item
 * was switched, whether its stock is still known and whether the rate is rounded. number() is the
 * one reader of typed numbers here, used for sent rates and estimates alike.
 */
#include "core/records/RecordEditLine.h"

#include "core/catalog/InventoryItem.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/records/EditMoney.h"
#include "core/records/RecordInput.h"

namespace tarnel {

namespace {

// Grouped digits need full groups of three, so "1,234" matches and "12,34" doesn't. "5." and ".5"
// both match, and a minus has to stand before the dollar sign.
constexpr std::string_view numberPattern = R"(^-?\$?(?:(?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d*)?|\.\d+)$)";

// ASCII digits with at most one point after the first: what most fields hold, and what the
// pattern takes as it stands.
bool isPlainNumber(std::string_view text)
{
    // The first character must be a digit, so ".5" and "-5" are left to the pattern. "5." passes
    // here, just as it does there.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    bool point = false;
    for (const char character : text) {
        if (character == '.' && !point)
            point = true;
        else if (character < '0' || character > '9')
            return false;
    }
    return true;
}

}  // namespace

std::string RecordEditLine::newID() { return "new-" + randomUUIDText(); }

RecordEditLine RecordEditLine::fromLine(const RecordLine& line)
{
    RecordEditLine edit;
    edit.id = line.lineID;
    edit.lineID = line.lineID;
    edit.itemID = line.itemID;
    edit.originalItemID = line.itemID;
    edit.sku = line.sku;
    edit.originalSKU = line.sku;
    edit.name = line.name;
    edit.description = line.description;
    edit.unit = line.unit;
    edit.quantity = line.quantity.toString();
    edit.rate = rateText(line.rate);
    edit.originalRate = line.rate;
    edit.category = line.category;
    return edit;
}

RecordEditLine RecordEditLine::fromItem(const InventoryItem& item, const Decimal& quantity, bool withRate)
{
    // Starts from a line without lineID or original values, so the result counts as new even
    // though an item is on it.
    RecordEditLine line = amountLine();
    line.quantity = quantity.toString();
    line.pick(item, withRate);
    return line;
}

RecordEditLine RecordEditLine::section(RecordLine::Category category, std::string name)
{
    RecordEditLine line = amountLine();
    line.name = std::move(name);
    // Readable zeros replace the default quantity and the empty rate; RecordEditForm sends neither
    // for a section.
    line.quantity = "0";
    line.rate = "0";
    line.category = category;
    return line;
}

RecordEditLine RecordEditLine::amountLine()
{
    RecordEditLine line;
    line.id = newID();
    return line;
}

void RecordEditLine::pick(const InventoryItem& item, bool withRate)
{
    // lineID, the quantity and the original values stay as they are, which lets switchesItem()
    // notice the change afterwards.
    itemID = item.id;
    sku = item.sku;
    name = item.name;
    description = item.invoiceDescription;
    unit = item.unit;
    // An empty rate isn't a number, so the form asks for one until the user types it.
    rate = withRate && item.rate ? rateText(*item.rate) : "";
}

std::optional<std::string> RecordEditLine::pickRefusal(const InventoryItem& item, PlanwrightRecordKind kind) const
{
    if (!RecordKind::isMoney(kind) || kind == PlanwrightRecordKind::retainerInvoice) return std::nullopt;
    // Concerns a different item with the same SKU, a swap that comparing SKUs can't detect. On a
    // saved line loaded with "A-1", another item also called "A-1" is refused, while "B-2" is
    // allowed.
    if (!lineID || text::trimmed(item.sku) != originalSKU || item.id == originalItemID) return std::nullopt;
    const std::string noun = RecordKind::noun(kind);
    // Reads the noun's first letter, so the noun must not be empty.
    const std::string article = std::string_view("aeiou").find(noun.front()) != std::string_view::npos ? "an" : "a";
    return "Tarnel can't change which item this line uses on " + article + " " + noun + ". Change it in Zoho Books.";
}

bool RecordEditLine::catalogRateFits(const std::optional<std::string>& catalogCurrency, std::string_view recordCurrency)
{
    const std::string catalog = text::trimmed(catalogCurrency.value_or(""));
    // A catalog without a currency fits any record. Otherwise "usd " fits "USD", and a record with
    // a blank currency doesn't fit.
    if (catalog.empty()) return true;
    return text::lowercased(catalog) == text::lowercased(text::trimmed(recordCurrency));
}

bool RecordEditLine::switchesItem() const { return lineID && text::trimmed(sku) != originalSKU; }

std::optional<std::string> RecordEditLine::stockItemID() const
{
    // A new line has an empty original SKU, so a picked item that has a SKU gives none here too.
    if (itemID.empty() || text::trimmed(sku) != originalSKU) return std::nullopt;
    return itemID;
}

std::optional<Decimal> RecordEditLine::number(std::string_view typed)
{
    // Compiled once: every line's quantity and rate are read again and again while a form is open.
    static const text::Regex pattern = *text::Regex::compile(numberPattern);
    // The shortcut has to accept nothing the pattern would refuse, or one text would read
    // differently on the two paths.
    if (isPlainNumber(typed)) return Decimal::parse(typed);
    const std::string trimmed = text::trimmed(typed);
    if (!pattern.matchesWholly(trimmed)) return std::nullopt;
    // The pattern has already checked where the signs stand, so they can simply be dropped:
    // "-$1,234.50" becomes "-1234.50".
    std::string plain;
    for (const char character : trimmed)
        if (character != ',' && character != '$') plain += character;
    return Decimal::parse(plain);
}

int RecordEditLine::places(const Decimal& value) { return RecordInput::places(value); }

std::string RecordEditLine::rateText(const Decimal& value) { return EditMoney::text(value); }

std::optional<Decimal> RecordEditLine::sentRate(int ratePrecision) const
{
    const auto typed = number(rate);
    if (!typed) return std::nullopt;
    // A rate Books holds with more places than the precision survives an unrelated edit.
    if (originalRate && *typed == *originalRate) return typed;
    // At precision 2 a loaded 1.2345 left alone goes out whole, while a newly typed 1.235 becomes
    // 1.24. A negative precision counts as 0.
    return typed->roundedHalfAwayFromZero(ratePrecision < 0 ? 0 : ratePrecision);
}

std::optional<Decimal> RecordEditLine::estimatedTotal(int ratePrecision) const
{
    const auto typedQuantity = number(quantity);
    const auto sent = sentRate(ratePrecision);
    if (!typedQuantity || !sent) return std::nullopt;
    // Multiplies by the rate as sent, not as typed: 3 at a new rate of 1.235 gives 3 × 1.24 =
    // 3.72.
    return Format::roundedAmount(*typedQuantity * *sent);
}

}  // namespace tarnel
