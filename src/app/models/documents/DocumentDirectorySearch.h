#pragma once

#include "core/documents/DocumentRecord.h"

#include <string>
#include <vector>

namespace tarnel {

// The records of a directory that match the typed text and have the status (any when empty), at
// most `limit`: a number equal to the text first, then numbers starting with it, then the records
// whose customer, reference or status holds it, each group in directory order. Numbers compare
// without case and with the leading zeros of their digit runs left out, so "INV-2" is INV-002.
std::vector<DocumentRecord> searchDocuments(const std::vector<DocumentRecord>& records, const std::string& query,
                                            const std::string& status, std::size_t limit);

}  // namespace tarnel
