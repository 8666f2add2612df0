/*
 * Checks how a file's bytes become document text and how the file store reads and replaces files
 * on disk. The text rules come first, because reading applies them: a file holding a lone CR is
 * read back with CR LF breaks. The write tests then cover the replaced bytes, the permission bits,
 * links, refusals and leftover files. Each test that touches the disk works in its own temporary
 * folder, whose entry count shows whether anything stayed behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/document.hpp"
#include "core/file_store.hpp"
#include "tests/support/reference.hpp"
#include "tests/support/test_util.hpp"

using namespace vyx;
using vyx::test::readBytes;
using vyx::test::TempDir;
using vyx::test::writeBytes;

TEST(DocumentText, SplittingAndJoiningRules) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\r\nb\r\n"},                         // CR LF file comes back as it is
        {"a\r\nb", "a\r\nb\r\n"},                             // missing final break is added
        {"a\nb\n", "a\nb\n\r\n"},                             // bare LF stays inside the one line
        {"a\rb\r", "a\r\nb\r\n"},                             // CR-only breaks become CR LF
        {"a\r\n\r\n\r\nb", "a\r\n\r\n\r\nb\r\n"},             // empty lines survive
        {"\xEF\xBB\xBF<config>", "\xEF\xBB\xBF<config>\r\n"}, // byte-order mark untouched
        {"\r\n", "\r\n"},
        {"\r", "\r\n"},
        {"x\r\r\n", "x\r\n\r\n"},
        {std::string("a\0b", 3), std::string("a\0b\r\n", 5)},
    };
    // A lone CR and a CR LF pair each end one line, so "x\r\r\n" is the line x followed by an
    // empty line.
    for (const Case& c : cases) {
        EXPECT_EQ(documentText(c.in), c.out) << testing::PrintToString(c.in);
        EXPECT_EQ(documentText(c.out), c.out) << "idempotent: " << testing::PrintToString(c.in);
    }
    // The line list drops the breaks and adds no empty entry after the last one, while a bare LF
    // remains part of its line.
    EXPECT_EQ(reference::documentLines("a\r\n\r\nb\nc\r\n"),
              (std::vector<std::string_view>{"a", "", "b\nc"}));
}

TEST(FileStore, ReadsMissingFolderAndEmptyFiles) {
    TempDir dir;
    std::string text = "kept";
    EXPECT_EQ(readDocumentText(dir.config(), text).error, FileError::Missing);
    // A failed read leaves the caller's string as it was.
    EXPECT_EQ(text, "kept");

    std::filesystem::create_directory(dir.config());
    EXPECT_FALSE(fileExists(dir.config()));
    EXPECT_EQ(readDocumentText(dir.config(), text).error, FileError::Missing);
    std::filesystem::remove(dir.config());

    writeBytes(dir.config(), "");
    EXPECT_TRUE(readDocumentText(dir.config(), text).ok());
    // An empty file is a successful read, unlike a missing one, and it does replace the earlier
    // contents of the string.
    EXPECT_EQ(text, "");

    writeBytes(dir.config(), "a\rb");
    EXPECT_TRUE(readDocumentText(dir.config(), text).ok());
    EXPECT_EQ(text, "a\r\nb\r\n");
}

TEST(FileStore, SafeWriteReplacesBytesKeepsModeAndLeavesNoTemporaryFile) {
    TempDir dir;
    // The old contents are far longer than the new, so a write that failed to cut the file would
    // leave x characters behind.
    writeBytes(dir.config(), std::string(100000, 'x'));
#ifndef _WIN32 // Windows files have no permission bits (test_file_store_win has its attributes)
    ::chmod(dir.config().c_str(), 0640);
#endif
    ASSERT_TRUE(writeFileSafely(dir.config(), "new\r\n").ok());
    EXPECT_EQ(readBytes(dir.config()), "new\r\n");
#ifndef _WIN32
    struct stat st {};
    ::stat(dir.config().c_str(), &st);
    // The mask removes the file type from st_mode, leaving the permission bits to compare with
    // 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(FileStore, SymbolicLinkStaysALinkAndItsTargetIsReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links: Wine reports them made and makes none";
#endif
    TempDir dir;
    std::filesystem::create_directory(dir / "real");
    writeBytes(dir / "real" / "vyxConfig.xml", "old\r\n");
    std::filesystem::create_symlink(dir / "real" / "vyxConfig.xml", dir.config());
    ASSERT_TRUE(writeFileSafely(dir.config(), "new\r\n").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.config()));
    EXPECT_EQ(readBytes(dir / "real" / "vyxConfig.xml"), "new\r\n");
    EXPECT_EQ(dir.entries(), 2u); // the link and the folder: nothing left behind
}

TEST(FileStore, WriteRefusedForMissingFileAndFolder) {
    TempDir dir;
    EXPECT_EQ(writeFileSafely(dir.config(), "x").error, FileError::Missing);
    EXPECT_FALSE(std::filesystem::exists(dir.config())); // never created
    std::filesystem::create_directory(dir.config());
    // A folder of that name gets the same error as no file at all, and the one entry counted below
    // is that folder.
    EXPECT_EQ(writeFileSafely(dir.config(), "x").error, FileError::Missing);
    EXPECT_EQ(dir.entries(), 1u);
}

TEST(FileStore, ReadOnlyFileAndReadOnlyFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits; the read-only attribute is in test_file_store_win";
#else
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root ignores permissions; the fault tests run these as another user";
    }
    TempDir dir;
    writeBytes(dir.config(), "old\r\n");
    ::chmod(dir.config().c_str(), 0444);
    const FileStatus s = writeFileSafely(dir.config(), "new\r\n");
    // The folder is still writable here, so a rename over the file would succeed on POSIX; the
    // file's own mode has to be respected before that.
    EXPECT_EQ(s.error, FileError::Unwritable);
    EXPECT_EQ(readBytes(dir.config()), "old\r\n");

    // A writable file in a folder that takes no new files is written in place.
    ::chmod(dir.config().c_str(), 0644);
    ::chmod(dir.path().c_str(), 0555);
    EXPECT_TRUE(writeFileSafely(dir.config(), "new\r\n").ok());
    EXPECT_EQ(readBytes(dir.config()), "new\r\n");
#endif
}
