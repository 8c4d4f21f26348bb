#pragma once

// The server's sales history answers the benchmarks read.
#include <string>

namespace tarnel::bench {

inline std::string historyEntry(int number)
{
    const std::string id = std::to_string(number);
    return R"({"id":"e)" + id + R"(","amount":")" + std::to_string(100 + number % 900) +
           R"(.25","kind":"checkout","state":"done","stateTitle":"Recorded","number":"QT-)" + id +
           R"(","customerName":"Harbor Lane Kitchens","ownerName":"Sam","currency":"usd","quoteId":"9)" + id +
           R"(","invoiceId":"8)" + id + R"(","invoiceNumber":"INV-)" + id +
           R"(","registerInvoice":"TN-)" + id + R"(","mine":true,"createdAt":"2026-12-19T15:04:05Z"})";
}

// The answer of `count` entries from `first` on, older ones after it.
inline std::string historyAnswer(int first, int count)
{
    std::string text = R"({"checkouts":true,"refunds":true,"next":)" + std::to_string(first + count) + R"(,"entries":[)";
    for (int number = first; number < first + count; ++number) {
        if (number > first) text += ',';
        text += historyEntry(number);
    }
    return text + "]}";
}

}  // namespace tarnel::bench
