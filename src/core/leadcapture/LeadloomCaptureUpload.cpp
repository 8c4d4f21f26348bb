/*
 * Builds the upload and reads the answer to it. request() wraps the bytes from body() in a POST,
 * and receipt() turns the status and JSON into a receipt or, through failure(), into an error.
 * These functions are static and work from their arguments alone, so the client can build the
 * request once and send it again with a new token. Values from the service are checked before they
 * become part of an address.
 */
#include "core/leadcapture/LeadloomCaptureClient.h"

#include "core/common/Uuid.h"
#include "core/leadcapture/LeadloomCapture.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace tarnel {

namespace {

using Kind = LeadloomCaptureError::Kind;

// The id becomes part of the review address, so only 1 to 64 ASCII letters, digits, "_" and "-"
// pass; a slash, dot or "?" could change where the address leads.
bool isReceiptID(std::string_view id)
{
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The service's own review page is kept only on its own origin and under /capture/, so an answer
// cannot send the browser elsewhere.
bool isOwnReviewPage(std::string_view url, std::string_view baseURL)
{
    const auto address = WebAddress::parse(url);
    // A relative address has no scheme and is refused. On the right origin "/capture/a1" passes
    // and "/settings" doesn't.
    return address && address->scheme && LeadloomCapture::origin(url) == LeadloomCapture::origin(baseURL)
        && address->path.starts_with("/capture/");
}

}  // namespace

std::string LeadloomCaptureClient::defaultBoundary() { return "TarnelCapture-" + randomUUIDText(); }

// The boundary must not occur inside a picture or the note, as nothing here searches for it; the
// UUID in the default one makes a clash practically impossible.
std::string LeadloomCaptureClient::body(const LeadloomCaptureBatch& batch, std::string_view boundary)
{
    const auto note = batch.noteText();
    // An estimate that spares repeated copying of large pictures: 256 bytes for the headers of
    // each part, and two more shares for the note and the closing line. Two pictures add 1,024
    // bytes to the data; a wrong guess costs only a reallocation.
    std::size_t size = (note ? note->size() : 0) + 256 * (batch.pictures.size() + 2);
    for (const auto& picture : batch.pictures) size += picture.data.size();
    std::string bytes;
    bytes.reserve(size);

    const auto open = [&] {
        bytes += "--";
        bytes += boundary;
        bytes += "\r\n";
    };
    for (std::size_t index = 0; index < batch.pictures.size(); ++index) {
        const auto& picture = batch.pictures[index];
        open();
        bytes += "Content-Disposition: form-data; name=\"image\"; filename=\"picture-";
        bytes += std::to_string(index + 1);
        bytes += ".";
        bytes += fileExtension(picture.type);
        bytes += "\"\r\nContent-Type: ";
        bytes += mime(picture.type);
        bytes += "\r\n\r\n";
        bytes += picture.data;
        // This line break belongs to the delimiter that follows, not to the picture, so the
        // receiver gets the bytes unchanged.
        bytes += "\r\n";
    }
    if (note) {
        open();
        bytes += "Content-Disposition: form-data; name=\"text\"\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
        bytes += *note;
        bytes += "\r\n";
    }
    // The two hyphens after the boundary mark the end of the body; without them a receiver may
    // take it as cut off.
    bytes += "--";
    bytes += boundary;
    bytes += "--\r\n";
    return bytes;
}

HTTPRequest LeadloomCaptureClient::request(const LeadloomCaptureBatch& batch, std::string_view baseURL,
                                           std::string_view token, std::string_view boundary)
{
    HTTPRequest request;
    request.body = body(batch, boundary);
    // Measured on the finished body, so part headers count too. A batch can pass validate() and
    // fail here: six pictures of the largest size come to 37,748,736 bytes and fit, seven come to
    // 44,040,192 and don't.
    if (request.body.size() > LeadloomCapture::maxRequestBytes)
        throw LeadloomCaptureError(Kind::batch,
            "These pictures come to more than " + std::to_string(LeadloomCapture::maxRequestBytes / 1'048'576)
                + " MB. Remove some and send them separately.",
            "too_large");
    request.method = "POST";
    request.url = LeadloomCapture::endpoint(baseURL, "api/capture");
    // send() passes an empty token to have the size checked first, then sets this header again
    // once it holds a real one.
    request.headers.set("Authorization", "Bearer " + std::string(token));
    // Must name the same boundary body() was given, or the parts can't be told apart.
    request.headers.set("Content-Type", "multipart/form-data; boundary=" + std::string(boundary));
    request.headers.set("Accept", "application/json");
    request.timeout = LeadloomCapture::sendTimeout;
    return request;
}

LeadloomCaptureReceipt LeadloomCaptureClient::receipt(int status, std::string_view body, std::string_view baseURL)
{
    auto parsed = parseJson(body);
    const Json* answer = parsed && parsed->is_object() ? &*parsed : nullptr;
    // The status decides before the content does, so a refusal with an unreadable body still gets
    // the error for its status.
    if (status != 200 && status != 202) throw failure(status, answer);

    const auto id = answer ? answer->find("id") : Json::const_iterator();
    // The null test has to stay first, since the tests after it use `answer`.
    if (!answer || id == answer->end() || !id->is_string() || !isReceiptID(id->get_ref<const std::string&>()))
        throw LeadloomCaptureError(Kind::unexpected,
            "Leadloom took the capture but its answer couldn't be read. Open Leadloom's Capture page to review it.");
    LeadloomCaptureReceipt receipt{id->get<std::string>(), LeadloomCapture::endpoint(baseURL, "capture/" + id->get<std::string>())};
    if (const auto review = answer->find("reviewUrl"); review != answer->end() && review->is_string()
        && isOwnReviewPage(review->get_ref<const std::string&>(), baseURL))
        receipt.reviewURL = review->get<std::string>();
    return receipt;
}

LeadloomCaptureError LeadloomCaptureClient::failure(int status, const Json* json)
{
    std::optional<std::string> code;
    const Json* description = nullptr;
    if (json && json->is_object()) {
        if (const auto found = json->find("code"); found != json->end() && found->is_string())
            code = found->get<std::string>();
        // Taken whatever its type; readable() turns down anything but a text, and the fixed
        // sentence is used instead.
        if (const auto found = json->find("error"); found != json->end()) description = &*found;
    }
    const auto describedOr = [&](std::string_view fixed) { return readable(description).value_or(std::string(fixed)); };
    switch (status) {
    case 400:
    case 413:
    case 415:
        return LeadloomCaptureError(Kind::batch, describedOr("Leadloom couldn't read these pictures."), code);
    case 401:
        return LeadloomCaptureError(Kind::signIn, describedOr("Leadloom's sign-in has expired. Sign in again."),
                                    code ? code : std::optional<std::string>("invalid_token"));
    case 403:
        return LeadloomCaptureError(
            Kind::noAccess, describedOr("Your Zoho CRM user no longer gives you access to Leadloom."), code);
    case 429:
        return LeadloomCaptureError(
            Kind::limit, describedOr("Leadloom is still reading your earlier captures. Try again in a minute."), code);
    case 503:
        return LeadloomCaptureError(Kind::unavailable, describedOr("Leadloom's AI reading isn't set up right now."), code);
    default:
        // The service's own text is left out here; a 500 reads "Leadloom answered 500. Try again
        // later."
        return LeadloomCaptureError(
            Kind::unexpected, "Leadloom answered " + std::to_string(status) + ". Try again later.", code);
    }
}

}  // namespace tarnel
