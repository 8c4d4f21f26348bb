#pragma once

#include "core/common/Json.h"

#include <string_view>

// Small helpers of the catalog records beside the stored-form readers of core/storage/StoredJson.h.
namespace tarnel::keyed {

// A whole number that fits an int, written as an integer or as an integral decimal; anything else
// throws StoredFormError.
int integer(const Json& value);

// Non-empty text made of Unicode number characters only, as Zoho's identifiers are.
bool isNumberText(std::string_view text);

}  // namespace tarnel::keyed
