/*
 * Holds the journal in memory and mirrors the whole of it to one JSON file. The first call that
 * needs the journal loads it through `all`; `set` then changes memory first and hands the result
 * to `write`. A write that fails leaves the change in memory under `unsaved_`, so `flush` or the
 * next `set` tries again. A damaged file is moved out of the way on loading, and if that cannot be
 * done `damagedInPlace_` stops every write until `clear` has removed the file. The claims of
 * `begin` and `end` live in a separate set.
 */
#include "core/storage/PendingSalespeople.h"

#include "core/common/JSONValue.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace tarnel {

namespace fs = std::filesystem;

namespace {

// The line break keeps the two parts apart: scope "a" with record "bc" and scope "ab" with record
// "c" would otherwise both give "abc". This holds as long as a scope contains no line break
// itself.
std::string claim(const std::string& scope, const std::string& record) { return scope + "\n" + record; }

// Reads tolerantly, so one bad entry does not cost the others: a scope that is not an object is
// skipped and an element without a readable salesperson is dropped. Lists and scopes left empty
// are not kept, which is the same rule `set` follows.
PendingSalespeople::Journal readJournal(const Json& top)
{
    PendingSalespeople::Journal journal;
    for (const auto& [scope, records] : top.items()) {
        if (!records.is_object()) continue;
        PendingSalespeople::Records kept;
        for (const auto& [record, value] : records.items()) {
            std::vector<PendingSalesperson> list;
            const auto readElement = [&list](const Json& element) {
                auto salesperson = RecordSalesperson::fromJson(element);
                if (!salesperson) return;
                std::optional<std::string> attempt;
                // An attempt that is missing, not text or empty counts as no attempt; the
                // salesperson is kept all the same.
                if (const Json* raw = JSONValue::member(element, "attempt");
                    raw != nullptr && raw->is_string() && !raw->get<std::string>().empty()) {
                    attempt = raw->get<std::string>();
                }
                list.push_back({std::move(*salesperson), std::move(attempt)});
            };
            // A record may hold a single object instead of an array. It becomes a list of one, and
            // `journalJson` writes it back as an array at the next save.
            if (value.is_array()) {
                for (const Json& element : value) readElement(element);
            } else {
                readElement(value);
            }
            if (!list.empty()) kept.emplace(record, std::move(list));
        }
        if (!kept.empty()) journal.emplace(scope, std::move(kept));
    }
    return journal;
}

Json journalJson(const PendingSalespeople::Journal& journal)
{
    Json top = Json::object();
    for (const auto& [scope, records] : journal) {
        Json scopeObject = Json::object();
        for (const auto& [record, list] : records) {
            Json entries = Json::array();
            for (const auto& entry : list) {
                Json element{
                    {"id", entry.salesperson.id}, {"name", entry.salesperson.name}, {"email", entry.salesperson.email}};
                // The member is left out when there is no attempt, which `readJournal` reads back
                // as none.
                if (entry.attempt) element["attempt"] = *entry.attempt;
                entries.push_back(std::move(element));
            }
            scopeObject[record] = std::move(entries);
        }
        top[scope] = std::move(scopeObject);
    }
    return top;
}

}  // namespace

PendingSalespeople::PendingSalespeople(std::optional<fs::path> file, Clock& clock)
    : file_(std::move(file)), clock_(&clock)
{
}

std::shared_ptr<PendingSalespeople> PendingSalespeople::app()
{
    return std::make_shared<PendingSalespeople>(AppStorageIdentity::storageFolder() / fileName);
}

PendingSalespeople::Journal& PendingSalespeople::all()
{
    // `values_` is filled before the file is looked at, so the file is read at most once and each
    // early return below leaves a usable, empty journal.
    if (values_) return *values_;
    values_.emplace();
    if (!file_) return *values_;
    std::error_code error;
    // Looks at the directory entry itself without following a link, so a link whose target is gone
    // still counts as present and goes on to be read.
    const auto status = fs::symlink_status(*file_, error);
    if (error || !fs::exists(status)) return *values_;
    const auto parsed = SnapshotFile::readJson(*file_);
    // Valid JSON of another kind, such as an array at the top, is treated like text that does not
    // parse.
    if (!parsed || !parsed->is_object()) {
        setAside(*file_);
        return *values_;
    }
    *values_ = readJournal(*parsed);
    return *values_;
}

// Tries to free the file's name for later writes and prepares the notice for `takeDamageNotice`. A
// move that throws and one that answers no name are handled alike: the file is taken to be still
// in place.
void PendingSalespeople::setAside(const fs::path& file)
{
    std::optional<std::string> name;
    try {
        name = AtomicFile::setAside(file, clock_->now());
    } catch (const fs::filesystem_error&) {
    }
    if (name) {
        damageNotice_ = "Tarnel's note of unconfirmed salesperson changes couldn't be read, so it was set aside as " +
                        *name +
                        ". An earlier salesperson change may not show as unconfirmed: check recent salesperson changes "
                        "in Zoho Books.";
    } else {
        // From here on `write` refuses, so the unreadable file is not overwritten.
        damagedInPlace_ = true;
        damageNotice_ =
            "Tarnel's note of unconfirmed salesperson changes couldn't be read or set aside, so salesperson changes "
            "aren't sent until Tarnel restarts. Check recent salesperson changes in Zoho Books.";
    }
}

std::vector<PendingSalesperson> PendingSalespeople::get(const std::string& scope, const std::string& record)
{
    const Journal& journal = all();
    const auto scopeFound = journal.find(scope);
    if (scopeFound == journal.end()) return {};
    const auto recordFound = scopeFound->second.find(record);
    if (recordFound == scopeFound->second.end()) return {};
    return recordFound->second;
}

bool PendingSalespeople::set(const std::string& scope, const std::string& record,
                             const std::vector<PendingSalesperson>& list)
{
    // An unchanged list costs no disk write, unless an earlier write failed: then even setting the
    // same list again retries it.
    if (list == get(scope, record) && !unsaved_) return true;
    Journal& journal = all();
    // The index creates the scope when it is new, even for an empty list; the check after the
    // change removes a scope that ended up empty.
    Records& records = journal[scope];
    if (list.empty()) {
        records.erase(record);
    } else {
        records[record] = list;
    }
    if (records.empty()) journal.erase(scope);
    return write();
}

bool PendingSalespeople::write()
{
    if (!file_) return true;
    const Journal& journal = all();
    // The change stays in memory and is marked unsaved, so the caller learns that it is not on the
    // disk.
    if (damagedInPlace_) {
        unsaved_ = true;
        return false;
    }
    try {
        // An empty journal is stored as no file at all.
        if (journal.empty()) {
            AtomicFile::removeIfPresent(*file_);
        } else {
            SnapshotFile::save(*file_, journalJson(journal), "the salesperson changes",
                               AtomicFile::Durability::crashSafe);
        }
    } catch (const std::exception&) {
        unsaved_ = true;
        return false;
    }
    unsaved_ = false;
    return true;
}

bool PendingSalespeople::flush() { return unsaved_ ? write() : true; }

bool PendingSalespeople::begin(const std::string& scope, const std::string& record)
{
    // `insert` reports false when the claim is already in the set. Each claim that was granted
    // needs its `end`, or the record stays claimed for the life of this object.
    return saving_.insert(claim(scope, record)).second;
}

void PendingSalespeople::end(const std::string& scope, const std::string& record)
{
    saving_.erase(claim(scope, record));
}

std::optional<std::string> PendingSalespeople::takeDamageNotice()
{
    // Loading comes first because the notice only arises while the file is read.
    all();
    return std::exchange(damageNotice_, std::nullopt);
}

void PendingSalespeople::clear()
{
    // An empty journal counts as loaded, so a file that could not be removed below is not read
    // back in. Claims in `saving_` are left alone, since their saves may still be running.
    values_.emplace();
    unsaved_ = false;
    damageNotice_.reset();
    if (!file_) return;
    std::optional<fs::filesystem_error> first;
    try {
        AtomicFile::removeIfPresent(*file_);
        // Reached only when the removal did not throw; writes are allowed again from here.
        damagedInPlace_ = false;
    } catch (const fs::filesystem_error& failure) {
        first = failure;
    }
    const std::string corruptPrefix = file_->filename().string() + ".corrupt-";
    const std::string stagingPrefix = AtomicFile::stagingPrefix(*file_);
    std::error_code error;
    fs::directory_iterator entries(file_->parent_path(), error);
    // A folder that does not exist holds nothing to remove and is no failure.
    if (error && error != std::errc::no_such_file_or_directory && !first) {
        first = fs::filesystem_error("could not list the folder", file_->parent_path(), error);
    }
    if (!error) {
        for (const auto& entry : entries) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(corruptPrefix) && !name.starts_with(stagingPrefix)) continue;
            std::error_code removal;
            fs::remove(entry.path(), removal);
            // The loop goes on after a failure, and only the first one is kept for the throw at
            // the end.
            if (removal && !first) first = fs::filesystem_error("could not remove the file", entry.path(), removal);
        }
    }
    if (first) throw *first;
}

}  // namespace tarnel
