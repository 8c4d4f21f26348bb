// Recognition keeping up with speech: PocketSphinx on a 10-second utterance, as dictation feeds it.
#include "app/platform/DictationModule.h"
#include "BenchOnce.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Ten seconds of speech made by espeak-ng, 16 kHz mono 16-bit: one run-on sentence without pauses
// long enough to end the utterance early, padded or cut to exactly 10 s (2 s in the test command's
// run of every benchmark once, which only shows that recognition runs).
std::vector<std::int16_t> secondsOfSpeech()
{
    // Kept as text because it goes straight into the sox command, once as the padding and once as
    // the cut.
    const std::string seconds = tarnel::bench::once() ? "2" : "10";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarnel-dictation-bench";
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "speech.wav").string();
    const std::string raw = (folder / "speech.raw").string();
    const std::string words = "add two thirty inch white shaker base cabinets and a matching sink base with a "
                              "pantry cabinet and two wall cabinets forty two inches tall with crown moulding "
                              "and ten percent off";
    const std::string speak = "espeak-ng -v en-us+klatt2 -s 130 -g 4 -w " + wav + " '" + words + "'";
    // Padding comes before the cut so that speech of any length ends at the exact size: 7 s of
    // speech grows to 17 s and is cut to 10 s, which is 160,000 samples.
    const std::string convert =
        "sox " + wav + " -t raw -r 16000 -c 1 -b 16 -e signed-integer " + raw + " pad 0 " + seconds + " trim 0 " + seconds;
    // The conversion reads the file the first command writes, so it runs only if that one
    // succeeded. An empty result makes the benchmark skip with an error.
    if (std::system(speak.c_str()) != 0 || std::system(convert.c_str()) != 0) return {};
    std::ifstream file(raw, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

void BM_PocketSphinxTenSeconds(benchmark::State& state)
{
    const std::vector<std::int16_t> samples = secondsOfSpeech();
    const std::shared_ptr<tarnel::SpeechRecognizer> recognizer = tarnel::DictationModule::recognizer();
    // prepare() is called before the timed loop, so its cost stays out of the figures.
    if (samples.empty() || !recognizer->prepare()) {
        state.SkipWithError("espeak-ng, sox or the PocketSphinx model is missing");
        return;
    }
    std::size_t words = 0;
    for (auto _ : state) {
        // Declared before the task, so they are destroyed after it; the callback holds references
        // to them.
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        std::string text;
        auto task = recognizer->startTask(
            {}, [&](std::optional<tarnel::RecognitionResult> result, std::optional<tarnel::RecognitionError> error) {
                // Partial results and empty calls don't end the wait. An error without a result
                // does, leaving the text empty and the word count 0.
                if ((result && !result->isFinal) || (!result && !error)) return;
                std::lock_guard lock(mutex);
                if (result) text = result->text;
                done = true;
                ended.notify_all();
            });
        // 1600 samples are a tenth of a second, so 10 s go in as 100 pieces, one straight after
        // another.
        for (std::size_t at = 0; at < samples.size(); at += 1600)
            task->append(samples.data() + at, std::min<std::size_t>(1600, samples.size() - at), 16'000);
        task->endAudio();
        std::unique_lock lock(mutex);
        // The predicate also covers a callback that finished before this wait began.
        ended.wait(lock, [&] { return done; });
        words = text.empty() ? 0 : static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
    }
    state.counters["audio_seconds"] = static_cast<double>(samples.size()) / 16'000;
    state.counters["words"] = static_cast<double>(words);
}
// Wall time counts the wait for the callback, which this thread's CPU time would leave out.
BENCHMARK(BM_PocketSphinxTenSeconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(tarnel::bench::iterations(3));

}  // namespace
