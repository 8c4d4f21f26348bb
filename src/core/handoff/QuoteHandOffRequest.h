#pragma once

#include "core/common/Decimal.h"
#include "core/common/Error.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One line of a quote offered by an AI assistant: the catalog SKU and the quantity.
struct QuoteHandOffLine {
    std::string sku;
    Decimal quantity;

    bool operator==(const QuoteHandOffLine&) const = default;
};

// A refusal of a hand-off body: one complete sentence naming the field or line.
class QuoteHandOffError : public Error {
public:
    explicit QuoteHandOffError(std::string message) : Error(ErrorKind::refused, std::move(message)) {}
    const std::string& message() const { return sentence(); }
};

// The quote an assistant offers the running application: its copy text and its lines.
struct QuoteHandOffRequest {
    static constexpr std::size_t maxQuoteText = 50000;  // UTF-16 code units
    static constexpr std::size_t maxLines = 200;
    static constexpr std::size_t maxSKU = 100;  // UTF-16 code units
    static constexpr int maxQuantity = 100000;

    std::string quoteText;
    std::vector<QuoteHandOffLine> lines;

    // The compact JSON body the hand-off carries; quantities as plain decimal texts.
    std::string body() const;
    // Reads and checks a body strictly; throws QuoteHandOffError with the first problem.
    static QuoteHandOffRequest read(std::string_view body);
    // The lines as a plain list: "B24 x2", one per text line.
    std::string listText() const;
    // The customer the copy text names, if the text reads as a quote.
    std::optional<std::string> customerName() const;

    bool operator==(const QuoteHandOffRequest&) const = default;
};

// What became of a hand-off.
class QuoteHandOffDelivery {
public:
    enum class Kind { refused, shown, replaced, throttled, notRunning };

    static QuoteHandOffDelivery refused(std::string text) { return {Kind::refused, std::move(text)}; }
    static QuoteHandOffDelivery shown() { return {Kind::shown, {}}; }
    static QuoteHandOffDelivery replaced() { return {Kind::replaced, {}}; }
    static QuoteHandOffDelivery throttled() { return {Kind::throttled, {}}; }
    static QuoteHandOffDelivery notRunning() { return {Kind::notRunning, {}}; }

    Kind kind() const { return kind_; }
    // The refusal's sentence; empty for the other outcomes.
    const std::string& text() const { return text_; }
    // The wire's word for the outcome.
    std::string status() const;
    bool delivered() const { return kind_ == Kind::shown || kind_ == Kind::replaced; }

    bool operator==(const QuoteHandOffDelivery&) const = default;

private:
    QuoteHandOffDelivery(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
    Kind kind_;
    std::string text_;
};

}  // namespace tarnel
