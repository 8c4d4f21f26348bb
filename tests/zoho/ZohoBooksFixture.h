#pragma once

#include "core/zoho/CRMRequestError.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace tarnel {

inline void PrintTo(const CRMRequestError& error, std::ostream* out)
{
    *out << (error.outcomeUncertain() ? "uncertain: " : "rejected: ") << error.errorDescription();
}

}  // namespace tarnel

namespace tarnel::testing {

// The relay playing Books and Inventory lists: pages of rows under a key, with or without a page context.
class ZohoBooksTest : public ZohoRelayTest {
protected:
    ZohoBooksTest() { client(); }

    // Rows {idKey: "<first>"...} with `count` consecutive IDs.
    static Json idRows(const std::string& idKey, int first, int count, const Json& extra = Json::object())
    {
        Json rows = Json::array();
        for (int id = first; id < first + count; ++id) {
            Json row = extra;
            row[idKey] = std::to_string(id);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // One answer with `rows` under `key` and, when given, `context` as its "page_context".
    static Answer listPage(const std::string& key, const Json& rows, const std::optional<Json>& context = {})
    {
        Json body = Json::object();
        body["code"] = 0;
        body[key] = rows;
        if (context) body["page_context"] = *context;
        return zohoAnswer(200, writeJson(body));
    }

    static Answer okAnswer(const Json& body)
    {
        Json withCode = body;
        withCode["code"] = 0;
        return zohoAnswer(200, writeJson(withCode));
    }

    // The value of query item `name` in each relayed request, in order.
    std::vector<std::string> asked(const std::string& name) const
    {
        std::vector<std::string> values;
        for (const auto& request : relayed()) {
            for (const auto& [item, value] : request.queryItems()) {
                if (item == name) values.push_back(value);
            }
        }
        return values;
    }

    std::vector<std::pair<std::string, std::string>> queryOf(std::size_t index) const
    {
        return relayed().at(index).queryItems();
    }

    // The IDs of records, in order.
    template <class Record>
    static std::vector<std::string> idsOf(const std::vector<Record>& records)
    {
        std::vector<std::string> ids;
        for (const Record& record : records) ids.push_back(record.id);
        return ids;
    }
};

}  // namespace tarnel::testing
