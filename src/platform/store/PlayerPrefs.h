#pragma once
#include <string>
#include <string_view>

namespace fv {

// The game's saved settings and progress: a key -> int or text store kept in
// DATA_DIR/prefs.json.
//
// Sets are visible at once to later gets; nothing touches disk until save() or
// close(). A save writes the whole store with writeFileSafely (prefs.json.tmp,
// synced, renamed over prefs.json, folder synced), so a crash at any moment leaves either
// the old or the new complete file. A left-over prefs.json.tmp is never read.
//
// Entries of the file that are neither a 32-bit int nor a text (floats, bools,
// lists, ... written by other parts of the program) are kept byte for byte and
// written back; the game sees them as absent.
//
// A file that cannot be read or is not a JSON object gives an empty store and a
// log line. It is left alone until a save would replace it; that save first
// moves it to prefs.json.damaged, or prefs.json.damaged.2, .3, ... when that
// name is taken, so every damaged copy is kept.
//
// Nothing here throws or ends the program: failures are logged and reported.
class PlayerPrefs {
public:
    // Where a test can make save() behave as if the process died. The store then
    // forgets everything without writing (as a dead process would) and save()
    // returns false; open() again to see what a restart would find. Fires once.
    enum class CrashPoint {
        None,
        MidTempWrite,    // half of the content written to prefs.json.tmp
        AfterTempWrite,  // prefs.json.tmp complete and synced, not yet renamed
    };

    // Uses DATA_DIR/prefs.json, creating DATA_DIR and its parents if missing,
    // and reads it. An already open store is closed first.
    static void open(const std::string& dataDir);
    // Saves if anything changed since the last save, then forgets all state.
    static void close();

    // True if the key holds an int or a text.
    static bool hasKey(std::string_view key);
    // The int stored under key, or def if it is missing or holds no int.
    static int getInt(std::string_view key, int def = 0);
    static void setInt(std::string_view key, int value);
    // The text stored under key, or def if it is missing or holds no text.
    static std::string getString(std::string_view key, std::string_view def = "");
    // Bytes that are not UTF-8 (in key or value) are stored as U+FFFD, logged.
    static void setString(std::string_view key, std::string_view value);
    // Removes the key, whatever it holds.
    static void deleteKey(std::string_view key);
    // Removes every key, including those the game cannot read.
    static void deleteAll();

    // Writes the store to disk now. False (and a log line) if that failed; the
    // values in memory stay as they are and a later save() or close() retries.
    static bool save();
    // Saves only when something changed since the last save (true when
    // nothing needed saving).
    static bool saveIfChanged();

    static void setCrashPointForTesting(CrashPoint point);
};

}  // namespace fv
