/*
 * Makes operation keys from random UUID text, lower-cased letter by letter.
 */
#include "core/checkout/SquareOperations.h"

#include "core/common/Uuid.h"

#include <algorithm>
#include <cctype>

namespace tarnel::SquareOperations {

std::string newKey()
{
    std::string key = randomUUIDText();
    // Taken as unsigned char because std::tolower is undefined for negative values.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return key;
}

}  // namespace tarnel::SquareOperations
