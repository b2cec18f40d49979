// Why a picture was not written or read, for every format: each writer with
// a size limit refuses a picture one pixel past it with its text and writes
// one at it; a save tells a writer's refusal from a file that could not be
// made or written; every reader names why a file cut to its first bytes did
// not decode.
#include "DibFormat.h"
#include "DibImage.h"
#include "FormatTestUtil.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#ifndef _WIN32
#include <unistd.h>
#endif

using namespace codectest;

namespace {

// A picture the format's writer takes but for its size: black and white for
// WBMP, a palette for GIF (whose writer tiles true colours), else true colour.
CDibImage Sized(DWORD type, DWORD w, DWORD h)
{
    return type == 9 ? MakeIndexed(w, h, 1) : type == 2 ? MakeIndexed(w, h, 8) : MakeRgb(w, h);
}

TEST(FailureCause, EveryWriterWithALimitRefusesOnePixelPastIt)
{
    // The limits: 16-bit size fields (GIF, TGA; PCX's bytes a row, an even
    // count), libjpeg's and libpng's largest widths, the icon and WBMP
    // writers' own.
    const struct {
        DWORD type;
        DWORD most;
    } limited[] = {{2, 65535}, {3, 65500}, {4, 1000000}, {5, 255}, {7, 65535}, {8, 65534}, {9, 255}};
    for (const auto& c : limited) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.most, DibWriteMaxSide(c.type));
        for (const auto& size : {std::pair<DWORD, DWORD>{c.most + 1, 1}, {1, c.most + 1}}) {
            CDibImage past = Sized(c.type, size.first, size.second);
            EXPECT_FALSE(DibFitsWriter(past, c.type));
            EXPECT_TRUE(EncodeBytes(past, c.type).empty()) << size.first << " x " << size.second;
            EXPECT_NE('\0', past.GetLastError()[0]) << size.first << " x " << size.second;
        }
        CDibImage edge = Sized(c.type, c.most, 1);
        EXPECT_TRUE(DibFitsWriter(edge, c.type));
        const Bytes file = EncodeBytes(edge, c.type);
        ASSERT_FALSE(file.empty()) << edge.GetLastError();
        CDibImage back;
        ASSERT_TRUE(DecodeBytes(back, file, c.type)) << back.GetLastError();
        EXPECT_EQ(c.most, back.GetWidth());
        EXPECT_EQ(1u, back.GetHeight());
    }
    for (DWORD type : {1u, 6u, 10u, 11u, 12u, 13u, 14u, 15u}) EXPECT_EQ(0u, DibWriteMaxSide(type)) << type;
}

// A path of plain ASCII characters, as a wide name.
std::wstring WideName(const std::string& path) { return std::wstring(path.begin(), path.end()); }

TEST(FailureCause, ASaveTellsARefusalFromAFileThatCannotBeWritten)
{
    testsupport::TempDir dir;
    CDibImage photo = MakeRgb(300, 20);
    EXPECT_EQ(DibSaveResult::kSaved, DibSave(photo, WideName(dir.File("photo.png")).c_str(), 4));
    EXPECT_TRUE(FileExists(dir.File("photo.png")));

    EXPECT_EQ(DibSaveResult::kRefused, DibSave(photo, WideName(dir.File("photo.ico")).c_str(), 5));
    EXPECT_STREQ("Can't save this image as icon", photo.GetLastError());
    EXPECT_FALSE(FileExists(dir.File("photo.ico")));

    EXPECT_EQ(DibSaveResult::kNotWritten, DibSave(photo, WideName(dir.File("absent/photo.png")).c_str(), 4));
    EXPECT_STREQ("Can't create the file", photo.GetLastError());
#ifdef _WIN32
    // The null device is no file on a disk: nothing is written to it, and a
    // read from it does not take its nothing for a picture.
    EXPECT_EQ(DibSaveResult::kNotWritten, DibSave(photo, L"NUL", 4));
    EXPECT_STREQ("Can't create the file", photo.GetLastError());
    CDibImage read;
    EXPECT_FALSE(read.Load(L"NUL", 4));
    EXPECT_STREQ("Can't open the file", read.GetLastError());
#else
    // A disk that is full: every write fails. The save removes what it
    // wrote, here the link, never the device.
    for (DWORD type : {1u, 2u, 3u, 4u, 6u, 7u, 8u}) {
        const std::string link = dir.File("full" + std::to_string(type));
        ASSERT_EQ(0, symlink("/dev/full", link.c_str()));
        EXPECT_EQ(DibSaveResult::kNotWritten, DibSave(photo, WideName(link).c_str(), type)) << type;
        EXPECT_NE('\0', photo.GetLastError()[0]) << type;
        EXPECT_TRUE(FileExists("/dev/full"));
    }
#endif
}

TEST(FailureCause, EveryReaderNamesWhyAFileCutToItsFirstBytesDidNotDecode)
{
    testsupport::TempDir dir;
    const std::string ico = "\x02\x00\x00";
    const struct {
        DWORD type;
        std::string bytes;
    } cases[] = {
        {1, "BM\x36"},         {2, "GIF89a\x10\x00"}, {3, "\xFF\xD8\xFF"},    {4, "\x89PNG\r\n\x1A\n"},
        {5, ico},              {6, "II*\x00\x08"},    {7, std::string(3, '\0')}, {8, "\x0A\x05\x01"},
        {9, std::string("\x00\x00", 2)}, {10, "\xD7\xCD\xC6\x9A"}, {11, std::string("\x00\x00\x00\x0CjP  ", 8)},
        {12, "\xFF\x4F\xFF\x51"}, {13, "PG ML"},     {14, "P6\n"},            {15, "\x59\xA6\x6A\x95"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File("cut" + std::to_string(c.type));
        ASSERT_TRUE(testsupport::WriteFileBytes(path, Bytes(c.bytes.begin(), c.bytes.end())));
        CDibImage img;
        EXPECT_FALSE(img.Load(path.c_str(), c.type)) << c.type;
        EXPECT_NE('\0', img.GetLastError()[0]) << c.type;
    }
    CDibImage icon;
    EXPECT_FALSE(icon.Load(dir.File("cut5").c_str(), 5));
    EXPECT_STREQ("Not an icon file", icon.GetLastError());
}

}  // namespace
