/*
 * Covers reading and saving a customer, from the checks made before sending to the meaning given
 * to each answer. A save can end in a saved customer, in a CustomerEditError that says whether the
 * customer must be reopened, or in a plain failure with the server's text. The answers are queued,
 * so each call in a test meets the next one.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/PlanwrightCustomerEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

constexpr const char* customersPath = "/api/tarnel/customers";
constexpr const char* unknownOutcome =
    "Tarnel couldn't tell whether the changes were saved. Reopen the customer to see what Zoho has before saving "
    "again.";

class PlanwrightCustomers : public ClientTest {
protected:
    // A display name is enough to pass the checks before sending.
    CustomerEditFields fields() const
    {
        CustomerEditFields edited;
        edited.name = "Ada";
        return edited;
    }
    // Runs one save and hands back its CustomerEditError. Other exceptions pass through and fail
    // the test; if nothing is thrown, the failure is recorded and the returned value only
    // satisfies the signature.
    CustomerEditError saveFailure()
    {
        try {
            PlanwrightCustomerEndpoints::saveCustomer(client(), "700", "77", std::nullopt, fields());
        } catch (const CustomerEditError& error) {
            return error;
        }
        ADD_FAILURE() << "no CustomerEditError";
        return CustomerEditError::uncertain("");
    }
};

// Identifiers are refused at 31 digits, when empty and with a space inside, all with one message.
TEST_F(PlanwrightCustomers, IdentifiersAndProblemsAreRefusedBeforeSending)
{
    const std::string invalid = "Invalid Books customer or organization ID.";
    EXPECT_EQ(failureText([&] { PlanwrightCustomerEndpoints::customerForEditing(client(), std::string(31, '1'), "77"); }),
              invalid);
    EXPECT_EQ(failureText([&] { PlanwrightCustomerEndpoints::customerForEditing(client(), "700", ""); }), invalid);
    EXPECT_EQ(failureText([&] { PlanwrightCustomerEndpoints::customerForEditing(client(), "700", "7 7"); }), invalid);
    CustomerEditFields unnamed;
    // The name is empty and the company has 201 characters, yet the message is about the name.
    unnamed.company = std::string(201, 'c');
    EXPECT_EQ(failureText([&] { PlanwrightCustomerEndpoints::saveCustomer(client(), "700", "77", std::nullopt, unnamed); }),
              "Enter a display name.");
    EXPECT_TRUE(requestsTo(customersPath).empty());
}

// The id is trimmed before it is compared, so " 77 " is accepted for 77, while 78 is refused even
// though that customer is otherwise readable. Without a crm member the customer counts as not
// linked, with no message.
TEST_F(PlanwrightCustomers, AReadTakesOnlyTheCustomerAskedFor)
{
    server.on("GET", customersPath,
              {Answer::json(200, R"({"customer":{"id":" 77 ","name":"Ada"}})"),
               Answer::json(200, R"({"customer":{"id":"78","name":"Bob"},"crm":{"linked":true}})")});
    const auto load = PlanwrightCustomerEndpoints::customerForEditing(client(), "700", "77");
    EXPECT_EQ(load.customer.fields.name, "Ada");
    EXPECT_FALSE(load.crmLinked);
    EXPECT_EQ(load.crmMessage, "");
    EXPECT_EQ(requestsTo(customersPath).at(0).queryItems(),
              (std::vector<std::pair<std::string, std::string>>{{"organizationId", "700"}, {"id", "77"}}));
    EXPECT_EQ(failureText([&] { PlanwrightCustomerEndpoints::customerForEditing(client(), "700", "77"); }),
              "The Planwright returned a customer Tarnel could not read. Try again.");
}

// A 409 is read by its existing customer: with id 90 the name is taken and the form can stay open,
// with an empty id the customer changed elsewhere and must be reopened. A 503 is uncertain, but a
// 422 is a definite refusal.
TEST_F(PlanwrightCustomers, ASaveIsSentOnceAndItsUnknownOutcomesAreUncertain)
{
    server.on("PUT", customersPath,
              {Answer::json(200, R"({"customer":{"id":"77","name":"Ada","updatedAt":"v4"},"crm":{"status":"odd"}})"),
               Answer::json(409, R"({"existing":{"id":"90"}})"), Answer::json(409, R"({"existing":{"id":""}})"),
               Answer::json(503, R"({"error":"Busy saving."})"), Answer::json(422, R"({"error":"No."})"),
               Answer::json(200, R"({"customer":{"id":"78"}})")});
    const auto saved = PlanwrightCustomerEndpoints::saveCustomer(client(), "700", "77", std::nullopt, fields());
    EXPECT_EQ(saved.customer.updatedAt, std::optional<std::string>("v4"));
    // An unknown crm status does not spoil a save that succeeded; it is read as skipped.
    EXPECT_EQ(saved.crmStatus, CustomerCRMStatus::skipped);
    EXPECT_TRUE(parsedJson(requestsTo(customersPath).at(0).body).at("updatedAt").is_null());

    const auto taken = saveFailure();
    EXPECT_EQ(taken, CustomerEditError::nameTaken("Another customer is already called that. Choose another display name.",
                                                  "90", ""));
    EXPECT_FALSE(taken.needsReopen());
    const auto changed = saveFailure();
    EXPECT_EQ(changed.kind(), CustomerEditError::Kind::changedElsewhere);
    EXPECT_TRUE(changed.needsReopen());
    EXPECT_EQ(saveFailure(), CustomerEditError::uncertain("Busy saving."));
    EXPECT_EQ(failureText([&] { PlanwrightCustomerEndpoints::saveCustomer(client(), "700", "77", std::nullopt, fields()); }),
              "No.");
    EXPECT_EQ(saveFailure(),
              CustomerEditError::uncertain("The Planwright's answer couldn't be read. " + std::string(unknownOutcome)));
    // Six saves, six requests: no answer, not even the 503, causes a second attempt.
    EXPECT_EQ(requestsTo(customersPath).size(), 6u);
}

}  // namespace
}  // namespace tarnel::testing
