#pragma once

#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentRecord.h"

#include <map>
#include <string>
#include <vector>

namespace tarnel::testing {

// Every demo directory, by kind, as a model lists it.
using DemoDirectories = std::map<DocumentKind, std::vector<DocumentRecord>>;

// What does not add up across the demo records, one sentence a fault: lines against totals, each
// invoice's balance against its total less what the payments apply to it, each payment's unused
// amount against what it applies, and each application against the invoice it names.
std::vector<std::string> demoFigureFaults(const DemoDirectories& directories);

}  // namespace tarnel::testing
