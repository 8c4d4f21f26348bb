#pragma once

#include "core/drafting/JSPattern.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tarnel::drafting {

// What a said number is money for.
enum class Amount { price, delivery, assembly, discount, tax };

// One item count that was said.
struct Count {
    // How it changes a quantity: the new quantity, more, fewer, or the words do not tell.
    enum class Kind { total, more, less, either };

    double value = 0;
    std::vector<std::string> words;  // the words after the number that name what is counted
    Kind kind = Kind::either;
    int reading = 0;  // which of the texts it was read from

    friend bool operator==(const Count&, const Count&) = default;
};

// Every number said in a turn's texts with the money kinds it was said as (an empty set when it
// was said but not as money), the words around each price, and every item count.
struct SaidAmounts {
    std::map<double, std::set<Amount>> fields;
    std::map<double, std::vector<std::vector<std::string>>> phrases;
    std::vector<Count> counts;

    friend bool operator==(const SaidAmounts&, const SaidAmounts&) = default;
};

// `skus` holds the spoken form of every catalog SKU, so a SKU said in pieces ("w 30 30") is not
// read as amounts. `cueLookups`, when given, counts the words looked up for money cues: a seam for
// tests that the work grows with the words said, not with their square.
SaidAmounts saidAmounts(const std::vector<std::string>& texts, const std::unordered_set<std::string>& skus,
                        std::size_t* cueLookups = nullptr);

// "B30_WS" → "b30", "W30-30" → "w3030".
std::string spokenSKU(std::string_view sku);

// The direction of the count said at `words[index]`.
Count::Kind countKind(const std::vector<std::string>& words, long index);

// The money kinds of a number spanning `words[from..to]`; may repeat; empty without a money cue.
std::vector<Amount> amountFor(const std::vector<std::string>& words, long from, long to);

// `grounded`: the value was said as that kind of money. `another`: some other value was. With
// nothing heard (no said amounts) every value is grounded and no other one was said.
std::function<bool(double, Amount)> groundedTest(std::optional<SaidAmounts> said);
std::function<bool(double, Amount)> anotherTest(std::optional<SaidAmounts> said);

// The words of a refusal ("don't", "no", "without", "never mind" …), tested anywhere in a text.
const JSPattern& negation();
// Whether every bare word of the text is a names-only word ("the", "delivery", "it" …), an amount
// word ("at", "for", "percent" …) or a number: a clause such as "and the delivery" that carries
// on the refusal before it.
bool onlyNamesOrAmounts(std::string_view text);

}  // namespace tarnel::drafting
