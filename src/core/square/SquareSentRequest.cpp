/*
 * Converts a sent request to its stored JSON form and back. The two functions must agree on every
 * member name and on which members may be absent. The JSON library finds them by their names and
 * argument types, so they have to stay in the namespace of SquareSentRequest.
 */
#include "core/square/SquareSentRequest.h"

#include "core/square/SquareStoredForm.h"

#include <nlohmann/json.hpp>

namespace tarnel {

void to_json(Json& json, const SquareSentRequest& request)
{
    json = Json::object();
    json["operationKey"] = request.operationKey;
    if (request.expected) json["expected"] = request.expected->json();
    json["reason"] = request.reason;
    json["booksRecord"] = request.booksRecord;
    json["allowMatched"] = request.allowMatched;
    if (request.customerID) json["customerID"] = *request.customerID;
    if (request.target) {
        json["target"] = {{"kind", request.target->kind}, {"id", request.target->id}, {"number", request.target->number}};
    }
    // Tests whether a value is held, not whether it is true: a false is written as false and reads
    // back as such, distinct from none.
    if (request.noSalesOrder) json["noSalesOrder"] = *request.noSalesOrder;
}

void from_json(const Json& json, SquareSentRequest& request)
{
    namespace stored = SquareStoredForm;
    request.operationKey = stored::text(stored::required(json, "operationKey"));
    // The request passed in may already hold values; without the reset an absent member would
    // leave the old one in place.
    request.expected.reset();
    if (const Json* expected = stored::optional(json, "expected")) request.expected = expected->get<SquareExpected>();
    request.reason = stored::text(stored::required(json, "reason"));
    request.booksRecord = stored::text(stored::required(json, "booksRecord"));
    request.allowMatched = stored::boolean(stored::required(json, "allowMatched"));
    request.customerID = stored::optionalText(json, "customerID");
    request.target.reset();
    if (const Json* target = stored::optional(json, "target")) {
        // A target that is present must be complete: a missing number throws and does not drop the
        // target.
        request.target = SquareSentRequest::Target{stored::text(stored::required(*target, "kind")),
                                                   stored::text(stored::required(*target, "id")),
                                                   stored::text(stored::required(*target, "number"))};
    }
    request.noSalesOrder = stored::optionalBoolean(json, "noSalesOrder");
}

}  // namespace tarnel
