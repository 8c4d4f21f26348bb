/*
 * Sorts the records that pass the status filter into three groups by how well they fit the typed
 * text, then empties the groups in turn until the limit is reached. Numbers are compared through a
 * normalized key, the other texts by a plain lowercase search. The groups hold pointers into the
 * caller's records, so a record is copied only when it enters the answer.
 */
#include "app/models/documents/DocumentDirectorySearch.h"

#include "core/common/Text.h"

#include <cctype>

namespace tarnel {

namespace {

// While zeros are skipped `inDigits` stays false, so a whole row of them goes: "INV-0020" gives
// "inv-20" and "INV-000" gives "inv-0".
std::string numberKey(std::string_view number)
{
    std::string key;
    key.reserve(number.size());
    bool inDigits = false;
    for (std::size_t at = 0; at < number.size(); ++at) {
        const auto byte = static_cast<unsigned char>(number[at]);
        const bool digit = std::isdigit(byte) != 0;
        // A leading zero of a run is left out unless it is the run's last digit.
        if (digit && !inDigits && byte == '0' && at + 1 < number.size() &&
            std::isdigit(static_cast<unsigned char>(number[at + 1])) != 0)
            continue;
        inDigits = digit;
        key.push_back(static_cast<char>(std::tolower(byte)));
    }
    return key;
}

}  // namespace

std::vector<DocumentRecord> searchDocuments(const std::vector<DocumentRecord>& records, const std::string& query,
                                            const std::string& status, std::size_t limit)
{
    const std::string typed = text::lowercased(text::trimmed(query));
    const std::string typedNumber = numberKey(typed);
    std::vector<const DocumentRecord*> exact;
    std::vector<const DocumentRecord*> prefixed;
    std::vector<const DocumentRecord*> others;
    for (const DocumentRecord& record : records) {
        if (!status.empty() && record.status != status) continue;
        if (typed.empty()) {
            others.push_back(&record);
            continue;
        }
        const std::string number = numberKey(record.number);
        // The second prefix test reads the number as written: "inv-00" has the key "inv-0", which
        // "inv-2" does not start with, yet "inv-002" starts with "inv-00".
        if (number == typedNumber)
            exact.push_back(&record);
        else if (number.starts_with(typedNumber) || text::lowercased(record.number).starts_with(typed))
            prefixed.push_back(&record);
        else if (text::lowercased(record.customer).find(typed) != std::string::npos ||
                 text::lowercased(record.reference).find(typed) != std::string::npos ||
                 text::lowercased(record.status).find(typed) != std::string::npos)
            others.push_back(&record);
    }
    std::vector<DocumentRecord> found;
    for (const auto* group : {&exact, &prefixed, &others}) {
        for (const DocumentRecord* record : *group) {
            // Tested before adding, so a limit of zero gives an empty answer.
            if (found.size() == limit) return found;
            found.push_back(*record);
        }
    }
    return found;
}

}  // namespace tarnel
