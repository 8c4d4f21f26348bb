/*
 * Writes a quote as JSON and reads it back strictly. body() is the sender's side and read() the
 * listener's; read() checks shape, sizes, SKUs and quantities, and last that the free text imports
 * to the same SKUs as the list. The first failed check throws an error whose text goes back to the
 * sender. The delivery's status words, which the answer carries, stand at the end.
 */
#include "core/handoff/QuoteHandOffRequest.h"

#include "core/catalog/SearchIndex.h"
#include "core/common/Json.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/quote/QuoteTextImport.h"

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>

#include <set>

namespace tarnel {

namespace {

// One to six digits with an optional fraction of one to six: "12.5" passes, while ".5", "1." and
// "-1" don't.
const text::Regex& handOffQuantityPattern()
{
    // Matched whole, so that a line end after the digits is refused too.
    static const text::Regex pattern = *text::Regex::compile("[0-9]{1,6}(\\.[0-9]{1,6})?");
    return pattern;
}

bool isHandOffBlank(char32_t scalar) { return scalar == U'\t' || u_charType(static_cast<UChar32>(scalar)) == U_SPACE_SEPARATOR; }

// Length is counted in UTF-16 units, so a character beyond U+FFFF counts twice. Spaces may stand
// inside but not at either end; a tab is a control character and is refused anywhere. Empty text
// is turned away before front() and back(), which need a character.
bool isHandOffSKU(const std::string& sku)
{
    const auto length = text::utf16Length(sku);
    if (length == 0 || length > QuoteHandOffRequest::maxSKU) return false;
    const std::u32string scalars = text::scalars(sku);
    if (isHandOffBlank(scalars.front()) || isHandOffBlank(scalars.back())) return false;
    for (const char32_t scalar : scalars) {
        const auto type = u_charType(static_cast<UChar32>(scalar));
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) return false;
    }
    return true;
}

// Call it only with an object, since key() fails on an array. As sets, the keys compare without
// regard to their order.
std::set<std::string> handOffKeys(const Json& object)
{
    std::set<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.insert(it.key());
    return keys;
}

// Leaves the bracket open for the caller to close: index 2 gives "lines[2", then "].sku must be
// text."
std::string linePrefix(std::size_t index) { return "lines[" + std::to_string(index); }

}  // namespace

std::string QuoteHandOffRequest::body() const
{
    Json list = Json::array();
    for (const QuoteHandOffLine& line : lines) list.push_back({{"quantity", line.quantity.toString()}, {"sku", line.sku}});
    try {
        return writeJson(Json{{"lines", list}, {"quoteText", quoteText}});
    } catch (const std::exception&) {
        // A quote that can't be written becomes an object that read() refuses for its missing
        // keys.
        return "{}";
    }
}

QuoteHandOffRequest QuoteHandOffRequest::read(std::string_view body)
{
    const auto parsed = parseJson(body);
    if (!parsed || !parsed->is_object()) throw QuoteHandOffError("The quote isn't a JSON object.");
    const Json& object = *parsed;
    if (handOffKeys(object) != std::set<std::string>{"quoteText", "lines"})
        throw QuoteHandOffError("The quote must have quoteText and lines, and nothing else.");
    const Json& textValue = object.at("quoteText");
    if (!textValue.is_string()) throw QuoteHandOffError("quoteText must be text.");
    QuoteHandOffRequest request;
    request.quoteText = textValue.get<std::string>();
    if (text::utf16Length(request.quoteText) > maxQuoteText)
        throw QuoteHandOffError("quoteText is longer than " + std::to_string(maxQuoteText) + " characters.");
    const Json& list = object.at("lines");
    if (!list.is_array() || list.empty()) throw QuoteHandOffError("lines must list at least one SKU and quantity.");
    if (list.size() > maxLines) throw QuoteHandOffError("A quote holds at most " + std::to_string(maxLines) + " lines.");
    for (std::size_t index = 0; index < list.size(); ++index) {
        const Json& entry = list[index];
        if (!entry.is_object() || handOffKeys(entry) != std::set<std::string>{"sku", "quantity"})
            throw QuoteHandOffError(linePrefix(index) + "] must have a sku and a quantity, and nothing else.");
        const Json& sku = entry.at("sku");
        if (!sku.is_string()) throw QuoteHandOffError(linePrefix(index) + "].sku must be text.");
        const std::string skuText = sku.get<std::string>();
        if (!isHandOffSKU(skuText)) throw QuoteHandOffError(linePrefix(index) + "].sku isn't a SKU.");
        const Json& quantity = entry.at("quantity");
        std::optional<Decimal> value;
        if (quantity.is_string() && handOffQuantityPattern().matchesWholly(quantity.get<std::string>()))
            value = Decimal::parse(quantity.get<std::string>());
        // The pattern lets "0" and "250000" through, so the range is checked here; text that
        // failed the pattern left value empty.
        if (!value || !(*value > Decimal(0)) || *value > Decimal(maxQuantity))
            throw QuoteHandOffError(linePrefix(index) +
                                    "].quantity must be a number more than 0 and at most 100000, written as text.");
        request.lines.push_back({skuText, *value});
    }
    // Both SKU lists are compared in order and with duplicates kept: a text giving A, B doesn't
    // match lines B, A. Both sides are normalized first, so spellings with the same normal form
    // count as one SKU.
    std::vector<std::string> textKeys;
    try {
        for (const QuoteDraftLine& line : QuoteTextImport::read(request.quoteText).lines)
            textKeys.push_back(SearchIndex::normalize(line.sku));
    } catch (const TarnelError&) {
        throw QuoteHandOffError("quoteText isn't a quote Import reads.");
    }
    std::vector<std::string> lineKeys;
    for (const QuoteHandOffLine& line : request.lines) lineKeys.push_back(SearchIndex::normalize(line.sku));
    if (textKeys != lineKeys) throw QuoteHandOffError("quoteText and lines don't list the same items.");
    return request;
}

// Gives one line for each item without a final line end, such as "AB-1 x2" and below it "CD-3
// x1.5".
std::string QuoteHandOffRequest::listText() const
{
    std::string result;
    for (const QuoteHandOffLine& line : lines) {
        if (!result.empty()) result += '\n';
        result += line.sku + " x" + line.quantity.toString();
    }
    return result;
}

// Text that can't be imported and text without a customer give the same empty result.
std::optional<std::string> QuoteHandOffRequest::customerName() const
{
    try {
        return QuoteTextImport::read(quoteText).customerName;
    } catch (const TarnelError&) {
        return std::nullopt;
    }
}

// send() compares some of these words with its own literals, so both must change together.
std::string QuoteHandOffDelivery::status() const
{
    switch (kind_) {
    case Kind::refused: return "refused";
    case Kind::shown: return "shown";
    case Kind::replaced: return "replaced";
    case Kind::throttled: return "throttled";
    case Kind::notRunning: return "notRunning";
    }
    return "refused";
}

}  // namespace tarnel
