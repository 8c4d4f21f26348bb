#pragma once

#include <string>

namespace tarnel {

// What opens the replace-lines sheet: the line whose swap button was pressed and the basis the
// sheet's choices rest on. A fresh `id` for every request, so a late answer for an older request
// is told apart from the open one even when all else is equal.
struct ReplaceLinesRequest {
    std::string id;
    std::string lineID;
    int catalogRevision = 0;
    int quoteIdentity = 0;

    static ReplaceLinesRequest make(std::string lineID, int catalogRevision, int quoteIdentity);

    friend bool operator==(const ReplaceLinesRequest&, const ReplaceLinesRequest&) = default;
};

// The texts the application model shows when a replacement cannot go ahead.
namespace ReplaceLinesTexts {
inline constexpr const char* catalogUpdated =
    "The catalog updated, so Replace closed without changing anything. Open it again to use the current items.";
inline constexpr const char* quoteReplaced = "The quote was replaced, so Replace closed without changing anything.";
inline constexpr const char* linesChanged = "The quote's lines changed, so Replace closed without changing anything.";
inline constexpr const char* waitsForSync =
    "The catalog is syncing, so nothing was replaced. Replace once it finishes.";
inline constexpr const char* notReplaced = "The lines weren't replaced. Check the ticked lines and try again.";
}  // namespace ReplaceLinesTexts

}  // namespace tarnel
