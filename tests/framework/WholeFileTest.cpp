// WriteWholeFile: the new bytes replace a file only once they are all
// written, and nothing else is left in the folder, whether it worked or not.
#include "framework/Afx.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

typedef std::vector<uint8_t> Bytes;

std::set<std::string> NamesIn(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(dir.Path())))
        names.insert(entry.path().filename().u8string());
    return names;
}

// Bytes that differ at every place from a run of one value.
Bytes Counting(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + 1);
    return bytes;
}

TEST(WholeFile, WritesANewFileOrReplacesAnOldOneWithNothingLeftBeside)
{
    const struct {
        const char* name;
        size_t oldSize;  // 0: no file there before
        size_t newSize;
    } cases[] = {
        {"new.gif", 0, 3000}, {"longer.gif", 10, 70000}, {"shorter.gif", 70000, 10}, {"emptied.txt", 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File(c.name);
        if (c.oldSize) {
            ASSERT_TRUE(WriteFileBytes(path, Bytes(c.oldSize, 0xEE)));
        }
        const Bytes bytes = Counting(c.newSize);
        EXPECT_TRUE(WriteWholeFile(CString::FromUtf8(path), bytes.data(), bytes.size()));
        EXPECT_EQ(bytes, ReadFileBytes(path));
        EXPECT_EQ(std::set<std::string>{c.name}, NamesIn(dir));
    }
}

TEST(WholeFile, ANameThatCannotBeAFileMakesNoFileBesideIt)
{
    for (const char* name : {"NUL.gif", "conin$.txt", "COM1"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const Bytes bytes = Counting(100);
        EXPECT_FALSE(WriteWholeFile(CString::FromUtf8(dir.File(name)), bytes.data(), bytes.size()));
        EXPECT_TRUE(NamesIn(dir).empty());
    }
}

#ifndef _WIN32

// A file size limit stops the write part-way, as a full disk or a quota
// would: the system refuses the bytes past it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t most)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = most;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before = {};
    void (*m_signal)(int) = nullptr;
};

TEST(WholeFile, AWriteStoppedPartWayKeepsEveryByteOfTheOldFile)
{
    TempDir dir;
    const std::string path = dir.File("animation.gif");
    const Bytes old = Counting(5000);
    ASSERT_TRUE(WriteFileBytes(path, old));
    const Bytes bytes(200000, 0x5A);
    bool written = true;
    {
        FileSizeLimit limit(64 * 1024);
        written = WriteWholeFile(CString::FromUtf8(path), bytes.data(), bytes.size());
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(old, ReadFileBytes(path));
    EXPECT_EQ(std::set<std::string>{"animation.gif"}, NamesIn(dir));
}

#endif

}  // namespace
