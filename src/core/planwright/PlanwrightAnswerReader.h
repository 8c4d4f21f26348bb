#pragma once

#include <functional>
#include <string>

namespace tarnel {

// A success answer's body read by the caller's own reader instead of the client's document, for
// the next sends on this thread while it lives (sends are made on the calling thread): a large
// page is read several times faster straight from its text. When the reader takes the body (it
// returns true), `send` answers null; when it leaves it, the client reads it as always.
class PlanwrightAnswerReader {
public:
    using Read = std::function<bool(std::string& body)>;

    explicit PlanwrightAnswerReader(Read read) : read_(std::move(read)), outer_(current_) { current_ = this; }
    ~PlanwrightAnswerReader() { current_ = outer_; }
    PlanwrightAnswerReader(const PlanwrightAnswerReader&) = delete;
    PlanwrightAnswerReader& operator=(const PlanwrightAnswerReader&) = delete;

    // Whether the reader in place on this thread, if any, took `body`.
    static bool took(std::string& body) { return current_ != nullptr && current_->read_(body); }

private:
    Read read_;
    PlanwrightAnswerReader* outer_;
    static inline thread_local PlanwrightAnswerReader* current_ = nullptr;
};

}  // namespace tarnel
