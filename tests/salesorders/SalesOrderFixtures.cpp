/*
 * Builds the JSON answers that the sales order tests read and then alter. The full answer starts
 * from the small one and replaces its result, so both carry the same default identifiers. Tests
 * address its checks by position and rely on its amounts, so a changed value or order here shows
 * up as failures there.
 */
#include "SalesOrderFixtures.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {

Json checkJson(const std::string& id, const std::string& level, const std::string& summary)
{
    return {{"id", id}, {"level", level}, {"title", id}, {"summary", summary}, {"detail", Json::array()}};
}

Json addressJson(const std::string& city)
{
    return {{"attention", ""}, {"address", "1 Main St"}, {"street2", "Unit 4"}, {"city", city},
            {"state", "IL"},   {"zip", "62701"},          {"country", "US"}};
}

Json smallAnswer(const std::string& estimateID, const std::string& organizationID)
{
    return {{"estimateId", estimateID}, {"organizationId", organizationID}, {"result", {{"checks", Json::array()}}}};
}

Json fullAnswer()
{
    Json answer = smallAnswer();
    answer["estimateNumber"] = "QT-000123";
    answer["customerName"] = "Ada Wren";
    answer["state"] = "blocked";
    // This replaces the empty result of smallAnswer() whole. The order matters: the steps below
    // and the tests take tax as 0, stockBase as 1, shipmentDate as 2 and retainer as 3.
    answer["result"] = {{"fingerprint", "f-1"},
                        {"checkedAt", 1700000000000},
                        {"checks",
                         {checkJson("tax", "error", "No tax chosen."), checkJson("stockBase", "warning"),
                          checkJson("shipmentDate", "warning"), checkJson("retainer", "pass", "")}}};
    answer["result"]["checks"][0]["fix"] = "tax";
    answer["result"]["checks"][0]["overridable"] = true;
    answer["result"]["checks"][2]["fix"] = "shipmentDate";
    answer["choices"] = {{"deliveryMethod", "Pickup"}, {"shipmentDate", "2030-01-02"}, {"shippingCharge", 150},
                         {"taxId", "555"}};
    answer["acknowledged"] = {"stockBase"};
    answer["customer"] = {{"name", "Ada Wren"},      {"email", "ada@example.com"}, {"phone", "555-0100"},
                          {"billing", addressJson()}, {"shipping", addressJson()},   {"version", "v3"}};
    // The lowercase currency is read back as USD, and shipping differs from the chosen 150 so that
    // a test can tell which amount was used.
    answer["quote"] = {{"total", "1200.50"}, {"currency", "usd"}, {"shipping", 75}, {"lines", 4}, {"date", "2029-12-01"}};
    answer["deliveryMethods"] = {"Pickup", "Delivery"};
    answer["taxes"] = {{{"id", "555"}, {"name", "State"}, {"percentage", 8.25}}, {{"id", "556"}, {"name", "None"}, {"percentage", 0}}};
    answer["canOverride"] = true;
    return answer;
}

}  // namespace tarnel::testing
