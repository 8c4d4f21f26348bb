/*
 * Checks the plain values a capture is made of: the typed server address and its origin, a
 * picture's format, a batch of pictures with a note, and the access token. Refusals go through
 * refusalOf, which turns a throw into a value, so a test compares one complete expected error
 * instead of picking it apart. Nothing here touches the network or a file, and each test builds
 * its own input, so the tests can run in any order.
 */
#include "core/common/Json.h"
#include "core/leadcapture/LeadloomCapture.h"
#include "core/leadcapture/LeadloomCaptureBatch.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/leadcapture/LeadloomCaptureToken.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnel {
namespace {

using Kind = LeadloomCaptureError::Kind;

// Only a LeadloomCaptureError is caught; another exception leaves through here and fails the test
// by itself. When nothing is thrown the failure is recorded and a placeholder error returned, so
// the caller's comparison still has a value to work with.
LeadloomCaptureError refusalOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const LeadloomCaptureError& error) {
        return error;
    }
    ADD_FAILURE() << "no refusal";
    return LeadloomCaptureError(Kind::unexpected, "");
}

// Built from the two address constants, so changing either one needs no edit here.
std::string general()
{
    return "Enter Leadloom's address, such as " + std::string(LeadloomCapture::defaultBaseURL()) + " or "
        + std::string(LeadloomCapture::localDevelopmentURL()) + ".";
}

TEST(LeadloomCaptureAddress, AcceptsHttpsAnywhereAndHttpOnlyOnTheLocalHost)
{
    struct Case {
        const char* typed;
        // nullptr stands for the default address, expected when only whitespace was typed.
        const char* result;
    };
    const std::vector<Case> cases{
        {"", nullptr},
        {"  \n ", nullptr},
        {"http://LOCALHOST:8080/", "http://LOCALHOST:8080"},
        {"HTTP://127.0.0.1:9000/", "http://127.0.0.1:9000"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {" https://Leads.Example ", "https://Leads.Example"},
        {"https://leads.example:8443", "https://leads.example:8443"},
    };
    for (const Case& c : cases) {
        const std::string expected = c.result ? c.result : std::string(LeadloomCapture::defaultBaseURL());
        EXPECT_EQ(LeadloomCapture::baseURL(c.typed), expected) << c.typed;
    }
}

TEST(LeadloomCaptureAddress, RefusesWithTheSchemeTextOrTheGeneralText)
{
    const std::string scheme = "Leadloom's address must start with https:// (http:// only for localhost).";
    struct Case {
        const char* typed;
        std::string message;
    };
    // The scheme text answers an address that reads well but has the wrong scheme for its host, so
    // ftp is refused even on localhost. The rest get the general text: a path, user name, missing
    // scheme or missing host, and also a bare "?" or "#" with nothing after it.
    const std::vector<Case> cases{
        {"http://leads.example", scheme},
        {"ftp://localhost", scheme},
        {"https://leads.example/x?y", general()},
        {"https://leads.example/x", general()},
        {"https://leads.example?", general()},
        {"https://leads.example#", general()},
        {"https://me@leads.example", general()},
        {"leads.example", general()},
        {"https://", general()},
        {"https://leads example", general()},
    };
    for (const Case& c : cases) {
        const auto error = refusalOf([&] { LeadloomCapture::baseURL(c.typed); });
        EXPECT_EQ(error, LeadloomCaptureError(Kind::settings, c.message)) << c.typed;
    }
}

TEST(LeadloomCaptureAddress, OriginLowerCasesAndFillsTheDefaultPort)
{
    EXPECT_EQ(LeadloomCapture::origin("https://Leads.Example"), "https://leads.example:443");
    EXPECT_EQ(LeadloomCapture::origin("HTTPS://leads.example:443/"), "https://leads.example:443");
    EXPECT_EQ(LeadloomCapture::origin("http://localhost"), "http://localhost:80");
    EXPECT_EQ(LeadloomCapture::origin("http://localhost:8080/x"), "http://localhost:8080");
    // A scheme without a known default port gets -1 instead of a throw.
    EXPECT_EQ(LeadloomCapture::origin("ftp://host"), "ftp://host:-1");
}

TEST(LeadloomPictureType, TellsTheFormatFromAtMostTwelveBytes)
{
    using T = LeadloomPictureType;
    EXPECT_EQ(sniff(std::string("\x89PNG\r\n\x1a\n", 8)), T::png);
    EXPECT_EQ(sniff("\xFF\xD8\xFF"), T::jpeg);
    // WEBP stands after RIFF and four other bytes, so 4 + 4 + 4 = 12 bytes are needed; the next
    // case has 11 and isn't recognised.
    EXPECT_EQ(sniff("RIFF\x01\x02\x03\x04WEBPVP8 "), T::webp);
    EXPECT_EQ(sniff("RIFF\x01\x02\x03\x04WEB"), std::nullopt);
    EXPECT_EQ(sniff("\xFF\xD8"), std::nullopt);
    EXPECT_EQ(sniff("GIF89a"), std::nullopt);
    EXPECT_EQ(mime(T::jpeg), "image/jpeg");
    EXPECT_EQ(fileExtension(T::jpeg), "jpg");
    EXPECT_EQ(fileExtension(T::webp), "webp");
    EXPECT_FALSE(LeadloomCapturePicture::make("plain text"));
}

// Only the first three bytes are JPEG; the filler sets the size. Ask for at least 3, as the
// replacement makes a shorter string 3 bytes long. The result of make can be dereferenced because
// this header is recognised.
LeadloomCapturePicture jpegOf(std::size_t size)
{
    std::string data(size, 'x');
    data.replace(0, 3, "\xFF\xD8\xFF");
    return *LeadloomCapturePicture::make(std::move(data));
}

TEST(LeadloomCaptureBatch, ValidatesInOrderWithItsCodes)
{
    LeadloomCaptureBatch batch;
    // These break two rules at once, 11 pictures and each a byte too large, which shows that the
    // count is checked before the sizes. "Remove 1" is 11 - 10.
    batch.pictures.assign(11, jpegOf(LeadloomCapture::maxPictureBytes + 1));
    EXPECT_EQ(refusalOf([&] { batch.validate(); }),
        LeadloomCaptureError(Kind::batch, "Send at most 10 pictures at a time. Remove 1.", "too_many_images"));
    // Room stops at zero; an unsigned 10 - 11 would wrap to a huge number.
    EXPECT_EQ(batch.room(), 0U);

    batch.pictures.assign(2, jpegOf(LeadloomCapture::maxPictureBytes));
    batch.validate();
    // The limit itself passes, one byte more doesn't. The message counts from 1, so index 2 is
    // "Picture 3".
    batch.pictures.push_back(jpegOf(LeadloomCapture::maxPictureBytes + 1));
    EXPECT_EQ(refusalOf([&] { batch.validate(); }),
        LeadloomCaptureError(Kind::batch, "Picture 3 is larger than 6 MB. Remove it or grab a smaller part of the screen.",
            "image_too_large"));
    // Room counts pictures whatever their size: 10 - 3 = 7.
    EXPECT_EQ(batch.room(), 7U);

    LeadloomCaptureBatch blank;
    blank.note = "  \n\t ";
    EXPECT_TRUE(blank.isEmpty());
    EXPECT_EQ(refusalOf([&] { blank.validate(); }), LeadloomCaptureError(Kind::batch, "Add a screenshot or photo, or write a note."));
}

TEST(LeadloomCaptureBatch, CountsTheTrimmedNoteInScalars)
{
    LeadloomCaptureBatch batch;
    std::string note;
    // Each "é" is one scalar but two bytes in UTF-8, so a limit counted in bytes would refuse this
    // note at half its length. The whitespace put around it below must not count either.
    for (std::size_t i = 0; i < LeadloomCapture::maxNoteCharacters; ++i) note += "é";
    batch.note = "\n\n  " + note + "  \n";
    batch.validate();
    EXPECT_EQ(batch.noteText(), note);
    batch.note = note + "é";
    EXPECT_EQ(refusalOf([&] { batch.validate(); }),
        LeadloomCaptureError(Kind::batch, "Keep the note under 20,000 characters.", "text_too_long"));
}

TEST(LeadloomCaptureToken, ChecksItsFormAndWhenItMayBeUsed)
{
    const std::string prefix(LeadloomCaptureToken::prefix());
    // 42 letters and "-" make the 43 characters required after the prefix. A trailing newline must
    // fail too, or it would travel along with the token.
    EXPECT_TRUE(LeadloomCaptureToken::wellFormed(prefix + std::string(42, 'a') + "-"));
    EXPECT_FALSE(LeadloomCaptureToken::wellFormed(prefix + std::string(42, 'a')));
    EXPECT_FALSE(LeadloomCaptureToken::wellFormed(prefix + std::string(43, 'a') + "\n"));
    EXPECT_FALSE(LeadloomCaptureToken::wellFormed(prefix + std::string(42, 'a') + "."));
    const std::string body43(43, 'a');
    EXPECT_FALSE(LeadloomCaptureToken::wellFormed(body43));

    const Date now = Date::fromReferenceSeconds(800'000'000);
    // make() stores the origin, not the address as given, so the same host on port 8443 below
    // doesn't match.
    const auto token = LeadloomCaptureToken::make("t", now.advanced(601.0), "https://Leads.Example/");
    EXPECT_EQ(token.leadloom, "https://leads.example:443");
    EXPECT_TRUE(token.usable("https://leads.example:443", now));
    EXPECT_FALSE(token.usable("https://leads.example:8443", now));
    EXPECT_FALSE(token.usable("https://leads.example", now.advanced(1.0)));
}

TEST(LeadloomCaptureToken, ReadsAndWritesItsThreeKeys)
{
    const auto token = LeadloomCaptureToken::make("abc", Date::fromReferenceSeconds(788'918'400), "http://localhost:8080");
    const Json json = token;
    // The keys come out in name order, and the expiry is a floating-point number of reference
    // seconds, hence the ".0".
    EXPECT_EQ(writeJson(json), R"({"accessToken":"abc","expiresAt":788918400.0,"leadloom":"http://localhost:8080"})");
    EXPECT_EQ(json.get<LeadloomCaptureToken>(), token);

    // Each text is valid JSON, so the throw comes from the conversion: a missing key, a wrong type
    // or a non-object is an error and never a default value.
    for (const char* text : {R"({"accessToken":"abc","expiresAt":1})", R"({"accessToken":1,"expiresAt":1,"leadloom":"x"})",
             R"({"accessToken":"a","expiresAt":"1","leadloom":"x"})", "[]"}) {
        EXPECT_ANY_THROW((void)parseJson(text)->get<LeadloomCaptureToken>()) << text;
    }
}

}  // namespace
}  // namespace tarnel
