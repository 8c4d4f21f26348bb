/*
 * Delivers one quote to the running application over a Unix socket and turns the outcome into a
 * delivery. The key file supplies the shared secret, both ends trade nonces, and the body goes out
 * only after the listener's proof matches. The order matters: key, connection, peer's user,
 * nonces, server's proof, quote, answer. No state survives a call, so sending again starts with a
 * fresh read of the key.
 */
#include "core/handoff/QuoteHandOffClient.h"

#include "core/handoff/HandOffSocket.h"
#include "core/handoff/QuoteHandOffWire.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarnel::QuoteHandOffClient {

namespace {

// Reported for a failed read or write whatever its cause, so a connection the listener closes for
// being over its limit ends here too.
constexpr std::string_view lateAnswer = "Tarnel didn't answer in time.";

// The whole key file, or the errno of the failed read. Opened without blocking and read only when
// it is a regular file: a FIFO or a device in its place would otherwise hold the caller for good.
std::optional<std::string> readKeyFile(const std::filesystem::path& path, int& failure)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        failure = errno;
        return std::nullopt;
    }
    struct stat info {};
    // fstat looks at the opened descriptor, so the file checked is the file read. EINVAL rather
    // than ENOENT makes send() report a refusal, not an application that isn't running.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = EINVAL;
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            failure = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        content.append(buffer, static_cast<std::size_t>(count));
        // Checked after each append: sixteen full reads of 4096 bytes make exactly 65536 and pass,
        // and one more byte is refused.
        if (content.size() > 65536) {
            failure = EFBIG;
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return content;
}

}  // namespace

QuoteHandOffDelivery send(const QuoteHandOffRequest& request, const QuoteHandOffPlace& place, double deadline)
{
    namespace wire = QuoteHandOffWire;
    try {
        int failure = 0;
        const auto keyText = readKeyFile(place.keyFile(), failure);
        // stop() removes the key file, so a missing one counts as not running; one that exists but
        // can't be read is a refusal.
        if (!keyText && failure == ENOENT) return QuoteHandOffDelivery::notRunning();
        if (!keyText) return QuoteHandOffDelivery::refused("Tarnel's hand-off key couldn't be read.");
        const auto key = wire::parse(*keyText, {"v", "endpoint", "secret"});
        // Stays empty on any mismatch, so all of them share one message. The endpoint must equal
        // this place's socket path, which turns away a key file copied from another folder.
        std::optional<wire::Bytes> secret;
        if (key && key->at("endpoint").is_string() && key->at("endpoint").get<std::string>() == place.socket().string() &&
            key->at("secret").is_string())
            secret = wire::data(key->at("secret").get<std::string>());
        if (!secret) return QuoteHandOffDelivery::refused("Tarnel's hand-off key isn't in the expected form.");

        std::error_code error;
        const auto socket = HandOffSocket::connect(place.socket().string(), deadline, error);
        if (!socket) {
            // ENOENT is a missing socket file; ECONNREFUSED is one whose listener is gone, as
            // after a crash.
            if (error.value() == ENOENT || error.value() == ECONNREFUSED) return QuoteHandOffDelivery::notRunning();
            return QuoteHandOffDelivery::refused("Tarnel's hand-off channel couldn't be opened.");
        }
        const auto peer = socket->peerUser();
        if (!peer || *peer != ::geteuid()) return QuoteHandOffDelivery::refused(std::string(impostor));

        // New for each call and given to both proofs, so a proof from an earlier exchange doesn't
        // fit this one.
        const std::string clientNonce = wire::hex(wire::random(32));
        if (!socket->write(wire::line({{"v", wire::version}, {"nonce", clientNonce}})))
            return QuoteHandOffDelivery::refused(std::string(lateAnswer));
        const auto reply = socket->readLine(wire::helloLimit);
        if (!reply) return QuoteHandOffDelivery::refused(std::string(lateAnswer));
        const auto replyObject = wire::parse(*reply, {"v", "nonce", "proof"});
        if (!replyObject || !replyObject->at("nonce").is_string() || !replyObject->at("proof").is_string() ||
            !wire::isKey(replyObject->at("nonce").get<std::string>()))
            return QuoteHandOffDelivery::refused(std::string(impostor));
        const std::string serverNonce = replyObject->at("nonce").get<std::string>();
        // The quote goes out only to a listener that proved it knows the secret.
        if (!wire::same(replyObject->at("proof").get<std::string>(), wire::serverProof(*secret, clientNonce, serverNonce)))
            return QuoteHandOffDelivery::refused(std::string(impostor));

        // Built once, because the proof covers this exact text and the listener checks it before
        // parsing.
        const std::string body = request.body();
        if (!socket->write(wire::line({{"v", wire::version},
                                       {"body", body},
                                       {"proof", wire::clientProof(*secret, clientNonce, serverNonce, body)}})))
            return QuoteHandOffDelivery::refused(std::string(lateAnswer));
        const auto answer = socket->readLine(wire::answerLimit);
        if (!answer) return QuoteHandOffDelivery::refused(std::string(lateAnswer));
        const auto answerObject = wire::parse(*answer, {"v", "status", "message"});
        if (!answerObject || !answerObject->at("message").is_string())
            return QuoteHandOffDelivery::refused("Tarnel's answer couldn't be read.");
        const std::string message = answerObject->at("message").get<std::string>();
        const Json& status = answerObject->at("status");
        // A status that isn't text becomes an empty word and falls through to the last return, as
        // do "invalid", "refused" and "notRunning"; these reach the caller as a refusal with the
        // listener's message.
        const std::string word = status.is_string() ? status.get<std::string>() : std::string();
        if (word == "shown") return QuoteHandOffDelivery::shown();
        if (word == "replaced") return QuoteHandOffDelivery::replaced();
        if (word == "throttled") return QuoteHandOffDelivery::throttled();
        if (word == "unauthorized")
            return QuoteHandOffDelivery::refused("Tarnel's hand-off key changed while sending; send it again.");
        return QuoteHandOffDelivery::refused(message.empty() ? std::string("Tarnel refused it.") : message);
    } catch (const std::exception&) {
        return QuoteHandOffDelivery::refused("Tarnel's hand-off channel couldn't be opened.");
    }
}

}  // namespace tarnel::QuoteHandOffClient
