#pragma once

#include "core/common/Clock.h"
#include "core/zoho/RequestHandoff.h"

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

class KeyWait;

// Which live read of a catalog item may run, item by item: one current turn per key; a later
// asker waits, may take the key over from a turn whose request is still queued (after its
// patience), may go past background turns whose requests are in flight (after its join wait), or
// gives up. Used only on the GUI thread; waits are coroutines woken by a change of their key, a
// deadline on the gate's clock or a stop request.
class ItemReadGate {
public:
    using Seconds = std::optional<double>;

    class Turn {
    public:
        explicit Turn(bool background) : background_(background) {}

        bool ended() const { return ended_; }
        bool background() const { return background_; }
        bool superseded() const { return superseded_; }
        bool sent() const { return handoff_->isSent(); }
        const std::shared_ptr<RequestHandoff>& handoff() const { return handoff_; }
        const std::vector<std::shared_ptr<Turn>>& passed() const { return passed_; }
        bool wentPastSentRead() const { return !passed_.empty(); }

        // Runs at most once, when a later asker goes past this turn's request in flight; an action
        // stored after that never runs, so owners test `superseded()` right after storing one.
        std::function<void()> onSuperseded;
        // Marks the turn superseded and runs its action once.
        void supersede();

    private:
        friend class ItemReadGate;
        bool ended_ = false;
        bool background_;
        bool superseded_ = false;
        std::shared_ptr<RequestHandoff> handoff_ = std::make_shared<RequestHandoff>();
        std::vector<std::shared_ptr<Turn>> passed_;
    };
    using TurnPtr = std::shared_ptr<Turn>;

    explicit ItemReadGate(Clock& clock = Clock::system()) : clock_(&clock) {}
    // Waiting askers resumed after this fail as cancelled without touching the gate.
    ~ItemReadGate() { *alive_ = false; }
    ItemReadGate(const ItemReadGate&) = delete;
    ItemReadGate& operator=(const ItemReadGate&) = delete;

    // The foreground asker: never gives up; throws TransportError(cancelled) when stopped.
    QCoro::Task<TurnPtr> start(std::string key, Seconds patience, Seconds joinWait, std::stop_token stop);
    // The background asker: never takes over or goes past; none when `within` runs out or, while
    // only stopped turns hold the key, `stillWanted` answers false.
    QCoro::Task<TurnPtr> start(std::string key, Seconds within, std::function<bool()> stillWanted,
                               std::stop_token stop);
    // Ends a turn (a second time does nothing) and wakes the key's waiters.
    void end(const std::string& key, const TurnPtr& turn);
    // Waits until every turn the given turn went past has ended: false when `within` ran out first.
    QCoro::Task<bool> passedReadsEnded(std::string key, TurnPtr turn, Seconds within, std::stop_token stop);

    bool held(const std::string& key) const;
    std::size_t waiting(const std::string& key) const;

private:
    using Instant = Clock::Instant;

    QCoro::Task<TurnPtr> turn(std::string key, Seconds patience, Seconds joinWait, Seconds within,
                              std::function<bool()> giveUp, bool background, std::stop_token stop);
    QCoro::Task<> wait(std::string key, std::optional<Instant> until, std::stop_token stop);
    void changed(const std::string& key);
    TurnPtr goAhead(const std::string& key, bool background, std::vector<TurnPtr> passed);
    void displaceCurrent(const std::string& key);

    Clock* clock_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::map<std::string, TurnPtr> reads_;
    std::map<std::string, std::vector<TurnPtr>> stopped_;
    std::map<std::string, std::vector<std::shared_ptr<KeyWait>>> waiters_;
};

}  // namespace tarnel
