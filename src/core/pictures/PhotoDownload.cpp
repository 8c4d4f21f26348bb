/*
 * Downloads one allowed address into memory with limits on time and size. The address is checked
 * first, then routed, then transferred, with the body collected through a sink. An answer over the
 * size limit comes back as status 413, while other transport failures are thrown.
 */
#include "core/pictures/PhotoDownload.h"

#include "core/common/TarnelError.h"
#include "core/pictures/StorefrontPhotos.h"
#include "core/planwright/TransportError.h"

namespace tarnel {

// The one share object is handed to each transfer, so it lives as long as the downloader.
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
    // The allowed check above applies to the address asked for, not to the one the route returns.
    request.url = route_ ? route_(address) : address;
    request.timeout = std::chrono::seconds(25);
    request.answerLimit = StorefrontPhotos::maxPhotoBytes;
    PhotoAnswer answer;
    // The size limit refuses an announced larger length before any of the body is read.
    const CurlTransfer::Sinks sinks{
        {},
        [&answer](std::string_view bytes) { answer.body.append(bytes); },
    };
    try {
        answer.status = CurlTransfer::run(request, {std::chrono::seconds(25), std::chrono::seconds(45)}, clock_, sinks,
                                          std::move(stop), share_.get())
                            .status;
    } catch (const TransportError& error) {
        if (error.code() != TransportError::Code::answerTooLarge) throw;
        // A fresh answer is returned so that bytes already collected are dropped.
        return PhotoAnswer{{}, 413};
    }
    return answer;
}

}  // namespace tarnel
