#pragma once

#include "core/square/QuoteClaimsFile.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace tarnel {

// Writes the kept claims file, now or on a thread of its own. At its bound the file takes a fifth of
// a second to write, and what a start learns of the claims (one answer after another) would stop the
// window that long each time. Whatever the order the writes end in, the file holds the newest copy
// handed over.
class ClaimsFileWriter {
public:
    explicit ClaimsFileWriter(std::filesystem::path file);
    // Writes what is still waiting before it ends.
    ~ClaimsFileWriter();
    ClaimsFileWriter(const ClaimsFileWriter&) = delete;
    ClaimsFileWriter& operator=(const ClaimsFileWriter&) = delete;

    // Written soon on the writer's thread; a copy handed over later replaces it if it hasn't begun.
    void writeLater(QuoteClaimsFile::Contents contents);
    // Written before this returns, over any copy handed over before; false when the write failed.
    bool writeNow(const QuoteClaimsFile::Contents& contents);
    // Waits until every copy handed over is written (or given up for a newer one).
    void settle();

private:
    void run();
    // Writes copy `number` unless a newer one is written already.
    bool write(std::uint64_t number, const QuoteClaimsFile::Contents& contents);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<QuoteClaimsFile::Contents> waiting_;
    std::uint64_t waitingNumber_ = 0;
    std::uint64_t handedOver_ = 0;
    std::uint64_t busyWith_ = 0;
    bool ending_ = false;
    // One write at a time, and the number of the newest one on disk.
    std::mutex writing_;
    std::uint64_t written_ = 0;
    std::thread thread_;
};

}  // namespace tarnel
