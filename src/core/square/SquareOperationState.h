#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// How a held Square write followed by its operation key stands. A write still being sent has a
// run number and the label shown meanwhile; it is saved as "unknown", so that after a restart its
// outcome counts as unknown.
struct SquareOperationState {
    enum class Case { sending, unknown, pending, interrupted, uncertain, notReceived, unavailable, draining };

    Case value = Case::unknown;
    int run = 0;        // sending only
    std::string label;  // sending only

    friend bool operator==(const SquareOperationState&, const SquareOperationState&) = default;

    static SquareOperationState sending(int run, std::string label) { return {Case::sending, run, std::move(label)}; }
    // The saved word of the state.
    std::string_view saved() const;
    // The state of a saved word, compared exactly; nothing for "unconfirmed" and any other text.
    static std::optional<SquareOperationState> fromSaved(std::string_view word);
};

}  // namespace tarnel
