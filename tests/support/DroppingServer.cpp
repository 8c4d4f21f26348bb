/*
 * Runs a small HTTP server on the loopback address, with one thread that accepts and one more for
 * each connection. serve() starts a talk() for every accepted connection, which reads a request
 * and answers it; the first connection alone then waits for a second request and is shut down
 * instead of answered. The sockets stay in `connections_` until the destructor, which ends the
 * threads before it closes them.
 */
#include "support/DroppingServer.h"

#include "support/LoopbackListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace tarnel::testing {

namespace {

constexpr std::string_view shortAnswer =
    "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Type: application/json\r\n\r\n{}";

// The Content-Length of a request head, 0 when it names none.
std::size_t contentLength(const std::string& head)
{
    // The leading line break lets the name match only at the start of a header line, not inside
    // another name or value.
    constexpr std::string_view field = "\r\ncontent-length:";
    std::string lowered = head;
    for (char& character : lowered) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    const auto found = lowered.find(field);
    if (found == std::string::npos) return 0;
    // Lowering the case moves no characters, so a position found in `lowered` is good in `head`
    // too. strtoul skips the blank after the colon and stops at the line's end.
    return std::strtoul(head.c_str() + found + field.size(), nullptr, 10);
}

// With MSG_NOSIGNAL a client that has gone away makes send fail, where SIGPIPE would end the whole
// test process.
void answer(int connection) { (void)::send(connection, shortAnswer.data(), shortAnswer.size(), MSG_NOSIGNAL); }

}  // namespace

DroppingServer::DroppingServer()
{
    listener_ = openLoopbackListener(port_);
    thread_ = std::thread([this] { serve(); });
}

DroppingServer::~DroppingServer()
{
    // Set before the listener is shut down, so that the accepting loop, once woken, finds it and
    // ends.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    // After this join nothing adds to `connections_` or `talks_`, so the loops below see them
    // complete.
    thread_.join();
    {
        // Wakes the connections still waiting for a request.
        std::lock_guard lock(mutex_);
        for (const int connection : connections_) ::shutdown(connection, SHUT_RDWR);
    }
    for (auto& talk : talks_) talk.join();
    // Closed only after the threads are joined: a descriptor closed earlier could be given out
    // again while a thread still reads from it.
    for (const int connection : connections_) ::close(connection);
    ::close(listener_);
}

std::string DroppingServer::baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }

bool DroppingServer::readRequest(int connection)
{
    // Local to the call, so bytes past the end of this request are lost; the client has to wait
    // for the answer before it sends another.
    std::string received;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
        const auto count = ::recv(connection, buffer, sizeof(buffer), 0);
        if (count <= 0) return false;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    // With the head ending at 100 and a Content-Length of 20, the request is whole at 124 bytes,
    // the blank line's 4 included.
    const std::size_t wanted = headEnd + 4 + contentLength(received.substr(0, headEnd + 2));
    while (received.size() < wanted) {
        const auto count = ::recv(connection, buffer, sizeof(buffer), 0);
        if (count <= 0) return false;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    // Counts the request that goes unanswered as well, since talk() reads it through here.
    ++requests_;
    return true;
}

void DroppingServer::serve()
{
    bool first = true;
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The timeout brings the loop back to `stopping_` at least every 100 ms when no client
        // connects.
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.push_back(connection);
        // `first` is copied into the thread, so clearing it on the next line does not change what
        // this connection does.
        talks_.emplace_back([this, connection, first] { talk(connection, first); });
        first = false;
    }
}

void DroppingServer::talk(int connection, bool first)
{
    if (!readRequest(connection)) return;
    answer(connection);
    if (first && readRequest(connection)) {
        // The request that meets the closing connection goes unanswered.
        ::shutdown(connection, SHUT_RDWR);
    }
}

}  // namespace tarnel::testing
