/*
 * Checks how a quote travels inside a PNG picture: written as JSON into a text chunk, stamped with
 * a print density, and read back or refused with a fixed sentence. The helpers build a tiny real
 * picture byte by byte and slip extra chunks in before its end, so that each damaged or unusual
 * picture differs from a good one in a known place. Reading goes in stages, from size over chunk
 * structure to payload, and the expected sentence shows which stage refused. Writing and reading
 * are held to the same payload limit.
 */
#include "core/common/TarnelError.h"
#include "core/pictures/PictureQuote.h"
#include "support/PngCheck.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace tarnel {
namespace {

// Three stages of reading: this sentence for bytes that aren't a PNG or carry no payload,
// brokenSentence for a PNG whose chunks don't hold together, and unreadableSentence for a payload
// that was found but can't be accepted.
const std::string noQuoteSentence = "This picture doesn't hold a quote. Only pictures made by Tarnel can be imported. "
                                    "Apps such as Messenger and WhatsApp remove the quote when they send a picture.";
const std::string unreadableSentence = "This picture's quote could not be read.";
const std::string brokenSentence = "This picture could not be read.";
const std::string tooLongSentence =
    "This quote is too long to store in its picture. Shorten its item descriptions, then create the picture again.";

// Takes a view with its own length, so zero bytes inside the text survive. Callers with such text
// must pass the length, as a bare literal would end at its first zero.
PngBytes pngBytes(std::string_view text) { return PngBytes(text.begin(), text.end()); }

// A real 3 × 2 RGB PNG: its pixels in one stored (uncompressed) deflate block.
PngBytes tinyPng()
{
    PngBytes header;
    png::appendBigEndian32(header, 3);
    png::appendBigEndian32(header, 2);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PngBytes raw;
    // Each row is a filter byte of 0 and 3 × 3 = 9 colour bytes, so `raw` holds 20 bytes. The
    // largest value is 40 + 20 × 8 = 200, which still fits a byte.
    for (int row = 0; row < 2; ++row) {
        raw.push_back(0);
        for (int i = 0; i < 9; ++i) raw.push_back(static_cast<std::uint8_t>(40 * row + 20 * i));
    }
    // The Adler-32 checksum that closes a zlib stream. It runs over the plain bytes, filter bytes
    // included, not over the deflated ones.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block gives its length low byte first, then the same with its bits inverted: 20
    // becomes 20, 0, 235, 255. The masks are needed because ~ widens the value to int.
    const auto size = static_cast<std::uint16_t>(raw.size());
    PngBytes deflated{0x78,
                      0x01,
                      0x01,
                      static_cast<std::uint8_t>(size & 0xFF),
                      static_cast<std::uint8_t>(size >> 8),
                      static_cast<std::uint8_t>(~size & 0xFF),
                      static_cast<std::uint8_t>((~size >> 8) & 0xFF)};
    png::append(deflated, raw);
    // Big-endian, unlike the block length before it; `b` is the upper half.
    png::appendBigEndian32(deflated, (b << 16) | a);

    PngBytes out(png::signature.begin(), png::signature.end());
    png::append(out, png::chunk("IHDR", header));
    png::append(out, png::chunk("IDAT", deflated));
    png::append(out, png::chunk("IEND", {}));
    return out;
}

// The PNG with `extra` chunk bytes put right before its "IEND".
PngBytes beforeEnd(const PngBytes& picture, const PngBytes& extra)
{
    // An empty IEND chunk takes 12 bytes: length, type and checksum of 4 each. The picture must
    // therefore end right at its IEND, with nothing after it.
    PngBytes out(picture.begin(), picture.end() - 12);
    png::append(out, extra);
    out.insert(out.end(), picture.end() - 12, picture.end());
    return out;
}

// Five bytes stand between the keyword and the JSON: the keyword's end, the compression flag and
// method, and the ends of an empty language tag and an empty translated keyword. `compressed` sets
// just the flag; the JSON itself stays plain.
PngBytes payloadChunk(std::string_view json, std::uint8_t compressed = 0)
{
    PngBytes data = pngBytes(PictureQuote::keyword);
    data.insert(data.end(), {0, compressed, 0, 0, 0});
    png::append(data, pngBytes(json));
    return png::chunk("iTXt", data);
}

std::vector<std::string> chunkTypes(const PngBytes& picture)
{
    std::vector<std::string> types;
    const auto found = png::chunks(picture);
    // Chunks that can't be parsed give an empty list, which then fails the comparison with the
    // expected types instead of stopping the test.
    if (!found) return {};
    for (const png::Chunk& chunk : *found) types.push_back(chunk.type);
    return types;
}

// Turns success into "(read)", so a table of cases can compare plain strings. Exceptions other
// than TarnelError pass through.
std::string readFailure(std::span<const std::uint8_t> picture)
{
    try {
        PictureQuote::read(picture);
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "(read)";
}

PictureQuote carriedQuote()
{
    PictureQuote quote;
    quote.text = "Customer: Ada Park\n1. Base 30 / B30";
    quote.sheet = {"Ada", "555-0100", "Kitchen", "Q-7", "$25", QuoteSheet::PictureTax{"County", "5"}};
    // Equal to the sheet's number on purpose: a filled-in number that differs from it is dropped
    // on reading, and the quote would not come back equal.
    quote.filledInNumber = "Q-7";
    return quote;
}

TEST(PictureQuotePng, PayloadIsSortedCompactJson)
{
    // The exact text pins the sorted keys, the absence of spaces and the escaped line break. The
    // second check shows that missing optional values are written as null and not left out.
    EXPECT_EQ(carriedQuote().payloadJson(),
              R"({"filledInNumber":"Q-7","sheet":{"assemblyFeeText":"$25","customTax":{"name":"County",)"
              R"("percentageText":"5"},"number":"Q-7","phone":"555-0100","project":"Kitchen","prospectName":"Ada"},)"
              R"("text":"Customer: Ada Park\n1. Base 30 / B30","version":1})");
    EXPECT_EQ(PictureQuote{}.payloadJson(),
              R"({"filledInNumber":null,"sheet":{"assemblyFeeText":"","customTax":null,"number":"","phone":"",)"
              R"("project":"","prospectName":""},"text":"","version":1})");
}

TEST(PictureQuotePng, PagesCarryTheDensityAndTheQuoteInTheirOwnPlaces)
{
    const testing::TemporaryFolder folder;
    const PictureQuote quote = carriedQuote();
    PngBytes page = PictureQuote::printSized(tinyPng(), 5743);
    page = quote.embedded(page);
    // A quote embedded again replaces the old one; other text chunks stay, bytes after the end go.
    const PngBytes otherText = png::chunk("iTXt", pngBytes(std::string_view("Comment\0\0\0\0\0hi", 15)));
    // Built up step by step: a foreign text chunk goes in before the end, three stray bytes after
    // it, then the quote and a new density are written once more.
    PngBytes again = beforeEnd(page, otherText);
    again.insert(again.end(), {1, 2, 3});
    again = quote.embedded(again);
    again = PictureQuote::printSized(again, 5905);

    EXPECT_EQ(chunkTypes(page), (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "iTXt", "IEND"}));
    // The two iTXt chunks are the foreign one and the new quote; a third would mean the old quote
    // had stayed. There is still one pHYs, now with 5905 in place of 5743.
    EXPECT_EQ(chunkTypes(again), (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "iTXt", "iTXt", "IEND"}));
    // The last chunk ends where the bytes end, so the three stray bytes are gone.
    EXPECT_EQ(png::chunks(again)->back().wholeEnd, again.size());
    EXPECT_EQ(PictureQuote::printDensity(page), 5743U);
    EXPECT_EQ(PictureQuote::printDensity(again), 5905U);
    EXPECT_EQ(PictureQuote::read(page), quote);
    EXPECT_EQ(PictureQuote::read(again), quote);

    // The pictures also go through pngcheck, so the chunks are judged by something other than the
    // code that wrote them. Reading the file must give the same quote as reading the bytes.
    for (const auto& [name, bytes] : {std::pair{"page.png", page}, std::pair{"again.png", again}}) {
        const auto file = folder.path() / name;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        const testing::PngCheck check = testing::pngcheck(file);
        EXPECT_TRUE(check.passed) << check.output;
        EXPECT_NE(check.output.find("chunk pHYs"), std::string::npos) << check.output;
        EXPECT_NE(check.output.find("keyword: Brimmoral Quote"), std::string::npos) << check.output;
        EXPECT_EQ(PictureQuote::read(file), quote);
    }
}

TEST(PictureQuotePng, DensityIsStampedOnceRightAfterTheHeader)
{
    const PngBytes plain = tinyPng();
    // Cut off before the 12 bytes of IEND, so the picture has a proper start but no end.
    const PngBytes endless(plain.begin(), plain.end() - 12);
    PngBytes twice = plain;
    // The ninth byte of a pHYs chunk is its unit, where 1 means per metre: `metric` ends in 0 and
    // `unitless` in 1. The order of insertion below matters, since `metric` comes first and the
    // first one decides.
    const PngBytes metric = png::chunk("pHYs", PngBytes{0, 0, 1, 0, 0, 0, 1, 0, 0});
    const PngBytes unitless = png::chunk("pHYs", PngBytes{0, 0, 1, 0, 0, 0, 1, 0, 1});
    twice = beforeEnd(beforeEnd(twice, metric), unitless);
    EXPECT_EQ(PictureQuote::printDensity(twice), std::nullopt);  // the first one is not per metre

    // Both older chunks must go and the new one must stand before the IDAT, as PNG requires of
    // pHYs.
    const PngBytes stamped = PictureQuote::printSized(twice, 5743);
    EXPECT_EQ(chunkTypes(stamped), (std::vector<std::string>{"IHDR", "pHYs", "IDAT", "IEND"}));
    const png::Chunk density = png::chunks(stamped)->at(1);
    // The range leaves out the 4 checksum bytes at the chunk's end. 5743 is 0x166F (22 × 256 +
    // 111), written for both axes and followed by unit 1.
    EXPECT_EQ(PngBytes(stamped.begin() + density.dataStart, stamped.begin() + density.wholeEnd - 4),
              (PngBytes{0, 0, 0x16, 0x6F, 0, 0, 0x16, 0x6F, 1}));

    // A density of 0, bytes that aren't a PNG and a PNG without an end are all refused with the
    // same sentence.
    for (const auto& [bytes, stamp] :
         {std::pair{tinyPng(), 0U}, std::pair{pngBytes("GIF89a.........."), 5743U}, std::pair{endless, 5743U}}) {
        // The inner catch compares the sentence and throws again; without that, EXPECT_THROW would
        // see nothing thrown and fail.
        EXPECT_THROW(
            {
                try {
                    PictureQuote::printSized(bytes, stamp);
                } catch (const TarnelError& error) {
                    EXPECT_STREQ(error.what(), "This isn't a PNG picture.");
                    throw;
                }
            },
            TarnelError);
    }
    EXPECT_THROW(carriedQuote().embedded(endless), TarnelError);
}

TEST(PictureQuotePng, DamagedPicturesAreRefusedWithTheirSentence)
{
    const PngBytes good = carriedQuote().embedded(tinyPng());
    // Index 2 is the quote's chunk, after IHDR and IDAT, because the tiny picture has no pHYs.
    const std::size_t payloadAt = png::chunks(good)->at(2).dataStart;
    PngBytes changed = good;
    // The keyword and five bytes fill the first 20, so this changes a letter in the JSON's first
    // key and leaves the JSON well-formed. What no longer fits is the chunk's checksum, which was
    // not recomputed.
    changed[payloadAt + 30] ^= 0x01;
    PngBytes overlong = good;
    // 8 bytes of signature, the IHDR chunk of 12 + 13 bytes, then the lowest of the four length
    // bytes of the IDAT: 31 becomes 255.
    overlong[8 + 12 + 13 + 3] = 0xFF;  // the IDAT length runs past the end

    struct Case {
        const char* name;
        PngBytes picture;
        std::string failure;
    };
    // The cases from "compressed" on have sound chunks and fail in the payload alone. A version
    // above 1 asks for an update, while 0, a text or none at all is simply unreadable. `text` has
    // to be a string, and the payload an object. "no terminators" has three bytes after the
    // keyword where five are needed.
    const Case cases[] = {
        {"jpeg", PngBytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'}, noQuoteSentence},
        {"no payload", tinyPng(), noQuoteSentence},
        {"no end", PngBytes(good.begin(), good.end() - 12), brokenSentence},
        {"length past the end", overlong, brokenSentence},
        {"changed byte", changed, unreadableSentence},
        {"compressed", beforeEnd(tinyPng(), payloadChunk(R"({"text":"","version":1})", 1)), unreadableSentence},
        {"no terminators", beforeEnd(tinyPng(), png::chunk("iTXt", pngBytes(std::string("Brimmoral Quote\0\0\0", 18)))),
         unreadableSentence},
        {"newer", beforeEnd(tinyPng(), payloadChunk(R"({"text":"","version":2})")),
         "This picture was made by a newer Tarnel. Update Tarnel, then import it again."},
        {"version 0", beforeEnd(tinyPng(), payloadChunk(R"({"text":"","version":0})")), unreadableSentence},
        {"version as text", beforeEnd(tinyPng(), payloadChunk(R"({"text":"","version":"1"})")), unreadableSentence},
        {"no version", beforeEnd(tinyPng(), payloadChunk(R"({"text":""})")), unreadableSentence},
        {"no text", beforeEnd(tinyPng(), payloadChunk(R"({"text":7,"version":1})")), unreadableSentence},
        {"not an object", beforeEnd(tinyPng(), payloadChunk(R"([1])")), unreadableSentence},
        {"malformed", beforeEnd(tinyPng(), payloadChunk(R"({"text":)")), unreadableSentence},
    };
    for (const Case& c : cases) EXPECT_EQ(readFailure(c.picture), c.failure) << c.name;

    // A text chunk of another keyword is passed over; the first payload decides.
    const PngBytes other = png::chunk("iTXt", pngBytes(std::string_view("Brimmoral Quotes\0\0\0\0\0{}", 23)));
    EXPECT_EQ(PictureQuote::read(beforeEnd(good, other)), carriedQuote());
    // The damaged payload comes first and a good copy follows, yet the copy isn't used as a
    // fallback.
    EXPECT_EQ(readFailure(beforeEnd(changed, payloadChunk(carriedQuote().payloadJson()))), unreadableSentence);
}

TEST(PictureQuotePng, PayloadsAreReadLeniently)
{
    struct Case {
        const char* json;
        QuoteSheet sheet;
        std::optional<std::string> filled;
    };
    // Apart from the version and the text, wrong parts are dropped rather than refused. A sheet
    // that is an array becomes an empty sheet, a phone given as 5 becomes "", and a tax lacking
    // its percentage goes altogether. The filled-in number survives only if it equals the sheet's
    // number: "Q-1" stays, "Q-2" beside "Q-1" goes, and an empty one goes even though both are
    // empty.
    const Case cases[] = {
        {R"({"text":"t","version":1})", {}, std::nullopt},
        {R"({"text":"t","version":1,"sheet":[],"extra":{"a":1}})", {}, std::nullopt},
        {R"({"text":"t","version":1,"filledInNumber":"Q-1","sheet":{"number":"Q-1","phone":5,)"
         R"("customTax":{"name":"County"}}})",
         {"", "", "", "Q-1", "", std::nullopt},
         "Q-1"},
        {R"({"text":"t","version":1,"filledInNumber":"Q-2","sheet":{"number":"Q-1","customTax":{"name":"C",)"
         R"("percentageText":"5","more":1}}})",
         {"", "", "", "Q-1", "", QuoteSheet::PictureTax{"C", "5"}},
         std::nullopt},
        {R"({"text":"t","version":1,"filledInNumber":"","sheet":{"number":""}})", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const PictureQuote read = PictureQuote::read(beforeEnd(tinyPng(), payloadChunk(c.json)));
        EXPECT_EQ(read, (PictureQuote{"t", c.sheet, c.filled})) << c.json;
    }
    // The language tag and translated keyword may hold anything up to their ends.
    PngBytes tagged = pngBytes(PictureQuote::keyword);
    // The keyword's end, a flag of 0 for plain text, and a method of 9: the method doesn't matter
    // as long as the flag says uncompressed.
    tagged.insert(tagged.end(), {0, 0, 9});
    png::append(tagged, pngBytes(std::string_view("en\0Quote\0", 9)));
    png::append(tagged, pngBytes(R"({"text":"t","version":1})"));
    EXPECT_EQ(PictureQuote::read(beforeEnd(tinyPng(), png::chunk("iTXt", tagged))).text, "t");
}

TEST(PictureQuotePng, SizeLimitsHoldOnBothSides)
{
    PictureQuote quote;
    // The length with an empty text. An "a" needs no escaping and adds exactly one byte, so
    // filling up the difference lands on the limit itself.
    const std::size_t overhead = quote.payloadJson().size();
    quote.text.assign(PictureQuote::maxPayloadBytes - overhead, 'a');
    ASSERT_EQ(quote.payloadJson().size(), PictureQuote::maxPayloadBytes);
    const PngBytes largest = quote.embedded(tinyPng());
    EXPECT_EQ(PictureQuote::read(largest), quote);

    PictureQuote longer = quote;
    // One byte over the limit. Writing refuses with advice to shorten the quote, while a reader
    // who meets such a payload, built by hand further down, calls it unreadable.
    longer.text += 'a';
    try {
        longer.embedded(tinyPng());
        ADD_FAILURE() << "a payload over 4 MiB was written";
    } catch (const TarnelError& error) {
        EXPECT_EQ(error.what(), tooLongSentence);
    }
    EXPECT_EQ(readFailure(beforeEnd(tinyPng(), payloadChunk(longer.payloadJson()))), unreadableSentence);

    // Files: exactly 64 MiB is read (what follows the end is ignored); one byte more is not opened.
    const testing::TemporaryFolder folder;
    const auto file = folder.path() / "large.png";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(largest.data()), largest.size());
    // Growing the file appends zeros after IEND, so its size reaches the limit while the picture
    // inside stays the same.
    std::filesystem::resize_file(file, PictureQuote::maxPictureBytes);
    EXPECT_EQ(PictureQuote::read(file), quote);
    std::filesystem::resize_file(file, PictureQuote::maxPictureBytes + 1);
    // Without permissions, opening the file as an ordinary user would fail with another error.
    // Getting the size sentence shows that the size is looked at first.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    try {
        PictureQuote::read(file);
        ADD_FAILURE() << "a file over 64 MiB was read";
    } catch (const TarnelError& error) {
        EXPECT_STREQ(error.what(), "This picture is too large to be a quote picture.");
    }
    // All zeros isn't a PNG, so the size sentence instead of noQuoteSentence shows that the size
    // is checked before the signature.
    PngBytes large(PictureQuote::maxPictureBytes + 1, 0);
    EXPECT_EQ(readFailure(large), "This picture is too large to be a quote picture.");
    // A missing file isn't turned into a TarnelError; the filesystem's own exception reaches the
    // caller.
    EXPECT_THROW(PictureQuote::read(folder.path() / "missing.png"), std::filesystem::filesystem_error);
}

TEST(PictureQuotePng, SummaryNamesWhatTheQuoteHolds)
{
    // The quantities add up to 4, but the summary says 3 items, as it counts lines. Name and
    // project are trimmed before they are joined.
    QuoteDraft draft({QuoteDraftLine{"1", std::nullopt, "Base", "B12", "", "", 2, Decimal(100)},
                      QuoteDraftLine{"2", std::nullopt, "Wall", "W12", "", "", 1, Decimal(80)},
                      QuoteDraftLine{"3", std::nullopt, "Tall", "T12", "", "", 1, Decimal(90)}});
    QuoteSheet sheet{" Ada Park ", "", " Kitchen ", "Q-7", "", std::nullopt};
    EXPECT_EQ(PictureQuote::make(draft, sheet, std::nullopt).summary(), "Ada Park · Kitchen · Quote Q-7 · 3 items");
    // The line left has a quantity of 2 and still gives "1 item", in the singular. Empty parts
    // leave no separator behind, down to a summary of the item count alone.
    draft.lines.resize(1);
    EXPECT_EQ(PictureQuote::make(draft, QuoteSheet{"", "", "", "Q-7", "", std::nullopt}, std::nullopt).summary(),
              "Quote Q-7 · 1 item");
    EXPECT_EQ(PictureQuote::make(draft, QuoteSheet{}, std::nullopt).summary(), "1 item");
}

}  // namespace
}  // namespace tarnel
