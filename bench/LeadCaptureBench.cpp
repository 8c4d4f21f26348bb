// Lead capture: a picture within the budget passed through the fitter, a phone photo fitted, a
// 7000 × 7000 HEIC refused for its size, 24-megapixel HEICs of 8 and 10 bits read whole, and the
// multipart body of a full batch built.
#include "BenchOnce.h"
#include "app/platform/LeadloomPictureFitter.h"
#include "app/platform/PictureDecoder.h"
#include "core/leadcapture/LeadloomCaptureClient.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using namespace tarnel;

// A photo-like picture: smooth light with grain, so a JPEG of it is as large as a camera's.
QImage photo(int width, int height, int grain = 48)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto noise = static_cast<int>(random.bounded(grain));
            const int red = (x * 200 / width + noise) & 0xFF;
            const int green = (y * 200 / height + noise) & 0xFF;
            const int blue = ((x + y) * 100 / (width + height) + noise) & 0xFF;
            line[x] = qRgb(red, green, blue);
        }
    }
    return image;
}

std::string jpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes.toStdString();
}

void FitterPassesAJPEGWithinTheBudgetThrough(benchmark::State& state)
{
    std::string bytes = jpeg(photo(400, 300), 90);
    bytes.resize(3'000'000, '\0');
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = bytes;
        std::optional<LeadloomCapturePicture> fitted;
        state.ResumeTiming();
        fitted = LeadloomPictureFitter::fit(std::move(copy));
        benchmark::DoNotOptimize(fitted);
        state.PauseTiming();
        if (!fitted || fitted->data.size() != bytes.size()) state.SkipWithError("not passed through");
        fitted.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FitterPassesAJPEGWithinTheBudgetThrough)->Unit(benchmark::kMicrosecond)->Iterations(bench::iterations(200));

// A 12-megapixel phone photo over the budget, turned by its Exif orientation, as phones write them.
void FitterFitsAPhonePhoto(benchmark::State& state)
{
    const QImage image = photo(4032, 3024);
    const std::string bytes = jpeg(image, 95);
    const bool upright = state.range(0) != 0;
    for (auto _ : state) {
        const auto fitted = upright ? LeadloomPictureFitter::fit(std::string(bytes)) : LeadloomPictureFitter::fit(image, 6);
        if (!fitted) state.SkipWithError("the photo did not fit");
        benchmark::DoNotOptimize(fitted);
    }
    state.counters["input_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(FitterFitsAPhonePhoto)->Arg(1)->Arg(0)->ArgNames({"fromBytes"})->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

// The resident size's peak of the process, in bytes, from a "VmHWM:  1234 kB" line.
double peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024;
    return 0;
}

// A 22 KB HEIC declaring 7000 × 7000 pixels of one grey, made by heif-enc; empty without it.
std::string sevenThousandHEIC()
{
    QTemporaryDir folder;
    const std::string png = folder.filePath(QStringLiteral("grey.png")).toStdString();
    const std::string heic = folder.filePath(QStringLiteral("grey.heic")).toStdString();
    {
        QImage grey(7000, 7000, QImage::Format_Grayscale8);
        grey.fill(128);
        grey.save(QString::fromStdString(png));
    }
    if (std::system(("heif-enc -q 10 -p preset=ultrafast -o " + heic + " " + png + " > /dev/null").c_str()) != 0)
        return {};
    std::ifstream file(heic, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the lead window does with a HEIC too large for a decoder that cannot decode scaled: its
// header read and the picture refused, with the most memory the process held meanwhile.
void RefusingA7000SquareHEIC(benchmark::State& state)
{
    const std::string bytes = sevenThousandHEIC();
    if (bytes.empty()) return state.SkipWithError("heif-enc made no HEIC");
    // The fixture's own bitmap is gone: the peak counts from here.
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = peakResidentBytes();
    for (auto _ : state) {
        const auto refusal = PictureDecoder::refusal(bytes);
        if (!refusal) state.SkipWithError("not refused");
        benchmark::DoNotOptimize(refusal);
    }
    state.counters["peak_MB_above_start"] = (peakResidentBytes() - before) / (1 << 20);
    state.counters["input_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(RefusingA7000SquareHEIC)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(20));

// A 24-megapixel HEIC (6000 × 4000) of a photo's light and fine grain, some 4 MB as a phone's, at
// `bits` (8 or 10) bits, made by heif-enc from a PNG of 8 or 16 bits a sample; empty without it.
std::string photoHEIC(int bits)
{
    QTemporaryDir folder;
    const std::string png = folder.filePath(QStringLiteral("photo.png")).toStdString();
    const std::string heic = folder.filePath(QStringLiteral("photo.heic")).toStdString();
    {
        const QImage picture = photo(6000, 4000, 8);
        if (!picture.convertToFormat(bits > 8 ? QImage::Format_RGBX64 : QImage::Format_RGB888)
                 .save(QString::fromStdString(png)))
            return {};
    }
    const std::string depth = bits > 8 ? " -b " + std::to_string(bits) : std::string();
    if (std::system(("heif-enc -q 60 -p preset=ultrafast" + depth + " -o " + heic + " " + png + " > /dev/null").c_str()) != 0)
        return {};
    std::ifstream file(heic, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A phone's 24-megapixel HEIC read whole, as a cabinet list's photo is, at 8 and at 10 bits: both
// made into the bitmap from the decoder's planes row by row, with the most memory the process held
// meanwhile.
void ReadingA24MegapixelHEIC(benchmark::State& state)
{
    const int bits = static_cast<int>(state.range(0));
    const std::string bytes = photoHEIC(bits);
    if (bytes.empty()) return state.SkipWithError("heif-enc made no HEIC");
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = peakResidentBytes();
    for (auto _ : state) {
        auto decoded = PictureDecoder::decode(bytes, QSize(6000, 4000), PictureDecoder::Turns::applied);
        if (!decoded || decoded->image.size() != QSize(6000, 4000)) state.SkipWithError("not read whole");
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["peak_MB_above_start"] = (peakResidentBytes() - before) / (1 << 20);
    state.counters["input_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(ReadingA24MegapixelHEIC)->Arg(8)->Arg(10)->ArgNames({"bits"})->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

void MultipartBodyOfTenFullPictures(benchmark::State& state)
{
    LeadloomCaptureBatch batch;
    std::string picture("\xFF\xD8\xFF", 3);
    picture.resize(LeadloomPictureFitter::budget, 'j');
    for (int index = 0; index < 10; ++index) batch.pictures.push_back(*LeadloomCapturePicture::make(picture));
    batch.note = "Customer wants the island moved 6 inches toward the window.";
    const std::string boundary = LeadloomCaptureClient::defaultBoundary();
    for (auto _ : state) {
        const std::string body = LeadloomCaptureClient::body(batch, boundary);
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(MultipartBodyOfTenFullPictures)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(30));

}  // namespace
