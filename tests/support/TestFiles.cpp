/*
 * Gives tests a scratch folder that lasts as long as its TempDir, whole-file reads and writes, and
 * paths to fixtures. Paths from File are therefore good only while that object lives. Failures
 * differ: reading returns no bytes, writing returns false, and a missing fixture throws.
 */
#include "TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir()
{
    std::random_device rd;
    for (;;) {
        fs::path p = fs::temp_directory_path() / ("tulvane-test-" + std::to_string(rd()));
        std::error_code ec;
        // True only if the folder was newly made, so a name already taken gets another number and
        // the destructor removes only its own folder.
        if (fs::create_directory(p, ec)) {
            m_path = p.string();
            return;
        }
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_path, ec);
}

std::string TempDir::File(const std::string& name) const
{
    return (fs::path(m_path) / name).string();
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    return bytes;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // An empty vector's data may be null, so nothing is written and the file is just left empty.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a failed write; its own failure to
    // flush counts too.
    return std::fclose(f) == 0 && ok;
}

std::string TestDataDir()
{
    const char* dir = std::getenv("TULVANE_TEST_DATA");
    return dir ? dir : "tests/data";
}

std::string FixturePath(const std::string& name)
{
    const std::string path = TestDataDir() + "/" + name;
    std::error_code ec;
    if (!fs::exists(path, ec))
        throw std::runtime_error("no test data at " + path + " (TULVANE_TEST_DATA names the folder of tests/data)");
    return path;
}

}  // namespace testsupport
