// How a quote picture carries its quote and its print density in the PNG's own chunks.
#include "core/pictures/PictureQuote.h"

#include "core/common/Json.h"
#include "core/common/TarnelError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace tarnel {
namespace {

constexpr const char* notPng = "This isn't a PNG picture.";
constexpr const char* tooLong =
    "This quote is too long to store in its picture. Shorten its item descriptions, then create the picture again.";
constexpr const char* tooLarge = "This picture is too large to be a quote picture.";
constexpr const char* noQuote = "This picture doesn't hold a quote. Only pictures made by Tarnel can be imported. Apps "
                                "such as Messenger and WhatsApp remove the quote when they send a picture.";
constexpr const char* unreadablePicture = "This picture could not be read.";
constexpr const char* unreadableQuote = "This picture's quote could not be read.";
constexpr const char* newerQuote = "This picture was made by a newer Tarnel. Update Tarnel, then import it again.";

// The keyword and its 0x00: how a payload chunk's data begins.
constexpr std::size_t keywordPrefix = PictureQuote::keyword.size() + 1;

// The size test comes first so that the prefix lies inside the chunk's data. The 0x00 must follow
// the keyword directly, so a longer keyword that merely begins the same way does not match.
bool isPayload(std::span<const std::uint8_t> bytes, const png::Chunk& chunk)
{
    if (chunk.type != "iTXt" || chunk.dataSize < keywordPrefix) return false;
    const auto data = bytes.subspan(chunk.dataStart, keywordPrefix);
    return std::equal(PictureQuote::keyword.begin(), PictureQuote::keyword.end(), data.begin()) &&
           data[PictureQuote::keyword.size()] == 0;
}

void appendWhole(PngBytes& out, std::span<const std::uint8_t> bytes, const png::Chunk& chunk)
{
    png::append(out, bytes.subspan(chunk.wholeStart, chunk.wholeEnd - chunk.wholeStart));
}

// The JSON text of an "iTXt" payload: past the flags, the language tag and the translated keyword.
std::optional<std::string_view> payloadText(std::span<const std::uint8_t> data)
{
    // The first byte is the compression flag; the second, the compression method, means nothing
    // for plain text and is skipped.
    if (data.size() < 2 || data[0] != 0) return std::nullopt;  // compressed payloads are not read
    std::size_t at = 2;
    // Each of the two fields ends with a 0x00. For the bytes 0, 0, 0, 0 that embedded() leaves
    // after the keyword's own zero, the position goes from 2 to 3 to 4, where the JSON starts.
    for (int field = 0; field < 2; ++field) {
        if (at >= data.size()) return std::nullopt;
        const auto end = std::find(data.begin() + static_cast<std::ptrdiff_t>(at), data.end(), std::uint8_t{0});
        if (end == data.end()) return std::nullopt;
        at = static_cast<std::size_t>(end - data.begin()) + 1;
    }
    // A view into the picture's bytes, valid only as long as they are. It may be empty, which
    // fromPayload then refuses as JSON.
    return std::string_view(reinterpret_cast<const char*>(data.data() + at), data.size() - at);
}

std::string stringOrEmpty(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Strict about the version and the text, lenient about the rest: a missing or mistyped sheet field
// becomes empty instead of failing the import.
PictureQuote fromPayload(std::string_view text)
{
    if (text.size() > PictureQuote::maxPayloadBytes) throw TarnelError(unreadableQuote);
    // With exceptions turned off, a syntax error comes back as a discarded value and gets the same
    // message as any other broken payload.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw TarnelError(unreadableQuote);
    const auto version = json.find("version");
    if (version != json.end() && version->is_number_integer()) {
        // Unsigned values are compared as unsigned, because one above the signed 64-bit range
        // would turn negative and not count as newer. So 2 asks for an update, while 0, -1, 1.0
        // and "1" fall through to the unreadable message below.
        if (version->is_number_unsigned() ? version->get<std::uint64_t>() > 1 : version->get<std::int64_t>() > 1)
            throw TarnelError(newerQuote);
    }
    if (version == json.end() || !version->is_number_integer() || version->get<std::int64_t>() != 1)
        throw TarnelError(unreadableQuote);
    const auto text_ = json.find("text");
    if (text_ == json.end() || !text_->is_string()) throw TarnelError(unreadableQuote);

    PictureQuote quote;
    quote.text = text_->get<std::string>();
    const auto sheetMember = json.find("sheet");
    // An empty object stands in for a missing sheet, so the lookups below need no case of their
    // own.
    const Json sheet = sheetMember != json.end() && sheetMember->is_object() ? *sheetMember : Json::object();
    quote.sheet.prospectName = stringOrEmpty(sheet, "prospectName");
    quote.sheet.phone = stringOrEmpty(sheet, "phone");
    quote.sheet.project = stringOrEmpty(sheet, "project");
    quote.sheet.number = stringOrEmpty(sheet, "number");
    quote.sheet.assemblyFeeText = stringOrEmpty(sheet, "assemblyFeeText");
    // The tax is taken only when both its name and its rate are strings; otherwise the quote is
    // read without a picture-only tax.
    if (const auto tax = sheet.find("customTax"); tax != sheet.end() && tax->is_object() && !tax->empty()) {
        const auto name = tax->find("name");
        const auto rate = tax->find("percentageText");
        if (name != tax->end() && name->is_string() && rate != tax->end() && rate->is_string())
            quote.sheet.customTax = QuoteSheet::PictureTax{name->get<std::string>(), rate->get<std::string>()};
    }
    if (const auto filled = json.find("filledInNumber"); filled != json.end() && filled->is_string()) {
        std::string number = filled->get<std::string>();
        // Applies the same rule as make(), so a payload whose two numbers disagree cannot break
        // it.
        if (!number.empty() && number == quote.sheet.number) quote.filledInNumber = std::move(number);
    }
    return quote;
}

}  // namespace

std::string PictureQuote::payloadJson() const
{
    // The objects keep their keys sorted, and the compact form leaves "/" unescaped.
    const Json customTax =
        sheet.customTax ? Json{{"name", sheet.customTax->name}, {"percentageText", sheet.customTax->percentageText}}
                        : Json(nullptr);
    // Absent values are written as null, which fromPayload skips because null is neither a string
    // nor an object.
    const Json payload{
        {"filledInNumber", filledInNumber ? Json(*filledInNumber) : Json(nullptr)},
        {"sheet",
         {{"assemblyFeeText", sheet.assemblyFeeText},
          {"customTax", customTax},
          {"number", sheet.number},
          {"phone", sheet.phone},
          {"project", sheet.project},
          {"prospectName", sheet.prospectName}}},
        {"text", text},
        {"version", version},
    };
    return writeJson(payload);
}

PngBytes PictureQuote::embedded(std::span<const std::uint8_t> png) const
{
    const auto found = png::chunks(png);
    // A list from chunks() holds at least one chunk, so back() is valid once the list exists.
    if (!found || found->back().type != "IEND") throw TarnelError(notPng);
    const std::string json = payloadJson();
    if (json.size() > maxPayloadBytes) throw TarnelError(tooLong);

    PngBytes data(keyword.begin(), keyword.end());
    // The zeros are the keyword's end, the compression flag (none), the compression method, and
    // the ends of an empty language tag and an empty translated keyword. isPayload and payloadText
    // rely on this layout.
    data.insert(data.end(), {0, 0, 0, 0, 0});
    data.insert(data.end(), json.begin(), json.end());
    PngBytes out(png::signature.begin(), png::signature.end());
    // A chunk adds 12 bytes around its data: 4 each for the length, the type and the CRC.
    out.reserve(png.size() + data.size() + 12);
    for (const png::Chunk& chunk : *found) {
        // Old payloads must go, because read() takes the first one it finds and would return the
        // old quote.
        if (isPayload(png, chunk)) continue;
        if (chunk.type == "IEND") png::append(out, png::chunk("iTXt", data));
        appendWhole(out, png, chunk);
    }
    // The same bound as in read(), so a picture is not handed out that the import would refuse for
    // its size.
    if (out.size() > maxPictureBytes) throw TarnelError(tooLong);
    return out;
}

PngBytes PictureQuote::printSized(std::span<const std::uint8_t> png, std::uint32_t pixelsPerMeter)
{
    const auto found = png::chunks(png);
    // "IHDR" has to come first because the density is added right behind it.
    if (pixelsPerMeter == 0 || !found || found->front().type != "IHDR" || found->back().type != "IEND")
        throw TarnelError(notPng);
    PngBytes density;
    // The same density across and down, which makes the pixels square.
    png::appendBigEndian32(density, pixelsPerMeter);
    png::appendBigEndian32(density, pixelsPerMeter);
    density.push_back(1);  // per metre
    PngBytes out(png::signature.begin(), png::signature.end());
    // Room for the new chunk: 9 bytes of data (4 + 4 + 1) and 12 around them.
    out.reserve(png.size() + 21);
    for (const png::Chunk& chunk : *found) {
        if (chunk.type == "pHYs") continue;
        appendWhole(out, png, chunk);
        if (chunk.type == "IHDR") png::append(out, png::chunk("pHYs", density));
    }
    return out;
}

std::optional<std::uint32_t> PictureQuote::printDensity(std::span<const std::uint8_t> png)
{
    const auto found = png::chunks(png);
    if (!found) return std::nullopt;
    const auto density = std::find_if(found->begin(), found->end(), [](const auto& c) { return c.type == "pHYs"; });
    // The size test keeps the unit byte at offset 8 and the four bytes read below inside the
    // chunk. A unit other than 1 gives only a pixel ratio, not a density.
    if (density == found->end() || density->dataSize != 9 || png[density->dataStart + 8] != 1) return std::nullopt;
    return png::bigEndian32(png, density->dataStart);
}

// The order of the checks decides which sentence the user sees. Only the payload chunk's CRC is
// checked, so damage in the image data does not stop an import.
PictureQuote PictureQuote::read(std::span<const std::uint8_t> png)
{
    if (png.size() > maxPictureBytes) throw TarnelError(tooLarge);
    // A file of another kind, such as a JPEG, is told that it holds no quote, not that it is
    // damaged.
    if (!png::hasSignature(png)) throw TarnelError(noQuote);
    const auto found = png::chunks(png);
    if (!found) throw TarnelError(unreadablePicture);
    const auto payload = std::find_if(found->begin(), found->end(), [&](const auto& c) { return isPayload(png, c); });
    if (payload == found->end()) throw TarnelError(noQuote);
    if (!png::crcMatches(png, *payload)) throw TarnelError(unreadableQuote);
    // isPayload has made sure that the data is at least as long as the prefix, so the subtraction
    // cannot wrap.
    const auto text = payloadText(png.subspan(payload->dataStart + keywordPrefix, payload->dataSize - keywordPrefix));
    if (!text) throw TarnelError(unreadableQuote);
    return fromPayload(*text);
}

PictureQuote PictureQuote::read(const std::filesystem::path& file)
{
    const std::uintmax_t size = std::filesystem::file_size(file);
    // Checked before the buffer is allocated, since the buffer takes the file's full size.
    if (size > maxPictureBytes) throw TarnelError(tooLarge);
    std::ifstream stream(file, std::ios::binary);
    PngBytes bytes(static_cast<std::size_t>(size));
    if (stream) stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // Reached when the file does not open and also when it yields fewer bytes than its size
    // promised. In the second case errno may be 0, and EIO stands in. An empty file passes and
    // then fails the signature check.
    if (!stream)
        throw std::filesystem::filesystem_error("could not read the picture", file,
                                                std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
    return read(std::span<const std::uint8_t>(bytes));
}

}  // namespace tarnel
