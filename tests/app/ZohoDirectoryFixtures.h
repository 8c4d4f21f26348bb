#pragma once

// What the directory suites share: a Zoho client on the loopback relay with its storage in a
// temporary folder and manual clocks, and the rows Zoho lists for customers and invoices.
#include "AppModelTestSupport.h"

#include "core/common/Json.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoClient.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>

namespace tarnel::testing {

struct ZohoRelayStorage {
    LoopbackServer server;
    ManualClock signInClock;
    ManualClock clock;
    QTemporaryDir folder;
    std::shared_ptr<PlanwrightClient> planwright = relayPlanwright(server, signInClock);
    // The directories' read times come from the model's own clock, as in the application.
    std::shared_ptr<ZohoClient> zoho =
        std::make_shared<ZohoClient>(std::make_shared<PlanwrightRelayTransport>(planwright), clock, 0.0);

    std::filesystem::path storage() const { return folder.path().toStdString(); }
    std::size_t relayed() const
    {
        std::size_t count = 0;
        for (const ReceivedRequest& request : server.requests()) count += request.path == zohoRelayPath ? 1 : 0;
        return count;
    }
    ~ZohoRelayStorage() { AppModelFixture::drain(); }
};

inline Json zohoContactRow(int number)
{
    const std::string digits = std::to_string(number);
    return Json{{"contact_id", "4" + digits},           {"contact_type", "customer"},
                {"contact_name", "Customer " + digits}, {"email", "c" + digits + "@example.com"},
                {"phone", "555-01" + digits},           {"status", "active"}};
}

inline Json zohoInvoiceRow(int number)
{
    const std::string digits = std::to_string(number);
    return Json{{"invoice_id", "7" + digits},
                {"invoice_number", "INV-" + digits},
                {"customer_name", "Customer " + digits},
                {"status", number % 2 == 0 ? "paid" : "sent"},
                {"date", "2026-10-01"},
                {"currency_code", "USD"},
                {"total", "100.00"},
                {"balance", "40.00"}};
}

}  // namespace tarnel::testing
