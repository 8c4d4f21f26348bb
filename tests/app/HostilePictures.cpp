#include "HostilePictures.h"

#include "DeclaredPNG.h"
#include "HeifBuilder.h"
#include "support/CommandOutput.h"
#include "support/NeededTools.h"
#include "support/PeakMemory.h"
#include "support/TemporaryFolder.h"
#include "support/ThreadCPUTime.h"

#include <QTest>

#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace tarnel::testing::HostilePictures {

namespace {

constexpr std::array<unsigned char, 3> colour{0x80, 0x40, 0x20};

// A zlib stream written as its input comes, so the rows are never held together.
class Deflater {
public:
    Deflater()
    {
        if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::runtime_error("deflateInit failed");
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void add(std::string_view bytes) { run(bytes, Z_NO_FLUSH); }
    std::string finish()
    {
        run({}, Z_FINISH);
        return std::move(out_);
    }

private:
    void run(std::string_view bytes, int flush)
    {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        std::array<char, 65536> chunk{};
        int status = Z_OK;
        do {
            stream_.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream_.avail_out = static_cast<uInt>(chunk.size());
            status = deflate(&stream_, flush);
            if (status == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
            out_.append(chunk.data(), chunk.size() - stream_.avail_out);
        } while (stream_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }

    z_stream stream_{};
    std::string out_;
};

// `width` pixels of the colour after a filter byte of none.
std::string row(int width)
{
    std::string line(1 + std::size_t(width) * 3, '\0');
    for (std::size_t at = 1; at < line.size(); ++at) line[at] = static_cast<char>(colour[(at - 1) % 3]);
    return line;
}

// Bits written from the lowest up, as WebP's lossless format reads them.
class BitWriter {
public:
    void put(std::uint32_t value, int bits)
    {
        for (int bit = 0; bit < bits; ++bit, ++used_) {
            if (used_ % 8 == 0) bytes_.push_back('\0');
            if ((value >> bit) & 1U) bytes_.back() = static_cast<char>(bytes_.back() | (1 << (used_ % 8)));
        }
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    int used_ = 0;
};

std::string littleEndian(std::uint32_t value)
{
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

}  // namespace

namespace {

std::string madePNG(bool interlaced, int length)
{
    Deflater rows;
    if (!interlaced) {
        const std::string line = row(length);
        for (int y = 0; y < length; ++y) rows.add(line);
    } else {
        // Adam7's seven passes: where each starts and how far apart its pixels are.
        struct Pass {
            int x, y, dx, dy;
        };
        for (const Pass pass : {Pass{0, 0, 8, 8}, Pass{4, 0, 8, 8}, Pass{0, 4, 4, 8}, Pass{2, 0, 4, 4},
                                Pass{0, 2, 2, 4}, Pass{1, 0, 2, 2}, Pass{0, 1, 1, 2}}) {
            if (pass.x >= length) continue;
            const std::string line = row((length - pass.x + pass.dx - 1) / pass.dx);
            for (int y = pass.y; y < length; y += pass.dy) rows.add(line);
        }
    }
    const auto sideBytes = bigEndian(static_cast<std::uint32_t>(length));
    const std::string header = sideBytes + sideBytes + std::string("\x08\x02\0\0", 4) +
                               std::string(1, interlaced ? '\x01' : '\0');
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows.finish()) +
           pngChunk("IEND", "");
}

}  // namespace

std::string largePNG(bool interlaced, int length)
{
    if (length != side) return madePNG(interlaced, length);
    // Deflating 300 MB of rows takes a while: each is made once a process.
    if (interlaced) {
        static const std::string passes = madePNG(true, side);
        return passes;
    }
    static const std::string plain = madePNG(false, side);
    return plain;
}

std::string largeWebP(int length)
{
    BitWriter bits;
    bits.put(0x2F, 8);                                    // the lossless signature
    bits.put(static_cast<std::uint32_t>(length - 1), 14);  // width
    bits.put(static_cast<std::uint32_t>(length - 1), 14);  // height
    bits.put(0, 1);           // no alpha
    bits.put(0, 3);           // version
    bits.put(0, 1);           // no transform
    bits.put(0, 1);           // no colour cache
    bits.put(0, 1);           // one group of prefix codes
    // Green, red, blue and alpha, then distance: each a simple code of one 8-bit symbol.
    for (const std::uint32_t symbol : {std::uint32_t{colour[1]}, std::uint32_t{colour[0]}, std::uint32_t{colour[2]},
                                       std::uint32_t{0xFF}, std::uint32_t{0}}) {
        bits.put(1, 1);  // simple
        bits.put(0, 1);  // one symbol
        bits.put(1, 1);  // of eight bits
        bits.put(symbol, 8);
    }
    std::string lossless = bits.bytes();
    const std::string chunk = "VP8L" + littleEndian(static_cast<std::uint32_t>(lossless.size())) + lossless +
                              std::string(lossless.size() % 2, '\0');
    return "RIFF" + littleEndian(static_cast<std::uint32_t>(4 + chunk.size())) + "WEBP" + chunk;
}

namespace {

// Where the HEIC heif-enc makes of these bytes is kept in this build: named by the PNG's digest and
// length, the quality and the options.
std::filesystem::path madeHEICPath(const std::string& png, int quality, const std::string& options)
{
    const std::string key = std::to_string(std::hash<std::string>{}(png)) + "-" + std::to_string(png.size()) + "-" +
                            std::to_string(quality) + "-" + std::to_string(std::hash<std::string>{}(options));
    return std::filesystem::path(TARNEL_MADE_PICTURES) / ("heif-enc-" + key + ".heic");
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string encodedByHeifEnc(const std::string& png, int quality, const std::string& options)
{
    // Called from a Qt Test function, which fails with the sentence (this file serves suites that
    // are no app tests' too, so not through TARNEL_NEEDS).
    if (const std::string missing = missingProgram("heif-enc", "libheif-examples"); !missing.empty()) {
        QTest::qFail(missing.c_str(), __FILE__, __LINE__);
        return {};
    }
    TemporaryFolder folder;
    const auto from = folder.path() / "picture.png";
    const auto heic = folder.path() / "picture.heic";
    std::ofstream(from, std::ios::binary) << png;
    // Speed matters more than size here; the pictures tell apart as well.
    commandOutput("heif-enc -q " + std::to_string(quality) + " -p preset=ultrafast " + options + " -o " +
                  heic.string() + " " + from.string());
    return readFile(heic);
}

}  // namespace

// heif-enc takes seconds of the processor over the large pictures, and each suite that reads them
// is a process of its own: what it makes is kept in the build, made once and read by the others.
std::string heicOf(const std::string& png, int quality, const std::string& options)
{
    const std::filesystem::path kept = madeHEICPath(png, quality, options);
    if (std::string made = readFile(kept); !made.empty()) return made;
    std::string made = encodedByHeifEnc(png, quality, options);
    if (made.empty()) return made;
    std::error_code error;
    std::filesystem::create_directories(kept.parent_path(), error);
    // Written beside and renamed over, so a suite running at the same time never reads half of it.
    std::filesystem::path written = kept;
    written += "." + std::to_string(::getpid());
    std::ofstream file(written, std::ios::binary);
    file << made;
    file.close();
    if (file) std::filesystem::rename(written, kept, error);
    if (!file || error) std::filesystem::remove(written, error);
    return made;
}

const std::string& largeHEIC()
{
    // Quality does not matter: one colour is one colour.
    static const std::string made = heicOf(largePNG(), 10);
    return made;
}

const std::string& sevenThousandHEIC()
{
    static const std::string made = heicOf(largePNG(false, 7000), 10);
    return made;
}

std::vector<Disguised> disguisedHEICs()
{
    // heif-enc codes a picture whose sides are not whole coding blocks as a grid of one padded tile.
    const auto small = HeifBuilder::codedOf(heicOf(largePNG(false, 64), 50));
    const auto large = HeifBuilder::codedOf(largeHEIC());
    if (!small || !large) return {};
    constexpr std::uint32_t width = 64;
    constexpr std::uint32_t height = 48;
    std::vector<Disguised> made;
    {
        HeifBuilder file;
        const std::uint32_t tile = file.coded(*small);
        made.push_back({"grid of a 26482 × 26980 canvas",
                        file.file(file.derived("grid", width, height, {tile},
                                               HeifBuilder::gridDescriptor(1, 1, 26'482, 26'980)))});
    }
    {
        HeifBuilder file;
        const std::uint32_t input = file.coded(*small);
        made.push_back({"overlay on a 26482 × 26980 canvas",
                        file.file(file.derived("iovl", width, height, {input},
                                               HeifBuilder::overlayDescriptor(26'482, 26'980)))});
    }
    {
        HeifBuilder file;
        const std::uint32_t tile = file.coded(*large, 64, 64);
        made.push_back({"grid of a tile coding 10000 × 10000",
                        file.file(file.derived("grid", width, height, {tile},
                                               HeifBuilder::gridDescriptor(1, 1, width, height)))});
    }
    return made;
}

std::string reusedGrid(int grids)
{
    const auto small = HeifBuilder::codedOf(heicOf(largePNG(false, 64), 50));
    if (!small) return {};
    HeifBuilder file;
    const std::uint32_t tile = file.coded(*small);
    constexpr std::uint32_t canvas = 32 * 64;
    const std::uint32_t reused = file.derived("grid", canvas, canvas, std::vector<std::uint32_t>(32 * 32, tile),
                                              HeifBuilder::gridDescriptor(32, 32, canvas, canvas));
    std::uint32_t last = reused;
    for (int each = 0; each < grids; ++each)
        last = file.derived("grid", canvas, canvas, {reused}, HeifBuilder::gridDescriptor(1, 1, canvas, canvas));
    return file.file(last);
}

std::vector<Disguised> laboriousHEICs()
{
    std::string reused = reusedGrid(8000);
    if (reused.empty()) return {};
    return {{"a grid of 1024 tiles that 8000 grids take", std::move(reused)},
            {"16384 items of 65535 extents of no bytes", HeifBuilder::extentsOfNoBytes(16'384, 65'535)}};
}

std::vector<Disguised> refusedHEICs()
{
    std::vector<Disguised> refused = disguisedHEICs();
    for (Disguised& each : laboriousHEICs()) refused.push_back(std::move(each));
    return refused;
}

std::string headerOnlyPNG()
{
    const std::string header = bigEndian(9'999) + bigEndian(10'000) + std::string("\x08\x06\0\0\0", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IEND", "");
}

std::vector<Case> cases()
{
    return {
        {"large.png", largePNG(), true, false},
        {"interlaced.png", largePNG(true), false, true},
        {"large.webp", largeWebP(), false, true},
        {"large.heic", largeHEIC(), false, true},
        {"header-only.png", headerOnlyPNG(), false, false},
    };
}

bool Cost::withinBounds() const
{
    return ended && threadTime < std::chrono::seconds(1) && peakBytes < PeakMemory::bound(300 * std::size_t{1024 * 1024});
}

QString Cost::text() const
{
    return QStringLiteral("%1 ms of the thread, %2 MB%3")
        .arg(threadTime.count() / 1'000'000)
        .arg(peakBytes >> 20)
        .arg(ended ? QString() : QStringLiteral(", not ended"));
}

Cost costOf(const std::function<void()>& start, const std::function<bool()>& done)
{
    PeakMemory::reset();
    const std::size_t before = PeakMemory::residentBytes();
    const std::chrono::nanoseconds began = threadCPUTime();
    start();
    Cost cost;
    cost.ended = QTest::qWaitFor(done, 60'000);
    cost.threadTime = threadCPUTime() - began;
    const std::size_t peak = PeakMemory::peakBytes();
    cost.peakBytes = peak > before ? peak - before : 0;
    return cost;
}

}  // namespace tarnel::testing::HostilePictures
