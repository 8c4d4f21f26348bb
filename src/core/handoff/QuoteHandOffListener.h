#pragma once

#include "core/handoff/QuoteHandOffPlace.h"
#include "core/handoff/QuoteHandOffRequest.h"
#include "core/handoff/QuoteHandOffWire.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

namespace tarnel {

class HandOffSocket;

// The application's end of the hand-off channel: a Unix socket in the private folder, serving each
// proven, valid quote of a process of this user to `receive`, at most four exchanges at once.
class QuoteHandOffListener {
public:
    // Called on an exchange's own thread; may be called from several at once. The token is
    // stopped when the listener stops, and a receiver still waiting then should give up at once.
    using Receive = std::function<QuoteHandOffDelivery(const QuoteHandOffRequest&, std::stop_token)>;

    // A running listener, or null when another listener already answers on the socket. Throws
    // TarnelError or std::system_error on every failure, leaving nothing behind but the folder.
    static std::unique_ptr<QuoteHandOffListener> start(const QuoteHandOffPlace& place, Receive receive);
    ~QuoteHandOffListener();
    QuoteHandOffListener(const QuoteHandOffListener&) = delete;
    QuoteHandOffListener& operator=(const QuoteHandOffListener&) = delete;

    // Stops accepting, ends the exchanges under way and waits for their threads, then removes the
    // key file and the socket if they are still this listener's.
    void stop();

    struct Shared;

private:
    QuoteHandOffListener(QuoteHandOffPlace place, std::shared_ptr<Shared> shared, int listening, int wake);
    void acceptLoop();
    void serve(int fd);
    void joinFinished();
    void halt();
    static void writeKey(const std::string& keyText, const QuoteHandOffPlace& place);

    QuoteHandOffPlace place_;
    std::shared_ptr<Shared> shared_;
    int listening_;
    int wake_[2];
    std::string keyText_;
    std::thread acceptor_;
    // The exchanges' threads, joined by the acceptor once finished and by halt() at the end.
    struct Exchange {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::list<Exchange> exchanges_;
    bool stopped_ = false;
};

}  // namespace tarnel
