#pragma once

#include "core/common/Json.h"
#include "core/square/SquareReviewAction.h"
#include "core/square/SquareReviewSubject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// One entry of the Square review queue; open while `resolvedAt` is none.
struct SquareReviewItem {
    // What the item is about: four known words, or another kind by its text.
    struct Kind {
        enum class Case { payment, refund, payout, checkout, other };
        Case value = Case::other;
        std::string text = "other";

        friend bool operator==(const Kind&, const Kind&) = default;

        // Never fails: the four words exactly, else `other` with the text when it matches
        // ^[A-Za-z0-9_-]{1,40}$, else `other` with "other".
        static Kind fromRaw(std::string_view raw);
        static Kind of(Case known);
        const std::string& rawValue() const { return text; }
        bool isKnown() const { return value != Case::other; }
    };

    std::string id;
    Kind kind;
    std::string subjectID;
    std::string code;
    std::string message;
    std::int64_t createdAt = 0;
    std::optional<std::int64_t> resolvedAt;
    std::optional<std::string> resolution;
    bool selfClearing = false;
    SquareReviewSubject subject;
    std::vector<SquareReviewAction> actions;
    std::optional<std::string> version;

    friend bool operator==(const SquareReviewItem&, const SquareReviewItem&) = default;

    bool isOpen() const { return !resolvedAt; }

    // Nothing unless the value is an object with an item id, a kind and a subject id.
    static std::optional<SquareReviewItem> fromJson(const Json* value);
};

// One page of the review queue, with what the signed-in user may do on it.
struct SquareReviewPage {
    std::vector<SquareReviewItem> items;
    std::optional<std::string> next;
    bool canResolve = false;
    bool canRecover = false;

    friend bool operator==(const SquareReviewPage&, const SquareReviewPage&) = default;
};

}  // namespace tarnel
