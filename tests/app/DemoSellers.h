#pragma once

#include "app/models/checkout/CheckoutModel.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/sellers/SellersSession.h"
#include "support/Patience.h"

#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <utility>

namespace tarnel::testing {

// The store of the quotes' sellers a model is given outside the sales desk: over the demo's
// session, its claims kept in a folder of its own. `watch` has it read a checkout model's
// checkouts, as the desk's store does. Made once the claims it keeps are read, as every start waits
// for them.
struct DemoSellers {
    QTemporaryDir folder;
    QuoteSellers sellers{SellersSession::demo(), folder.path().toStdString()};

    DemoSellers()
    {
        if (!QTest::qWaitFor([this] { return sellers.claimsRead(); }, hangPatienceMs))
            qWarning("The kept claims were not read.");
    }

    void watch(CheckoutModel& checkouts)
    {
        QuoteSellers::Records records;
        records.checkouts = [&checkouts](const std::string& quoteID) { return checkouts.ofQuote(quoteID); };
        records.followCheckouts = [&checkouts](const std::string& quoteID) { checkouts.follow(quoteID); };
        sellers.watch(std::move(records));
        QObject::connect(&checkouts, &CheckoutModel::changed, &sellers, &QuoteSellers::changed);
    }
};

}  // namespace tarnel::testing
