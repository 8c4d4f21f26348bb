#pragma once

#include "core/documents/DocumentKind.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The seven kinds of Books record the staff edit through the Planwright server, and everything
// that depends on the kind alone: the endpoint, the words of messages, what the edit form offers.
enum class PlanwrightRecordKind { quote, salesOrder, invoice, retainerInvoice, creditNote, payment, salesReturn };

inline constexpr std::array<PlanwrightRecordKind, 7> allPlanwrightRecordKinds{
    PlanwrightRecordKind::quote,           PlanwrightRecordKind::salesOrder, PlanwrightRecordKind::invoice,
    PlanwrightRecordKind::retainerInvoice, PlanwrightRecordKind::creditNote, PlanwrightRecordKind::payment,
    PlanwrightRecordKind::salesReturn,
};

namespace RecordKind {

std::string_view rawValue(PlanwrightRecordKind kind);
// Exact, case-sensitive.
std::optional<PlanwrightRecordKind> fromRaw(std::string_view raw);
// None for packages.
std::optional<PlanwrightRecordKind> fromDocumentKind(DocumentKind kind);
DocumentKind documentKind(PlanwrightRecordKind kind);

// The last segment of the endpoint, and "/api/tarnel/" followed by it.
std::string_view path(PlanwrightRecordKind kind);
std::string apiPath(PlanwrightRecordKind kind);
std::string_view title(PlanwrightRecordKind kind);
std::string noun(PlanwrightRecordKind kind);
std::string plural(PlanwrightRecordKind kind);

// The label of the second date; empty for kinds without one.
std::string_view dueDateLabel(PlanwrightRecordKind kind);
bool hasDueDate(PlanwrightRecordKind kind);
bool isMoney(PlanwrightRecordKind kind);
bool hasShipping(PlanwrightRecordKind kind);
bool linesHaveItems(PlanwrightRecordKind kind);
bool editsDate(PlanwrightRecordKind kind);
bool editsSalesperson(PlanwrightRecordKind kind);
bool hasCharges(PlanwrightRecordKind kind);
// Lines show their stock: quotes, sales orders and invoices.
bool showsLineStock(PlanwrightRecordKind kind);
// The number must be known before a load or save and match the record the server returns.
bool checksNumber(PlanwrightRecordKind kind);

}  // namespace RecordKind

}  // namespace tarnel
