/*
 * Converts each deposit kind to its raw text and back, and builds the label shown for a deposit,
 * without keeping any state.
 */
#include "core/quote/QuotePackageDeposit.h"

namespace tarnel {

std::string QuotePackageDeposit::rawValue(Kind kind)
{
    switch (kind) {
    case Kind::deposit:
        return "deposit";
    case Kind::creditnote:
        return "creditnote";
    case Kind::payment:
        return "payment";
    case Kind::giftcard:
        return "giftcard";
    }
    return "deposit";
}

std::optional<QuotePackageDeposit::Kind> QuotePackageDeposit::kindFromRaw(std::string_view raw)
{
    // The lookup goes through rawValue, so both directions share one spelling; the match is exact,
    // so "Deposit" gives nullopt. A new kind must join this list too, or its raw text won't read
    // back.
    for (const Kind kind : {Kind::deposit, Kind::creditnote, Kind::payment, Kind::giftcard}) {
        if (rawValue(kind) == raw) return kind;
    }
    return std::nullopt;
}

std::string QuotePackageDeposit::label(Kind kind, std::string_view number)
{
    switch (kind) {
    case Kind::deposit:
        return "Deposit " + std::string(number);
    case Kind::creditnote:
        return "Credit note " + std::string(number);
    case Kind::payment:
        return "Unused payment " + std::string(number);
    case Kind::giftcard:
        return "Gift card " + std::string(number);
    }
    return std::string(number);
}

}  // namespace tarnel
