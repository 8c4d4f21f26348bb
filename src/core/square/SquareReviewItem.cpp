/*
 * Reads one entry of the review queue, strict about its identity and lenient about the rest.
 * Without a valid id, a kind and a subject id the whole entry is dropped. Actions and subject are
 * taken only for a known kind, and then cut down to what fits a checkout or a non-checkout item.
 */
#include "core/square/SquareReviewItem.h"

#include "core/common/JSONValue.h"
#include "core/square/SquareJSON.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace tarnel {

namespace {

using Kind = SquareReviewItem::Kind;

// Read in both directions: fromRaw looks up the word, of looks up the case. Case::other has no
// row, so of(other) ends at the default Kind.
constexpr std::array<std::pair<Kind::Case, std::string_view>, 4> knownKinds{{
    {Kind::Case::payment, "payment"},
    {Kind::Case::refund, "refund"},
    {Kind::Case::payout, "payout"},
    {Kind::Case::checkout, "checkout"},
}};

bool isKindText(std::string_view raw)
{
    return !raw.empty() && raw.size() <= 40 && std::all_of(raw.begin(), raw.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Elements that are not strings, or not action words known here, are skipped, so an unfamiliar
// action does not cost the item its other ones.
std::vector<SquareReviewAction> actionsOf(const Json* value)
{
    std::vector<SquareReviewAction> actions;
    if (value == nullptr || !value->is_array()) return actions;
    for (const Json& element : *value) {
        if (!element.is_string()) continue;
        if (auto action = squareReviewActionFromRaw(element.get_ref<const std::string&>())) actions.push_back(*action);
    }
    return actions;
}

}  // namespace

Kind Kind::fromRaw(std::string_view raw)
{
    for (const auto& [known, word] : knownKinds)
        if (word == raw) return of(known);
    // "gift-card" keeps its text, while "gift card" fails the check because of the space and
    // becomes "other".
    return Kind{Case::other, isKindText(raw) ? std::string(raw) : std::string("other")};
}

Kind Kind::of(Case known)
{
    for (const auto& [candidate, word] : knownKinds)
        if (candidate == known) return Kind{known, std::string(word)};
    return Kind{};
}

std::optional<SquareReviewItem> SquareReviewItem::fromJson(const Json* value)
{
    if (value == nullptr || !value->is_object()) return std::nullopt;
    const Json& object = *value;
    SquareReviewItem item;
    item.id = SquareJSON::text(object, "id");
    item.subjectID = SquareJSON::text(object, "subjectId");
    const std::string kindText = SquareJSON::text(object, "kind");
    if (!SquareJSON::isItemID(item.id) || kindText.empty() || item.subjectID.empty()) return std::nullopt;
    item.kind = Kind::fromRaw(kindText);
    // An item of another kind keeps an empty action list, so SquareSales::allowed refuses every
    // action on it.
    if (item.kind.isKnown()) {
        item.actions = actionsOf(JSONValue::member(object, "actions"));
        const bool checkout = item.kind.value == Kind::Case::checkout;
        // A checkout can only be closed.
        if (checkout) std::erase_if(item.actions, [](SquareReviewAction action) { return action != SquareReviewAction::resolve; });
        item.subject = SquareReviewSubject::fromJson(JSONValue::member(object, "subject"));
        // On a mismatch only the subject is given up; the item stays, with a Missing subject.
        if (!item.subject.isMissing() && item.subject.isCheckout() != checkout) item.subject = {};
    }
    item.code = SquareJSON::text(object, "code");
    item.message = SquareJSON::text(object, "message");
    // A missing createdAt becomes 0, but resolvedAt must stay empty, since isOpen takes its
    // absence to mean open.
    item.createdAt = SquareJSON::whole(object, "createdAt").value_or(0);
    item.resolvedAt = SquareJSON::whole(object, "resolvedAt");
    item.resolution = SquareJSON::optional(object, "resolution");
    item.selfClearing = SquareJSON::flag(object, "selfClearing");
    item.version = SquareJSON::version(object);
    return item;
}

}  // namespace tarnel
