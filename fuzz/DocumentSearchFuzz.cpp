// Document directories with any numbers, dates, statuses and identifiers, searched with any query:
// the result is the same whatever order the directory comes in, never longer than asked, and holds
// only records of the asked status; the sort never reads outside the list (the sanitizers watch).
#include "fuzz/FuzzCheck.h"

#include "core/documents/DocumentSearchIndex.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;
    using fuzz::require;

    FuzzedDataProvider provider(data, size);
    std::vector<DocumentRecord> records;
    const int count = provider.ConsumeIntegralInRange(0, 40);
    for (int index = 0; index < count; ++index) {
        DocumentRecord record;
        record.kind = DocumentKind::invoices;
        record.id = provider.ConsumeRandomLengthString(6);
        record.number = provider.ConsumeRandomLengthString(12);
        record.date = provider.ConsumeRandomLengthString(10);
        record.status = provider.ConsumeBool() ? "paid" : "sent";
        record.customer = provider.ConsumeRandomLengthString(16);
        records.push_back(std::move(record));
    }
    const std::string status = provider.ConsumeBool() ? "paid" : "";
    const std::size_t limit = provider.ConsumeIntegralInRange<std::size_t>(0, 50);
    const std::string query = provider.ConsumeRemainingBytesAsString();

    const auto keys = [](const std::vector<DocumentRecord>& found) {
        std::vector<std::string> written;
        for (const DocumentRecord& record : found)
            written.push_back(record.date + '\0' + record.number + '\0' + record.id);
        return written;
    };
    const std::vector<DocumentRecord> found = DocumentSearchIndex(records).search(query, status, limit);
    require(found.size() <= limit, "no more results than asked");
    for (const DocumentRecord& record : found)
        require(status.empty() || record.status == status, "only the status asked");
    std::reverse(records.begin(), records.end());
    require(keys(DocumentSearchIndex(records).search(query, status, limit)) == keys(found),
            "the order does not depend on the directory's order");
    return 0;
}
