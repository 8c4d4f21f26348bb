// A poll reply of 100 envelopes read on every successful poll: goal under 1 ms.
#include "core/chatgpt/ChatGPTEnvelope.h"
#include "core/common/Json.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

// Shows, acts and state reads in turn, each with a sender, a send time and a request id.
std::string pollReply(int count)
{
    std::string body = R"({"commands":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) body += ',';
        const auto n = std::to_string(i + 1);
        std::string command;
        // For a count of 100 this gives 34 shows, 33 acts and 33 state reads, as the remainder 0
        // comes up once more than the others.
        if (i % 3 == 0)
            command = R"({"kind":"show","mode":"items","search":"base cabinet )" + n + R"(","open":)" + n +
                      R"(,"expect":{"id":"it-)" + n + R"(","title":"Base 30 shaker"}})";
        else if (i % 3 == 1)
            command = R"({"kind":"act","action":"quantity","line":)" + std::to_string(i % 500 + 1) +
                      R"(,"expectLine":{"id":"ql-)" + n + R"(","title":"Wall 36"},"quantity":"12.5"})";
        else
            command = R"({"kind":"state"})";
        // Zeros pad the number to 14 digits, so every request id is 22 characters long. An int has
        // at most 10 digits, so the subtraction cannot wrap.
        const std::string request = "request-" + std::string(14 - n.size(), '0') + n;
        body += R"({"seq":)" + n + R"(,"sentAt":1766023200.25,"by":"Dana at the sales desk","request":")" + request +
                R"(","command":)" + command + "}";
    }
    // The closing seq equals that of the last envelope, as the envelopes are numbered from 1.
    return body + R"(],"seq":)" + std::to_string(count) + "}";
}

void BM_ChatGPTBatchFromText(benchmark::State& state)
{
    const auto body = pollReply(100);
    for (auto _ : state) {
        // Parsing is inside the loop here and outside it in the next benchmark; the difference
        // between the two is the cost of the JSON parser.
        const auto json = tarnel::parseJson(body);
        auto batch = tarnel::ChatGPTEnvelope::batch(&*json);
        // A reader that dropped envelopes would be quicker, so anything but all 100 fails the run.
        if (!batch || batch->commands.size() != 100) state.SkipWithError("the reply was not read whole");
        benchmark::DoNotOptimize(batch);
    }
}
BENCHMARK(BM_ChatGPTBatchFromText)->Unit(benchmark::kMicrosecond);

void BM_ChatGPTBatchFromParsed(benchmark::State& state)
{
    // Parsed once, so the rounds time only the reading of envelopes from the JSON tree.
    const auto json = tarnel::parseJson(pollReply(100));
    for (auto _ : state) {
        auto batch = tarnel::ChatGPTEnvelope::batch(&*json);
        if (!batch || batch->commands.size() != 100) state.SkipWithError("the reply was not read whole");
        benchmark::DoNotOptimize(batch);
    }
}
BENCHMARK(BM_ChatGPTBatchFromParsed)->Unit(benchmark::kMicrosecond);

}  // namespace
