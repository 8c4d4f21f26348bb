#pragma once

#include "core/common/Json.h"
#include "core/zoho/ZohoTransport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarnel {

// The relay answering a Zoho list of `count` rows, 200 a page, from pages written once and held
// in memory, so that a benchmark times only our own decoding.
class PagedRelay final : public ZohoTransport {
public:
    PagedRelay(int count, const std::string& listKey, const std::function<Json(int)>& row)
    {
        for (int first = 0; first < count; first += 200) {
            Json rows = Json::array();
            for (int index = first; index < std::min(first + 200, count); ++index) rows.push_back(row(index));
            Json body = {{"code", 0}, {"message", "success"}, {listKey, std::move(rows)}};
            body["page_context"] = {
                {"page", first / 200 + 1}, {"per_page", 200}, {"has_more_page", first + 200 < count}};
            pages_.push_back(writeJson(body));
        }
    }

    ZohoRelayResponse zoho(const ZohoRelayRequest& request, std::stop_token) override
    {
        std::size_t page = 1;
        for (const auto& item : request.query) {
            if (item.name == "page") page = std::stoul(item.value.value_or("1"));
        }
        return {200, std::nullopt, pages_.at(page - 1), false};
    }

    std::size_t pageCount() const { return pages_.size(); }

private:
    std::vector<std::string> pages_;
};

}  // namespace tarnel
