/*
 * Turns a plain description of one call into the client's own request types and sends it, so a
 * test sets just the fields it cares about. The flags and the query are passed on unchanged, the
 * presence of a body decides between post and get, and the organization ID is fixed, so a test
 * cannot vary it here.
 */
#pragma once

#include "core/zoho/ZohoClient.h"

#include <nlohmann/json.hpp>

namespace tarnel {

// The client's generic request, as the Books, Inventory and CRM operations call it.
struct ZohoClientTesting {
    struct Call {
        Call(std::string callPath, ZohoService callService, std::optional<std::string> body = std::nullopt)
            : path(std::move(callPath)), service(callService), postBody(std::move(body))
        {
        }

        std::string path;
        ZohoService service = ZohoService::books;
        std::optional<std::string> postBody;  // none: a read
        bool allowMissingRecord = false;
        bool acceptPDF = false;
        bool background = false;
        bool quoteStock = false;
        ZohoQuery query;
    };

    static Json request(ZohoClient& client, const Call& call, std::stop_token stop = {})
    {
        ZohoClient::RequestOptions options;
        options.allowMissingRecord = call.allowMissingRecord;
        options.acceptPDF = call.acceptPDF;
        options.background = call.background;
        options.quoteStock = call.quoteStock;
        // An empty string still counts as a body and posts; a get needs nullopt.
        const auto method =
            call.postBody ? ZohoClient::RequestMethod::post(*call.postBody) : ZohoClient::RequestMethod::get();
        return client.request(call.path, "20071234", call.query, call.service, method, options, stop);
    }
};

}  // namespace tarnel
