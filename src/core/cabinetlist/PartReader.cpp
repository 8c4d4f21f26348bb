/*
 * Turns one part of a pasted list into item readings with a quantity and, where the number is
 * uncertain, a doubt for the user to settle. readItems takes the quantity out of the text first,
 * then reads codes from the rest, then a description, and at last reports an item as not found.
 * codeEnd tells whether and where a code is named, which guides both the quantity step and
 * looseNumber, the search for a number nobody marked as a count. Nothing is kept between calls;
 * the catalog comes in through the context.
 */
#include "core/cabinetlist/Pattern.h"
#include "core/cabinetlist/Quantities.h"
#include "core/cabinetlist/Readers.h"
#include "core/cabinetlist/WorkingText.h"

#include <algorithm>
#include <cstdlib>

namespace tarnel::cabinetlist {

namespace {

// How many leading tokens it takes to name an item code: a code-shaped token, or digit-free words
// the catalog has as one SKU. None when the tokens name no code.
std::optional<std::size_t> codeEnd(const std::vector<std::string>& tokens, const Catalog& catalog)
{
    std::optional<std::size_t> end;
    // Looks for the smallest end over all starting points, and stops once a code starting at i
    // could no longer end earlier than the best one found.
    for (std::size_t i = 0; i < tokens.size() && (!end || i + 1 < *end); ++i) {
        // The loop condition already ensures that i + 1 is smaller than any end held, so this
        // can't make the answer worse.
        if (Pattern::skuToken().found(tokens[i])) {
            end = i + 1;
            break;
        }
        std::string joinedTokens;
        for (std::size_t n = 1; n <= 4 && i + n <= tokens.size(); ++n) {
            joinedTokens += tokens[i + n - 1];
            // Joining is for codes without digits. "b 30" is not put together here; a token with a
            // digit has to look like a code by itself.
            if (hasDigit(joinedTokens)) break;
            if (exactHit(joinedTokens, catalog)) {
                if (!end || i + n < *end) end = i + n;
                break;
            }
        }
    }
    return end;
}

// The first word after a code that may be a count nobody marked as one.
std::optional<std::string> looseNumber(const std::string& rest, bool quantityTaken, const Catalog& catalog,
                                       const SKUTest& isSKU)
{
    // The first token is never the loose number, and taking sizes out only ever removes tokens.
    if (tokensOf(rest).size() < 2) return std::nullopt;
    // Sizes with a unit, such as 30", are replaced by a space, so they can't pass for a count.
    const std::vector<std::string> toks = tokensOf(hasDigit(rest) ? Pattern::size().replacing(rest, " ") : rest);
    std::vector<std::string> codeDigits;
    for (const std::string& token : toks) {
        if (!Pattern::skuToken().found(token)) continue;
        for (const text::Regex::Match& run : Pattern::digits().all(token)) codeDigits.push_back(run.group(0));
    }
    const auto at = [&toks](std::size_t index) { return index < toks.size() ? toks[index] : std::string(); };
    const std::optional<std::size_t> named = codeEnd(toks, catalog);
    for (std::size_t i = 1; i < toks.size(); ++i) {
        const std::string& w = toks[i];
        // Numbers up to the end of the code belong to it or stand before it. Without a code no
        // number qualifies at all.
        if (!named || i < *named) continue;
        if (Pattern::looseWord().found(w)) {
            // "two" in "two doors" describes the cabinet, so the search goes on.
            if (Pattern::feature().found(at(i + 1))) continue;
            return w;
        }
        if (!Pattern::looseNumber().found(w)) continue;
        // A number repeated from the code is a size: after "w3036", "36" is skipped because "3036"
        // contains it. A single digit is not excused this way, so the 3 after "b30" still raises a
        // doubt.
        if (w.size() > 1 && std::any_of(codeDigits.begin(), codeDigits.end(),
                                        [&w](const std::string& digits) { return digits.find(w) != std::string::npos; })) {
            continue;
        }
        // Once a quantity was found, a further whole number of 10 or more is not questioned. One
        // that countValue can't read is treated as 10 and skipped as well.
        if (quantityTaken && Pattern::wholeNumber().found(w) && countValue(w).value_or(10) >= 10) continue;
        const std::string twoBefore = i >= 2 ? toks[i - 2] : std::string();
        // In "24 x 30" both numbers are sizes: this line skips the 30, the next test the 24.
        if (toks[i - 1] == "x" && !twoBefore.empty() && twoBefore.front() >= '0' && twoBefore.front() <= '9') continue;
        const std::string twoAfter = at(i + 2);
        if (at(i + 1) == "x" && !twoAfter.empty() && twoAfter.front() >= '0' && twoAfter.front() <= '9') continue;
        if (sizeAfter(std::vector<std::string>(toks.begin(), toks.begin() + static_cast<std::ptrdiff_t>(i)), w, isSKU)) continue;
        bool inSKU = false;
        // Tries the runs of two to four tokens that include token i, in case a code was written in
        // pieces. Taking the maximum before subtracting keeps the unsigned start from wrapping: i
        // = 2 starts at 0, i = 5 at 2.
        for (std::size_t a = (std::max<std::size_t>(i, 3) - 3); a <= i && !inSKU; ++a) {
            std::string run;
            for (std::size_t b = a; b < std::min(a + 4, toks.size()); ++b) {
                run += toks[b];
                if (b + 1 > i && b + 1 - a >= 2 && exactHit(run, catalog)) {
                    inSKU = true;
                    break;
                }
            }
        }
        if (inSKU) continue;
        return w;
    }
    return std::nullopt;
}

}  // namespace

// The context must carry a catalog, as it is dereferenced unchecked. The result may hold no
// readings, which means the part names no item.
PartReading readItems(const Part& part, const Context& context)
{
    const Catalog& catalog = *context.catalog;
    const SKUTest isSKU = [&catalog](const std::string& text) { return exactHit(text, catalog).has_value(); };
    const std::string text = workingText(part.text);
    const std::vector<std::string> tokens = tokensOf(text);
    const bool hasSKU = codeEnd(tokens, catalog).has_value();
    const TakenQuantity taken = takeQuantity(text, hasSKU, isSKU);

    std::optional<int> quantity;
    bool stated = false;
    std::string rest;
    // A quantity from its own column wins over one in the text. The text's count is still cut out
    // when there is one, so it isn't read as part of the item.
    if (part.columnQuantity) {
        quantity = part.columnQuantity;
        stated = true;
        rest = taken.quantity ? taken.rest : text;
    } else {
        quantity = taken.quantity;
        stated = taken.quantity.has_value();
        rest = taken.rest;
    }
    // Zero is no usable quantity: the readings get none from the part, and the doubt below asks
    // for it.
    const std::optional<int> partQuantity = quantity && *quantity != 0 ? quantity : std::nullopt;

    const std::string folded = foldedLower(part.text);
    std::optional<std::string> pricedDoubt;
    // Looking for a dot first saves running a pattern that can't match without one.
    if (const auto match = folded.find('.') != std::string::npos ? Pattern::pricedUnit().first(folded) : std::nullopt) {
        std::string number = match->group(1);
        // strtod stops at a comma, so "1,250.00" would be read as 1 and pass as a small number.
        // From 10 up, as in "12.50 pcs", the number is doubted as a price; "2.5 pcs" is not.
        std::erase(number, ',');
        if (std::strtod(number.c_str(), nullptr) >= 10) pricedDoubt = priceDoubt(match->group(1));
    }
    std::optional<std::string> largeDoubt;
    if (const auto match = hasDigit(folded) ? Pattern::largeCount().first(folded) : std::nullopt) {
        // The pattern has one group for a labeled number and one for a number before a unit; just
        // one of them is set.
        largeDoubt = priceDoubt(match->groups[1] ? *match->groups[1] : match->group(2));
    }
    std::optional<std::string> looseDoubt;
    if (hasSKU) {
        if (const auto loose = looseNumber(taken.rest, taken.quantity.has_value(), catalog, isSKU)) {
            looseDoubt = mayBeQuantityDoubt(*loose);
        }
    }

    std::optional<std::string> doubt;
    if (quantity && *quantity == 0) {
        doubt = "The quantity is 0. Check the quantity, then pick the item.";
    } else if (!part.columnQuantity) {
        // Doubts in falling order of certainty, the first one present being used. A column
        // quantity silences them, except for the zero above.
        doubt = taken.doubt ? taken.doubt : pricedDoubt ? pricedDoubt : largeDoubt ? largeDoubt : looseDoubt;
    }

    // Each later reader runs if the one before found nothing. A text with digits but no code is
    // reported as not found unless it reads like a sentence, so "we moved in 30 days ago" adds no
    // item.
    std::vector<Reading> readings = readSKUs(rest, context);
    if (readings.empty()) {
        if (auto described = readDescription(rest, context, stated)) {
            readings.push_back(std::move(*described));
        } else if (hasSKU || (hasDigit(rest) && !Pattern::prose().found(rest))) {
            readings.push_back(notFound(rest, context, partQuantity, std::nullopt));
        }
    }
    for (Reading& reading : readings) {
        // A quantity that a reader worked out itself is kept; the part's quantity fills the gaps.
        if (!reading.quantity) reading.quantity = partQuantity;
        // A reader's own doubt (a trim length too long to be real) stands when the part has none.
        if (reading.quantityDoubt && !doubt) doubt = reading.quantityDoubt;
    }
    return {std::move(readings), doubt};
}

}  // namespace tarnel::cabinetlist
