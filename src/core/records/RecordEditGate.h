#pragma once

#include "core/records/PlanwrightRecordKind.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The permission refusals the session keeps per group of record calls; none means none is known.
struct RecordEditSignIns {
    std::optional<std::string> recordEditSignIn;   // quotes and sales orders (and their deals)
    std::optional<std::string> moneyEditSignIn;    // every other kind
    std::optional<std::string> receiptEditSignIn;  // sales-return saves that correct receipts
    std::optional<std::string> catalogEditSignIn;  // Inventory items and packages

    friend bool operator==(const RecordEditSignIns&, const RecordEditSignIns&) = default;
};

// The rules of the session's record calls that need no session.
namespace RecordEditGate {

inline constexpr std::string_view demoRefusal = "Demo records are edited on this computer only.";
inline constexpr std::string_view unavailable = "Editing records isn't available right now.";

// The kept refusal that blocks records of `kind`: the quote group's blocks every kind, the money
// group's every kind but quotes and sales orders. The receipts refusal never blocks a call.
std::optional<std::string> keptRefusal(PlanwrightRecordKind kind, const RecordEditSignIns& signIns);

// The kept refusal that blocks items and packages: their own, else the quote group's.
std::optional<std::string> catalogRefusal(const RecordEditSignIns& signIns);

enum class Key { recordEdit, moneyEdit, receiptEdit, catalogEdit };
// Where a permission refusal of a required call is kept.
Key refusalKey(PlanwrightRecordKind kind, bool receipts);
void keep(RecordEditSignIns& signIns, Key key, std::string description);

// What a call reports when the sign-in or the organization changed while it ran: a save may have
// happened (RecordEditError::uncertain), a read is simply opened again (TarnelError).
std::exception_ptr changedError(PlanwrightRecordKind kind, bool saving);
std::exception_ptr changedError(std::string_view noun, bool saving);

}  // namespace RecordEditGate

}  // namespace tarnel
