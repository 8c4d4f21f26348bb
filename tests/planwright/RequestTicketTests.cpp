/*
 * Checks the pieces that decide whether a request may still go out and whether its answer still
 * counts. A RequestTicket passes requests to a transport while it is current; invalidating it runs
 * its registered callbacks, stops a running transfer and refuses later ones. The lease and
 * dispatch tests cover one-way retirement and ownership of the stored answer.
 */
#include "core/planwright/PlanwrightDispatch.h"
#include "core/planwright/PlanwrightLease.h"
#include "core/planwright/RequestTicket.h"
#include "core/planwright/RequestTransport.h"
#include "core/planwright/TransportError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tarnel {
namespace {

TEST(RequestTicket, RunsItsCallbacksOnceInOrder)
{
    RequestTicket ticket;
    std::vector<std::string> ran;
    // Callbacks from whenInvalidated and admit share one order, the order of registration, and the
    // second invalidate finds nothing left to run.
    ticket.whenInvalidated([&] { ran.push_back("first"); });
    EXPECT_TRUE(ticket.admit([&] { ran.push_back("second"); }));

    ticket.invalidate();
    ticket.invalidate();

    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(ticket.isCurrent());
    EXPECT_TRUE(ticket.stopToken().stop_requested());
}

TEST(RequestTicket, ALateCallbackRunsAtOnceOrIsRefused)
{
    RequestTicket ticket;
    ticket.invalidate();
    int whenInvalidatedRuns = 0;
    int admittedRuns = 0;

    // On a closed ticket the two differ: whenInvalidated still runs its callback, at once, whereas
    // admit returns false and drops it, telling the caller not to begin.
    ticket.whenInvalidated([&] { ++whenInvalidatedRuns; });
    EXPECT_FALSE(ticket.admit([&] { ++admittedRuns; }));

    EXPECT_EQ(whenInvalidatedRuns, 1);
    EXPECT_EQ(admittedRuns, 0);
}

TEST(RequestTicket, CallbacksMayUseTheTicketWithoutDeadlock)
{
    RequestTicket ticket;
    bool sawClosed = false;
    bool nestedRan = false;
    // Both calls re-enter the ticket while invalidate is running, which would hang if it held a
    // non-recursive lock during callbacks.
    ticket.whenInvalidated([&] {
        sawClosed = !ticket.isCurrent();
        ticket.whenInvalidated([&] { nestedRan = true; });
    });

    ticket.invalidate();

    EXPECT_TRUE(sawClosed);
    EXPECT_TRUE(nestedRan);
}

// Stands in for the network where only the hand-over itself is under test.
class CountingTransport final : public RequestTransport {
public:
    TransportAnswer send(const HTTPRequest&, std::stop_token stop) override
    {
        ++calls;
        stoppedAtStart = stop.stop_requested();
        // Runs between the two samples of the stop token, so a test can cause a stop in the middle
        // of a transfer.
        if (onSend) onSend();
        stoppedAtEnd = stop.stop_requested();
        return {"{}", {200, {}}};
    }
    int calls = 0;
    bool stoppedAtStart = false;
    bool stoppedAtEnd = false;
    std::function<void()> onSend;
};

TEST(RequestTicket, TheCallersStopReachesTheTransfer)
{
    CountingTransport transport;
    RequestTicket ticket;
    std::stop_source caller;
    transport.onSend = [&] { caller.request_stop(); };

    ticket.handOver(transport, {}, caller.get_token());

    EXPECT_TRUE(transport.stoppedAtEnd);
    // The caller's stop ends this one transfer only; the ticket stays usable for others.
    EXPECT_TRUE(ticket.isCurrent());
}

TEST(RequestTicket, HandsOverOnlyWhileCurrent)
{
    CountingTransport transport;
    RequestTicket ticket;

    EXPECT_EQ(ticket.handOver(transport, {}, {}).response.status, 200);
    ticket.invalidate();
    EXPECT_THROW(ticket.handOver(transport, {}, {}), TransportError);

    // Two hand-overs but one call: the refusal comes before the transport is reached.
    EXPECT_EQ(transport.calls, 1);
}

TEST(RequestTicket, InvalidationDuringTheTransferStopsIt)
{
    CountingTransport transport;
    RequestTicket ticket;
    transport.onSend = [&] { ticket.invalidate(); };

    ticket.handOver(transport, {}, {});

    EXPECT_FALSE(transport.stoppedAtStart);
    EXPECT_TRUE(transport.stoppedAtEnd);
}

TEST(PlanwrightLease, RetiresForGood)
{
    PlanwrightLease lease;
    EXPECT_TRUE(lease.isCurrent());

    lease.retire();
    lease.retire();

    EXPECT_FALSE(lease.isCurrent());
}

TEST(PlanwrightDispatch, StartsUnsentAndKeepsACopyOfTheAnswer)
{
    PlanwrightDispatch dispatch;
    EXPECT_FALSE(dispatch.sent);
    EXPECT_EQ(dispatch.answer(), nullptr);

    Json refused = {{"error", "Taken."}};
    dispatch.setAnswer(&refused);
    // Changing the source after the hand-in shows whether the dispatch kept its own copy or just
    // the pointer.
    refused["error"] = "changed";
    ASSERT_NE(dispatch.answer(), nullptr);
    EXPECT_EQ(dispatch.answer()->at("error"), "Taken.");

    dispatch.setAnswer(nullptr);
    EXPECT_EQ(dispatch.answer(), nullptr);
}

}  // namespace
}  // namespace tarnel
