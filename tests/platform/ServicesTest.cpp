/*
 * Exercises file storage, folder locks, stored settings, translation tables, clocks and random
 * numbers against real files in a temporary folder made for the running test. The usual path is to
 * act through one object and then look at the result from outside it: with plain file calls on the
 * folder, or with a second object that loads the same files, so values held in memory cannot stand
 * in for what reached the disk. Several tests change state that belongs to the whole process,
 * namely the log sink and program name, the storage mirror, the umask and environment variables.
 * Code that changes such state has to put it back in an order that lets later tests start from
 * what they expect.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Driver.h"
#include "platform/Engine.h"
#include "platform/FolderLock.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "scene/ScopedEnvironment.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// One fixture serves several suites: the aliases further down give it other names, so test reports
// are grouped by subject while setup, log capture and file helpers stay in one place. A change
// here reaches the storage, hostile file, settings and localization tests together.
struct TempFolder : ::testing::Test {
    // This initializer runs while the fixture is built for a test, when current_test_info()
    // already names that test. The suite is not part of the name, so tests of equal names in two
    // suites would use the same path; run one after the other, they still start empty because
    // SetUp clears it.
    fs::path root = fs::temp_directory_path() /
                    ("as-services-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> logged;
    Log::Sink previous;
    void SetUp() override {
        // Clears what an interrupted run may have left under the same name. A path that does not
        // exist is no error for remove_all. The folder is not created again here, so a test that
        // needs root itself has to make it, directly or through WriteFile.
        fs::remove_all(root);
        // The sink holds a pointer to this fixture, so log lines land in `logged` in the order
        // they are written and tests can compare the whole list.
        previous = Log::SetSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        // The old sink comes back before the fixture is destroyed; a line logged later through the
        // lambda would be appended to a vector that no longer exists.
        Log::SetSink(previous);
        fs::remove_all(root);
    }
    // Goes around Storage on purpose, to plant files that it did not write. The stream is a
    // temporary, closed at the end of the statement, so the text is in the file before the next
    // line of a test reads it.
    void WriteFile(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string. Comparing the result with a text that
    // is not empty therefore also proves that the file is there.
    std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A directory iterator gives entries in no set order, hence the sort. Comparing the full list
    // shows both that the expected files exist and that no others, such as temporaries, lie beside
    // them.
    std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

using StorageTest = TempFolder;

TEST_F(StorageTest, WholeFileWriteAndReadAndMissingFile) {
    // Nothing has made the data folder yet, so the first read meets a missing file in a missing
    // folder and reports that through `exists`, and the write after it has to succeed without the
    // test preparing a place for it.
    Storage storage(root / "data");
    EXPECT_FALSE(storage.ReadAllText("Save.json").exists);
    ASSERT_TRUE(storage.WriteAllText("Save.json", "{\"a\":1}").ok);
    ReadResult read = storage.ReadAllText("Save.json");
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.text, "{\"a\":1}");
}

TEST_F(StorageTest, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    Storage storage(root / "data");
    ASSERT_TRUE(storage.WriteAllText("Save.json", "old contents").ok);
    storage.SetWriteFaultForTesting(true);
    // The new text is far longer than the old, so a write that went straight into Save.json would
    // leave a visibly different file. The message has to name the file, since that is what a
    // player or a log reader gets to see.
    WriteResult failed = storage.WriteAllText("Save.json", std::string(10000, 'x'));
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("Save.json"), std::string::npos);
    EXPECT_EQ(storage.ReadAllText("Save.json").text, "old contents");
    for (const auto& entry : fs::directory_iterator(root / "data"))
        EXPECT_EQ(entry.path().filename(), "Save.json");  // no temporary file is left
}

TEST_F(StorageTest, WriteIntoAFolderThatCannotBeCreatedFailsWithAMessage) {
    // A regular file in the place of a parent folder makes creation fail for any user. Taking away
    // permissions would not do that for a test run as the superuser.
    WriteFile(root / "blocker", "a file where the folder should be");
    Storage storage(root / "blocker" / "data");
    WriteResult result = storage.WriteAllText("Save.json", "x");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

// The browser's storage as a mirror: it keeps what it accepts, and can be made to refuse (full).
struct FakeMirror : StorageMirror {
    // Keyed by the full path as text, so the tests find an entry with PathOf(name).string(), not
    // with the bare file name.
    std::map<std::string, std::string> kept;
    bool full = false;
    // The answer is an error text, and an empty one means accepted. A refusal returns before the
    // map is touched, so the text kept earlier under that path stays, as a full browser store
    // would leave it.
    std::string Write(const fs::path& path, const std::string& text) override {
        if (full) return "the browser's storage is full";
        kept[path.string()] = text;
        return "";
    }
    // An unknown source changes nothing and gives false. Otherwise the text replaces whatever the
    // target held, and the old entry is erased after the copy, because `found` still supplies the
    // text until then.
    bool Move(const fs::path& from, const fs::path& to) override {
        auto found = kept.find(from.string());
        if (found == kept.end()) return false;
        kept[to.string()] = found->second;
        kept.erase(found);
        return true;
    }
    void Remove(const fs::path& path) override { kept.erase(path.string()); }
};

TEST_F(StorageTest, AMirrorKeepsEveryWriteAndARefusedWriteFailsWhole) {
    FakeMirror mirror;
    Storage::SetMirror(&mirror);
    Storage storage(root / "data");
    ASSERT_TRUE(storage.WriteAllText("Save.json", "first").ok);
    EXPECT_EQ(mirror.kept[storage.PathOf("Save.json").string()], "first");

    // The disk alone could take this write; the refusal comes from the mirror. The checks below
    // want both places to agree afterwards: "first" on disk, "first" in the mirror, the mirror's
    // own reason in the error, and no temporary file.
    mirror.full = true;
    WriteResult refused = storage.WriteAllText("Save.json", "second");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("full"), std::string::npos);
    EXPECT_EQ(storage.ReadAllText("Save.json").text, "first");
    EXPECT_EQ(mirror.kept[storage.PathOf("Save.json").string()], "first");
    EXPECT_FALSE(fs::exists(root / "data" / "Save.json.tmp"));

    // A damaged file kept aside moves in both places.
    EXPECT_TRUE(storage.Move("Save.json", "Save.json.unreadable-1"));
    EXPECT_EQ(mirror.kept.count(storage.PathOf("Save.json").string()), 0u);
    EXPECT_EQ(mirror.kept[storage.PathOf("Save.json.unreadable-1").string()], "first");
    EXPECT_TRUE(fs::exists(root / "data" / "Save.json.unreadable-1"));
    // The mirror is set for the class, not for one Storage, and points at a local of this test. It
    // is taken out before that local goes, or writes of later tests would reach a dead object.
    Storage::SetMirror(nullptr);
}

// Another local user must not be able to replace the save: every folder the game makes is the user's
// alone, whatever the umask; a folder that was there keeps its permissions.
TEST_F(StorageTest, FoldersAreMadeForTheUserAloneWhateverTheUmask) {
    fs::create_directories(root);
    fs::permissions(root, fs::perms(0755));
    // With a umask of 0 the system removes no permission bits, so a folder made with default
    // permissions would come out as 0777 and 0700 can come only from a mode chosen in the code.
    // The umask belongs to the process: the results are stored in variables and asserted after it
    // is put back, since a failing ASSERT returns from the test at once.
    const mode_t previous = ::umask(0);
    Storage storage(root / "share" / "game");
    const bool written = storage.WriteAllText("Save.json", "x").ok;
    FolderLock lock;
    const std::string locked = lock.Take(root / "state" / "game");
    std::error_code ec;
    const bool made = Storage::CreateFolders(root / "cache" / "game" / "pictures", ec);
    ::umask(previous);
    ASSERT_TRUE(written);
    ASSERT_EQ(locked, "");
    ASSERT_TRUE(made) << ec.message();
    // The mask 07777 drops the file type and keeps the permission bits with the set-id and sticky
    // bits. A folder that cannot be examined gives 0, which matches neither expected mode, so a
    // missing folder fails the comparison too.
    const auto modeOf = [](const fs::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };
    // The parents are listed beside the last folders because a recursive creation can easily give
    // the right mode to the last level alone. Root was there before with 0755 and has to keep it.
    for (const fs::path& folder :
         {root / "share", root / "share" / "game", root / "state", root / "state" / "game", root / "cache",
          root / "cache" / "game" / "pictures"})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    EXPECT_EQ(modeOf(root), 0755u);
}

// A game writes only into the folder it locked: one moved away (and perhaps made anew, for a second game
// to lock) takes no more writes.
TEST_F(StorageTest, APinnedStorageWritesOnlyIntoTheFolderItWasPinnedTo) {
    FolderLock lock;
    ASSERT_EQ(lock.Take(root / "data"), "");
    EXPECT_EQ(Storage::IdentityOf(root / "data"), lock.folder());
    Storage storage(root / "data");
    // From here on the storage is tied to the folder's identity as the lock saw it, not to its
    // path. The rename below keeps the identity but takes it away from the path; the new folder
    // made later has the path but another identity. Both cases have to report folderReplaced, and
    // the empty new folder shows that neither a temporary nor a backup was put there first.
    storage.PinFolder(lock.folder());
    ASSERT_TRUE(storage.WriteAllText("Save.json", "first").ok);
    fs::rename(root / "data", root / "moved");
    WriteResult gone = storage.WriteAllText("Save.json", "second");
    EXPECT_FALSE(gone.ok);
    EXPECT_TRUE(gone.folderReplaced);
    EXPECT_FALSE(fs::exists(root / "data"));  // not made anew either
    fs::create_directories(root / "data");
    WriteResult replaced = storage.WriteKeepingBackups("Save.json", "third", 3);
    EXPECT_TRUE(replaced.folderReplaced);
    EXPECT_TRUE(fs::is_empty(root / "data"));
    EXPECT_EQ(ReadFile(root / "moved" / "Save.json"), "first");
}

// A failed write must not move the backups: tried again and again it would push every older save out
// and leave the backups as copies of the current file.
TEST_F(StorageTest, AFailedWriteLeavesTheBackupsAsTheyWere) {
    Storage storage(root / "data");
    // Four writes with three backups fill the set: Save.json holds version 4 and backups 1 to 3
    // hold versions 3, 2 and 1. The four failing attempts outnumber the backups, so if each of
    // them shifted the files, none of the older versions would be left.
    for (int version = 1; version <= 4; ++version)
        ASSERT_TRUE(storage.WriteKeepingBackups("Save.json", "version " + std::to_string(version), 3).ok);
    storage.SetWriteFaultForTesting(true);
    for (int attempt = 0; attempt < 4; ++attempt)
        EXPECT_FALSE(storage.WriteKeepingBackups("Save.json", "version 5", 3).ok);
    EXPECT_EQ(Names(root / "data"), (std::vector<std::string>{"Save.json", "Save.json.backup-1",
                                                              "Save.json.backup-2", "Save.json.backup-3"}));
    // Index 0 stands for the current file, which has no backup suffix. The expected version is 4 -
    // n: n = 0 gives version 4 in Save.json, n = 3 gives version 1 in the oldest backup.
    for (int n = 0; n <= 3; ++n)
        EXPECT_EQ(ReadFile(root / "data" / (n ? Storage::BackupName("Save.json", n) : "Save.json")),
                  "version " + std::to_string(4 - n));
}

// Copies kept aside by stamp never replace each other, and only the newest few stay, in the mirror too.
TEST_F(StorageTest, StampedCopiesNeverReplaceEachOtherAndTheNewestFewStay) {
    FakeMirror mirror;
    Storage::SetMirror(&mirror);
    Storage storage(root / "data");
    WriteFile(root / "data" / "kept", "an unstamped copy of an older version");
    WriteFile(root / "data" / "kept-x", "not one of ours");
    std::vector<std::string> names;
    // With a limit of 3, the fourth copy pushes out kept-1000 and the fifth kept-1000-2. What
    // stays is kept-1000-3, kept-1004 and kept-1005, so age goes by stamp first and by the number
    // after it for equal stamps. The names returned earlier stay in `names` even when their files
    // are gone.
    const int64_t stamps[] = {1000, 1000, 1000, 1004, 1005};  // three in one second, then two more
    for (int copy = 1; copy <= 5; ++copy) {
        std::optional<std::string> name =
            storage.WriteStamped("kept", stamps[copy - 1], "copy " + std::to_string(copy), 3);
        ASSERT_TRUE(name) << copy;
        names.push_back(*name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"kept-1000", "kept-1000-2", "kept-1000-3", "kept-1004",
                                               "kept-1005"}));
    EXPECT_EQ(Names(root / "data"),
              (std::vector<std::string>{"kept", "kept-1000-3", "kept-1004", "kept-1005", "kept-x"}));
    EXPECT_EQ(ReadFile(root / "data" / "kept-1000-3"), "copy 3");
    EXPECT_EQ(ReadFile(root / "data" / "kept"), "an unstamped copy of an older version");
    // Three entries mean that removing old copies reached the mirror as well. The two files
    // planted with WriteFile did not pass through Storage, so they are not counted here, and on
    // disk they neither use up the limit nor get removed, having no numeric stamp.
    EXPECT_EQ(mirror.kept.size(), 3u);
    EXPECT_EQ(mirror.kept[storage.PathOf("kept-1005").string()], "copy 5");
    Storage::SetMirror(nullptr);
}

// Files a hostile player or a crash leaves: the storage and the settings must cope with all of them.
using HostileFilesTest = TempFolder;

TEST_F(HostileFilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
    Storage storage(root / "data");
    fs::create_directories(root / "data");
    // Opening a FIFO for reading normally waits for a writer, and none comes here; /dev/zero gives
    // bytes without end. A reader that trusted the name would hang on the first and not finish the
    // second, so what kind of file it is has to be settled before its contents are read.
    ASSERT_EQ(::mkfifo((root / "data" / "Fifo.json").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", root / "data" / "Zero.json");
    fs::create_directories(root / "data" / "Folder.json");
    WriteFile(root / "data" / "Big.json", std::string(2000, 'x'));
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {{"Fifo.json", "not a regular file"},
                          {"Zero.json", "not a regular file"},
                          {"Folder.json", "folder"},
                          {"Big.json", "more than the limit"}};
    for (const Case& c : cases) {
        ReadResult read = storage.ReadAllText(c.name, 1000);  // returns at once: nothing waits on a FIFO
        EXPECT_TRUE(read.exists) << c.name;
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_TRUE(read.text.empty()) << c.name;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.name << ": " << read.error;
    }
    // The limit is inclusive: the same 2000 bytes that were refused at 1000 are read when 2000 are
    // allowed. A refused file still counts as existing, which lets a caller tell it from one that
    // was never written.
    EXPECT_TRUE(storage.ReadAllText("Big.json", 2000).ok);
    EXPECT_FALSE(storage.ReadAllText("Missing.json").exists);
}

TEST_F(HostileFilesTest, APlantedTemporaryNameIsNeverFollowedAndStraysAreRemoved) {
    Storage storage(root / "data");
    WriteFile(root / "victim", "precious");
    // The fixed temporary name of older versions, pointing at a file the game must not touch.
    fs::create_directories(root / "data");
    // If a write opened this name and followed the link, the save would land in `victim`; if it
    // renamed the link into place, Save.json would itself become a link. The checks rule out both,
    // the second with symlink_status, which looks at the entry and not at its target.
    fs::create_symlink(root / "victim", root / "data" / "Save.json.tmp");
    ASSERT_TRUE(storage.WriteAllText("Save.json", "the save").ok);
    ASSERT_TRUE(storage.WriteAllText("Save.json", "the save again").ok);
    EXPECT_EQ(ReadFile(root / "victim"), "precious");
    EXPECT_EQ(ReadFile(root / "data" / "Save.json"), "the save again");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root / "data" / "Save.json")));

    // What a crash between create and rename leaves, and the old fixed name: both go; nothing else does.
    WriteFile(root / "data" / "Save.json.tmp-a1B2c3", "half a sa");
    WriteFile(root / "data" / "settings.json.tmp-zzzzzz", "{");
    WriteFile(root / "data" / "Save.json.unreadable-5", "kept");
    // The three are the planted link and the two files with a random ending. Removing a link takes
    // away the link and not the file it points to, so `victim` still reads "precious" afterwards.
    EXPECT_EQ(storage.RemoveStrayTemporaries(), 3);
    EXPECT_EQ(Names(root / "data"), (std::vector<std::string>{"Save.json", "Save.json.unreadable-5"}));
    EXPECT_EQ(ReadFile(root / "victim"), "precious");
}

TEST_F(HostileFilesTest, RecentTemporariesOfAnotherWriterAreLeftWhenAskedTo) {
    Storage storage(root / "data");
    WriteFile(root / "data" / "settings.json.tmp-qwerty", "being written");
    // The argument is a least age: a file just written is younger and stays, since another process
    // may be about to rename it. Setting the write time back by an hour makes the same file old
    // enough without the test having to wait.
    EXPECT_EQ(storage.RemoveStrayTemporaries(60), 0);
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(root / "data" / "settings.json.tmp-qwerty", old);
    EXPECT_EQ(storage.RemoveStrayTemporaries(60), 1);
}

TEST_F(HostileFilesTest, KeptAsideNamesNeverReplaceAnEarlierOne) {
    Storage storage(root / "data");
    for (const char* text : {"first damage", "second damage", "third damage"}) {
        WriteFile(root / "data" / "Save.json", text);
        // The stamp is the same in each round, so the names collide on purpose and the later files
        // get -2 and -3. The damaged file is moved, not copied, which frees Save.json; with
        // nothing there, the last call gives false.
        EXPECT_TRUE(storage.KeepAside("Save.json", 1767225600));
    }
    EXPECT_EQ(ReadFile(root / "data" / "Save.json.unreadable-1767225600"), "first damage");
    EXPECT_EQ(ReadFile(root / "data" / "Save.json.unreadable-1767225600-2"), "second damage");
    EXPECT_EQ(ReadFile(root / "data" / "Save.json.unreadable-1767225600-3"), "third damage");
    EXPECT_FALSE(fs::exists(root / "data" / "Save.json"));
    EXPECT_FALSE(storage.KeepAside("Save.json", 1));  // nothing to keep aside
}

TEST_F(HostileFilesTest, BackupsRotateAndKeepTheLastThreeVersions) {
    Storage storage(root / "data");
    // Five versions go through four places, so version 1 drops out. Reading the files one by one
    // shows that a shift runs from the oldest backup upwards; in the other order one text would be
    // copied over the rest.
    for (int version = 1; version <= 5; ++version)
        ASSERT_TRUE(storage.WriteKeepingBackups("Save.json", "version " + std::to_string(version), 3).ok);
    EXPECT_EQ(ReadFile(root / "data" / "Save.json"), "version 5");
    EXPECT_EQ(ReadFile(root / "data" / "Save.json.backup-1"), "version 4");
    EXPECT_EQ(ReadFile(root / "data" / "Save.json.backup-2"), "version 3");
    EXPECT_EQ(ReadFile(root / "data" / "Save.json.backup-3"), "version 2");
    EXPECT_FALSE(fs::exists(root / "data" / "Save.json.backup-4"));
}

TEST_F(HostileFilesTest, WithoutHomeTheFoldersComeFromThePasswordEntryNeverFromTmp) {
    const char* home = std::getenv("HOME");
    // The value is copied because the pointer from getenv may stop being valid once the
    // environment changes, and it is needed again to restore HOME.
    const std::string saved = home ? home : "";
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    const fs::path data = Storage::DefaultDataFolder("attention-span");
    const fs::path config = Storage::DefaultConfigFolder("attention-span");
    if (home) setenv("HOME", saved.c_str(), 1);
    // rfind with position 0 can match only at the start, so this asks whether the path begins with
    // the temporary folder. An empty path also passes the checks that follow: without a usable
    // password entry there is no folder to name.
    EXPECT_EQ(data.string().rfind(fs::temp_directory_path().string(), 0), std::string::npos) << data;
    EXPECT_TRUE(data.empty() || data.string().ends_with("/.local/share/attention-span")) << data;
    EXPECT_TRUE(config.empty() || config.string().ends_with("/.config/attention-span")) << config;
    // And a game without a folder writes nowhere.
    Storage nowhere{fs::path()};
    EXPECT_FALSE(nowhere.WriteAllText("Save.json", "x").ok);
}

TEST_F(HostileFilesTest, SettingsOverTheirLimitsAreKeptAsideAtOnce) {
    std::string manyKeys = "{";
    for (int i = 0; i < 200000; ++i) manyKeys += "\"k" + std::to_string(i) + "\":1,";
    manyKeys.back() = '}';
    // The loop runs up to and including kMaxKeys, which makes one key too many. The last comma is
    // overwritten with the closing brace, so the text is valid JSON and is refused for its size,
    // not its syntax; manyKeys is built in the same way.
    const std::string tooMany = [] {
        std::string text = "{";
        for (std::size_t i = 0; i <= Settings::kMaxKeys; ++i) text += "\"k" + std::to_string(i) + "\":1,";
        text.back() = '}';
        return text;
    }();
    for (const std::string& text : {manyKeys, tooMany, std::string(Settings::kMaxFileBytes + 1, ' ')}) {
        // Each round uses the same stamp. Without clearing the folder, the file kept aside in the
        // round before would push the next name to one ending in -2, and the comparison below
        // would fail.
        fs::remove_all(root / "config");
        WriteFile(root / "config" / "settings.json", text);
        Settings settings(root / "config");
        settings.Load(1767225600);
        EXPECT_EQ(settings.keptAside(), "settings.json.unreadable-1767225600");
        EXPECT_FALSE(settings.HasKey("k1"));
        settings.SetString("language", "pl");  // the game goes on and stores again
        Settings again(root / "config");
        again.Load(1767225600);
        EXPECT_EQ(again.GetString("language"), "pl");
        EXPECT_TRUE(again.keptAside().empty());
    }
}

TEST_F(HostileFilesTest, SettingsAtTheirLimitsLoadAndSaveInOnePass) {
    std::string full = "{";
    // Exactly kMaxKeys keys this time, one fewer than the refused text above. The two tests
    // together pin the bound from both sides: the limit itself still loads.
    for (std::size_t i = 0; i < Settings::kMaxKeys; ++i) full += "\"k" + std::to_string(i) + "\":7,";
    full.back() = '}';
    WriteFile(root / "config" / "settings.json", full);
    Settings settings(root / "config");
    settings.Load(0);
    settings.SetInt("k999", 7);  // written again whole
    Settings again(root / "config");
    again.Load(0);
    EXPECT_TRUE(again.keptAside().empty());
    EXPECT_EQ(again.GetInt("k999"), 7);
    // One more key would not load back: it is not written, and the file on disk stays readable.
    settings.SetInt("one too many", 1);
    Settings third(root / "config");
    third.Load(0);
    EXPECT_TRUE(third.keptAside().empty());
    EXPECT_FALSE(third.HasKey("one too many"));
}

TEST_F(HostileFilesTest, TwoDamagedSettingsInOneSecondBothSurvive) {
    for (const char* text : {"{first", "{second"}) {
        WriteFile(root / "config" / "settings.json", text);
        Settings settings(root / "config");
        settings.Load(1767225600);
    }
    EXPECT_EQ(ReadFile(root / "config" / "settings.json.unreadable-1767225600"), "{first");
    EXPECT_EQ(ReadFile(root / "config" / "settings.json.unreadable-1767225600-2"), "{second");
}

TEST_F(HostileFilesTest, OneGameAtATimeOnADataFolder) {
    // Held in an optional so that reset() can end the first lock in the middle of the test, as a
    // game that quits would. The refusal has to work between two objects of one process too, and
    // another folder must remain free meanwhile.
    std::optional<FolderLock> first;
    first.emplace();
    EXPECT_EQ(first->Take(root / "data"), "");
    FolderLock second;
    const std::string refused = second.Take(root / "data");
    EXPECT_TRUE(second.takenByAnother());
    EXPECT_NE(refused.find("already running"), std::string::npos) << refused;
    FolderLock elsewhere;
    EXPECT_EQ(elsewhere.Take(root / "other"), "");
    first.reset();
    FolderLock third;
    EXPECT_EQ(third.Take(root / "data"), "");  // free again once the first game ended
}

// The engine names no program: the folders and the log prefix are whatever its caller says.
TEST_F(StorageTest, FoldersAndLogLinesCarryTheCallersName) {
    {
        ScopedEnvironment data("XDG_DATA_HOME", (root / "share").c_str());
        ScopedEnvironment config("XDG_CONFIG_HOME", (root / "conf").c_str());
        EngineFolders folders = EngineFolders::ForApplication("some-game");
        EXPECT_EQ(folders.data, root / "share" / "some-game");
        EXPECT_EQ(folders.config, root / "conf" / "some-game");
    }
    {
        // A relative XDG path would depend on the directory the game was started from. It is
        // passed over, and the result is built from HOME plus .local/share.
        ScopedEnvironment home("HOME", root.c_str());
        ScopedEnvironment relative("XDG_DATA_HOME", "not/absolute");  // ignored, as the XDG rules say
        EXPECT_EQ(Storage::DefaultDataFolder("other"), root / ".local/share" / "other");
    }

    Log::Error("without a name");
    // The name is shared by the whole process. The line logged before it has no prefix, the ones
    // after it do, and it is emptied again below so that later tests see their log lines without
    // it.
    Log::SetProgramName("some-game");
    Log::Error("disk full");
    Log::Info("hello");
    Log::SetProgramName("");
    EXPECT_EQ(logged, (std::vector<std::string>{"error: without a name", "some-game: error: disk full",
                                                "some-game: hello"}));
}

using SettingsTest = TempFolder;

TEST_F(SettingsTest, LongKeptAsTwo32BitHalvesRoundTrips) {
    // The values sit where two halves are easily joined wrongly. (1LL << 32) + 5 splits into high
    // 1 and low 5. 4294967295 has high 0 and a low half of all ones, which reads as -1 in a signed
    // 32-bit number; widened with its sign it would come back as -1. The first Settings object is
    // still alive when the second loads, so the value must be on disk as soon as SetLong returns.
    const int64_t values[] = {0,         1,         -1,          -1234567890123LL, (1LL << 32) + 5,
                              INT64_MAX, INT64_MIN, 4294967295LL};
    for (int64_t value : values) {
        Settings settings(root / "config");
        settings.SetLong("checkTime", value);
        Settings reloaded(root / "config");
        reloaded.Load(0);
        EXPECT_EQ(reloaded.GetLong("checkTime"), value) << value;
        EXPECT_TRUE(reloaded.HasKey("checkTime_lowBits"));
        EXPECT_TRUE(reloaded.HasKey("checkTime_highBits"));
    }
}

TEST_F(SettingsTest, StringsAndIntsPersistAndMissingKeysGiveFallbacks) {
    Settings settings(root / "config");
    settings.SetString("language", "pl");
    settings.SetInt("volume", -80);
    Settings reloaded(root / "config");
    reloaded.Load(0);
    EXPECT_EQ(reloaded.GetString("language"), "pl");
    EXPECT_EQ(reloaded.GetInt("volume"), -80);
    EXPECT_EQ(reloaded.GetString("missing", "x"), "x");
    // A key that exists but holds text counts as absent for GetInt, so the caller's fallback comes
    // back instead of 0 or an error.
    EXPECT_EQ(reloaded.GetInt("language", 7), 7);
    EXPECT_EQ(reloaded.GetLong("nothing", 42), 42);
}

// Held settings are written once, on release, and hold the last value of each key.
TEST_F(SettingsTest, HeldChangesAreWrittenOnceWhenReleased) {
    Settings settings(root / "config");
    settings.SetString("language", "en");
    const auto fileText = [&] {
        std::ifstream in(root / "config" / "settings.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Taken before holding starts. It has no checkTime and the old language, so a single write
    // during the hold would change the text and show in the comparison.
    const std::string before = fileText();
    settings.HoldWrites(true);
    for (int64_t t = 1; t <= 3; ++t) settings.SetLong("checkTime", 1000 * t);
    settings.SetString("language", "pl");
    EXPECT_EQ(fileText(), before) << "nothing written while held";
    EXPECT_EQ(settings.GetString("language"), "pl") << "but read back at once";
    settings.HoldWrites(false);
    Settings reloaded(root / "config");
    reloaded.Load(0);
    EXPECT_EQ(reloaded.GetLong("checkTime"), 3000);
    EXPECT_EQ(reloaded.GetString("language"), "pl");
    settings.SetInt("volume", 5);
    Settings again(root / "config");
    again.Load(0);
    EXPECT_EQ(again.GetInt("volume"), 5) << "released: each change is written at once again";
}

// A value set again unchanged is not written (the window's place is stored on every quit); any real
// change, even of a number to the same digits as text, is.
TEST_F(SettingsTest, OnlyChangedValuesAreWritten) {
    const std::filesystem::path file = root / "config" / "settings.json";
    Settings settings(root / "config");
    settings.SetInt("windowX", 40);
    settings.SetLong("checkTime", 1234567890123);
    // Deleting the file turns it into a detector: a write would make it again. The text "40"
    // differs in type from the number 40 and so counts as a change, and checkTime is back
    // afterwards because a write puts out the whole set from memory, not just the changed key.
    std::filesystem::remove(file);
    settings.SetInt("windowX", 40);
    settings.SetLong("checkTime", 1234567890123);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";
    settings.SetString("windowX", "40");
    ASSERT_TRUE(std::filesystem::exists(file));
    Settings reloaded(root / "config");
    reloaded.Load(0);
    EXPECT_EQ(reloaded.GetString("windowX"), "40");
    EXPECT_EQ(reloaded.GetLong("checkTime"), 1234567890123);
}

TEST_F(SettingsTest, UnreadableFileIsKeptAsideWithOneMessageAndDefaultsApply) {
    // Four ways to be unusable: broken syntax, a list instead of an object, a value that is
    // neither text nor number, and 99999999999, which is beyond a 32-bit integer. Root and
    // `logged` are cleared in each round so that the name kept aside and the single message belong
    // to this text.
    const char* bad[] = {"{not json", "[1,2]", "{\"language\": [1]}", "{\"big\": 99999999999}"};
    for (const char* text : bad) {
        fs::remove_all(root);
        logged.clear();
        WriteFile(root / "config" / "settings.json", text);
        Settings settings(root / "config");
        settings.Load(1700000000);
        EXPECT_FALSE(settings.HasKey("language")) << text;
        ASSERT_EQ(logged.size(), 1u) << text;
        EXPECT_NE(logged[0].find("settings.json"), std::string::npos);
        EXPECT_TRUE(fs::exists(root / "config" / "settings.json.unreadable-1700000000")) << text;
        settings.SetString("language", "en");  // the game goes on and can store again
        EXPECT_EQ(settings.GetString("language"), "en");
    }
}

using LocalizationTest = TempFolder;

TEST_F(LocalizationTest, LookupSwitchAndMissingKey) {
    Localization loc;
    ASSERT_EQ(loc.LoadTable("en", R"({"Hello":"Hello","Only":"en only"})"), "");
    ASSERT_EQ(loc.LoadTable("pl", R"({"Hello":"Cześć"})"), "");
    ASSERT_TRUE(loc.SetLanguage("pl"));
    EXPECT_EQ(loc.CurrentCode(), "pl");
    EXPECT_EQ(loc.Get("Hello"), "Cześć");
    // "Only" has a text in the English table, yet with Polish chosen the answer is empty: a lookup
    // does not fall back to another language. A failed SetLanguage likewise leaves the current one
    // in place.
    EXPECT_EQ(loc.Get("Only"), "");
    EXPECT_EQ(loc.Get("NoSuchKey"), "");
    EXPECT_FALSE(loc.SetLanguage("de"));
    EXPECT_EQ(loc.CurrentCode(), "pl");
    // Reloading the current table replaces its texts, and both that and a switch move the revision
    // that labels built from texts watch.
    uint64_t before = loc.revision();
    ASSERT_EQ(loc.LoadTable("pl", R"({"Hello":"Dzień dobry"})"), "");
    EXPECT_EQ(loc.Get("Hello"), "Dzień dobry");
    EXPECT_GT(loc.revision(), before);
    before = loc.revision();
    ASSERT_TRUE(loc.SetLanguage("en"));
    EXPECT_EQ(loc.Get("Hello"), "Hello");
    EXPECT_TRUE(loc.Has("Only"));
    EXPECT_GT(loc.revision(), before);
}

TEST_F(LocalizationTest, BadTablesAreNamedAndSkipped) {
    WriteFile(root / "locale" / "en.json", R"({"A":"a"})");
    WriteFile(root / "locale" / "pl.json", R"({"A": 5})");
    WriteFile(root / "locale" / "de.json", "{oops");
    Localization loc;
    auto errors = loc.LoadDirectory(root / "locale");
    // The German table is reported before the Polish one although it was written last, so errors
    // follow the file names and not the order the folder happens to give. The one good table still
    // loads and becomes the current language without a call to SetLanguage.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("de.json"), std::string::npos);
    EXPECT_NE(errors[1].find("pl.json"), std::string::npos);
    EXPECT_NE(errors[1].find("\"A\""), std::string::npos);
    EXPECT_EQ(loc.Languages(), std::vector<std::string>{"en"});
    EXPECT_EQ(loc.CurrentCode(), "en");
    EXPECT_FALSE(loc.LoadDirectory(root / "nowhere").empty());
}

// Only a JSON object of key -> text is a table; anything else is refused whole, with what is wrong.
TEST_F(LocalizationTest, TableTextsAreCheckedWhole) {
    const std::pair<const char*, const char*> refused[] = {
        {"", "not valid JSON"},
        {"{oops", "not valid JSON"},
        {R"({"A":"a",})", "not valid JSON"},
        {R"({"A":"a"} x)", "not valid JSON"},
        {R"(["A"])", "not a JSON object of key -> text"},
        {R"("A")", "not a JSON object of key -> text"},
        {R"({"A":"a","B":5})", "the value of \"B\" is not text"},
        {R"({"A":null})", "the value of \"A\" is not text"},
        {R"({"A":{"B":"b"}})", "the value of \"A\" is not text"},
        {R"({"A":["a"]})", "the value of \"A\" is not text"},
    };
    for (auto& [text, error] : refused) {
        Localization loc;
        EXPECT_EQ(loc.LoadTable("en", text), error) << text;
        EXPECT_FALSE(loc.HasLanguage("en")) << text;
    }
    Localization loc;
    // This is a raw string, so the backslashes reach the parser as JSON escapes. B has an empty
    // text and still counts as present, which Get alone cannot tell from a missing key. The keys
    // come back sorted, with the doubled A2 listed once.
    ASSERT_EQ(loc.LoadTable("en", R"({"A":"a \"q\" \u017c","B":"","A2":"x","A2":"later"})"), "");
    EXPECT_EQ(loc.Get("A"), "a \"q\" ż");
    EXPECT_TRUE(loc.Has("B"));
    EXPECT_EQ(loc.Get("A2"), "later");  // a key given twice keeps its last text
    EXPECT_EQ(loc.Keys("en"), (std::vector<std::string>{"A", "A2", "B"}));
    ASSERT_EQ(loc.LoadTable("pl", "{}"), "");
    EXPECT_TRUE(loc.Keys("pl").empty());
}

// Tables read elsewhere (on a thread) and handed over behave as if read in place: the language shown
// there is shown, a language already chosen stays, and the device's language is untouched.
// The tables' texts are JSON strings to the letter: every escape and any well-formed UTF-8 read as
// JSON reads them; a broken character, a bare control character or a broken escape refuses the table.
TEST_F(LocalizationTest, TableTextsAreJsonStringsToTheLetter) {
    const std::pair<std::string, std::string> read[] = {
        {R"({"A":"a\/b\b\f\n\r\t\\\"c"})", "a/b\b\f\n\r\t\\\"c"},
        {R"({"A":"\u0041\u00e9\u017C\u20ac\ud83d\ude00"})", "Aé\xc5\xbc€\xf0\x9f\x98\x80"},
        {"{\"A\":\"ąęż € \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf \xef\xbf\xbd\"}",
         "ąęż € \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf \xef\xbf\xbd"},
        {" \t\r\n{ \"A\" :\n\"x\" , \"B\":\"\" } \n", "x"},
        {"\xef\xbb\xbf{\"A\":\"after a byte order mark\"}", "after a byte order mark"},
        {R"({"":"empty key","A":"\u0000"})", std::string(1, '\0')},
    };
    for (auto& [text, a] : read) {
        Localization loc;
        ASSERT_EQ(loc.LoadTable("en", text), "") << text;
        EXPECT_EQ(loc.Get("A"), a) << text;
    }
    // Two entries need care when edited. The literal with \x01 is split because a hex escape takes
    // in as many hex digits as follow, and the next letter is b. The one with a NUL gives its
    // length, 11, or the string would end at the NUL and test an unterminated text instead.
    const std::string refused[] = {
        "{\"A\":\"\xc3\"}",              // a character cut short
        "{\"A\":\"\xc0\xaf\"}",          // an overlong form
        "{\"A\":\"\xe0\x80\xaf\"}",      // another
        "{\"A\":\"\xed\xa0\x80\"}",      // a surrogate written out
        "{\"A\":\"\xf4\x90\x80\x80\"}",  // beyond U+10FFFF
        "{\"A\":\"\x80\"}",              // a lone continuation byte
        "{\"A\":\"\xff\"}",
        "{\"A\":\"a\x01"
        "b\"}",  // a bare control character
        "{\"A\":\"line\nbreak\"}",
        std::string("{\"A\":\"a\0b\"}", 11),
        R"({"A":"\x"})",
        R"({"A":"\u12"})",
        R"({"A":"\uZZZZ"})",
        R"({"A":"\ud83d"})",  // half of a pair
        R"({"A":"\ude00"})",
        R"({"A":"\ud83d\u0041"})",
        "{\"A\":\"unterminated}",
        R"({"A" "a"})",
        R"({"A":"a" "B":"b"})",
        R"({,"A":"a"})",
        R"({"A":"a"}})",
        R"({"A":"a"},)",
        "   ",
        "\xef\xbb{\"A\":\"a\"}",
    };
    for (const std::string& text : refused) {
        Localization loc;
        EXPECT_EQ(loc.LoadTable("en", text), "not valid JSON") << text;
        EXPECT_FALSE(loc.HasLanguage("en")) << text;
    }
}

TEST_F(LocalizationTest, TakenTablesActAsLoadedHere) {
    Localization read;
    ASSERT_EQ(read.LoadTable("pl", R"({"Hello":"Cześć"})"), "");
    ASSERT_EQ(read.LoadTable("en", R"({"Hello":"Hello"})"), "");
    Localization loc;
    loc.SetDeviceLanguage("pl");
    const uint64_t before = loc.revision();
    loc.TakeTables(std::move(read));
    EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"en", "pl"}));
    EXPECT_EQ(loc.CurrentCode(), "pl");
    EXPECT_EQ(loc.Get("Hello"), "Cześć");
    EXPECT_EQ(loc.DeviceLanguage(), "pl");
    EXPECT_GT(loc.revision(), before);
    // Looking at `read` after the move is intended: the tables are handed over and the source is
    // left empty but usable, answering lookups with an empty text.
    EXPECT_TRUE(read.Languages().empty());
    EXPECT_EQ(read.Get("Hello"), "");

    Localization more;
    ASSERT_EQ(more.LoadTable("pl", R"({"Hello":"Dzień dobry"})"), "");
    // English is chosen here while the tables about to be taken have Polish as their current
    // language. The choice made in `loc` has to win, and the Polish text has to be the new one
    // once it is switched to.
    ASSERT_TRUE(loc.SetLanguage("en"));
    loc.TakeTables(std::move(more));
    EXPECT_EQ(loc.CurrentCode(), "en");
    ASSERT_TRUE(loc.SetLanguage("pl"));
    EXPECT_EQ(loc.Get("Hello"), "Dzień dobry");
}

TEST(LocaleNames, LanguageOfLocale) {
    // The code is what stands before the first underscore, dot or at sign. C and POSIX name no
    // language and give an empty code, as an empty locale does.
    const std::pair<const char*, const char*> cases[] = {{"pl_PL.UTF-8", "pl"}, {"en_US", "en"}, {"C", ""},
                                                         {"POSIX", ""},         {"de", "de"},    {"", ""},
                                                         {"sr@latin", "sr"}};
    for (auto& [locale, code] : cases) EXPECT_EQ(Localization::LanguageOfLocale(locale), code) << locale;
}

TEST(LocaleNames, DeviceLanguageFromTheEnvironment) {
    struct Case {
        const char *language, *lcAll, *lang, *expected;
    };
    // The game has tables for en and pl only.
    const Case cases[] = {
        {nullptr, nullptr, "pl_PL.UTF-8", "pl"},
        {"pl", nullptr, "C.UTF-8", "pl"},         // a first start with LANGUAGE=pl speaks Polish
        {"pl", nullptr, nullptr, "pl"},
        {"de:pl:en", nullptr, "en_GB.UTF-8", "pl"},  // the first preferred language with a table
        {"de:fr", nullptr, "pl_PL.UTF-8", "pl"},     // none has a table: the locale decides
        {"en_US", "pl_PL.UTF-8", nullptr, "en"},
        {"", "pl_PL.UTF-8", "en_US.UTF-8", "pl"},
        {nullptr, nullptr, "C", "en"},
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // An empty optional marks a variable that was not set, so that it can be unset again later
    // instead of being set to an empty text. The values are copied because the changes below may
    // invalidate what getenv returned.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* v = std::getenv(name);
        saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
    Localization loc;
    ASSERT_EQ(loc.LoadTable("en", R"({"Hello":"Hello"})"), "");
    ASSERT_EQ(loc.LoadTable("pl", R"({"Hello":"Cześć"})"), "");
    for (const Case& c : cases) {
        // The cases do not cover LC_MESSAGES, and a value from the machine running the test could
        // otherwise decide the language in place of LANG. One Localization serves all the cases,
        // so the environment has to be read again on each call: for "de:pl:en" with an English
        // locale, de has no table and pl is taken.
        unsetenv("LC_MESSAGES");
        for (auto [name, value] : {std::pair{"LANGUAGE", c.language}, {"LC_ALL", c.lcAll}, {"LANG", c.lang}}) {
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
        EXPECT_EQ(loc.DeviceLanguage(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
    // The loop above uses EXPECT and not ASSERT, so a wrong case does not return early and this
    // restoring is still reached.
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
        else unsetenv(names[i]);
    }
}

TEST(ClockTest, CivilDatesAndFakeClockMovesWithRealTime) {
    struct Case {
        int64_t unix;
        int year, month, day, weekday, hour;
    };
    // Weekdays count from Sunday as 0: day 0 was a Thursday, 4. The second row is a leap day in a
    // year divisible by 400. The last lies before 1970, where dividing has to round down: -86400
    // is one whole day back, the last day of 1969.
    const Case cases[] = {{0, 1970, 1, 1, 4, 0},
                          {951782400, 2000, 2, 29, 2, 0},
                          {1797984000 + 13 * 3600, 2026, 12, 23, 3, 13},
                          {-86400, 1969, 12, 31, 3, 0}};
    for (auto& c : cases) {
        LocalDateTime t = CivilFromUnix(c.unix);
        EXPECT_EQ(t.year, c.year) << c.unix;
        EXPECT_EQ(t.month, c.month) << c.unix;
        EXPECT_EQ(t.day, c.day) << c.unix;
        EXPECT_EQ(t.weekday, c.weekday) << c.unix;
        EXPECT_EQ(t.hour, c.hour) << c.unix;
    }
    Driver driver;
    driver.SetClock(1000);
    driver.AdvanceRealtime(2.5);
    EXPECT_EQ(driver.engine().clock().UnixSeconds(), 1002);
    driver.SetClock(1000);
    // 1.0 / 60 has no exact binary form, so 120 steps may add up to slightly less or more than 2.
    // The clock still has to show 1002, where plainly cutting off a sum just under 2 would give
    // 1001.
    for (int i = 0; i < 120; ++i) driver.engine().clock().Advance(1.0 / 60);  // two seconds of frames
    EXPECT_EQ(driver.engine().clock().UnixSeconds(), 1002);
}

// The local time is kept between calls within a second: it must still follow every way the clock moves.
TEST(ClockTest, LocalTimeFollowsSetAdvanceAndTheTimeZone) {
    FakeClock clock(1797984000 + 23 * 3600 + 59 * 60 + 59);  // 2026-12-23 23:59:59 UTC
    EXPECT_EQ(clock.LocalNow().day, 23);
    clock.Advance(0.5);
    EXPECT_EQ(clock.LocalNow().second, 59);
    clock.Advance(0.5);
    EXPECT_EQ(clock.LocalNow().day, 24);
    // The clock does not move here, only the offset does, so a kept local time must depend on
    // both. Midnight of the 24th becomes 23:00 on the 23rd, and second 0 with the same offset
    // falls in 1969.
    clock.utcOffsetSeconds = -3600;
    EXPECT_EQ(clock.LocalNow().day, 23);
    EXPECT_EQ(clock.LocalNow().hour, 23);
    clock.Set(0);
    EXPECT_EQ(clock.LocalNow().year, 1969);
}

TEST(RandomTest, HalfOpenRangeAndSeeding) {
    // Two generators with the same seed must agree draw by draw. Range(0, 3) gives 0, 1 or 2, the
    // upper end being left out; the empty range (5, 5) gives its lower end.
    Random a(7), b(7);
    bool sawLow = false;
    for (int i = 0; i < 1000; ++i) {
        int v = a.Range(0, 3);
        EXPECT_EQ(v, b.Range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(EngineSettings, StoredSettingsAreReadWhenTheGameStartsAgain) {
    EngineFolders folders = Driver::TemporaryFolders();
    {
        Engine first(folders);
        first.settings().SetString("language", "pl");
    }
    Engine second(folders);
    EXPECT_EQ(second.settings().GetString("language"), "pl");
    std::filesystem::remove_all(folders.data.parent_path());
}
