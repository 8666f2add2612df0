// The file store on Windows: what reads and saves do while another program
// holds the file open (a second process, file_holder, holds it), the file's
// attributes and access rules across a save, and long and non-ASCII paths.
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <chrono>
#include <gtest/gtest.h>

#include "core/backups.hpp"
#include "core/diff.hpp"
#include "core/file_store.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"
#include "tests/support/process.hpp"
#include "tests/support/test_util.hpp"

using namespace vyx;
using vyx::test::readBytes;
using vyx::test::TempDir;
using vyx::test::writeBytes;

namespace {

// A second process that holds a file open as file_holder's MODE says, until
// the object goes or the time given runs out.
class Holder {
public:
    Holder(const std::string& mode, const std::filesystem::path& file, long ms) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE write = nullptr;
        if (!CreatePipe(&m_out, &write, &inherit, 0)) {
            return;
        }
        SetHandleInformation(m_out, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = write;
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::wstring line = test::commandLine(VYX_FILE_HOLDER_EXE, {mode}) + L" " +
                            test::quotedArgument(file.wstring()) + L" " + std::to_wstring(ms);
        PROCESS_INFORMATION pi{};
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                           nullptr, &si, &pi)) {
            m_process = pi.hProcess;
            CloseHandle(pi.hThread);
        }
        CloseHandle(write);
        char buf[16] = {};
        DWORD n = 0;
        m_ready = m_process != nullptr && ReadFile(m_out, buf, sizeof buf, &n, nullptr) &&
                  std::string_view(buf, n).starts_with("ready");
    }
    ~Holder() {
        if (m_process != nullptr) {
            TerminateProcess(m_process, 0);
            WaitForSingleObject(m_process, INFINITE);
            CloseHandle(m_process);
        }
        if (m_out != nullptr) {
            CloseHandle(m_out);
        }
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool ready() const { return m_ready; }

private:
    HANDLE m_process = nullptr;
    HANDLE m_out = nullptr;
    bool m_ready = false;
};

// The file number: the same after a write in place, new after a replace.
std::uint64_t fileIndex(const std::filesystem::path& file) {
    HANDLE h = CreateFileW(file.wstring().c_str(), 0,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    return (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
}

// Gives `name` the access rules of `sddl`, none taken from its folder.
DWORD setAccessRules(const std::wstring& name, const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd,
                                                              nullptr)) {
        return GetLastError();
    }
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    GetSecurityDescriptorDacl(sd, &present, &dacl, &defaulted);
    const DWORD set =
        SetNamedSecurityInfoW(const_cast<wchar_t*>(name.c_str()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, dacl, nullptr);
    LocalFree(sd);
    return set;
}

std::string oldText() {
    return "<config>\r\n<friendlyIcon fontSize=\"10\"/>\r\n</config>\r\n";
}

std::string newText() {
    return "<config>\r\n<friendlyIcon fontSize=\"14\" showName=\"true\"/>\r\n</config>\r\n";
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// One row per way another program may hold the file open.
TEST(WindowsFileStore, AnotherProgramHoldsTheFileOpen) {
    enum class Save { Busy, InPlace };
    const struct Row {
        const char* mode;
        bool readable;
        Save save;
    } rows[] = {
        {"read", true, Save::Busy},          // a rename over an open file never works
        {"read-delete", true, Save::Busy},   // not even when it shares delete
        {"read-write", true, Save::InPlace}, // the C runtime's fopen: only in place
        {"mapped", true, Save::InPlace},     {"write", true, Save::Busy},
        {"exclusive", false, Save::Busy},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        TempDir dir;
        writeBytes(dir.config(), oldText());
        const std::uint64_t before = fileIndex(dir.config());
        {
            const Holder holder(row.mode, dir.config(), -1);
            ASSERT_TRUE(holder.ready());

            std::string text;
            const FileStatus read = readDocumentText(dir.config(), text);
            EXPECT_EQ(read.ok(), row.readable);
            if (row.readable) {
                EXPECT_EQ(text, oldText());
            } else {
                EXPECT_EQ(read.error, FileError::Busy);
            }

            const FileStatus saved = writeFileSafely(dir.config(), newText());
            if (row.save == Save::Busy) {
                EXPECT_EQ(saved.error, FileError::Busy);
                EXPECT_EQ(saved.sysError, EBUSY);
            } else {
                EXPECT_TRUE(saved.ok()) << int(saved.error) << " " << saved.sysError;
            }
            EXPECT_EQ(dir.entries(), 1u); // no temporary file left
        }
        EXPECT_EQ(readBytes(dir.config()), row.save == Save::Busy ? oldText() : newText());
        EXPECT_EQ(fileIndex(dir.config()), before); // never replaced: written over, or not at all
    }
}

// The command line says Windows' refusals in words: what a holding program
// prevents (reading, or only changing), and the read-only attribute, for
// set and its dry run alike.
TEST(WindowsFileStore, RefusalsAreSaidByTheCommandLineInWords) {
    TempDir dir;
    writeBytes(dir.config(), test::example());
    const std::string unchanged = "; close that program and try again. The file was left as it "
                                  "was.\n";
    const struct {
        const char* mode;
        std::string said;
    } holds[] = {
        {"exclusive", "vyx-config: Another program holds vyxConfig.xml open so that it can be "
                      "neither read nor changed now" +
                          unchanged},
        {"read", "vyx-config: Another program holds vyxConfig.xml open so that it cannot be "
                 "changed now (it can still be read)" +
                     unchanged},
    };
    for (const auto& hold : holds) {
        const Holder holder(hold.mode, dir.config(), -1);
        ASSERT_TRUE(holder.ready());
        const test::ProgramRun r =
            test::runProgram(VYX_CONFIG_EXE, {"set", "friendlyIcon.fontSize=14"}, dir.path(),
                             {{"VYX_NO_BACKUP", "1"}});
        EXPECT_EQ(r.status, 1) << hold.mode;
        EXPECT_EQ(r.err, hold.said) << hold.mode;
    }
    const std::wstring name = std::filesystem::path(dir.config()).wstring();
    ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));
    for (const char* dryRun : {"--no-backup", "--dry-run"}) {
        const test::ProgramRun r =
            test::runProgram(VYX_CONFIG_EXE, {dryRun, "set", "friendlyIcon.fontSize=14"},
                             dir.path(), {{"VYX_NO_BACKUP", "1"}});
        EXPECT_EQ(r.status, 1) << dryRun;
        EXPECT_EQ(r.out, "") << dryRun;
        EXPECT_EQ(r.err, "vyx-config: The file vyxConfig.xml could not be saved: it has the "
                         "read-only attribute (clear Read-only in the file's Properties); it was "
                         "left as it was.\n")
            << dryRun;
    }
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readBytes(dir.config()), test::example());
    EXPECT_EQ(dir.entries(), 1u);
}

// A virus scanner opens a new or changed file for a few hundred milliseconds:
// reads and saves wait for it, and the save still replaces the file whole.
TEST(WindowsFileStore, AShortHoldIsWaitedFor) {
    for (const char* mode : {"shared", "exclusive"}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        writeBytes(dir.config(), test::example());
        const std::uint64_t before = fileIndex(dir.config());
        const Holder holder(mode, dir.config(), 300);
        ASSERT_TRUE(holder.ready());
        const auto start = std::chrono::steady_clock::now();
        Session session(dir.config());
        ASSERT_TRUE(session.pass().ok());
        ASSERT_TRUE(session.setValue(test::settingId("friendlyIcon.fontSize"), "14"));
        const FileStatus saved = session.save();
        EXPECT_TRUE(saved.ok()) << int(saved.error) << " " << saved.sysError;
        EXPECT_GT(secondsSince(start), 0.2);
        EXPECT_NE(fileIndex(dir.config()), before); // replaced, not written over
        EXPECT_EQ(readBytes(dir.config()),
                  test::replaced(test::example(), "fontSize=\"10\"", "fontSize=\"14\"") + "\r\n");
        EXPECT_EQ(dir.entries(), 1u);
    }
}

// A file another program keeps held is waited for once, not at every read
// (the editor reads the file twice a second), until a read works again.
TEST(WindowsFileStore, AFileKeptHeldIsWaitedForOnce) {
    TempDir dir;
    writeBytes(dir.config(), oldText());
    std::string text;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        {
            const Holder holder("exclusive", dir.config(), -1);
            ASSERT_TRUE(holder.ready());
            auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(readDocumentText(dir.config(), text).error, FileError::Busy);
            EXPECT_GT(secondsSince(start), 0.4);
            start = std::chrono::steady_clock::now();
            EXPECT_EQ(readDocumentText(dir.config(), text).error, FileError::Busy);
            EXPECT_LT(secondsSince(start), 0.2);
            EXPECT_EQ(writeFileSafely(dir.config(), newText()).error, FileError::Busy);
        }
        // Released: read at once, and waited for again when next held.
        EXPECT_TRUE(readDocumentText(dir.config(), text).ok());
        EXPECT_EQ(text, oldText());
    }
}

TEST(WindowsFileStore, AttributesAndAccessRulesAreKept) {
    TempDir dir;
    writeBytes(dir.config(), oldText());
    const std::wstring name = std::filesystem::path(dir.config()).wstring();
    // Access for the owner and for everyone to read, not taken from the folder.
    const DWORD set = setAccessRules(name, L"D:P(A;;FA;;;OW)(A;;FR;;;WD)");
    const auto rules = [&] {
        PSECURITY_DESCRIPTOR now = nullptr;
        PACL nowDacl = nullptr;
        std::wstring text;
        if (GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                  nullptr, &nowDacl, nullptr, &now) == ERROR_SUCCESS) {
            wchar_t* s = nullptr;
            if (ConvertSecurityDescriptorToStringSecurityDescriptorW(
                    now, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &s, nullptr)) {
                text = s;
                LocalFree(s);
            }
            LocalFree(now);
        }
        return text;
    };
    const std::wstring rulesBefore = rules();
    ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));

    ASSERT_TRUE(writeFileSafely(dir.config(), newText()).ok());
    EXPECT_EQ(readBytes(dir.config()), newText());
    EXPECT_EQ(GetFileAttributesW(name.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
              DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE});
    EXPECT_EQ(set, DWORD{ERROR_SUCCESS});
    EXPECT_EQ(rules(), rulesBefore);
    EXPECT_EQ(dir.entries(), 1u);

    // The read-only attribute refuses the save, as no write permission does
    // on POSIX systems.
    ASSERT_TRUE(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_READONLY));
    const FileStatus s = writeFileSafely(dir.config(), oldText());
    EXPECT_EQ(s.error, FileError::Unwritable);
    EXPECT_EQ(s.sysError, EACCES);
    EXPECT_EQ(readBytes(dir.config()), newText());
    EXPECT_EQ(dir.entries(), 1u);
    SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A file with a second name (a hard link) is written in place: both names
// see the new bytes.
TEST(WindowsFileStore, AFileWithTwoNamesIsWrittenInPlace) {
    TempDir dir;
    writeBytes(dir.config(), oldText());
    const std::wstring second = (dir / "second.xml").wstring();
    ASSERT_TRUE(CreateHardLinkW(second.c_str(),
                                std::filesystem::path(dir.config()).wstring().c_str(), nullptr));
    const std::uint64_t before = fileIndex(dir.config());
    ASSERT_TRUE(writeFileSafely(dir.config(), newText()).ok());
    EXPECT_EQ(readBytes(dir.config()), newText());
    EXPECT_EQ(readBytes(dir / "second.xml"), newText());
    EXPECT_EQ(fileIndex(dir.config()), before);
    EXPECT_EQ(dir.entries(), 2u);
}

// A save ended by a kill may leave its temporary file: the next save of the
// file removes those of its own names that no one has open, and nothing else.
TEST(WindowsFileStore, TemporaryFilesAKillLeftAreRemovedByTheNextSave) {
    TempDir dir;
    writeBytes(dir.config(), oldText());
    const char* removed[] = {"vyxConfig.xml.tmp4242-0", "vyxConfig.xml.tmp7-13", ".vyx.tmp4242-1"};
    const char* kept[] = {
        "vyxConfig.xml.tmp4242-0.bak",
        "vyxConfig.xml.tmp-0",
        "vyxConfig.xml.tmp12-",
        "vyxConfig.xml.tmpx-1",
        "other.xml.tmp4242-0",
        "vyxConfig.xml.bak",
        ".vyx.tmp12",
    };
    for (const char* name : removed) {
        writeBytes(dir / name, "left by a kill");
    }
    for (const char* name : kept) {
        writeBytes(dir / name, "someone else's");
    }
    writeBytes(dir / "vyxConfig.xml.tmp4242-7", "a live save's");
    {
        const Holder holder("shared", dir / "vyxConfig.xml.tmp4242-7", -1);
        ASSERT_TRUE(holder.ready());
        ASSERT_TRUE(writeFileSafely(dir.config(), newText()).ok());
        EXPECT_EQ(readBytes(dir / "vyxConfig.xml.tmp4242-7"), "a live save's");
    }
    EXPECT_EQ(readBytes(dir.config()), newText());
    for (const char* name : removed) {
        EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    }
    for (const char* name : kept) {
        EXPECT_EQ(readBytes(dir / name), "someone else's") << name;
    }
    EXPECT_EQ(dir.entries(), 1u + std::size(kept) + 1u);
}

// Names beyond MAX_PATH, outside ASCII, and with forward slashes.
TEST(WindowsFileStore, LongAndNonAsciiPaths) {
    TempDir dir;
    std::string folder = dir.path().string();
    std::wstring wide = L"\\\\?\\" + dir.path().wstring();
    for (int i = 0; i < 12; ++i) {
        folder += "/Папка с длинным именем " + std::to_string(i);
        wide += L"\\" + test::utf16("Папка с длинным именем " + std::to_string(i));
        ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr)) << GetLastError();
    }
    ASSERT_GT(wide.size(), 300u);
    const std::string file = folder + "/vyxConfig.xml";
    const std::wstring wfile = wide + L"\\vyxConfig.xml";
    HANDLE h = CreateFileW(wfile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    WriteFile(h, oldText().data(), static_cast<DWORD>(oldText().size()), &n, nullptr);
    CloseHandle(h);

    EXPECT_TRUE(fileExists(file));
    std::string text;
    ASSERT_TRUE(readDocumentText(file, text).ok());
    EXPECT_EQ(text, oldText());
    ASSERT_TRUE(writeFileSafely(file, newText()).ok());
    ASSERT_TRUE(readDocumentText(file, text).ok());
    EXPECT_EQ(text, newText());
    EXPECT_EQ(readDocumentText(folder + "/nothing.xml", text).error, FileError::Missing);
    EXPECT_EQ(readDocumentText(folder, text).error, FileError::Missing);
    // Remove the deep folders, which the scratch folder's removal cannot reach.
    DeleteFileW(wfile.c_str());
    for (int i = 0; i < 12; ++i) {
        RemoveDirectoryW(wide.c_str());
        wide.resize(wide.rfind(L'\\'));
    }
}

// A file in a folder whose name is not ASCII, named by its absolute path as
// the window names it (C:\Games\Моя игра\...): what a save would change, the
// backup the save keeps and the restore of it, through the engine and the
// command line.
TEST(WindowsFileStore, DiffAndRestoreInAFolderOutsideAscii) {
    TempDir dir;
    const std::string folder = dir.path().string() + "\\Моя игра";
    ASSERT_TRUE(CreateDirectoryW(test::utf16(folder).c_str(), nullptr)) << GetLastError();
    const std::string file = folder + "\\vyxConfig.xml";
    writeBytes(std::filesystem::path(test::utf16(file)), test::example());
    const std::string diffHead = "--- vyxConfig.xml\n+++ vyxConfig.xml (after save)\n@@ ";

    Session session(file);
    ASSERT_TRUE(session.pass().ok());
    std::string diff;
    ASSERT_TRUE(saveDiff(session, "after save", diff).ok());
    EXPECT_TRUE(diff.starts_with(diffHead)) << diff;
    const BackupStore store(dir.path().string() + "\\state");
    session.setBackups(&store);
    ASSERT_TRUE(session.save().ok());
    const std::vector<Backup> kept = store.list(file);
    ASSERT_EQ(kept.size(), 1u);
    ASSERT_TRUE(restoreBackup(file, kept[0], nullptr).ok());
    EXPECT_EQ(readBytes(std::filesystem::path(test::utf16(file))), test::example());
    // The store reads the file's bytes itself by the same UTF-8 name.
    ASSERT_TRUE(store.keep(file, "other text").ok());
    EXPECT_EQ(store.list(file).size(), 2u);

    const test::Environment state = {{"LOCALAPPDATA", dir.path().string() + "\\cli-state"}};
    test::ProgramRun r = test::runProgram(VYX_CONFIG_EXE, {"-C", folder, "diff"}, {}, state);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with(diffHead)) << r.out;
    r = test::runProgram(VYX_CONFIG_EXE, {"-C", folder, "set", "minimap.alpha=0.5"}, {}, state);
    ASSERT_EQ(r.status, 0) << r.err;
    r = test::runProgram(VYX_CONFIG_EXE, {"-C", folder, "restore"}, {}, state);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes(std::filesystem::path(test::utf16(file))), test::example());
}

// Two command lines that save at once take turns: neither change is lost.
TEST(WindowsFileStore, ConcurrentSavesTakeTurns) {
    TempDir dir;
    writeBytes(dir.config(), test::example());
    for (int pair = 0; pair < 20; ++pair) {
        SCOPED_TRACE(pair);
        const std::string size = std::to_string(10 + pair % 8);
        const std::string alpha = "0." + std::to_string(pair + 1);
        test::ProgramRun first, second;
        std::thread other([&] {
            second = test::runProgram(VYX_CONFIG_EXE, {"set", "minimap.alpha=" + alpha}, dir.path(),
                                      {{"VYX_NO_BACKUP", "1"}});
        });
        first = test::runProgram(VYX_CONFIG_EXE, {"set", "friendlyIcon.fontSize=" + size},
                                 dir.path(), {{"VYX_NO_BACKUP", "1"}});
        other.join();
        EXPECT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(second.status, 0) << second.err;
        const test::ProgramRun got = test::runProgram(
            VYX_CONFIG_EXE, {"get", "friendlyIcon.fontSize", "minimap.alpha"}, dir.path());
        EXPECT_EQ(got.out, size + "\n" + alpha + "\n");
        EXPECT_EQ(dir.entries(), 1u);
    }
}

TEST(WindowsFileStore, ADeviceNameIsNotARegularFile) {
    std::string text;
    EXPECT_EQ(readDocumentText("NUL", text).error, FileError::NotRegular);
    EXPECT_EQ(writeFileSafely("NUL", "x").error, FileError::NotRegular);
}

// The backup folder must be the user's own on Windows too: one whose access
// rules let everyone add files is refused, with its path; a folder with a
// Cyrillic name works as any other.
TEST(WindowsFileStore, ABackupFolderOthersMayChangeIsRefused) {
    TempDir dir;
    const std::filesystem::path state = dir.path() / u8"Состояние";
    const BackupStore store(test::utf8Of(state / "backups"));
    const std::string config = dir.config();
    writeBytes(config, oldText());
    ASSERT_TRUE(store.keep(config, newText()).ok());
    std::vector<Backup> kept;
    ASSERT_TRUE(store.list(config, kept).ok());
    ASSERT_EQ(kept.size(), 1u);
    std::string bytes;
    ASSERT_TRUE(readBackup(kept.front(), bytes).ok());
    EXPECT_EQ(bytes, oldText());

    ASSERT_EQ(setAccessRules((state / "backups").wstring(),
                             L"D:P(A;;FA;;;OW)(A;;FA;;;SY)(A;;0x100003;;;WD)"),
              DWORD{ERROR_SUCCESS});
    writeBytes(config, newText());
    const FileStatus s = store.keep(config, oldText());
    EXPECT_EQ(s.error, FileError::NoBackup);
    EXPECT_EQ(s.sysError, EACCES);
    EXPECT_EQ(s.path, test::utf8Of(state / "backups"));
    EXPECT_EQ(store.list(config, kept).sysError, EACCES);
}
