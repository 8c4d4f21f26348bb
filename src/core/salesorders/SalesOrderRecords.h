#pragma once

#include "core/common/Error.h"
#include "core/common/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The strict readers of sales-order answers.
namespace SalesOrderJSON {
// A JSON Boolean's value; anything else (text and numbers included) is false.
bool flag(const Json* value);
// 1 to 40 ASCII digits.
bool isIdentifier(std::string_view text);
// A JSON text, trimmed, that is an identifier; a number does not count.
std::optional<std::string> identifier(const Json* value);
}  // namespace SalesOrderJSON

// One paid quote in the server's sales-order pipeline, in its keyed form.
struct SalesOrderEntry {
    std::string estimateID;
    std::string estimateNumber;
    std::string customerName;
    std::string state;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::string salesOrderNumber;
    std::string updatedAt;
    std::string paidAt;

    friend bool operator==(const SalesOrderEntry&, const SalesOrderEntry&) = default;

    // Nothing without a valid "estimateId".
    static std::optional<SalesOrderEntry> read(const Json& json);
};

// The pipeline of paid quotes of one organization.
struct SalesOrderPipeline {
    std::string organizationID;
    std::vector<SalesOrderEntry> entries;
    bool canOverride = false;

    friend bool operator==(const SalesOrderPipeline&, const SalesOrderPipeline&) = default;
};

// The server's checks of one quote, in its keyed form: the identity read here, the whole object kept.
struct SalesOrderView {
    std::string organizationID;
    std::string estimateID;
    std::string estimateNumber;
    std::shared_ptr<const Json> json;

    // Throws TarnelError when the object does not name a quote of an organization.
    static SalesOrderView read(const Json& json);
    // True when the typed number, trimmed and in lower case, is the view's quote number in lower case.
    bool matchesNumber(std::string_view typed) const;
};

// An action the server refused, with the quote's checks as they are now.
class SalesOrderRefusal : public Error {
public:
    SalesOrderRefusal(std::string message, int status, SalesOrderView view)
        : Error(ErrorKind::refused, std::move(message)), status_(status), view_(std::move(view))
    {
    }
    const std::string& message() const { return sentence(); }
    int status() const { return status_; }
    const SalesOrderView& view() const { return view_; }

private:
    int status_;
    SalesOrderView view_;
};

}  // namespace tarnel
