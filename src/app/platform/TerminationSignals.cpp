/*
 * A signal takes two paths: the handler writes one byte to the socket pair and one to the watch's
 * pipe. The first wakes the notifier in the event loop, which sets `heard` and emits `received`.
 * The second wakes the watch thread, which reads `heard` to choose between ending the process and
 * giving the quit more time. The descriptors and the flag are file-level because a signal handler
 * is given no object to work on.
 */
#include "app/platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarnel {

namespace {

// Quitting waits for the sign-in's save and the like (QuitCoordinator), two seconds at most.
constexpr int quitWithinMs = 2000;

int signalPipe[2] = {-1, -1};
// The handler's word to the watch: the signal's number, or zero for the watch to end.
int watchPipe[2] = {-1, -1};
std::atomic<bool> heard = false;

void onTerminationSignal(int number)
{
    // Only `write` is called here, since a handler may interrupt code that holds a lock or is
    // allocating memory.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    const auto told = static_cast<char>(number);
    [[maybe_unused]] const ssize_t toldWatch = ::write(watchPipe[1], &told, 1);
}

// Whether a byte came within `milliseconds`, and which.
bool nextByte(int milliseconds, char& byte)
{
    pollfd readable{watchPipe[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // The time left is worked out again after each interruption, so signals cannot stretch the
        // wait. It stops at zero because a negative timeout would make `poll` wait forever.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = ::poll(&readable, 1, milliseconds < 0 ? -1 : static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t got = ::read(watchPipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        return got == 1;
    }
}

void endAsTheSignalWould(int number)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
    ::kill(::getpid(), number);
    // SIGINT's default may be ignored by a parent's choice.
    ::_exit(128 + number);
}

void watch()
{
    char byte = 0;
    while (nextByte(-1, byte)) {
        if (byte == 0) return;
        const int number = byte;
        char later = 0;
        // A zero here is the destructor's stop byte, so the watch leaves without ending the
        // process.
        if (nextByte(TerminationSignals::heardWithinMs, later) && later == 0) return;
        if (!heard.load()) endAsTheSignalWould(number);
        // Heard: the quit ends the process, or this does.
        while (nextByte(quitWithinMs + TerminationSignals::heardWithinMs, later))
            if (later == 0) return;
        // Reached after 3000 ms (2000 + 1000) with no byte; a further signal starts that wait
        // again.
        endAsTheSignalWould(number);
    }
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    // Descriptors left by an earlier instance are used again. On failure the signals keep the
    // handling they had.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    if (watchPipe[0] < 0 && ::pipe2(watchPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    heard.store(false);
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        heard.store(true);
        Q_EMIT received();
    });
    watch_ = std::thread(watch);
    // Handlers go in last, once both pipes and the watch exist to take their bytes.
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    // The join is needed: destroying a `std::thread` that is still joinable terminates the
    // program.
    if (watch_.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t written = ::write(watchPipe[1], &stop, 1);
        watch_.join();
    }
}

}  // namespace tarnel

#include "moc_TerminationSignals.cpp"
