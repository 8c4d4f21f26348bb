#include "core/packages/QuotePackage.h"

#include "core/planwright/PlanwrightPaymentLink.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

QuotePackagePlan QuotePackagePlan::of(const PlanwrightPaymentLink& link)
{
    QuotePackagePlan plan;
    if (!link.combined) return plan;
    for (const auto& part : link.combined->quotes) {
        plan.estimateIDs.push_back(part.estimateID);
        const bool charged = std::any_of(plan.charges.begin(), plan.charges.end(),
                                         [&](const Charge& charge) { return charge.estimateID == part.estimateID; });
        if (!charged) plan.charges.push_back({part.estimateID, part.amount});
        for (const auto& deposit : part.deposits) {
            // A credit's identity key is "kind:id"; the request names the credit by its id.
            std::string id = deposit.retainerID;
            const std::string prefix = QuotePackageDeposit::key(deposit.kind, "");
            if (id.compare(0, prefix.size(), prefix) == 0) id.erase(0, prefix.size());
            plan.deductions.push_back({deposit.kind, std::move(id), part.estimateID, deposit.amount});
        }
    }
    return plan;
}

Json QuotePackagePlan::body(std::string_view organizationID, std::string_view customerID) const
{
    Json quotes = Json::array();
    for (const std::string& estimateID : estimateIDs) {
        Decimal amount(0);
        for (const Charge& charge : charges)
            if (charge.estimateID == estimateID) amount = charge.amount;
        quotes.push_back({{"estimateId", estimateID}, {"amount", jsonNumber(amount)}});
    }
    Json deposits = Json::array();
    Json credits = Json::array();
    for (const Deduction& deduction : deductions) {
        if (deduction.kind == QuotePackageDeposit::Kind::deposit) {
            deposits.push_back({{"retainerId", deduction.id},
                                {"estimateId", deduction.estimateID},
                                {"amount", jsonNumber(deduction.amount)}});
        } else {
            credits.push_back({{"kind", rawValue(deduction.kind)},
                               {"creditId", deduction.id},
                               {"estimateId", deduction.estimateID},
                               {"amount", jsonNumber(deduction.amount)}});
        }
    }
    return {{"organizationId", std::string(organizationID)},
            {"customerId", std::string(customerID)},
            {"quotes", std::move(quotes)},
            {"deposits", std::move(deposits)},
            {"credits", std::move(credits)}};
}

bool QuotePackagePlan::matches(const PlanwrightPaymentLink& link) const
{
    if (!link.combined || link.combined->quotes.size() != estimateIDs.size()) return false;
    for (std::size_t index = 0; index < estimateIDs.size(); ++index) {
        const auto& part = link.combined->quotes[index];
        if (part.estimateID != estimateIDs[index]) return false;
        Decimal charged(0);
        for (const Charge& charge : charges)
            if (charge.estimateID == part.estimateID) charged = charge.amount;
        if (!(part.amount == charged)) return false;

        std::vector<std::pair<std::string, Decimal>> planned;
        for (const Deduction& deduction : deductions) {
            if (deduction.estimateID == part.estimateID)
                planned.emplace_back(QuotePackageDeposit::key(deduction.kind, deduction.id), deduction.amount);
        }
        if (planned.size() != part.deposits.size()) return false;
        for (const auto& deposit : part.deposits) {
            const auto found = std::find_if(planned.begin(), planned.end(), [&](const auto& entry) {
                return entry.first == deposit.retainerID && entry.second == deposit.amount;
            });
            if (found == planned.end()) return false;
            planned.erase(found);
        }
    }
    return true;
}

}  // namespace tarnel
