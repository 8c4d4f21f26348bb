#pragma once

#include "core/common/Clock.h"
#include "core/documents/RecordSalesperson.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel {

// One salesperson change that Zoho has not yet been seen to hold.
struct PendingSalesperson {
    RecordSalesperson salesperson;
    std::optional<std::string> attempt;  // the save attempt that carried the change

    friend bool operator==(const PendingSalesperson&, const PendingSalesperson&) = default;
};

// The journal of unconfirmed salesperson changes, by scope (region and organization) and record.
// A change is noted before the save that carries it is sent, so the file is replaced crash-safely.
// A file that cannot be read is set aside, never overwritten, and the user is told once. Used on
// one thread; shared by reference between its users.
class PendingSalespeople {
public:
    using Records = std::map<std::string, std::vector<PendingSalesperson>>;
    using Journal = std::map<std::string, Records>;

    static constexpr std::string_view fileName = "pending-salespeople-v1.json";

    // A journal on `file`; without a file it lives in memory only. Nothing is read yet.
    explicit PendingSalespeople(std::optional<std::filesystem::path> file, Clock& clock = Clock::system());
    PendingSalespeople(const PendingSalespeople&) = delete;
    PendingSalespeople& operator=(const PendingSalespeople&) = delete;

    // A new journal on "pending-salespeople-v1.json" in the storage folder.
    static std::shared_ptr<PendingSalespeople> app();

    // The list of a record; empty when there is none.
    std::vector<PendingSalesperson> get(const std::string& scope, const std::string& record);
    // Replaces the record's list (an empty list removes it) and writes the file. True when the file
    // holds the journal afterwards (or there is no file); false when the write failed, the change
    // then staying in memory, marked unsaved.
    bool set(const std::string& scope, const std::string& record, const std::vector<PendingSalesperson>& list);
    // Writes again when an earlier write failed; true when nothing is left behind.
    bool flush();
    // Claims a running save of a record: false when it is already claimed. Claims never touch the file.
    bool begin(const std::string& scope, const std::string& record);
    void end(const std::string& scope, const std::string& record);
    // The notice about a damaged file, once.
    std::optional<std::string> takeDamageNotice();
    // Forgets every change and removes the file, its set-aside copies and leftover staging files;
    // tries every removal, then throws the first failure (std::filesystem::filesystem_error).
    void clear();

private:
    Journal& all();
    void setAside(const std::filesystem::path& file);
    bool write();

    std::optional<std::filesystem::path> file_;
    Clock* clock_;
    std::optional<Journal> values_;
    bool unsaved_ = false;
    std::set<std::string> saving_;
    std::optional<std::string> damageNotice_;
    bool damagedInPlace_ = false;
};

}  // namespace tarnel
