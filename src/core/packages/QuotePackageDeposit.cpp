/*
 * Builds deposits and credits under one identity key and words the lines shown for them. A
 * deposit's key is its bare id, while a credit's goes through key(), which puts the kind in front.
 */
#include "core/packages/QuotePackageDeposit.h"

#include "core/common/Text.h"

#include <utility>

namespace tarnel {

QuotePackageDeposit QuotePackageDeposit::deposit(std::string retainerID, std::string number, std::string date,
                                                 Decimal total, Decimal available)
{
    // Copied before the return moves retainerID away, since a deposit carries the same id as key
    // and as creditID.
    std::string creditID = retainerID;
    return {std::move(retainerID), std::move(number), std::move(date), total, available, Kind::deposit,
            std::move(creditID), {}, {}};
}

QuotePackageDeposit QuotePackageDeposit::credit(Kind kind, std::string creditID, std::string number, std::string date,
                                                Decimal total, Decimal available)
{
    // Braced values are evaluated left to right, so key() reads creditID before the later move
    // empties it.
    return {key(kind, creditID), std::move(number), std::move(date), total, available, kind, std::move(creditID), {}, {}};
}

std::string QuotePackageDeposit::key(Kind kind, std::string_view id)
{
    if (kind == Kind::deposit) return std::string(id);
    // QuotePackageDeduction::isCredit() tells credits by this colon.
    return rawValue(kind) + ":" + std::string(id);
}

std::string QuotePackageDeposit::label(Kind kind, std::string_view number) { return deductionLabel(kind, number); }

std::string QuotePackageDeposit::less(Kind kind, std::string_view number)
{
    if (kind == Kind::deposit) return "Less deposit " + std::string(number) + " already paid";
    return "Less " + text::decapitalized(label(kind, number));
}

std::string QuotePackageDeposit::displayNumber() const { return number.empty() ? "ID " + creditID : number; }

}  // namespace tarnel
