// Temporary files and folders for tests, removed when the object goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under the system's temporary folder; removed with its
// content on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // Path of a file inside the folder (not created).
    std::string File(const std::string& name) const;

private:
    std::string m_path;
};

std::vector<uint8_t> ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// The folder of the shared test fixtures (tests/data).
std::string TestDataDir();
// The path of a fixture under that folder; throws, naming the path, when
// nothing is there, so that a test run without its data fails saying what
// it missed instead of going on with no bytes.
std::string FixturePath(const std::string& name);

}  // namespace testsupport
