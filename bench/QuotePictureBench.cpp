// Quote pictures on the offscreen platform: a quote with 12 photos of storefront size drawn on
// letter paper and encoded (goal: under 150 ms a page), a 40-line quote's pages (goal: under
// 250 ms), one page encoded at each zlib level, the same made by the picture model with its photos read from the cache folder and its
// pages carrying the quote and written to files, and the quote read back from a 2 MB page (goal:
// under 5 ms).
#include "FixedSharedReads.h"
#include "app/models/pictures/PhotoLibrary.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/pictures/QuotePictureRenderer.h"
#include "core/common/Clock.h"
#include "core/pictures/PhotoStore.h"
#include "core/pictures/PictureQuote.h"
#include "core/pictures/StorefrontPhotos.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QCoroTask>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace tarnel;

QuotePicture benchPicture(std::size_t lines)
{
    QuotePicture picture;
    picture.company = QuoteCompany::brimmoral();
    picture.number = "Q-1042";
    picture.date = "Mar 05, 2025";
    picture.customer = "Ada Park";
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string sku = "SKU" + std::to_string(i % 12);
        picture.lines.push_back({std::to_string(i + 1), "Base Cabinet 30 Two Doors", "SKU: " + sku,
                                 "Shaker white, soft-close hinges", "2", "ea", "120.00", "240.00", sku});
    }
    picture.totals = {{"Sub Total", "9,600.00"}, {"Delivery", "40.00"}};
    picture.total = {"Total", "$9,640.00"};
    picture.note = picture.company.note;
    return picture;
}

QuotePhotoMap benchPhotos()
{
    QuotePhotoMap photos;
    for (int i = 0; i < 12; ++i) {
        QImage photo(480, 480, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 30, 120, 200));
        photos.photos.insert(QStringLiteral("SKU%1").arg(i), photo);
    }
    return photos;
}

void renderPages(benchmark::State& state, std::size_t lines)
{
    const QuotePicture picture = benchPicture(lines);
    const QuotePhotoMap photos = benchPhotos();
    const QuotePictureRenderer::Images images{QImage(), &photos};
    std::size_t pages = 0;
    for (auto _ : state) {
        const auto rendered = QuotePictureRenderer::render(picture, images, QuotePicturePaper::letter);
        pages = rendered ? rendered->size() : 0;
        benchmark::DoNotOptimize(rendered);
    }
    state.counters["pages"] = static_cast<double>(pages);
}

// Five lines with the totals and the note fill one letter page; twelve lines with twelve photos
// make two pages.
void BM_LetterPageWithPhotos(benchmark::State& state) { renderPages(state, 5); }
void BM_TwelvePhotosOnLetter(benchmark::State& state) { renderPages(state, 12); }
void BM_FortyLinePages(benchmark::State& state) { renderPages(state, 40); }

// The first page of the 40-line quote encoded at zlib's level given: the time and the bytes that
// choose the renderer's level.
void BM_PageEncodedAtLevel(benchmark::State& state)
{
    const QuotePicture picture = benchPicture(40);
    const QuotePhotoMap photos = benchPhotos();
    const std::vector<QImage> pages =
        QuotePictureRenderer::draw(picture, QuotePictureRenderer::Images{QImage(), &photos}, QuotePicturePaper::letter);
    QByteArray png;
    for (auto _ : state) {
        png = QuotePictureRenderer::encodedPage(pages.front(), static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(png.constData());
    }
    state.counters["KB"] = static_cast<double>(png.size()) / 1024.0;
}

QCoro::Task<> benchEnded(QFuture<void> ended) { co_await ended; }

// The 40-line quote made by the picture model: its 12 photos read from their saved files by a
// library that starts empty in memory, the pages drawn, given the quote and written.
void BM_FortyLinePicturesWithCachedPhotos(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const QTemporaryDir folder;
    const fs::path photos = fs::path(folder.path().toStdString()) / "Photos";
    ManualClock clock;
    {
        PhotoStore store(photos);
        PhotoIndex index{clock.now(), {}};
        for (int i = 0; i < 12; ++i)
            index.photos[StorefrontPhotos::key("SKU" + std::to_string(i))] =
                "https://" + StorefrontPhotos::imageHost() + "/p/" + std::to_string(i) + ".png";
        store.publish(index);
        for (int i = 0; i < 12; ++i) {
            QImage photo(480, 480, QImage::Format_RGB32);
            photo.fill(QColor::fromHsv(i * 30, 120, 200));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            photo.save(&buffer, "PNG");
            store.savePhoto(store.wanted("SKU" + std::to_string(i))->file, png.toStdString());
        }
    }
    const QuotePicture picture = benchPicture(40);
    PictureQuote quote;
    quote.text = std::string(4000, 'q');
    std::size_t pages = 0;
    for (auto _ : state) {
        PhotoLibrary library(
            photos, [](const std::string&) -> PhotoAnswer { throw std::runtime_error("offline"); }, clock);
        const testing::FixedSharedReads shared;
        QuotePictureModel pictures([&library] { return &library; }, shared, clock, [] { return QImage(); },
                                   fs::path(folder.path().toStdString()) / "pages");
        pictures.make(picture, quote, "Ada Park");
        QCoro::waitFor(benchEnded(pictures.rendered()));
        pages = pictures.pages().size();
        pictures.close();
    }
    state.counters["pages"] = static_cast<double>(pages);
}

void BM_ReadQuoteFromLargePage(benchmark::State& state)
{
    QImage noise(1240, 560, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) line[x] = random->generate() | 0xFF000000U;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    PictureQuote quote;
    quote.text = std::string(20000, 'q');
    quote.sheet.number = "Q-1042";
    const PngBytes page = quote.embedded(
        std::span(reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size())));
    for (auto _ : state) benchmark::DoNotOptimize(PictureQuote::read(page));
    state.counters["bytes"] = static_cast<double>(page.size());
}

// Pages are drawn and encoded on the pool: wall time is what counts, and the CPU column is the
// whole process's.
BENCHMARK(BM_LetterPageWithPhotos)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_TwelvePhotosOnLetter)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FortyLinePages)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PageEncodedAtLevel)->Unit(benchmark::kMillisecond)->DenseRange(1, 6)->Arg(9);
// The work runs on the pool: wall time is what counts.
BENCHMARK(BM_FortyLinePicturesWithCachedPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadQuoteFromLargePage)->Unit(benchmark::kMillisecond);

}  // namespace
