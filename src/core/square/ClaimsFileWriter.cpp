/*
 * Numbers the copies as they are handed over and drops one that comes to the disk after a newer
 * one. mutex_ guards the hand-over and is released before the file is written, so writeLater
 * doesn't wait for the disk. writing_ lets one write run at a time.
 */
#include "core/square/ClaimsFileWriter.h"

#include <utility>

namespace tarnel {

ClaimsFileWriter::ClaimsFileWriter(std::filesystem::path file) : file_(std::move(file)) {}

ClaimsFileWriter::~ClaimsFileWriter()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ClaimsFileWriter::writeLater(QuoteClaimsFile::Contents contents)
{
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(contents);
        waitingNumber_ = ++handedOver_;
        // The thread starts with the first copy, under the lock, so two callers can't both start
        // it.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

bool ClaimsFileWriter::writeNow(const QuoteClaimsFile::Contents& contents)
{
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        // An older copy still waiting would only be skipped.
        waiting_.reset();
        number = ++handedOver_;
    }
    changed_.notify_all();
    return write(number, contents);
}

void ClaimsFileWriter::settle()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && busyWith_ == 0; });
}

void ClaimsFileWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || ending_; });
        if (!waiting_) return;
        const QuoteClaimsFile::Contents contents = std::move(*waiting_);
        waiting_.reset();
        // Set before unlocking, or settle() would find nothing waiting and nothing busy during the
        // write. Numbers start at 1, so 0 means idle.
        const std::uint64_t number = busyWith_ = waitingNumber_;
        lock.unlock();
        (void)write(number, contents);
        lock.lock();
        busyWith_ = 0;
        changed_.notify_all();
    }
}

bool ClaimsFileWriter::write(std::uint64_t number, const QuoteClaimsFile::Contents& contents)
{
    const std::lock_guard lock(writing_);
    // If copy 5 is written first, copy 4 is dropped and counts as done.
    if (number < written_) return true;
    written_ = number;
    return QuoteClaimsFile::write(file_, contents);
}

}  // namespace tarnel
