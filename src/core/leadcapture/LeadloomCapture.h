#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel::LeadloomCapture {

// The lead service's production address (a setting of the build): used when no address is typed.
std::string_view defaultBaseURL();
// A local development address, plain HTTP on the local host with a port (a setting of the build).
std::string_view localDevelopmentURL();

inline constexpr std::size_t maxPictures = 10;
// A picture of exactly this size is accepted.
inline constexpr std::size_t maxPictureBytes = 6'291'456;
// Unicode scalars of the trimmed note.
inline constexpr std::size_t maxNoteCharacters = 20'000;
// Bytes of the whole multipart body.
inline constexpr std::size_t maxRequestBytes = 41'943'040;
// A stored token with this much time left or less is not used.
inline constexpr std::chrono::seconds renewalMargin{600};
inline constexpr std::chrono::seconds sendTimeout{120};

// The origin address of the lead service for the text typed in Settings ("scheme://host[:port]",
// never a path): the production address when blank; HTTPS anywhere, HTTP only on the local host.
// Throws a LeadloomCaptureError of kind settings otherwise.
std::string baseURL(std::string_view text);

// The comparison key of an address: lower-cased scheme and host and the port, the scheme's default
// when none is written, so "https://a" and "https://A:443" compare equal.
std::string origin(std::string_view url);

// The service's operation at `path` ("api/capture"): the origin address, a slash and the path.
std::string endpoint(std::string_view baseURL, std::string_view path);

}  // namespace tarnel::LeadloomCapture
