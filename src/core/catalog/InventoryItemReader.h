#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/JsonReader.h"

// The stored forms of the catalog's records read straight from JSON text; they read exactly what
// their `from_json` reads and give up on anything else (JsonReader.h). `depth` counts the
// containers the value is in.
namespace tarnel::JsonReader {

InventoryItem storedItem(od::value value, int depth);
StockValues storedStock(od::value value, int depth);

}  // namespace tarnel::JsonReader
