#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarnel {

// Where a paid quote stands on its way to a Books sales order.
enum class SalesOrderState { unchecked, checking, blocked, ready, submitting, uncertain, submitted, unknown };

namespace SalesOrderStates {
inline constexpr std::array<SalesOrderState, 8> allCases = {
    SalesOrderState::unchecked,  SalesOrderState::checking,  SalesOrderState::blocked,   SalesOrderState::ready,
    SalesOrderState::submitting, SalesOrderState::uncertain, SalesOrderState::submitted, SalesOrderState::unknown};
// Exact, case-sensitive match of a raw value.
std::optional<SalesOrderState> fromRaw(std::string_view raw);
// The raw value when it is one, else `unknown`.
SalesOrderState read(std::string_view raw);
}  // namespace SalesOrderStates

std::string_view rawValue(SalesOrderState state);
std::string_view label(SalesOrderState state);

}  // namespace tarnel
