// What a crash in the middle of a save can leave on the disk, state by state. One real save is recorded
// call by call (file created, bytes written, file flushed, renamed, linked, removed, folder flushed) as
// the storage makes them; then, for every prefix of those calls, every state a crash could leave is
// built in the data folder and the game is started on it. It must find the save that was finished last
// or the one before it.
//
// What may be lost at a crash, by the usual rules of POSIX file systems: bytes written to a file and not
// flushed (all of them, or only the second half: a torn write), and any of the folder's changes made
// since the folder was last flushed (in any combination, not only in order).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Storage.h"
#include "state/SaveCodec.h"
#include "state/StateFixture.h"

namespace fs = std::filesystem;
using Call = platform::StorageJournal::Call;

namespace {

// The calls of one save, as the storage reports them.
struct Recorder : platform::StorageJournal {
    struct Entry {
        Call call;
        std::string name;  // in the data folder ("" for the folder itself)
        std::string bytes;
        std::string to;
    };
    fs::path folder;
    std::vector<Entry> calls;
    void Did(Call call, const fs::path& path, const std::string& bytes, const fs::path& to) override {
        const auto inFolder = [&](const fs::path& p) {
            return p.empty() || p == folder ? std::string() : p.lexically_relative(folder).string();
        };
        calls.push_back({call, inFolder(path), bytes, inFolder(to)});
    }
};

// The folder as a crash would find it: file contents and names, each with what is already lasting.
struct Disk {
    struct File {
        std::string data;    // what was written
        std::string synced;  // what a flush made lasting
    };
    struct FolderChange {
        Call call;
        std::string name, to;
        std::size_t file = 0;  // the file a Create made
    };
    std::vector<File> files;
    std::map<std::string, std::size_t> names;        // as the running game sees them
    std::map<std::string, std::size_t> syncedNames;  // as the last folder flush left them
    std::vector<FolderChange> unsynced;              // folder changes since

    // The folder's files as they are on the disk now, all of them lasting; hard links share a file.
    static Disk Of(const fs::path& folder) {
        Disk disk;
        std::map<ino_t, std::size_t> byInode;
        for (const auto& entry : fs::directory_iterator(folder)) {
            struct stat info {};
            ::stat(entry.path().c_str(), &info);
            auto [found, added] = byInode.try_emplace(info.st_ino, disk.files.size());
            if (added) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::string text(std::istreambuf_iterator<char>(in), {});
                disk.files.push_back({text, text});
            }
            disk.names[entry.path().filename().string()] = found->second;
        }
        disk.syncedNames = disk.names;
        return disk;
    }

    static void Change(std::map<std::string, std::size_t>& names, const FolderChange& change) {
        switch (change.call) {
            case Call::Create:
                names[change.name] = change.file;
                break;
            case Call::Rename:
                if (!names.count(change.name)) return;
                names[change.to] = names[change.name];
                names.erase(change.name);
                break;
            case Call::Link:
                if (names.count(change.name)) names[change.to] = names[change.name];
                break;
            case Call::Unlink:
                names.erase(change.name);
                break;
            default:
                break;
        }
    }

    void Apply(const Recorder::Entry& e) {
        switch (e.call) {
            case Call::Create:
                files.push_back({});
                unsynced.push_back({e.call, e.name, {}, files.size() - 1});
                Change(names, unsynced.back());
                break;
            case Call::Write:
                files[names.at(e.name)].data += e.bytes;
                break;
            case Call::Sync:
                files[names.at(e.name)].synced = files[names.at(e.name)].data;
                break;
            case Call::Rename:
            case Call::Link:
            case Call::Unlink:
                unsynced.push_back({e.call, e.name, e.to});
                Change(names, unsynced.back());
                break;
            case Call::SyncFolder:
                syncedNames = names;
                unsynced.clear();
                break;
        }
    }

    enum class Data { AllReached, Torn, Lost };
    // The files a crash leaves when the folder changes chosen by mask reached the disk and the unflushed
    // bytes reached it as data says.
    std::map<std::string, std::string> AfterCrash(uint32_t mask, Data data) const {
        std::map<std::string, std::size_t> left = syncedNames;
        for (std::size_t i = 0; i < unsynced.size(); ++i)
            if (mask & (1u << i)) Change(left, unsynced[i]);
        std::map<std::string, std::string> state;
        for (const auto& [name, file] : left) {
            const File& f = files[file];
            const std::size_t extra = f.data.size() - f.synced.size();
            state[name] = data == Data::AllReached ? f.data
                          : data == Data::Torn     ? f.data.substr(0, f.synced.size() + extra / 2)
                                                   : f.synced;
        }
        return state;
    }
};

struct SaveCrashStatesTest : StateFixture {
    // Saves the live game at a clock value, with attention = number, so each save can be told apart.
    void SaveNumber(int number) {
        driver->SetClock(kStart + 60 * number);
        record().actualAttention = number;
        PlayerStats::Save->SavePlayerStats();
    }

    struct Figures {
        int tried = 0;
        int distinct = 0;
        int withLast = 0;
        int withBefore = 0;
        int failed = 0;
        int64_t secondsLost = 0;
    };

    // Records save `number` over the saves before it, then starts the game on every state a crash in it
    // could leave; each must hold save `number` or `number - 1` (0: a new game).
    Figures CrashEverywhereIn(int number) {
        StartGame(kStart);
        for (int n = 1; n < number; ++n) SaveNumber(n);
        fs::create_directories(folders.data);
        const Disk before = Disk::Of(folders.data);
        Recorder recorder;
        recorder.folder = folders.data;
        platform::Storage::SetJournalForTesting(&recorder);
        SaveNumber(number);
        platform::Storage::SetJournalForTesting(nullptr);
        driver.reset();
        EXPECT_GE(recorder.calls.size(), 4u);  // at least: made, written, flushed, renamed

        Figures figures;
        std::set<std::map<std::string, std::string>> seen;
        Disk disk = before;
        for (std::size_t prefix = 0; prefix <= recorder.calls.size(); ++prefix) {
            if (prefix > 0) disk.Apply(recorder.calls[prefix - 1]);
            for (uint32_t mask = 0; mask < (1u << disk.unsynced.size()); ++mask) {
                for (Disk::Data data : {Disk::Data::AllReached, Disk::Data::Torn, Disk::Data::Lost}) {
                    ++figures.tried;
                    const auto state = disk.AfterCrash(mask, data);
                    if (!seen.insert(state).second) continue;
                    ++figures.distinct;
                    const int loaded = StartOn(state);
                    SCOPED_TRACE("after " + std::to_string(prefix) + " calls, folder changes " +
                                 std::to_string(mask));
                    if (loaded == number) {
                        ++figures.withLast;
                    } else if (loaded == number - 1) {
                        ++figures.withBefore;
                        figures.secondsLost = 60;
                    } else {
                        ++figures.failed;
                        ADD_FAILURE() << "the game started with save " << loaded << Describe(state);
                    }
                }
            }
        }
        return figures;
    }

    // The calls as lines: "Write Save.json.tmp-abc123 2310", "Rename Save.json.backup-2 Save.json.backup-3".
    static std::vector<std::string> Lines(const std::vector<Recorder::Entry>& calls) {
        static const char* const kNames[] = {"Create", "Write", "Sync", "Rename", "Link", "Unlink", "SyncFolder"};
        std::vector<std::string> lines;
        for (const Recorder::Entry& e : calls) {
            std::string line = kNames[static_cast<int>(e.call)];
            if (!e.name.empty()) line += " " + e.name;
            if (e.call == Call::Write) line += " " + std::to_string(e.bytes.size());
            if (!e.to.empty()) line += " " + e.to;
            lines.push_back(line);
        }
        return lines;
    }

    // Starts the game on a data folder holding exactly these files: the number of the save it loaded.
    int StartOn(const std::map<std::string, std::string>& files) {
        fs::remove_all(folders.data);
        fs::create_directories(folders.data);
        for (const auto& [name, text] : files) std::ofstream(folders.data / name, std::ios::binary) << text;
        StartGame(kStart + 3600);
        const int loaded = static_cast<int>(record().actualAttention);
        driver.reset();
        return loaded;
    }

    static std::string Describe(const std::map<std::string, std::string>& files) {
        std::string text;
        for (const auto& [name, content] : files) {
            auto parsed = SaveCodec::FromSave(content);
            text +=
                "\n  " + name + ": " +
                (parsed.record ? "save " + std::to_string(static_cast<int>(parsed.record->actualAttention))
                               : std::to_string(content.size()) + " bytes, no save");
        }
        return text;
    }

    static void Report(const char* what, const Figures& f) {
        std::cout << what << ": " << f.tried << " crash states tried (" << f.distinct << " distinct); "
                  << f.withLast + f.withBefore << " start, " << f.withLast << " with the last save and "
                  << f.withBefore << " with the one before; " << f.failed << " do not; progress lost at most "
                  << f.secondsLost << " s (one save)\n";
        ::testing::Test::RecordProperty(std::string(what) + " tried", f.tried);
        ::testing::Test::RecordProperty(std::string(what) + " start", f.withLast + f.withBefore);
    }

    static constexpr int64_t kStart = 1767225600;
};

}  // namespace

TEST_F(SaveCrashStatesTest, ACrashAnywhereInASaveWithBackupsLeavesTheLastSaveOrTheOneBefore) {
    const Figures figures = CrashEverywhereIn(5);  // over a save and its three backups
    Report("fifth save", figures);
    EXPECT_EQ(figures.failed, 0);
    EXPECT_GT(figures.withLast, 0);
    EXPECT_GT(figures.withBefore, 0);
}

TEST_F(SaveCrashStatesTest, ACrashAnywhereInTheFirstSaveLeavesItOrANewGame) {
    const Figures figures = CrashEverywhereIn(1);
    Report("first save", figures);
    EXPECT_EQ(figures.failed, 0);
}

// The journal the states above are built from must be what the system saw. This test runs itself again
// under strace: there (AS_TRACED_SAVE names where to write) it makes the fifth save between two marks and
// writes its journal; here the calls strace saw on the data folder between the marks are compared with
// it, call by call.
TEST_F(SaveCrashStatesTest, TheJournalHoldsTheCallsTheSystemSawInASave) {
    if (const char* out = std::getenv("AS_TRACED_SAVE")) {
        StartGame(kStart);
        for (int n = 1; n < 5; ++n) SaveNumber(n);
        Recorder recorder;
        recorder.folder = folders.data;
        (void)!::write(-1, "as-save-begin", 13);
        platform::Storage::SetJournalForTesting(&recorder);
        SaveNumber(5);
        platform::Storage::SetJournalForTesting(nullptr);
        (void)!::write(-1, "as-save-end", 11);
        std::ofstream journal(out);
        journal << folders.data.string() << "\n";
        for (const std::string& line : Lines(recorder.calls)) journal << line << "\n";
        return;
    }
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    const fs::path journalFile = folders.config.parent_path() / "journal.txt";
    const fs::path traceFile = folders.config.parent_path() / "trace.txt";
    fs::create_directories(journalFile.parent_path());
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter =
        "--gtest_filter=" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "." +
        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("AS_TRACED_SAVE", journalFile.c_str(), 1);
        // The leak checker stops the world with ptrace itself, which a traced process cannot.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        if (!std::freopen("/dev/null", "w", stdout)) std::_Exit(126);
        ::execlp("strace", "strace", "-f", "-qq", "-y", "-s", "64", "-o", traceFile.c_str(), "-e",
                 "trace=openat,write,fsync,rename,renameat,renameat2,link,linkat,unlink,unlinkat", self.c_str(),
                 filter.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    std::ifstream journalIn(journalFile);
    std::string folder;
    if (!std::getline(journalIn, folder)) GTEST_SKIP() << "strace could not trace here (no ptrace?)";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> journal;
    for (std::string line; std::getline(journalIn, line);) journal.push_back(line);

    // "1234  rename("/tmp/x/data/a", "/tmp/x/data/b") = 0", "write(5</tmp/x/data/a.tmp-q>, "{..."..., 2310) = 2310"
    const std::regex quoted("\"([^\"]*)\"");
    const std::regex fdPath("\\(\\d+<([^>]*)>");
    std::vector<std::string> seen;
    bool inSave = false;
    std::ifstream traceIn(traceFile);
    const auto name = [&](const std::string& path) {
        return fs::path(path).parent_path() == folder ? fs::path(path).filename().string() : std::string();
    };
    for (std::string line; std::getline(traceIn, line);) {
        if (line.find("\"as-save-begin\"") != std::string::npos) inSave = true;
        if (line.find("\"as-save-end\"") != std::string::npos) inSave = false;
        const std::size_t result = line.rfind(") = ");
        if (!inSave || result == std::string::npos || line.compare(result + 4, 1, "-") == 0) continue;
        std::vector<std::string> paths;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), quoted); it != std::sregex_iterator(); ++it)
            paths.push_back((*it)[1]);
        std::smatch fd;
        const bool onFile = std::regex_search(line, fd, fdPath);
        const std::string call = line.substr(line.find_first_not_of("0123456789 "));
        if (call.starts_with("openat(") && call.find("O_CREAT") != std::string::npos && paths.size() == 1 &&
            !name(paths[0]).empty()) {
            seen.push_back("Create " + name(paths[0]));
        } else if (call.starts_with("write(") && onFile && !name(fd[1]).empty()) {
            seen.push_back("Write " + name(fd[1]) + " " + line.substr(result + 4));
        } else if (call.starts_with("fsync(") && onFile && fd[1] == folder) {
            seen.push_back("SyncFolder");
        } else if (call.starts_with("fsync(") && onFile && !name(fd[1]).empty()) {
            seen.push_back("Sync " + name(fd[1]));
        } else if ((call.starts_with("rename") || call.starts_with("link")) && paths.size() == 2 &&
                   !name(paths[0]).empty()) {
            seen.push_back((call.starts_with("rename") ? "Rename " : "Link ") + name(paths[0]) + " " +
                           name(paths[1]));
        } else if (call.starts_with("unlink") && paths.size() == 1 && !name(paths[0]).empty()) {
            seen.push_back("Unlink " + name(paths[0]));
        }
    }
    EXPECT_EQ(seen, journal);
    EXPECT_GE(journal.size(), 6u);
}
