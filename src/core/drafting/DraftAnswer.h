#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The AI's drafting answer exactly as it came, before any check. A member of the wrong JSON type
// reads as absent (or false); the grounding decides what a gap means.
struct DraftAnswer {
    struct Line {
        std::optional<std::string> action;  // "add" or "set"
        std::optional<std::string> sku;
        std::optional<double> quantity;
        std::optional<double> price;
        bool usualPrice = false;
        std::optional<std::string> reason;
        std::optional<std::string> source;  // "said" or "assumed"
        std::optional<std::string> area;

        friend bool operator==(const Line&, const Line&) = default;
    };

    struct Customer {
        std::optional<std::string> name;
        std::optional<std::string> phone;
        std::optional<std::string> project;
        std::optional<std::string> zohoCustomer;
        bool dropZohoCustomer = false;
        std::optional<std::vector<std::string>> clearDetails;

        friend bool operator==(const Customer&, const Customer&) = default;
    };

    struct Suggestion {
        std::optional<std::string> sku;
        std::optional<double> quantity;
        std::optional<std::string> reason;

        friend bool operator==(const Suggestion&, const Suggestion&) = default;
    };

    // `assembly` here is an assembly fee; the answer's own `assembly` is the assembly choice.
    struct Pricing {
        std::optional<double> discountPercent;
        std::optional<double> discountAmount;
        bool removeDiscount = false;
        std::optional<std::string> tax;  // "none", "exempt" or "default"
        std::optional<double> taxPercent;
        std::optional<double> delivery;
        std::optional<double> assembly;

        friend bool operator==(const Pricing&, const Pricing&) = default;
    };

    struct Question {
        std::optional<std::string> question;
        std::optional<std::vector<std::string>> options;

        friend bool operator==(const Question&, const Question&) = default;
    };

    // The empty answer: present and empty records and lists (unlike an answer read from JSON,
    // where what the AI left out is absent).
    std::vector<Line> lines;
    bool startOver = false;
    bool keepQuote = false;
    std::optional<Customer> customer = Customer();
    std::optional<std::string> assembly;
    std::optional<std::vector<Suggestion>> suggestions = std::vector<Suggestion>();
    std::optional<Pricing> pricing = Pricing();
    std::optional<std::vector<std::string>> assumptions = std::vector<std::string>();
    std::optional<std::vector<Question>> questions = std::vector<Question>();
    std::optional<std::vector<std::string>> then = std::vector<std::string>();
    std::optional<std::vector<std::string>> dropThen = std::vector<std::string>();
    std::optional<std::vector<std::string>> dropPricing = std::vector<std::string>();
    bool dropAssembly = false;
    std::optional<std::vector<std::string>> commands = std::vector<std::string>();
    std::optional<std::string> message;

    friend bool operator==(const DraftAnswer&, const DraftAnswer&) = default;

    // Nothing unless `json` is an object with a "lines" array. Never throws.
    static std::optional<DraftAnswer> read(const Json& json);
    // The answer as a JSON object (absent members written as null, or left out where optional).
    Json json() const;
};

namespace drafting {

// The answer text read as it comes (no trimming, no code fence removed); throws TarnelError with
// "The drafted answer wasn't readable. Try again." when it is not an answer.
DraftAnswer parseAnswer(std::string_view text);

inline DraftAnswer emptyAnswer() { return DraftAnswer(); }

}  // namespace drafting

}  // namespace tarnel
