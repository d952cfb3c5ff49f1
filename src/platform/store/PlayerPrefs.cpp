/*
 * Keeps the app's settings in memory and writes them as one file, prefs.json in the data folder.
 * open() loads the file into a single static State, the getters and setters work on that State
 * alone, and a setter that really changes something marks it dirty. save() serializes the whole
 * list and hands it to writeFileSafely(); close() does so only when something is dirty, then
 * empties the State. open() must come before save(), which refuses otherwise.
 */
#include "platform/store/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PrefsFile.h"
#include "platform/store/SafeFile.h"

namespace fv {
namespace {

using prefs_file::Entry;
using prefs_file::Value;

// A prefs file this large is not ours; it is treated as damaged rather than
// loaded into memory.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;

// The entries hold the data in the order it is written back; the index only finds positions in
// them, so both must change together. Its std::less<> lets a string_view be looked up without
// building a string.
struct State {
    bool open = false;
    std::string dir;
    std::string path;
    std::vector<Entry> entries;                             // file order
    std::map<std::string, std::size_t, std::less<>> index;  // key -> position in entries
    bool dirty = false;
    // The file on disk could not be read; move it aside before replacing it.
    bool keepDamagedFile = false;
};

State& state() {
    static State s;
    return s;
}

// Lives outside State, so a crash point set before open() survives the reset done there.
PlayerPrefs::CrashPoint& crashPoint() {
    static PlayerPrefs::CrashPoint point = PlayerPrefs::CrashPoint::None;
    return point;
}

std::string ErrorText(int err) {
    return std::strerror(err);
}

// Needed whenever positions shift. Should a key occur twice, emplace keeps the first position, so
// lookups see the first entry.
void Reindex(State& s) {
    s.index.clear();
    for (std::size_t i = 0; i < s.entries.size(); ++i) s.index.emplace(s.entries[i].first, i);
}

const Value* find(std::string_view key) {
    const State& s = state();
    const auto it = s.index.find(key);
    return it == s.index.end() ? nullptr : &s.entries[it->second].second;
}

std::string CleanText(std::string_view text, std::string_view what, std::string_view key) {
    if (prefs_file::IsValidUtf8(text)) return std::string(text);
    std::string clean = prefs_file::ReplaceInvalidUtf8(text);
    // The key goes through the replacement too, so the log line itself stays valid UTF-8.
    Log::write("Preferences: " + std::string(what) + " for key \"" + prefs_file::ReplaceInvalidUtf8(key) +
               "\" is not UTF-8; invalid bytes stored as U+FFFD");
    return clean;
}

// A new key goes to the end, a known key keeps its place in the file. Storing an equal value
// leaves dirty alone, so setting 5 over 5 causes no write. Values of different types never compare
// equal: the text "5" over the number 5 is a change.
void Put(std::string_view rawKey, Value value) {
    State& s = state();
    const std::string key = CleanText(rawKey, "key", rawKey);
    const auto it = s.index.find(key);
    if (it == s.index.end()) {
        s.index.emplace(key, s.entries.size());
        s.entries.emplace_back(key, std::move(value));
        s.dirty = true;
        return;
    }
    Value& slot = s.entries[it->second].second;
    if (slot == value) return;
    slot = std::move(value);
    s.dirty = true;
}

bool MakeFolders(const std::string& dir) {
    // Makes each parent in turn: "/a/b" gives "/a", then "/a/b" when no slash is left and substr
    // takes the whole string. The search starts at 1 so that a leading slash does not yield an
    // empty prefix.
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string prefix = dir.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            Log::write("Preferences: could not create folder " + prefix + ": " + ErrorText(errno));
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

// 0 on success, otherwise an errno value (ENOENT: there is no file).
int ReadWholeFile(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        err = errno;
    } else if (S_ISDIR(info.st_mode)) {
        // Opening a folder read-only succeeds, so it has to be told apart here.
        err = EISDIR;
    } else if (info.st_size > kMaxFileBytes) {
        err = EFBIG;
    } else {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                err = errno;
                break;
            }
            if (got == 0) break;
            out.append(buffer, static_cast<std::size_t>(got));
            // Checked again while reading, because the file may grow after fstat or report a size
            // smaller than its content.
            if (out.size() > static_cast<std::size_t>(kMaxFileBytes)) {
                err = EFBIG;
                break;
            }
        }
    }
    ::close(fd);
    return err;
}

void Load(State& s) {
    std::string content;
    const int err = ReadWholeFile(s.path, content);
    if (err == ENOENT) return;  // first start: nothing saved yet
    std::string reason;
    if (err != 0) {
        reason = ErrorText(err);
    } else {
        prefs_file::ParseResult parsed = prefs_file::Parse(content);
        if (parsed.ok) {
            s.entries = std::move(parsed.entries);
            Reindex(s);
            return;
        }
        reason = parsed.error;
    }
    Log::write("Preferences: could not read " + s.path + ": " + reason + "; using defaults");
    // The entries stay empty, so getters return their defaults. Nothing is dirty yet, so the
    // damaged file stays where it is until a save() is made.
    s.keepDamagedFile = true;
}

// Moves the unreadable file aside under the first free name of
// prefs.json.damaged, prefs.json.damaged.2, ..., so no earlier copy is lost.
// Returns the name used, or "" with errno set (ENOENT: there was no file).
std::string MoveDamagedAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        std::string name = path + ".damaged";
        if (n > 1) name.append(".").append(std::to_string(n));
        // RENAME_NOREPLACE makes the test for a free name and the move one step. Only a taken name
        // (EEXIST) leads to the next number; other errors go back to the caller in errno.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return name;
        if (errno != EEXIST) return "";
    }
    errno = EEXIST;
    return "";
}

bool SaveFailed(const State& s, std::string_view step, int err) {
    Log::write("Preferences: could not save " + s.path + ": " + std::string(step) + ": " + ErrorText(err));
    return false;
}

// The process "dies" here: no more writing, no clean-up, everything in memory gone.
bool SimulateCrash(State& s) {
    Log::write("Preferences: simulated crash while saving " + s.path);
    crashPoint() = PlayerPrefs::CrashPoint::None;
    // The store now counts as closed, so a later close() writes nothing and open() reads what the
    // disk really holds.
    s = State{};
    return false;
}

}  // namespace

void PlayerPrefs::open(const std::string& dataDir) {
    if (state().open) close();
    State& s = state();
    s = State{};
    s.open = true;
    s.dir = dataDir.empty() ? std::string(".") : dataDir;
    // Both "data" and "data/" give "data/prefs.json"; back() is valid because an empty dir became
    // "." above.
    s.path = s.dir + (s.dir.back() == '/' ? "" : "/") + "prefs.json";
    // A failure is only logged: the store still opens and works in memory.
    MakeFolders(s.dir);
    Load(s);
}

void PlayerPrefs::close() {
    if (state().open && state().dirty) save();
    state() = State{};
}

bool PlayerPrefs::hasKey(std::string_view key) {
    const Value* value = find(key);
    // RawJson is a kind neither getter returns, so the key is reported as absent, yet its entry
    // stays in the list and is passed to Serialize() on save.
    return value && !std::holds_alternative<prefs_file::RawJson>(*value);
}

int PlayerPrefs::getInt(std::string_view key, int def) {
    const Value* value = find(key);
    // No conversion is made: if the key holds the text "5", getInt(key, 7) returns 7.
    const auto* number = value ? std::get_if<std::int32_t>(value) : nullptr;
    return number ? *number : def;
}

void PlayerPrefs::setInt(std::string_view key, int value) {
    Put(key, static_cast<std::int32_t>(value));
}

std::string PlayerPrefs::getString(std::string_view key, std::string_view def) {
    const Value* value = find(key);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(def);
}

void PlayerPrefs::setString(std::string_view key, std::string_view value) {
    Put(key, CleanText(value, "text", key));
}

void PlayerPrefs::deleteKey(std::string_view key) {
    State& s = state();
    const auto it = s.index.find(key);
    if (it == s.index.end()) return;
    s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Every entry after the erased one moved down by one, so their stored positions are stale.
    Reindex(s);
    s.dirty = true;
}

void PlayerPrefs::deleteAll() {
    State& s = state();
    if (s.entries.empty()) return;
    s.entries.clear();
    s.index.clear();
    s.dirty = true;
}

bool PlayerPrefs::save() {
    State& s = state();
    if (!s.open) {
        Log::write("Preferences: could not save: the store was not opened");
        return false;
    }
    if (s.keepDamagedFile) {
        const std::string damaged = MoveDamagedAside(s.path);
        if (!damaged.empty())
            Log::write("Preferences: kept the unreadable " + s.path + " as " + damaged);
        else if (errno != ENOENT)
            return SaveFailed(s, "moving the unreadable file aside", errno);
        // Cleared once the file is out of the way; left set, the next save would move the good
        // file written below aside as damaged.
        s.keepDamagedFile = false;
    }
    const std::string content = prefs_file::Serialize(s.entries);
    const CrashPoint crash = crashPoint();
    // An armed point makes the coming write stop partway and report failure, which the branch
    // below turns into a simulated crash instead of an ordinary save error.
    if (crash == CrashPoint::MidTempWrite) stopNextSafeWriteForTesting(SafeWriteStop::MidTempWrite);
    if (crash == CrashPoint::AfterTempWrite) stopNextSafeWriteForTesting(SafeWriteStop::AfterTempWrite);
    std::string error;
    if (!writeFileSafely(s.path, content.data(), content.size(), error)) {
        if (crash != CrashPoint::None) return SimulateCrash(s);
        Log::write("Preferences: could not save " + s.path + ": " + error);
        return false;
    }
    // Only after a successful write, so a failed one is tried again by the next saveIfChanged() or
    // close().
    s.dirty = false;
    return true;
}

bool PlayerPrefs::saveIfChanged() {
    // True also when there is nothing to do: the store is closed or unchanged.
    return !state().open || !state().dirty || save();
}

void PlayerPrefs::setCrashPointForTesting(CrashPoint point) {
    crashPoint() = point;
}

}  // namespace fv
