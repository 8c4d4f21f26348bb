#include "core/pictures/PhotoDownload.h"

#include "core/common/TarnelError.h"
#include "core/pictures/StorefrontPhotos.h"
#include "core/planwright/TransportError.h"

#include <charconv>

namespace tarnel {

namespace {

struct AnnouncedTooLarge {};

bool announcesTooMuch(const HTTPResponse& head)
{
    const auto length = head.headers.value("Content-Length");
    if (!length) return false;
    unsigned long long announced = 0;
    const auto [end, error] = std::from_chars(length->data(), length->data() + length->size(), announced);
    return error == std::errc() && end == length->data() + length->size() &&
           announced > StorefrontPhotos::maxPhotoBytes;
}

}  // namespace

PhotoDownload::PhotoDownload(Clock& clock, Route route)
    : clock_(clock), route_(std::move(route)), share_(std::make_unique<CurlShare>())
{
}

PhotoDownload::~PhotoDownload() = default;

PhotoAnswer PhotoDownload::operator()(const std::string& address, std::stop_token stop) const
{
    if (!StorefrontPhotos::isAllowed(address))
        throw TarnelError("Photos come only from " + StorefrontPhotos::storefrontHost() + ".");
    HTTPRequest request;
    request.url = route_ ? route_(address) : address;
    request.timeout = std::chrono::seconds(25);
    request.answerLimit = StorefrontPhotos::maxPhotoBytes;
    PhotoAnswer answer;
    const CurlTransfer::Sinks sinks{
        [](const HTTPResponse& head) {
            if (announcesTooMuch(head)) throw AnnouncedTooLarge{};
        },
        [&answer](std::string_view bytes) { answer.body.append(bytes); },
    };
    try {
        answer.status = CurlTransfer::run(request, {std::chrono::seconds(25), std::chrono::seconds(45)}, clock_, sinks,
                                          std::move(stop), share_.get())
                            .status;
    } catch (const AnnouncedTooLarge&) {
        return PhotoAnswer{{}, 413};
    } catch (const TransportError& error) {
        if (error.code() != TransportError::Code::answerTooLarge) throw;
        return PhotoAnswer{{}, 413};
    }
    return answer;
}

}  // namespace tarnel
