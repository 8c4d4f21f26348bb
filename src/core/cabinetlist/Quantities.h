#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::cabinetlist {

// Whether a text names a catalog SKU exactly.
using SKUTest = std::function<bool(const std::string&)>;

// Number words and their counts ("pair" is 2); "dozen" is not one.
const std::map<std::string, int, std::less<>>& numberWords();

// The stated count of a part, taken out of its working text, or a doubt where a number may be
// the count or something else.
struct TakenQuantity {
    std::optional<int> quantity;
    std::string rest;
    std::optional<std::string> doubt;
};

TakenQuantity takeQuantity(const std::string& text, bool hasSKU, const SKUTest& isSKU);

// Whether `number`, written after `words`, continues an item code rather than being a count.
bool sizeAfter(const std::vector<std::string>& words, const std::string& number, const SKUTest& isSKU);

// The doubt texts: the number as written in typographic quotes, then the reason.
std::string priceDoubt(std::string_view number);
std::string wholeCountDoubt(std::string_view number);
std::string mayBeQuantityDoubt(std::string_view number);

// Digits read as a count; none when they are not digits or are too long to be one.
std::optional<int> countValue(std::string_view digits);

}  // namespace tarnel::cabinetlist
