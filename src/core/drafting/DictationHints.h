#pragma once

#include <string>
#include <vector>

namespace tarnel::drafting {

// The words speech recognition should expect: the trade's words, the SKUs on the quote and in the
// pending draft, common cabinet codes of the catalog and customer names; at most 100, each once.
std::vector<std::string> dictationHints(const std::vector<std::string>& quoteSKUs,
                                        const std::vector<std::string>& draftSKUs,
                                        const std::vector<std::string>& catalogSKUs,
                                        const std::vector<std::string>& customerNames);

}  // namespace tarnel::drafting
