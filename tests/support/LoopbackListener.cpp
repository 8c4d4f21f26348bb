/*
 * Opens a plain IPv4 socket that listens on the loopback interface only, and hands back both its
 * descriptor and the port the kernel chose.
 */
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tarnel::testing {

int openLoopbackListener(int& port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) throw std::runtime_error("No socket for a loopback test server.");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The zeroed address asks for port 0, so bind picks a free one; getsockname then writes the
    // real port into the same structure.
    if (::bind(listener, generic, length) != 0 || ::listen(listener, 8) != 0 ||
        ::getsockname(listener, generic, &length) != 0) {
        ::close(listener);
        throw std::runtime_error("A loopback test server could not listen.");
    }
    port = ntohs(address.sin_port);
    return listener;
}

}  // namespace tarnel::testing
