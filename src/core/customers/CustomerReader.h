#pragma once

#include "core/common/JsonReader.h"
#include "core/customers/Customer.h"

// The stored form of a customer read straight from JSON text; it reads exactly what its
// `from_json` reads and gives up on anything else (JsonReader.h). `depth` counts the containers the
// value is in.
namespace tarnel::JsonReader {

Customer storedCustomer(od::value value, int depth);

}  // namespace tarnel::JsonReader
