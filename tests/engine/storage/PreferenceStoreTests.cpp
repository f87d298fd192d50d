/*
 * Drives a PreferenceStore against real folders and checks what it holds in memory, what bytes,
 * names and modes it leaves on disk, and what it logs. The usual path is to set values or plant a
 * hand-written prefs.json, construct a store, flush, then construct a second store on the same
 * folder and compare. Block scopes matter, because closing one runs the store's destructor, which
 * writes pending changes before the next store reads. The table-driven tests share one folder and
 * one log between their cases, so they reset what the previous case left behind. Log counts are
 * part of the contract: an ordinary run logs no warning or error, and stored values must not show
 * up in messages.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "EngineTest.h"
#include "StorageTempFolder.h"
#include "engine/storage/PreferenceStore.h"

using namespace Engine;
using TestSupport::EngineTest;
using TestSupport::FileMode;
using TestSupport::ReadWholeFile;
using TestSupport::StorageTempFolder;
using TestSupport::WriteWholeFile;

namespace {

namespace fs = std::filesystem;

// Googletest builds a new fixture object for each test, so tests do not see each other's files.
// Cases looped inside one test do share the folder.
class PreferenceStoreTest : public EngineTest {
protected:
    fs::path PrefsFile() const { return temp.Path() / "prefs.json"; }
    // The suffix selects the numbered names used once the plain one is taken: Aside(".1") is
    // prefs.json.unreadable.1.
    fs::path Aside(const char* suffix = "") const {
        return temp.Path() / (std::string("prefs.json.unreadable") + suffix);
    }
    // Counts entries rather than occurrences, so a message naming the same path twice adds one.
    // Warnings are left out even when their text matches.
    int ErrorsContaining(const std::string& part) const {
        int n = 0;
        for (const auto& e : log.Entries()) n += (e.level == LogLevel::Error && e.text.find(part) != std::string::npos);
        return n;
    }

    StorageTempFolder temp;
};

using Stored = std::variant<int, float, std::string>;
struct Row {
    std::string key;
    Stored value;
};

// The alternative held by the variant picks the setter, so a row's C++ type decides the stored
// type: 1.0f goes through SetFloat although it is a whole number.
void Put(PreferenceStore& store, const Row& row) {
    if (const int* i = std::get_if<int>(&row.value))
        store.SetInt(row.key, *i);
    else if (const float* f = std::get_if<float>(&row.value))
        store.SetFloat(row.key, *f);
    else
        store.SetString(row.key, std::get<std::string>(row.value));
}

// Compares floats by their bits, so that -0 and denormals are checked exactly.
void ExpectHolds(const PreferenceStore& store, const Row& row, const char* where) {
    // The defaults passed to the getters below (12345, 12345.0f, "default") are values that no row
    // uses, so a getter that falls back to its default cannot pass by accident.
    SCOPED_TRACE(std::string(where) + ", key " + row.key);
    EXPECT_TRUE(store.HasKey(row.key));
    if (const int* i = std::get_if<int>(&row.value)) {
        EXPECT_EQ(store.GetInt(row.key, 12345), *i);
    } else if (const float* f = std::get_if<float>(&row.value)) {
        // With == a stored -0.0f would match a returned 0.0f, although their bits are 0x80000000
        // and 0.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(row.key, 12345.0f)), std::bit_cast<std::uint32_t>(*f));
    } else {
        EXPECT_EQ(store.GetString(row.key, "default"), std::get<std::string>(row.value));
    }
}

const std::vector<Row>& RoundTripRows() {
    // The rows sit where a text format tends to lose data: the ends of the int range, floats that
    // need all their digits, and strings or keys that need escaping. The float just above 1 is
    // about 1.00000012, which seven significant digits would turn back into 1. A new row needs a
    // key of its own, since a repeated key would overwrite the earlier row before the checks run.
    static const std::vector<Row> rows = {
        {"zero", 0},
        {"minus one", -1},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"tenth", 0.1f},
        {"third", 1.0f / 3.0f},
        {"one", 1.0f},
        {"negative zero", -0.0f},
        {"float max", FLT_MAX},
        {"lowest", -FLT_MAX},
        {"smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"smallest normal", FLT_MIN},
        {"large whole", 1.0e10f},
        {"one after one", std::nextafter(1.0f, 2.0f)},
        {"empty", std::string()},
        {"turkish and an emoji", std::string("Çağrı ığüşöÖ \xF0\x9F\xA6\x8A")},
        {"quotes and escapes", std::string("\"a\\b\"/\n\t\r\x01\x1F end")},
        {"json looking", std::string("{\"token\":\"abc\",\"coin\":5}")},
        {"", std::string("empty key")},
        {"\xC3\xA7 key with \"quotes\"", 7},
    };
    return rows;
}

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsThroughMemoryFlushAndTheDestructor) {
    {
        PreferenceStore store(temp.Path());
        // All rows are put before any is checked, so a key that disturbed another one would show
        // up.
        for (const Row& row : RoundTripRows()) Put(store, row);
        for (const Row& row : RoundTripRows()) ExpectHolds(store, row, "same store");
        ASSERT_TRUE(store.Flush());
    }
    {
        PreferenceStore reread(temp.Path());
        for (const Row& row : RoundTripRows()) ExpectHolds(reread, row, "after flush");
        // No Flush here: the destructor has to write it.
        reread.SetInt("zero", 99);
        // Replaces an empty string, so the last pass also shows that a changed value wins over the
        // one already in the file.
        reread.SetString("empty", "now set");
    }
    PreferenceStore third(temp.Path());
    // Only two keys were changed, yet all rows are checked: the destructor has to write the
    // complete set of values, not just the changes.
    for (const Row& row : RoundTripRows()) {
        if (row.key == "zero")
            ExpectHolds(third, {"zero", 99}, "after the destructor");
        else if (row.key == "empty")
            ExpectHolds(third, {"empty", std::string("now set")}, "after the destructor");
        else
            ExpectHolds(third, row, "after the destructor");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// Compares the whole file byte for byte, so any change to spacing, key order or number format
// fails here. Files already on disk depend on that format.
TEST_F(PreferenceStoreTest, TheFileIsTheDocumentedFormatWithKeysSortedAndFloatsAtNineDigits) {
    PreferenceStore store(temp.Path());
    store.SetInt("b", 1);
    store.SetFloat("a", 1.0f);
    store.SetString("c", "x\"y");
    store.SetFloat("d", 0.1f);
    store.SetInt("e", -7);
    // Setting a key with another type replaces its entry. The expected text therefore has a single
    // "e", holding a string and no trace of -7.
    store.SetString("e", "replaced by a string");
    ASSERT_TRUE(store.Flush());
    // Keys were set starting with "b" but come out sorted. 1.0f keeps its ".0", and 0.1f, which is
    // really about 0.10000000149, becomes 0.100000001 at nine significant digits.
    EXPECT_EQ(ReadWholeFile(PrefsFile()),
              "{\"format\":1,\"entries\":{\"a\":{\"float\":1.0},\"b\":{\"int\":1},\"c\":{\"string\":\"x\\\"y\"},"
              "\"d\":{\"float\":0.100000001},\"e\":{\"string\":\"replaced by a string\"}}}");
    EXPECT_FALSE(fs::exists(temp.Path() / "prefs.json.tmp"));
}

// Getters do not convert: the string "7" is not parsed for GetInt, and 2.5 is not cut down to 2.
// HasKey ignores the type and stays true.
TEST_F(PreferenceStoreTest, AValueOfAnotherTypeReadsAsAbsent) {
    PreferenceStore store(temp.Path());
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "7");

    struct Case {
        const char* key;
        bool present;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Each read asks with its own default (-1, -1.5, "none"); only the stored type answers.
    const std::vector<Case> cases = {
        {"int", true, 5, -1.5f, "none"},
        {"float", true, -1, 2.5f, "none"},
        {"string", true, -1, -1.5f, "7"},
        {"absent", false, -1, -1.5f, "none"},
    };
    // Run once on the live store and once on a reread one, so the type has to survive in the file
    // as well as in memory.
    auto check = [&](const PreferenceStore& s, const char* where) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(where) + ", key " + c.key);
            EXPECT_EQ(s.HasKey(c.key), c.present);
            EXPECT_EQ(s.GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(s.GetFloat(c.key, -1.5f), c.asFloat);
            EXPECT_EQ(s.GetString(c.key, "none"), c.asString);
        }
    };
    check(store, "in memory");
    ASSERT_TRUE(store.Flush());
    PreferenceStore reread(temp.Path());
    check(reread, "read back");
}

// A marker planted in damaged files. Tests search the log for it to show that file content is not
// quoted in messages.
const std::string kSecret = "tok-SECRET-4711";
// A well-formed entry, so the files built around it are rejected for what surrounds it. It is
// defined after kSecret because it is built from it, and globals in one source file are
// initialised in order.
const std::string kSecretEntry = "\"LocalPlayer\":{\"string\":\"" + kSecret + "\"}";

// Files that do not parse as a store at all.
const std::vector<std::pair<const char*, std::string>>& UnparsableFiles() {
    // Some of these are valid JSON and still rejected: a different format number, entries that are
    // missing or not an object, or an extra top-level member. In the last case 0x28 is no
    // continuation byte, so the 0xC3 before it is left incomplete.
    static const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"format\":1,\"entries\":{" + kSecretEntry + ",oops"},
        {"cut short", "{\"format\":1,\"entries\":{" + kSecretEntry + ",\"k\":{\"in"},
        {"empty file", ""},
        {"an array", "[\"" + kSecret + "\"]"},
        {"another format", "{\"format\":2,\"entries\":{" + kSecretEntry + "}}"},
        {"no entries", "{\"format\":1,\"" + kSecret + "\":0}"},
        {"entries not an object", "{\"format\":1,\"entries\":[\"" + kSecret + "\"]}"},
        {"an extra member", "{\"format\":1,\"entries\":{" + kSecretEntry + "},\"more\":1}"},
        {"invalid UTF-8", "{\"format\":1,\"entries\":{" + kSecretEntry + ",\"k\":{\"string\":\"\xC3\x28\"}}}"},
    };
    return cases;
}

// The constructor itself moves the damaged file away: prefs.json is gone and the kept copy exists
// before anything is set or flushed.
TEST_F(PreferenceStoreTest, AFileThatDoesNotParseIsKeptAsideUnquotedAndWithoutALastGoodCopyTheStoreStartsEmpty) {
    for (const auto& [what, text] : UnparsableFiles()) {
        SCOPED_TRACE(what);
        log.Clear();
        // Leftovers from the previous case would change this one. A kept file would push the new
        // one to a numbered name, and a last good copy, which the Flush below creates, would be
        // restored instead of the store starting empty.
        fs::remove(Aside());
        fs::remove(PrefsFile().string() + ".lastgood");
        WriteWholeFile(PrefsFile(), text);
        ::chmod(PrefsFile().c_str(), 0644);
        {
            PreferenceStore store(temp.Path());
            EXPECT_FALSE(store.HasKey("LocalPlayer"));
            EXPECT_FALSE(store.HasKey("k"));
            EXPECT_EQ(ReadWholeFile(Aside()), text);
            // The file was planted with mode 0644, so 0600 shows that the kept copy is restricted
            // and does not inherit the wider mode.
            EXPECT_EQ(FileMode(Aside()), 0600);
            EXPECT_FALSE(fs::exists(PrefsFile()));
            // ASSERT rather than EXPECT, because the next check indexes the first log entry.
            ASSERT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_TRUE(log.Entries()[0].text.find(Aside().string()) != std::string::npos) << log.Entries()[0].text;
            EXPECT_TRUE(log.Contains("starts empty"));

            // Later writes make a new file and leave the kept one alone.
            store.SetInt("after", 1);
            ASSERT_TRUE(store.Flush());
            EXPECT_EQ(ReadWholeFile(Aside()), text);
        }
        for (const auto& e : log.Entries()) {
            EXPECT_EQ(e.text.find(kSecret), std::string::npos) << e.text;
            EXPECT_EQ(e.text.find("oops"), std::string::npos) << e.text;
        }
        PreferenceStore reread(temp.Path());
        EXPECT_EQ(reread.GetInt("after", 0), 1);
        // Still the one warning from the first open: the rewritten file loads without a new
        // complaint.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

// A flush leaves two identical files, prefs.json and prefs.json.lastgood. When the first cannot be
// parsed, it is kept aside as before and the values come from the second, with one warning that
// says so.
TEST_F(PreferenceStoreTest, AFileThatDoesNotParseFallsBackToTheLastGoodCopyWrittenByTheLastWrite) {
    const fs::path lastGood = PrefsFile().string() + ".lastgood";
    for (const auto& [what, text] : UnparsableFiles()) {
        SCOPED_TRACE(what);
        // Empties the folder so that the last good copy found later can only come from this case's
        // own Flush.
        fs::remove_all(temp.Path());
        fs::create_directories(temp.Path());
        {
            PreferenceStore store(temp.Path());
            store.SetInt("coins", 250);
            store.SetString("LocalPlayer", "{\"coin\":250}");
            ASSERT_TRUE(store.Flush());
        }
        EXPECT_EQ(ReadWholeFile(lastGood), ReadWholeFile(PrefsFile()));
        EXPECT_EQ(FileMode(lastGood), 0600);
        WriteWholeFile(PrefsFile(), text);
        log.Clear();
        {
            PreferenceStore store(temp.Path());
            EXPECT_EQ(store.GetInt("coins", 0), 250);
            EXPECT_EQ(store.GetString("LocalPlayer"), "{\"coin\":250}");
            EXPECT_EQ(ReadWholeFile(Aside()), text);
            ASSERT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains("last good copy"));
            EXPECT_FALSE(log.Contains(kSecret));
            // The copy is put back in the file's place without waiting for a change.
            ASSERT_TRUE(store.Flush());
        }
        PreferenceStore reread(temp.Path());
        EXPECT_EQ(reread.GetInt("coins", 0), 250);
        // No second warning means that the flush without any Set really rewrote prefs.json.
        // Otherwise this store would have had to fall back again.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
}

// Damage inside one entry costs only that entry. The file parses as a store, so it is not kept
// aside, the neighbouring keys load, and the raw text of the bad entry is carried through later
// writes.
TEST_F(PreferenceStoreTest, AnEntryThatCannotBeReadIsAbsentStaysInTheFileAndIsNamedByKeyOnly) {
    struct Case {
        const char* what;
        std::string entry;
    };
    // The numbers sit just outside their type: INT_MAX is 2147483647, and 1e39 is above the float
    // maximum of about 3.4e38. The last two cases test how the raw text is cut out: odd spacing
    // has to survive, and brackets or an escaped quote inside a string must not end the entry
    // early.
    const std::vector<Case> cases = {
        {"an int past 32 bits", "{\"int\":2147483648}"},
        {"an int below 32 bits", "{\"int\":-2147483649}"},
        {"a fraction as int", "{\"int\":1.5}"},
        {"a float past float range", "{\"float\":1e39}"},
        {"a number as string", "{\"string\":5}"},
        {"an unknown kind", "{\"bool\":true}"},
        {"two kinds in one entry", "{\"int\":1,\"float\":1.0}"},
        {"not an object", "\"" + kSecret + "\""},
        {"spaced, past 64 bits", "{ \"int\" :\n 99999999999999999999 }"},
        {"nested, with brackets in strings", "{\"list\":[1,{\"a\":\"}]\\\"\"}],\"n\":null}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(temp.Path());
        fs::create_directories(temp.Path());
        const std::string text =
            "{\"format\":1,\"entries\":{\"coins\":{\"int\":40},\"k\":" + c.entry + ",\"volume\":{\"float\":0.5}}}";
        WriteWholeFile(PrefsFile(), text);
        log.Clear();
        {
            PreferenceStore store(temp.Path());
            EXPECT_FALSE(store.HasKey("k"));
            EXPECT_EQ(store.GetInt("k", -1), -1);
            EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
            EXPECT_EQ(store.GetString("k", "none"), "none");
            // Compared byte for byte with the planted text, spaces and newline included, so the
            // entry cannot have been parsed and printed again.
            EXPECT_EQ(store.UnreadableEntry("k"), c.entry);
            EXPECT_EQ(store.GetInt("coins", 0), 40);
            EXPECT_EQ(store.GetFloat("volume", 0), 0.5f);
            ASSERT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains("\"k\"")) << log.Entries()[0].text;
            EXPECT_FALSE(log.Contains(kSecret));
            EXPECT_FALSE(fs::exists(Aside()));
            // A file holding an entry it cannot read is no last good copy.
            EXPECT_FALSE(fs::exists(PrefsFile().string() + ".lastgood"));

            // Other writes carry the entry along as it stood.
            store.SetInt("coins", 41);
            ASSERT_TRUE(store.Flush());
            // Searches for the fragment because "coins" has changed to 41 by now, so the file as a
            // whole differs from the planted text.
            EXPECT_NE(ReadWholeFile(PrefsFile()).find("\"k\":" + c.entry), std::string::npos);
            EXPECT_FALSE(fs::exists(PrefsFile().string() + ".lastgood"));
        }
        {
            PreferenceStore again(temp.Path());
            EXPECT_EQ(again.GetInt("coins", 0), 41);
            EXPECT_EQ(again.UnreadableEntry("k"), c.entry);
            // Writing the key replaces it, and the file is whole again.
            again.SetInt("k", 3);
            EXPECT_FALSE(again.UnreadableEntry("k").has_value());
            ASSERT_TRUE(again.Flush());
        }
        EXPECT_EQ(ReadWholeFile(PrefsFile()),
                  "{\"format\":1,\"entries\":{\"coins\":{\"int\":41},\"k\":{\"int\":3},\"volume\":{\"float\":0.5}}}");
        // The last good copy appears only now, once setting "k" has removed the unreadable entry
        // and the file has been written without it.
        EXPECT_EQ(ReadWholeFile(PrefsFile().string() + ".lastgood"), ReadWholeFile(PrefsFile()));
    }
}

// The second constructor argument lists the keys that may be repaired one by one from the last
// good copy. Other unreadable keys stay absent, as "x" does here.
TEST_F(PreferenceStoreTest, NamedKeysThatCannotBeReadAreTakenFromTheLastGoodCopy) {
    const fs::path lastGood = PrefsFile().string() + ".lastgood";
    {
        PreferenceStore store(temp.Path());
        store.SetString("LocalPlayer", "{\"coin\":500}");
        store.SetInt("other", 1);
        ASSERT_TRUE(store.Flush());
    }
    const std::string broken =
        "{\"format\":1,\"entries\":{\"LocalPlayer\":{\"blob\":1},\"other\":{\"int\":2},\"x\":{\"bool\":false}}}";
    // Replaces only prefs.json. The copy from the first Flush still holds coin 500 and "other" as
    // 1, while this file has "other" as 2, so the value read shows which file it came from.
    WriteWholeFile(PrefsFile(), broken);
    {
        PreferenceStore store(temp.Path(), {"LocalPlayer", "missing"});
        EXPECT_EQ(store.GetString("LocalPlayer"), "{\"coin\":500}");
        EXPECT_EQ(store.GetInt("other", 0), 2);  // a readable entry is never replaced by the copy
        EXPECT_FALSE(store.HasKey("x"));
        EXPECT_TRUE(log.Contains("LocalPlayer"));
        EXPECT_EQ(store.LastGoodString("LocalPlayer"), "{\"coin\":500}");
        // Repairing a key counts as a change, so this flush writes the recovered entry although
        // nothing was set.
        ASSERT_TRUE(store.Flush());
    }
    // The repaired entry is written back; the one still unreadable stays as it stood.
    EXPECT_EQ(ReadWholeFile(PrefsFile()),
              "{\"format\":1,\"entries\":{\"LocalPlayer\":{\"string\":\"{\\\"coin\\\":500}\"},\"other\":{\"int\":2},"
              "\"x\":{\"bool\":false}}}");

    // Without a last good copy the entry stays unreadable and absent.
    fs::remove(lastGood);
    // The previous flush repaired the file, so the damaged text has to be planted again before
    // trying without the copy.
    WriteWholeFile(PrefsFile(), broken);
    PreferenceStore store(temp.Path(), {"LocalPlayer"});
    EXPECT_FALSE(store.HasKey("LocalPlayer"));
    EXPECT_EQ(store.UnreadableEntry("LocalPlayer"), "{\"blob\":1}");
    EXPECT_FALSE(store.LastGoodString("LocalPlayer").has_value());
}

// A kill at any moment must leave either the old or the new complete file. The folder is kept
// between rounds, so each later child starts from what the previous killed one left.
TEST_F(PreferenceStoreTest, AKilledWriterAlwaysLeavesAFileThatLoads) {
    // The child writes as fast as it can; it is killed at a different moment each time.
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not leave this branch, or it would go on running the test in a second
        // process. Its loop has no end, and its only exit is _exit, which skips destructors such
        // as that of the temporary folder.
        if (child == 0) {
            PreferenceStore store(temp.Path());
            for (int i = 0;; ++i) {
                store.SetInt("count", i);
                // The length runs from 2000 to 4999 characters, so the file changes size between
                // flushes and a partly overwritten one would not pass as valid.
                store.SetString("LocalPlayer", std::string(static_cast<std::size_t>(2000 + i % 3000), 'x'));
                if (i % 7 == 0) store.Flush();
                // 0 is divisible by 7, so the first pass flushes before it sends the byte. The
                // parent therefore starts its delay with a file already present. The delay grows
                // from 0 to 16.5 ms over the twelve rounds.
                if (i == 0 && ::write(ready[1], "r", 1) != 1) ::_exit(1);
            }
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the first file is on disk
        ::close(ready[0]);
        ::close(ready[1]);
        ::usleep(static_cast<useconds_t>(round * 1500));
        ::kill(child, SIGKILL);
        // Waiting for the child to end makes sure it is no longer writing when the parent opens
        // the same folder.
        int status = 0;
        ::waitpid(child, &status, 0);
        log.Clear();
        PreferenceStore store(temp.Path());
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
        // Only presence is checked, since the count reached depends on when the kill landed. The
        // absence of warnings also rules out a fallback to the last good copy.
        EXPECT_TRUE(store.HasKey("count"));
        EXPECT_FALSE(fs::exists(Aside()));
    }
}

// The first free name is used: the plain one and ".1" are occupied, so the new file becomes ".2".
// The log has to give that final name, or nobody could find the file.
TEST_F(PreferenceStoreTest, ASecondUnreadableFileNeverReplacesTheFirstOneKept) {
    WriteWholeFile(Aside(), "first");
    WriteWholeFile(Aside(".1"), "second");
    WriteWholeFile(PrefsFile(), "third, not JSON");
    PreferenceStore store(temp.Path());
    EXPECT_EQ(ReadWholeFile(Aside()), "first");
    EXPECT_EQ(ReadWholeFile(Aside(".1")), "second");
    EXPECT_EQ(ReadWholeFile(Aside(".2")), "third, not JSON");
    EXPECT_EQ(log.CountContaining(Aside(".2").string()), 1);
}

TEST_F(PreferenceStoreTest, FoldersAreMade0700AndFiles0600WhateverTheUmask) {
    const fs::path folder = temp.Path() / "share" / "game";
    // An umask that would leave the owner without write access: the store sets its modes itself.
    const mode_t previous = ::umask(0277);
    {
        PreferenceStore store(folder);
        store.SetString("token", "abc");
        EXPECT_TRUE(store.Flush());
        const fs::path kept = store.KeepAside("LocalPlayer.unreadable", "kept text");
        // The same name again must not overwrite the first text. The returned path is how a caller
        // learns that ".1" was added.
        const fs::path keptAgain = store.KeepAside("LocalPlayer.unreadable", "kept again");
        ::umask(previous);
        EXPECT_EQ(kept, folder / "LocalPlayer.unreadable");
        EXPECT_EQ(keptAgain, folder / "LocalPlayer.unreadable.1");
        EXPECT_EQ(ReadWholeFile(kept), "kept text");
        EXPECT_EQ(ReadWholeFile(keptAgain), "kept again");
        EXPECT_EQ(FileMode(kept), 0600);
        EXPECT_EQ(FileMode(keptAgain), 0600);
    }
    ::umask(previous);
    EXPECT_EQ(FileMode(temp.Path() / "share"), 0700);
    EXPECT_EQ(FileMode(folder), 0700);
    EXPECT_EQ(FileMode(folder / "prefs.json"), 0600);
    EXPECT_EQ(FileMode(folder / "prefs.json.tmp"), -1);

    // A file from elsewhere with wider modes is restricted as soon as it is read, and replaced by
    // one of ours at the next write.
    ::chmod((folder / "prefs.json").c_str(), 0644);
    // Nothing is set or flushed before the mode check, so opening the store is enough to restrict
    // the file.
    PreferenceStore store(folder);
    EXPECT_EQ(FileMode(folder / "prefs.json"), 0600);
    ::chmod((folder / "prefs.json").c_str(), 0644);
    store.SetInt("more", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FileMode(folder / "prefs.json"), 0600);
    EXPECT_EQ(store.GetString("token"), "abc");
}

// The name is joined to the store's folder, so separators and dot names could lead out of it, and
// prefs.json would hit the store's own data. A refusal returns an empty path and logs one error.
TEST_F(PreferenceStoreTest, KeepAsideRefusesNamesThatAreNotPlainFileNames) {
    PreferenceStore store(temp.Path());
    store.SetInt("k", 1);
    ASSERT_TRUE(store.Flush());
    for (const char* name : {"", ".", "..", "prefs.json", "sub/file", "../outside"}) {
        SCOPED_TRACE(name);
        log.Clear();
        EXPECT_TRUE(store.KeepAside(name, "text").empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    EXPECT_EQ(ReadWholeFile(PrefsFile()), "{\"format\":1,\"entries\":{\"k\":{\"int\":1}}}");
    // This is where "../outside" would have ended up, next to the temporary folder.
    EXPECT_FALSE(fs::exists(temp.Path().parent_path() / "outside"));
}

TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedWithoutContentStaysDirtyAndIsRetried) {
    const fs::path folder = temp.Path() / "data";
    struct Case {
        const char* what;
        fs::path blockedPath;  // the path the error has to name
        std::function<void()> block;
        std::function<void()> unblock;
    };
    // Each case blocks a different step of a write: making the folder, creating the temp file, and
    // moving it into place. The "inner" folder keeps the blocking folder non-empty, so a plain
    // remove cannot clear it.
    const std::vector<Case> cases = {
        {"a file where the folder goes", folder, [&] { WriteWholeFile(folder, "in the way"); },
         [&] { fs::remove(folder); }},
        {"a folder where the temp file goes", folder / "prefs.json.tmp",
         [&] { fs::create_directories(folder / "prefs.json.tmp" / "inner"); },
         [&] { fs::remove_all(folder / "prefs.json.tmp"); }},
        {"a folder where the file goes", folder / "prefs.json",
         [&] { fs::create_directories(folder / "prefs.json" / "inner"); },
         [&] { fs::remove_all(folder / "prefs.json"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        log.Clear();
        // The store is built before the path is blocked, so opening succeeds and only the writes
        // fail.
        PreferenceStore store(folder);
        c.block();
        store.SetString("token", "tok-SECRET-99");
        EXPECT_FALSE(store.Flush());
        store.SetInt("coins", 12);
        EXPECT_FALSE(store.Flush());
        // Flushing again retries the dirty snapshot without a new Set.
        EXPECT_FALSE(store.Flush());
        // Three flushes failed, so the blocked path must appear in at least three errors. The next
        // check compares counts to show that each error also carries the errno.
        EXPECT_GE(ErrorsContaining(c.blockedPath.string()), 3);
        EXPECT_EQ(ErrorsContaining("errno"), log.Count(LogLevel::Error));
        for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find("tok-SECRET-99"), std::string::npos) << e.text;
        // Values stay in memory meanwhile.
        EXPECT_EQ(store.GetInt("coins", 0), 12);

        c.unblock();
        // Nothing is set after unblocking, so the values can only come from the change that was
        // still pending. A failed flush must not mark it as written.
        EXPECT_TRUE(store.Flush());
        PreferenceStore reread(folder);
        EXPECT_EQ(reread.GetString("token"), "tok-SECRET-99");
        EXPECT_EQ(reread.GetInt("coins", 0), 12);
    }
}

// Mode 0500 lets the owner list and enter the folder but not create files in it, so the write
// fails although prefs.json itself is still writable.
TEST_F(PreferenceStoreTest, AReadOnlyFolderFailsTheWriteUntilItIsWritableAgain) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root; the blocked-path cases cover the retry";
    PreferenceStore store(temp.Path());
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Flush());
    ::chmod(temp.Path().c_str(), 0500);
    store.SetInt("coins", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ErrorsContaining(temp.Path().string()), 1);
    ::chmod(temp.Path().c_str(), 0700);
    EXPECT_TRUE(store.Flush());
    PreferenceStore reread(temp.Path());
    EXPECT_EQ(reread.GetInt("coins", 0), 2);
}

// A bad value is refused when it is set, with one error, rather than when the file is written. One
// bad Set therefore cannot spoil a later flush or the value stored before it.
TEST_F(PreferenceStoreTest, ValuesThatCannotBeWrittenAreRefusedAndTheStoreIsUnchanged) {
    PreferenceStore store(temp.Path());
    store.SetFloat("volume", 0.5f);
    store.SetString("name", "kept");
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    // JSON has no form for NaN or infinity. The byte strings are not valid UTF-8: ED A0 80 encodes
    // the surrogate U+D800, and C0 AF is a two-byte form of "/", which has to be the single byte
    // 2F.
    const std::vector<Case> cases = {
        {"NaN", [&] { store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN()); }},
        {"infinity", [&] { store.SetFloat("volume", std::numeric_limits<float>::infinity()); }},
        {"a lone continuation byte", [&] { store.SetString("name", "a\x80z"); }},
        {"a surrogate in UTF-8", [&] { store.SetString("name", "\xED\xA0\x80"); }},
        {"an overlong slash", [&] { store.SetString("name", "\xC0\xAF"); }},
        {"a key that is not UTF-8", [&] { store.SetInt("bad\xFF", 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        c.set();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadWholeFile(PrefsFile()),
              "{\"format\":1,\"entries\":{\"name\":{\"string\":\"kept\"},\"volume\":{\"float\":0.5}}}");
}

TEST_F(PreferenceStoreTest, ARefusalOnAnotherThreadReachesTheLogAtTheEndOfTheFrame) {
    PreferenceStore store(temp.Path());
    // Joined at once, so the refusal has already happened when the log is checked. The zero count
    // then shows that the message is waiting for the frame to end, not that the thread is late.
    std::thread([&] { store.SetFloat("volume", std::numeric_limits<float>::infinity()); }).join();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(store.HasKey("volume"));
}

TEST_F(PreferenceStoreTest, ConcurrentSetsWithFlushesEndWithTheLastValueOfEveryKey) {
    constexpr int kThreads = 4;
    constexpr int kSetsPerThread = 150;
    {
        PreferenceStore store(temp.Path());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&store, t] {
                for (int i = 1; i <= kSetsPerThread; ++i) {
                    store.SetInt("thread " + std::to_string(t), i);
                    // The value encodes its writer: 2150 is thread 2 at step 150. As i stays below
                    // 1000, the remainder by 1000 gives the step back.
                    store.SetInt("shared", t * 1000 + i);
                    store.SetString("text " + std::to_string(t), std::string(static_cast<std::size_t>(i % 40), 'x'));
                }
            });
        // The main thread flushes while the others are still setting.
        int flushes = 0;
        for (; flushes < 50; ++flushes) EXPECT_TRUE(store.Flush());
        for (auto& th : threads) th.join();
        // The flushes above may have run before the last sets, so only one made after the joins is
        // sure to contain every final value.
        ASSERT_TRUE(store.Flush());
        const int shared = store.GetInt("shared", -1);
        // Which thread sets "shared" last is open, but within each thread step 150 comes last, so
        // the remainder is 150 whichever one wins.
        EXPECT_EQ(shared % 1000, kSetsPerThread);  // the last Set of some thread

        PreferenceStore reread(temp.Path());
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_EQ(reread.GetInt("thread " + std::to_string(t), -1), kSetsPerThread);
            // The last step is 150 and 150 % 40 is 30, so 30 characters are expected.
            EXPECT_EQ(reread.GetString("text " + std::to_string(t)), std::string(kSetsPerThread % 40, 'x'));
        }
        EXPECT_EQ(reread.GetInt("shared", -1), shared);
    }
    // Checked after the block closes, so anything logged by the destructors of both stores is
    // counted too.
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
