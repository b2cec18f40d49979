// The batch conversion's reader of the real disk against hostile files: one
// over the limit, a folder, a missing file, pipes and devices.
// A file is read whole only when it ends within the limit, and a refused
// one leaves nothing held.
#include "dialogs/win/WinFolders.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

const size_t kLimit = 64 * 1024;

CString Wide(const std::string& path) { return CString::FromUtf8(path.c_str()); }

std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + i / 251);
    return bytes;
}

// A pipe server that writes the pattern of `total` bytes to its one reader,
// then closes; it stops early when the reader goes.
class PipeWriter {
public:
    PipeWriter(const CString& name, size_t total)
        : m_pipe(::CreateNamedPipeW(name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr)),
          m_ok(m_pipe != INVALID_HANDLE_VALUE), m_bytes(Pattern(total)), m_thread([this] { Write(); })
    {
    }
    ~PipeWriter() { Join(); }
    bool Ok() const { return m_ok; }
    // Waits for the writer to finish; how much it wrote.
    size_t Join()
    {
        if (m_thread.joinable()) m_thread.join();
        if (m_pipe != INVALID_HANDLE_VALUE) ::CloseHandle(m_pipe);  // it never connected
        m_pipe = INVALID_HANDLE_VALUE;
        return m_written;
    }

private:
    void Write()
    {
        if (m_pipe == INVALID_HANDLE_VALUE) return;
        if (!::ConnectNamedPipe(m_pipe, nullptr) && ::GetLastError() != ERROR_PIPE_CONNECTED) return;
        while (m_written < m_bytes.size()) {
            DWORD put = 0;
            const DWORD piece = DWORD(std::min<size_t>(4096, m_bytes.size() - m_written));
            if (!::WriteFile(m_pipe, m_bytes.data() + m_written, piece, &put, nullptr)) break;
            m_written += put;
        }
        // Closed, not disconnected: the reader still gets what is buffered,
        // then the pipe's end.
        ::CloseHandle(m_pipe);
        m_pipe = INVALID_HANDLE_VALUE;
    }

    HANDLE m_pipe;  // the writer's until it is joined
    const bool m_ok;
    const std::vector<uint8_t> m_bytes;
    size_t m_written = 0;
    std::thread m_thread;
};

TEST(WinConversionFiles, AFileIsReadWholeOnlyWhenItEndsWithinTheLimit)
{
    testsupport::TempDir dir;
    const std::vector<uint8_t> full = Pattern(kLimit);
    ASSERT_TRUE(testsupport::WriteFileBytes(dir.File("full.bmp"), full));
    ASSERT_TRUE(testsupport::WriteFileBytes(dir.File("over.bmp"), Pattern(kLimit + 1)));
    ASSERT_TRUE(testsupport::WriteFileBytes(dir.File("empty.bmp"), {}));
    ASSERT_TRUE(::CreateDirectoryW(Wide(dir.File("folder.bmp")), nullptr));
    const struct {
        const char* name;
        FileRead result;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"full.bmp", FILE_READ, full},
        {"over.bmp", FILE_TOO_LARGE, {}},
        {"empty.bmp", FILE_READ, {}},
        {"folder.bmp", FILE_FAILED, {}},
        {"missing.bmp", FILE_FAILED, {}},
    };
    CWinConversionFiles files(kLimit);
    for (const auto& c : cases) {
        std::vector<BYTE> bytes = {1, 2, 3};  // what a caller held before
        EXPECT_EQ(c.result, files.Read(Wide(dir.File(c.name)), bytes)) << c.name;
        EXPECT_EQ(c.bytes, bytes) << c.name;
        EXPECT_LE(bytes.capacity(), kLimit + 1) << c.name;
    }
}

// A pipe or a device is no file on a disk: it is refused unread, whatever
// its writer would give, and a device's name in the folder is never opened
// (the port would be waited on; the null device read as an empty picture).
TEST(WinConversionFiles, APipeOrADeviceIsRefusedUnread)
{
    testsupport::TempDir dir;
    const struct {
        const char* what;
        size_t total;  // 0: no pipe, the name is a device's in the folder
        const char* name;
    } cases[] = {
        {"a picture through a pipe", kLimit / 2 + 13, nullptr},
        {"an endless pipe", 64 * kLimit, nullptr},
        {"the null device", 0, "nul.bmp"},
        {"a serial port", 0, "COM1.jpg"},
    };
    CWinConversionFiles files(kLimit);
    for (const auto& c : cases) {
        CString name;
        name.Format(L"\\\\.\\pipe\\tulvane-conversion-%lu", ::GetCurrentProcessId());
        if (c.name) name = Wide(dir.File(c.name));
        std::unique_ptr<PipeWriter> writer;
        if (c.total) writer.reset(new PipeWriter(name, c.total));
        ASSERT_TRUE(!writer || writer->Ok()) << c.what;
        std::vector<BYTE> bytes = {1, 2, 3};
        EXPECT_EQ(FILE_FAILED, files.Read(name, bytes)) << c.what;
        EXPECT_TRUE(bytes.empty()) << c.what;
        if (!writer) continue;
        // The writer waits for a reader: one comes and goes at once.
        const HANDLE reader = ::CreateFileW(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (reader != INVALID_HANDLE_VALUE) ::CloseHandle(reader);
        EXPECT_LT(writer->Join(), c.total) << c.what;
    }
}

}  // namespace
