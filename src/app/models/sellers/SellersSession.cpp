/*
 * Gives every closure a fixed answer, so a store can call any of them before a real session is
 * followed.
 */
#include "app/models/sellers/SellersSession.h"

namespace tarnel {

SellersSession SellersSession::demo()
{
    SellersSession session;
    session.isDemo = [] { return true; };
    session.linksUnavailable = [] { return true; };
    session.links = [](const std::string&) { return std::optional<PlanwrightQuoteLinks>(); };
    session.linksReadFailed = [](const std::string&) { return false; };
    session.linkStarting = [](const std::string&) { return false; };
    // Reading and watching do nothing, which fits the fixed answers: no link ever arrives and
    // nothing changes.
    session.readLinks = [](const std::string&) {};
    session.organizationID = [] { return std::string(); };
    session.watch = [](QObject*, std::function<void()>) {};
    return session;
}

}  // namespace tarnel
