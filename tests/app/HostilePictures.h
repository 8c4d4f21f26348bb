#pragma once

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tarnel::testing {

// Pictures made by hand for the picture readers' tests, as an outside probe makes them: files of a
// few bytes to a few hundred kilobytes that declare 10,000 × 10,000 pixels of one colour, which a
// whole decode holds as 400 MB, and a PNG that is a header only. Each is made in memory (the HEIC
// by heif-enc, once a build) without ever holding the picture's pixels.
namespace HostilePictures {

inline constexpr int side = 10'000;

// An 8-bit RGB PNG of `length` × `length` pixels, its rows deflated as they are made; interlaced
// on request.
std::string largePNG(bool interlaced = false, int length = side);
// A lossless WebP of `length` × `length` pixels whose codes hold one colour each, so its pixels
// take no bits at all.
std::string largeWebP(int length = side);
// A HEIC made by heif-enc from `largePNG()`, about 23 KB; empty when heif-enc cannot run.
const std::string& largeHEIC();
// The same at 7,000 × 7,000 pixels, about 22 KB: within what a decoder that decodes scaled may
// hold, beyond what one that cannot may.
const std::string& sevenThousandHEIC();
// The PNG's bytes made a HEIC by heif-enc at `quality`, with heif-enc's `options` besides ("-b
// 12", "-p chroma=422"), kept in the build for the next suite that asks; empty when heif-enc cannot run.
std::string heicOf(const std::string& png, int quality = 90, const std::string& options = {});
// HEICs whose primary picture declares 64 × 48 (`ispe`) but is what a read would decode at
// gigabytes: a grid whose descriptor declares a canvas of 26,482 × 26,980, an overlay on such a
// canvas (each about 1 KB), and a grid of one tile whose stream codes 10,000 × 10,000 pixels (the
// stream of `largeHEIC()`). Made around heif-enc's coding of a small picture; none when heif-enc
// cannot run.
struct Disguised {
    const char* name;
    std::string bytes;
};
std::vector<Disguised> disguisedHEICs();
// HEICs that cost a box reader work, not bytes: a grid of 1,024 tiles that 8,000 one-tile grids
// take (about 500 KB), and 16,384 items of 65,535 extents of no bytes each (about 200 KB). None
// when heif-enc cannot run.
std::vector<Disguised> laboriousHEICs();
// The first: a grid of 32 × 32 tiles of one 64 × 64 picture, which `grids` grids of one tile take,
// the last of them the primary picture.
std::string reusedGrid(int grids);
// The disguised and the laborious HEICs together, which every reader refuses undecoded.
std::vector<Disguised> refusedHEICs();
// 45 bytes: the signature, a header declaring 9,999 × 10,000 pixels of RGBA and the end, with no
// image data between.
std::string headerOnlyPNG();

// One of them for a reader's test, named as its file may be, and whether a reader that shrinks
// what its decoder can decode scaled takes it: only the PNG, whose rows are not interlaced. The
// others but the header alone are refused for their size.
struct Case {
    const char* name;
    std::string bytes;
    bool shrunk;
    // Refused for its size, which is `side` × `side`, before anything is decoded.
    bool tooLarge;
};
// Each of the pictures above; making the HEIC takes a few seconds.
std::vector<Case> cases();

// What reading a picture cost: the processor time of the test's own thread (the windows' thread)
// from `start` until `done` answers true, its event loop turning meanwhile, and the most memory the
// process held above what it held before.
struct Cost {
    bool ended = false;
    std::chrono::nanoseconds threadTime{};
    std::size_t peakBytes = 0;

    // Within a second of that thread's time and 300 MB of memory (more under the sanitizer).
    bool withinBounds() const;
    QString text() const;
};
Cost costOf(const std::function<void()>& start, const std::function<bool()>& done);

}  // namespace HostilePictures

}  // namespace tarnel::testing
