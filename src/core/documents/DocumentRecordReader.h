#pragma once

#include "core/common/JsonReader.h"
#include "core/documents/DocumentRecord.h"

// The stored form of a document record read straight from JSON text; it reads exactly what its
// `from_json` reads and gives up on anything else (JsonReader.h). `depth` counts the containers the
// value is in.
namespace tarnel::JsonReader {

DocumentRecord storedDocument(od::value value, int depth);

}  // namespace tarnel::JsonReader
