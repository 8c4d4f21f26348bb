/*
 * Serves one connection at a time on a thread of its own, from construction until the destructor
 * joins it. The destructor sets the stop flag before it shuts the listener down, and closes the
 * descriptor only after the join, because the thread uses it until then.
 */
#include "support/RawReplyServer.h"

#include "support/LoopbackListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarnel::testing {

RawReplyServer::RawReplyServer(std::string reply) : reply_(std::move(reply))
{
    listener_ = openLoopbackListener(port_);
    thread_ = std::thread([this] { serve(); });
}

RawReplyServer::~RawReplyServer()
{
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

std::string RawReplyServer::baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }

void RawReplyServer::serve()
{
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 100 ms limit lets the loop see the stop flag even when nobody connects.
        if (::poll(&waiting, 1, 100) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::string head;
        char buffer[4096];
        // The head may arrive in pieces, so it is gathered up to its blank line.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const auto received = ::recv(connection, buffer, sizeof(buffer), 0);
            if (received <= 0) break;
            head.append(buffer, static_cast<std::size_t>(received));
        }
        if (!reply_.empty()) (void)::send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
}

}  // namespace tarnel::testing
