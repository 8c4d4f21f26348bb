#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class JsonKeyTable;
class JsonMembers;

// One past in-person checkout, refund or exchange as the server describes it. Read leniently:
// only its identifier and amount are required.
struct SalesHistoryEntry {
    enum class Kind { checkout, refund, exchange, unknown };
    static constexpr std::array<Kind, 4> allKinds{Kind::checkout, Kind::refund, Kind::exchange, Kind::unknown};

    // What opening an entry shows: a quote or an invoice of Books.
    struct Target {
        enum class Case { quote, invoice };
        Case kind = Case::invoice;
        std::string id;

        friend bool operator==(const Target&, const Target&) = default;
    };

    std::string id;
    Kind kind = Kind::unknown;
    std::string state;
    std::string stateTitle;
    std::string number;
    std::string customerName;
    std::string currency;
    Decimal amount;
    // An exchange's or a refund's credit for the goods back, and what the customer still paid for an
    // exchange's replacement.
    std::optional<Decimal> credit;
    std::optional<Decimal> difference;
    std::optional<std::string> quoteID;
    std::optional<std::string> invoiceID;
    std::optional<std::string> invoiceNumber;
    std::optional<std::string> salesOrderNumber;
    std::optional<std::string> creditNoteNumber;
    std::optional<std::string> salesReturnNumber;
    std::optional<std::string> exchangeInvoiceNumber;
    std::optional<std::string> registerInvoice;
    std::optional<std::string> receipt;
    std::optional<std::string> problem;
    std::string ownerName;
    bool mine = false;
    std::string createdAt;

    friend bool operator==(const SalesHistoryEntry&, const SalesHistoryEntry&) = default;

    // Throws SalesHistory's unreadable error for an entry without a usable id or amount.
    static SalesHistoryEntry fromJson(const Json& json);
    // The same object read member by member by a fast reader of the answer's text.
    static SalesHistoryEntry fromMembers(const JsonMembers& members);
    // The members of an entry that `fromJson` reads.
    static const JsonKeyTable& jsonKeys();

    std::string_view kindTitle() const;
    // The money as the list shows it: the amount, or for an exchange with its credit known
    // "$189.00 credit · $567.00 difference", with " · $5.00 back" for money back; a refund with
    // nothing back "$100.00 credit, nothing back to the customer".
    std::string amountText() const;
    std::optional<Target> target() const;
    std::optional<std::string_view> openTitle() const;
    std::vector<std::string> documents() const;
    std::vector<std::string_view> searchable() const;
    std::optional<Date> created() const;
};

std::string_view rawValue(SalesHistoryEntry::Kind kind);
std::optional<SalesHistoryEntry::Kind> salesHistoryKindFromRaw(std::string_view raw);

// One page of the history, newest first, with the cursor of the next older page.
struct SalesHistoryPage {
    bool checkouts = false;
    bool refunds = false;
    std::vector<SalesHistoryEntry> entries;
    std::optional<std::int64_t> next;

    friend bool operator==(const SalesHistoryPage&, const SalesHistoryPage&) = default;
};

}  // namespace tarnel
