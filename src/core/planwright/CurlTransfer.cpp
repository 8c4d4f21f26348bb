/*
 * Runs one HTTP transfer on a libcurl multi handle until it ends, fails, is stopped or runs out of
 * time. CurlTransfer::run sets up the handle and drives the loop; from inside that loop libcurl
 * calls onHeader, onBody and onProgress, which note activity, the head and any failure in one
 * TransferState. A sink's exception must not unwind through libcurl's C code, so a callback stores
 * it and returns 0, and `run` throws it again after the loop.
 */
#include "core/planwright/CurlTransfer.h"

#include "core/common/Clock.h"
#include "core/common/Text.h"
#include "core/planwright/TransportError.h"

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tarnel {

namespace {

// How long one wait for network activity may last before the clock and the limits are looked at
// again; stop requests wake the wait at once.
constexpr int pollMilliseconds = 50;

// Concurrent first callers wait here until the single global set-up has finished.
void initializeCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// These deleters free the libcurl objects on every way out of a function, a throw from `check`
// included.
struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What the libcurl callbacks share with the transfer loop; all of it runs on the calling thread.
struct TransferState {
    // Activity starts counting at construction, so time spent connecting uses up the idle limit
    // too.
    TransferState(Clock& transferClock, const CurlTransfer::Sinks& transferSinks)
        : clock(transferClock), sinks(transferSinks), lastActivity(transferClock.monotonic())
    {
    }

    Clock& clock;
    const CurlTransfer::Sinks& sinks;
    Clock::Instant lastActivity;
    curl_off_t uploaded = 0;
    std::size_t received = 0;
    std::size_t answerLimit = 0;
    // The head being collected; each new status line replaces it. It stays after delivery as the
    // result of `run`, and trailer fields that follow the body are added to it as well.
    std::optional<HTTPResponse> pendingHead;
    bool headDelivered = false;
    std::exception_ptr failure;

    void moved() { lastActivity = clock.monotonic(); }
};

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// "HTTP/1.1 302 Found" → 302; nothing when the line is not a status line.
std::optional<int> statusOfLine(std::string_view line)
{
    if (line.substr(0, 5) != "HTTP/") return std::nullopt;
    const auto space = line.find(' ');
    // Makes sure three characters follow the blank: in "HTTP/2 200" the blank is at 6, so at least
    // 10 characters are needed and the digits are at 7 to 9.
    if (space == std::string_view::npos || line.size() < space + 4) return std::nullopt;
    int status = 0;
    for (std::size_t index = space + 1; index < space + 4; ++index) {
        const char digit = line[index];
        if (digit < '0' || digit > '9') return std::nullopt;
        status = status * 10 + (digit - '0');
    }
    return status;
}

// Called once for each complete header line, with the status line and the closing blank line among
// them. Returning anything but `length` makes libcurl end the transfer.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& state = *static_cast<TransferState*>(user);
    const std::size_t length = size * count;
    state.moved();
    try {
        const std::string_view line(data, length);
        if (const auto status = statusOfLine(line)) {
            // Starting afresh keeps the fields of an interim 100 head out of the final 200 head.
            state.pendingHead = HTTPResponse{*status, {}};
        } else if (trimmed(line).empty()) {
            // End of one head; 1xx heads are interim and the final one follows.
            if (state.pendingHead && state.pendingHead->status >= 200 && !state.headDelivered) {
                state.headDelivered = true;
                if (state.sinks.head) state.sinks.head(*state.pendingHead);
            }
        } else if (state.pendingHead) {
            // Only the first colon splits, so "X-Time: 10:30" gives the value "10:30". A line
            // without a colon is ignored.
            const auto colon = line.find(':');
            if (colon != std::string_view::npos)
                state.pendingHead->headers.add(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
        }
    } catch (...) {
        state.failure = std::current_exception();
        return 0;
    }
    return length;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& state = *static_cast<TransferState*>(user);
    const std::size_t length = size * count;
    state.moved();
    // Body bytes are accepted only after a final head, so the body sink never runs before the head
    // sink.
    if (!state.headDelivered) {
        state.failure = std::make_exception_ptr(TransportError(TransportError::Code::badServerResponse));
        return 0;
    }
    // Counted before the hand-over, so the sink sees no byte past the limit. With a limit of 10,
    // pieces of 6 and 4 pass, and one more byte fails. This also covers answers that announce no
    // length.
    state.received += length;
    if (state.received > state.answerLimit) {
        state.failure = std::make_exception_ptr(TransportError(TransportError::Code::answerTooLarge));
        return 0;
    }
    try {
        if (state.sinks.body) state.sinks.body(std::string_view(data, length));
    } catch (...) {
        state.failure = std::current_exception();
        return 0;
    }
    return length;
}

// libcurl calls this even when nothing moves, so only a changed upload count is activity. Received
// data is noted by the other two callbacks. Returning 0 lets the transfer go on.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploadNow)
{
    auto& state = *static_cast<TransferState*>(user);
    if (uploadNow != state.uploaded) {
        state.uploaded = uploadNow;
        state.moved();
    }
    return 0;
}

TransportError errorOf(CURLcode code, const char* message)
{
    using Code = TransportError::Code;
    // The transfer's own message says more than the general text for the code, but libcurl may
    // leave it empty.
    std::string detail = message && *message ? message : curl_easy_strerror(code);
    switch (code) {
    // `run` measures its limits itself and throws directly; this case is for time-outs that
    // libcurl finds, such as its default limit on connecting.
    case CURLE_OPERATION_TIMEDOUT:
        return TransportError(Code::timedOut, detail);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return TransportError(Code::cannotConnect, detail);
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return TransportError(Code::connectionLost, detail);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return TransportError(Code::secureConnectionFailed, detail);
    // Addresses of other schemes never reach libcurl, so here the server spoke no HTTP we know.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
        return TransportError(Code::badServerResponse, detail);
    case CURLE_FILESIZE_EXCEEDED:
        return TransportError(Code::answerTooLarge, detail);
    case CURLE_URL_MALFORMAT:
        return TransportError(Code::badURL, detail);
    default:
        return TransportError(Code::failed, detail);
    }
}

// Requires a written scheme, because libcurl would guess one for an address without it. Upper-case
// schemes pass.
bool isWebAddress(std::string_view url)
{
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    const std::string scheme = text::lowercased(url.substr(0, colon));
    return scheme == "http" || scheme == "https";
}

// A refused option ends the call before anything is sent, so no transfer runs with, say, its TLS
// checks not set.
void check(CURLcode code)
{
    if (code != CURLE_OK) throw errorOf(code, nullptr);
}

// The request's headers, with the fields libcurl would otherwise add on its own taken out.
std::unique_ptr<curl_slist, ListDeleter> headerList(const HTTPRequest& request, bool withBody)
{
    curl_slist* list = nullptr;
    const auto append = [&list](const std::string& line) {
        // On failure libcurl returns null and leaves the old list alone, so it has to be freed
        // here before the throw; no unique_ptr owns it yet.
        curl_slist* longer = curl_slist_append(list, line.c_str());
        if (!longer) {
            curl_slist_free_all(list);
            throw TransportError(TransportError::Code::failed, "out of memory");
        }
        list = longer;
    };
    // In libcurl's syntax "Name:" removes a field, while "Name;" sends it with an empty value.
    for (const auto& [name, value] : request.headers.fields()) append(value.empty() ? name + ";" : name + ": " + value);
    // No "Expect: 100-continue" pause before larger bodies.
    append("Expect:");
    // With a body set this way libcurl would add a form content type of its own; the bare name
    // prevents that when the caller gave none.
    if (withBody && !request.headers.value("Content-Type")) append("Content-Type:");
    return std::unique_ptr<curl_slist, ListDeleter>(list);
}

}  // namespace

CurlShare::CurlShare()
{
    initializeCurlOnce();
    CURLSH* share = curl_share_init();
    if (!share) throw TransportError(TransportError::Code::failed, "libcurl could not share connections");
    curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &CurlShare::lock);
    curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &CurlShare::unlock);
    // The callbacks find the mutexes through this pointer, so the object must stay at its address
    // while the share exists.
    curl_share_setopt(share, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    handle_ = share;
}

// Transfers using this share must have ended, since libcurl doesn't free a share that is still in
// use.
CurlShare::~CurlShare() { curl_share_cleanup(static_cast<CURLSH*>(handle_)); }

void CurlShare::lock(void*, int data, int, void* user)
{
    // The kind of data picks the mutex, so connection and name look-up data don't block each
    // other. `unlock` must compute the same index.
    static_cast<CurlShare*>(user)->mutexes_.at(static_cast<std::size_t>(data) % 8).lock();
}

void CurlShare::unlock(void*, int data, void* user)
{
    static_cast<CurlShare*>(user)->mutexes_.at(static_cast<std::size_t>(data) % 8).unlock();
}

HTTPResponse CurlTransfer::run(const HTTPRequest& request, Limits limits, Clock& clock, const Sinks& sinks,
                               std::stop_token stop, const CurlShare* share)
{
    using Code = TransportError::Code;
    // A request stopped beforehand sends nothing.
    if (stop.stop_requested()) throw TransportError(Code::cancelled);
    if (!isWebAddress(request.url)) throw TransportError(Code::badURL, request.url);
    initializeCurlOnce();

    // Everything libcurl points to is declared before its handles, so it outlives them.
    TransferState state(clock, sinks);
    state.answerLimit = request.answerLimit;
    // Zeroed because libcurl may fail without writing a message, and errorOf then falls back on
    // the code's text.
    char errorText[CURL_ERROR_SIZE] = {};
    // A method other than GET and HEAD counts as having a body even when it is empty, so an empty
    // POST goes out with a length of 0.
    const bool withBody = !request.body.empty() || (request.method != "GET" && request.method != "HEAD");
    const auto headers = headerList(request, withBody);

    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) throw TransportError(Code::failed, "libcurl could not start a transfer");
    CURL* handle = easy.get();

    check(curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str()));
    if (share) check(curl_easy_setopt(handle, CURLOPT_SHARE, static_cast<CURLSH*>(share->handle())));
    check(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https"));
    // Keeps libcurl from using signals for time-outs, which would disturb other threads of the
    // process.
    check(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
    check(curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L));
    // libcurl quietly sends a request again when a kept-open connection closes before any answer,
    // though the server may have acted on it; a write therefore always gets a connection of its own.
    if (request.method != "GET" && request.method != "HEAD") check(curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L));
    // A proxy's answer to CONNECT is not the server's head.
    check(curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L));
    check(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L));
    // The value 2 demands that the certificate names the host; the option above checks only who
    // signed it.
    check(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L));
    check(curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText));
    check(curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get()));
    check(curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onHeader));
    check(curl_easy_setopt(handle, CURLOPT_HEADERDATA, &state));
    check(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onBody));
    check(curl_easy_setopt(handle, CURLOPT_WRITEDATA, &state));
    // An announced length past the limit ends the transfer before any of the body arrives.
    check(curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.answerLimit)));
    // Progress calls are off by default; without them a long upload would look idle and time out.
    check(curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L));
    check(curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress));
    check(curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &state));
    if (request.method == "HEAD") {
        check(curl_easy_setopt(handle, CURLOPT_NOBODY, 1L));
    } else if (withBody) {
        // The explicit size lets the body hold zero bytes. libcurl reads the body in place, so
        // `request` must stay unchanged until the transfer ends.
        check(curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
        check(curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data()));
        // Setting a body makes libcurl use POST; this replaces only the method word, for example
        // with PUT.
        if (request.method != "POST") check(curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
    } else if (request.method != "GET") {
        check(curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
    }

    if (curl_multi_add_handle(multi.get(), handle) != CURLM_OK)
        throw TransportError(Code::failed, "libcurl could not start a transfer");
    // Takes the easy handle out of the multi handle on every way out, before either is freed.
    struct Detach {
        CURLM* multi;
        CURL* easy;
        ~Detach() { curl_multi_remove_handle(multi, easy); }
    } detach{multi.get(), handle};
    // Declared after the handles so it is gone before they are: a stop wakes the wait at once.
    std::stop_callback wake(stop, [target = multi.get()] { curl_multi_wakeup(target); });

    const Clock::Instant start = clock.monotonic();
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            throw TransportError(Code::failed, "libcurl could not go on with the transfer");
        // Tested before stop and time, so a transfer that finishes in this very step still returns
        // its answer.
        if (state.failure || running == 0) break;
        if (stop.stop_requested()) throw TransportError(Code::cancelled);
        const Clock::Instant now = clock.monotonic();
        // Reaching a limit exactly is enough. Moving data renews only the idle limit: with 10 s
        // idle and 120 s total, a slow but steady answer still ends at 120 s.
        if (now - state.lastActivity >= limits.idle || now - start >= limits.total) throw TransportError(Code::timedOut);
        curl_multi_poll(multi.get(), nullptr, 0, pollMilliseconds, nullptr);
    }
    // Comes before libcurl's result, which would show only that a callback refused data.
    if (state.failure) std::rethrow_exception(state.failure);

    CURLcode result = CURLE_OK;
    int left = 0;
    // `running` reaching 0 says only that the transfer is over; whether it succeeded is in this
    // message.
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == handle) result = message->data.result;
    if (result != CURLE_OK) throw errorOf(result, errorText);
    if (!state.headDelivered || !state.pendingHead) throw TransportError(Code::badServerResponse);
    return *state.pendingHead;
}

}  // namespace tarnel
