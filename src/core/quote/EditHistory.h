#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarnel {

// Bounded undo and redo stacks of titled snapshots. Each undo entry holds the state before its
// change; quick repeats of one kind of edit (same key, less than `mergeWindow` apart) fold into
// the step that began the run, so typing a quantity is one step, not one per key.
template <typename State>
class EditHistory {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    struct Entry {
        std::string title;
        State state;
        bool isNotable = false;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    explicit EditHistory(std::ptrdiff_t limit = 50, double mergeWindow = 1.5)
        : limit_(std::max<std::ptrdiff_t>(limit, 1)), mergeWindow_(mergeWindow)
    {
    }

    const std::vector<Entry>& undoEntries() const { return undo_; }
    const std::vector<Entry>& redoEntries() const { return redo_; }
    std::ptrdiff_t limit() const { return limit_; }
    double mergeWindow() const { return mergeWindow_; }

    // `before` is taken, not copied: a long quote's state is large.
    void record(std::string title, State before, bool notable, std::optional<std::string> key,
                TimePoint at = std::chrono::system_clock::now())
    {
        redo_.clear();
        std::string effectiveKey = key ? std::move(*key) : title;
        if (lastRecorded_ && lastRecorded_->key == effectiveKey && !undo_.empty()) {
            double elapsed = std::chrono::duration<double>(at - lastRecorded_->at).count();
            if (elapsed >= 0 && elapsed < mergeWindow_) {
                lastRecorded_ = Mark{std::move(effectiveKey), at};
                return;
            }
        }
        undo_.push_back(Entry{std::move(title), std::move(before), notable});
        trimUndo();
        lastRecorded_ = Mark{std::move(effectiveKey), at};
    }

    // The step taken back: its state is what the owner restores. The state being left goes onto
    // the redo stack under the same title.
    std::optional<Entry> undo(const State& current) { return move(undo_, redo_, current); }
    std::optional<Entry> redo(const State& current) { return move(redo_, undo_, current); }

    void dropLastStep()
    {
        if (!undo_.empty()) undo_.pop_back();
        endRun();
    }
    void endRun() { lastRecorded_.reset(); }
    void clear()
    {
        undo_.clear();
        redo_.clear();
        endRun();
    }

    std::optional<std::string> undoTitle() const
    {
        return undo_.empty() ? std::nullopt : std::optional<std::string>(undo_.back().title);
    }
    std::optional<std::string> redoTitle() const
    {
        return redo_.empty() ? std::nullopt : std::optional<std::string>(redo_.back().title);
    }
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undoIsNotable() const { return !undo_.empty() && undo_.back().isNotable; }

private:
    struct Mark {
        std::string key;
        TimePoint at;
    };

    std::optional<Entry> move(std::vector<Entry>& from, std::vector<Entry>& to, const State& current)
    {
        if (from.empty()) return std::nullopt;
        Entry taken = std::move(from.back());
        from.pop_back();
        to.push_back(Entry{taken.title, current, taken.isNotable});
        trimUndo();
        endRun();
        return taken;
    }

    void trimUndo()
    {
        auto excess = static_cast<std::ptrdiff_t>(undo_.size()) - limit_;
        if (excess > 0) undo_.erase(undo_.begin(), undo_.begin() + excess);
    }

    std::vector<Entry> undo_;
    std::vector<Entry> redo_;
    std::ptrdiff_t limit_;
    double mergeWindow_;
    std::optional<Mark> lastRecorded_;
};

}  // namespace tarnel
