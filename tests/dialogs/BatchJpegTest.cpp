// The batch JPEG conversion without its window: sizes, names, the 4:3 lock,
// the header peek and the engine over a made-up folder of good and bad
// files, on one thread and on several.
#include "dialogs/BatchJpegConversion.h"
#include "dialogs/DecodeBudget.h"
#include "dialogs/PictureHeader.h"
#include "HiddenColours.h"

#include "imagelib/DibFormat.h"
#include "imagelib/DibImage.h"
#include "imagelib/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

// A picture whose pixels tell where they came from, encoded as `type`.
std::vector<BYTE> Encoded(DWORD width, DWORD height, int type, BYTE tint = 0)
{
    CDibImage picture(width, height, 24);
    // Blue follows x, green follows y and red is the tint. The products wrap at 256: x = 36 gives
    // blue 252, x = 37 gives 259 - 256 = 3.
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            picture.SetPixelColor((LONG)x, (LONG)y, RGBQUAD{BYTE(x * 7), BYTE(y * 5), tint, 0});
    BYTE* buffer = nullptr;
    LONG size = 0;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one. The buffer belongs to the caller and goes back with free() once
    // it is copied.
    EXPECT_TRUE(picture.Encode(buffer, size, (DWORD)type));
    std::vector<BYTE> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

// The payloads of a JPEG's quantisation table segments, in file order: what
// the encoder's quality made of the standard tables.
std::vector<BYTE> QuantisationTables(const std::vector<BYTE>& jpeg)
{
    std::vector<BYTE> tables;
    size_t at = 2;  // past the start marker
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const BYTE marker = jpeg[at + 1];
        // The length is big-endian and counts its own two bytes but not the two of the marker.
        // Bytes 00 43 give 67, so the payload is the 65 bytes from at + 4 up to at + 2 + 67, where
        // the next segment begins.
        const size_t length = size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (marker == 0xDA || length < 2 || at + 2 + length > jpeg.size()) break;  // the scan, or a damaged segment
        if (marker == 0xDB) tables.insert(tables.end(), jpeg.data() + at + 4, jpeg.data() + at + 2 + length);
        at += 2 + length;
    }
    return tables;
}

PictureSize DecodedSize(std::vector<BYTE> bytes)
{
    CDibImage picture;
    // A missing or undecodable picture yields a default PictureSize, so the caller's size
    // comparison fails instead of the test crashing.
    if (bytes.empty() || !picture.Decode(bytes.data(), (DWORD)bytes.size(), 3)) return {};
    return {picture.GetWidth(), picture.GetHeight()};
}

// A folder tree in memory, listed in the order files were added.
class FakeFiles : public ConversionFiles {
public:
    struct Entry {
        CString name;
        DWORD attributes;
    };
    // Keyed by folder path with its trailing backslash, while `contents` is keyed by the full
    // path. WriteReplacing fills only `contents`, so a copy written during a run does not turn up
    // in a later List.
    std::map<CString, std::vector<Entry>> listings;
    std::map<CString, std::vector<BYTE>> contents;
    // Paths here stay in the listing; only Read fails for them. A path in both this set and
    // `tooLarge` reports FILE_FAILED, which is tested first.
    std::set<CString> unreadable;
    std::set<CString> tooLarge;  // as a reader refuses a huge or endless file
    std::set<CString> unwritable;
    std::vector<CString> written;  // in the order the writes happened

    void Add(const CString& folder, const CString& name, std::vector<BYTE> bytes, DWORD attributes = 0x20)
    {
        listings[folder].push_back(Entry{name, attributes});
        // 0x10 marks a folder, which is listed but has no contents to read. The folder must end in
        // a backslash, since the key is plain concatenation.
        if (!(attributes & 0x10)) contents[folder + name] = std::move(bytes);
    }

    bool List(const CString& folder, std::vector<FolderEntry>& entries) override
    {
        entries.clear();
        auto found = listings.find(folder);
        if (found == listings.end()) return false;
        // The two dot entries come first, as in a real Windows listing, so the engine has to leave
        // them out of its counts.
        entries.push_back(FolderEntry{L".", 0x10});
        entries.push_back(FolderEntry{L"..", 0x10});
        for (const Entry& e : found->second) entries.push_back(FolderEntry{e.name, e.attributes});
        return true;
    }
    FileRead Read(const CString& path, std::vector<BYTE>& bytes) override
    {
        // Jobs on several workers read and write at once, so Read and WriteReplacing share one
        // lock. List takes none: the tests finish their calls to Add before a run starts.
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = contents.find(path);
        if (found == contents.end() || unreadable.count(path)) return FILE_FAILED;
        if (tooLarge.count(path)) return FILE_TOO_LARGE;
        bytes = found->second;
        return FILE_READ;
    }
    bool WriteReplacing(const CString& path, const std::vector<BYTE>& bytes) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (unwritable.count(path)) return false;
        contents[path] = bytes;
        written.push_back(path);
        return true;
    }

private:
    std::mutex m_mutex;
};

// Runs the jobs in order on the calling thread, stopping the conversion
// after `stopAfter` of them.
class StoppingRunner : public JobRunner {
public:
    // Set after construction, because the conversion itself takes the runner in its constructor.
    // It must be set before Run, as RunJobs uses it unchecked.
    BatchJpegConversion* conversion = nullptr;
    size_t stopAfter = 0;
    void RunJobs(size_t count, const std::function<void(size_t)>& job) override
    {
        for (size_t i = 0; i < count; ++i) {
            // The jobs after the stop are still called, so it is up to the conversion to do
            // nothing in them. With stopAfter = 2, jobs 0 and 1 run normally and Stop comes just
            // before job 2. If count is not above stopAfter, no stop happens.
            if (i == stopAfter) conversion->Stop();
            job(i);
        }
    }
};

// Ends in a backslash so that a name can be appended directly. The requests give the folder
// without it, so these tests also rely on the engine adding the separator before it lists or
// writes.
const CString kSource = L"C:\\src\\";
const CString kOut = L"C:\\out\\";

ConversionReport Convert(FakeFiles& files, unsigned threads, const CString& destination = L"C:\\out",
                         SIZE bound = {800, 600})
{
    // The thread count applies while this object lives, so it is made before the run and outlasts
    // it.
    workerpool::ScopedThreads pool{int(threads)};
    PoolJobRunner runner;
    BatchJpegConversion conversion(files, runner);
    return conversion.Run(BatchJpegRequest{L"C:\\src", destination, DWORD(bound.cx), DWORD(bound.cy)});
}

std::vector<BYTE> TruncatedJpeg()
{
    std::vector<BYTE> bytes = Encoded(900, 700, 3);
    // Keeping the first two thirds leaves the headers whole and cuts into the pixel data, so the
    // damage shows only when the picture is decoded.
    bytes.resize(bytes.size() * 2 / 3);
    return bytes;
}

// A PNG head claiming 100000 x 100000 pixels, with no data behind it: a
// false claim, refused before anything that large is allocated.
std::vector<BYTE> GiantPngHead()
{
    std::vector<BYTE> bytes = Encoded(4, 4, 4);
    // 100000 is 0x000186A0, stored big-endian. In a PNG the width starts at byte 16, after the
    // 8-byte signature and the 8 bytes of the first chunk's length and type; the height follows at
    // byte 20.
    const BYTE side[4] = {0x00, 0x01, 0x86, 0xA0};
    std::copy(side, side + 4, bytes.begin() + 16);
    std::copy(side, side + 4, bytes.begin() + 20);
    return bytes;
}

TEST(BatchJpegRules, ReductionKeepsTheLimitingSideExact)
{
    // Each row gives the source size, the bounds and the expected size. The side with the larger
    // ratio lands exactly on its bound and the other is divided by the same ratio and rounded
    // down. For 805 x 601 the ratios are 1.00625 and about 1.0017, so the width becomes 800 and
    // the height 601 / 1.00625 = 597.27, hence 597.
    const struct {
        DWORD w, h, mw, mh, ew, eh;
    } rows[] = {
        {3000, 2000, 800, 600, 800, 533},  // s = 3.75 by the width
        {1000, 500, 800, 600, 800, 400},   // one side exceeds: reduced all the same
        {500, 1000, 800, 600, 300, 600},
        {451, 300, 400, 300, 400, 266},    // the height at its maximum does not keep the width
        {600, 400, 400, 300, 400, 266},
        {512, 512, 400, 300, 300, 300},
        {300, 451, 400, 300, 199, 300},
        {800, 600, 800, 600, 800, 600},    // at the maxima: kept
        {799, 300, 800, 600, 799, 300},    // inside the box: kept
        {805, 601, 800, 600, 800, 597},    // not 799 x 597
        {1600, 1200, 800, 600, 800, 600},  // equal ratios
        {2000, 4000, 800, 600, 300, 600},  // by the height
        {3, 2, 1, 1, 1, 1},                // a side that would become 0 is 1
        {100000, 601, 800, 600, 800, 4},
        {4000000000u, 4000000000u, 100000, 1, 1, 1},  // no overflow on huge sides
    };
    for (const auto& r : rows) {
        const PictureSize s = ReducedSize(r.w, r.h, r.mw, r.mh);
        EXPECT_EQ(r.ew, s.width) << r.w << "x" << r.h;
        EXPECT_EQ(r.eh, s.height) << r.w << "x" << r.h;
    }
}

TEST(BatchJpegRules, NamesAndFormatsOfListedFiles)
{
    // The type comes from the text after the last dot, whatever its case, and is 0 for a name that
    // is no convertible picture. The copy's name is formed for those too: the last extension is
    // replaced, or .jpg is appended when there is no dot, as "jpg" becomes "jpg.jpg".
    const struct {
        const wchar_t* name;
        int type;
        const wchar_t* copy;
    } rows[] = {
        {L"x.y.tif", 6, L"x.y.jpg"}, {L"photo.JPG", 3, L"photo.jpg"}, {L"照片.png", 4, L"照片.jpg"},
        {L"a.bmp", 1, L"a.jpg"},     {L"a.tiff", 6, L"a.jpg"},        {L"notes.txt", 0, L"notes.jpg"},
        {L"jpg", 0, L"jpg.jpg"},     {L"frame.dct", 0, L"frame.jpg"}, {L"archive.", 0, L"archive.jpg"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.type, ConvertibleType(r.name)) << CString(r.name).ToUtf8();
        EXPECT_EQ(CString(r.copy), JpegCopyName(r.name)) << CString(r.name).ToUtf8();
    }
}

TEST(BatchJpegRules, TheLockCouplesWithoutOverflow)
{
    // The other side is typed * other / unit, rounded down: 700 * 800 / 600 = 933. Leading digits
    // are enough, so "12ab" counts as 12 and gives 9. A number beyond int is taken as INT_MAX,
    // which gives 1610612735 at 600 / 800, and a result beyond int is held at INT_MAX.
    const struct {
        const wchar_t* typed;
        int unit, other;
        bool reset;
        int value;
    } rows[] = {
        {L"1024", 800, 600, false, 768}, {L"700", 600, 800, false, 933},  {L"", 800, 600, true, 0},
        {L"0", 600, 800, true, 0},       {L"-5", 800, 600, true, 0},      {L"abc", 800, 600, true, 0},
        {L"12ab", 800, 600, false, 9},   {L"99999999999", 800, 600, false, 1610612735},
        {L"2147483647", 600, 800, false, INT_MAX},
    };
    for (const auto& r : rows) {
        const LockedSize s = CoupledSize(r.typed, r.unit, r.other);
        EXPECT_EQ(r.reset, s.resetTyped) << CString(r.typed).ToUtf8();
        // On a reset there is no coupled value to rely on, so only the flag is compared.
        if (!r.reset) {
            EXPECT_EQ(r.value, s.other) << CString(r.typed).ToUtf8();
        }
    }
}

TEST(BatchJpegRules, HeaderPeekMatchesTheEncodedSize)
{
    for (int type : {1, 3, 4}) {
        const std::vector<BYTE> bytes = Encoded(37, 21, type);
        PictureSize s;
        ASSERT_TRUE(PeekPictureSize(bytes.data(), bytes.size(), type, s)) << type;
        EXPECT_EQ(37u, s.width) << type;
        EXPECT_EQ(21u, s.height) << type;
        // Cut inside its header, the peek refuses rather than reads past the end.
        EXPECT_FALSE(PeekPictureSize(bytes.data(), 12, type, s)) << type;
    }
    // A whole, valid TIFF is refused as well. The engine test below still converts scan.tif, so a
    // false result does not by itself mean a damaged picture.
    const std::vector<BYTE> tiff = Encoded(8, 8, 6);
    PictureSize s;
    EXPECT_FALSE(PeekPictureSize(tiff.data(), tiff.size(), 6, s));
}

TEST(BatchJpegEngine, EveryGoodPictureConvertsAndEveryBadOneIsNamed)
{
    // The folder mixes three outcomes: four pictures convert, five are reported, and three entries
    // are passed over silently, namely the text file, the sub-folder named x.jpg and "noext",
    // which holds JPEG bytes but has no extension.
    FakeFiles files;
    files.Add(kSource, L"big.jpg", Encoded(1200, 1000, 3));
    files.Add(kSource, L"notes.txt", {'h', 'i'});
    files.Add(kSource, L"wide.png", Encoded(1000, 500, 4));
    files.Add(kSource, L"cut.jpg", TruncatedJpeg());
    files.Add(kSource, L"x.jpg", {}, 0x10);  // a sub-folder
    files.Add(kSource, L"empty.jpg", {});
    files.Add(kSource, L"giant.png", GiantPngHead());
    files.Add(kSource, L"held.bmp", Encoded(10, 10, 1));
    files.Add(kSource, L"相片.2010.bmp", Encoded(900, 900, 1));
    files.Add(kSource, L"scan.tif", Encoded(64, 48, 6));
    files.Add(kSource, L"noext", Encoded(10, 10, 3));
    files.Add(kSource, L"endless.jpg", Encoded(10, 10, 3));
    files.unreadable.insert(kSource + L"held.bmp");
    files.tooLarge.insert(kSource + L"endless.jpg");

    const ConversionReport report = Convert(files, 3);
    EXPECT_TRUE(report.listed);
    EXPECT_FALSE(report.stopped);
    // The sub-folder and the files that are not pictures count as entries; "." and ".." do not. 4
    // converted + 5 problems + 3 passed over = 12.
    EXPECT_EQ(12, report.entries);
    EXPECT_EQ(4, report.converted);
    std::vector<std::pair<CString, ConversionFault>> problems;
    for (const ConversionProblem& p : report.problems) problems.emplace_back(p.name, p.fault);
    // The problems must come in listing order although three threads finish the pictures in an
    // order of their own.
    EXPECT_EQ((std::vector<std::pair<CString, ConversionFault>>{{L"cut.jpg", FAULT_DAMAGED},
                                                                 {L"empty.jpg", FAULT_DAMAGED},
                                                                 {L"giant.png", FAULT_DAMAGED},
                                                                 {L"held.bmp", FAULT_UNREADABLE},
                                                                 {L"endless.jpg", FAULT_TOO_LARGE}}),
              problems);

    // For big.jpg the ratios are 1200 / 800 = 1.5 and 1000 / 600 = 1.67, so the height decides and
    // the width is 1200 * 600 / 1000 = 720. The 64 x 48 scan fits the bound and is not enlarged.
    const struct {
        const wchar_t* name;
        DWORD w, h;
    } outputs[] = {
        {L"big.jpg", 720, 600}, {L"wide.jpg", 800, 400}, {L"相片.2010.jpg", 600, 600}, {L"scan.jpg", 64, 48}};
    for (const auto& o : outputs) {
        // Indexing the map creates an empty entry for a copy that was never written, which
        // DecodedSize turns into a failed comparison.
        const PictureSize s = DecodedSize(files.contents[kOut + o.name]);
        EXPECT_EQ(o.w, s.width) << CString(o.name).ToUtf8();
        EXPECT_EQ(o.h, s.height) << CString(o.name).ToUtf8();
    }
    // Exactly four writes: no problem file left a partial or empty copy behind.
    EXPECT_EQ(4u, files.written.size());
}

TEST(BatchJpegEngine, TheCopyKeepsThePicturesPixels)
{
    FakeFiles files;
    files.Add(kSource, L"small.bmp", Encoded(40, 30, 1, 200));
    ASSERT_EQ(1, Convert(files, 1).converted);
    CDibImage copy;
    std::vector<BYTE>& bytes = files.contents[kOut + L"small.jpg"];
    ASSERT_TRUE(copy.Decode(bytes.data(), (DWORD)bytes.size(), 3));
    // The picture fits the bound, so its pixels keep their places and only JPEG loss separates
    // them from the source, hence the tolerance of 12. The points lie left of x = 37, where blue
    // wraps from 252 to 3 and the encoder would blur the jump.
    for (const POINT p : {POINT{0, 0}, POINT{30, 5}, POINT{10, 25}}) {
        const RGBQUAD c = copy.GetPixelColor(p.x, p.y);
        EXPECT_NEAR(p.x * 7, c.rgbBlue, 12);
        EXPECT_NEAR(p.y * 5, c.rgbGreen, 12);
        EXPECT_NEAR(200, c.rgbRed, 12);
    }
}

// Before, the copy showed what the picture hides: a GIF's colour under its
// transparent index, a PNG sprite's under alpha 0.
TEST(BatchJpegEngine, TheCopyShowsThePictureOnWhiteNotTheColoursItHides)
{
    const struct {
        int type;
        const wchar_t* name;
    } files[] = {{kDibGif, L"sprite.gif"}, {kDibPng, L"sprite.png"}};
    // The index pairs each row above with the kind at the same place in HiddenColourKinds(), so
    // both lists must keep the order GIF, PNG.
    for (size_t k = 0; k < 2; ++k) {
        const testsupport::HiddenColourKind& kind = testsupport::HiddenColourKinds()[k];
        // The large bound covers the plain copy and the small one the reduced copy, where scaling
        // could mix hidden colours into visible neighbours if white were put behind the picture
        // too late.
        for (const SIZE bound : {SIZE{800, 600}, SIZE{12, 9}}) {
            SCOPED_TRACE(std::string(kind.name) + (bound.cx < 800 ? ", reduced" : ""));
            CDibImage picture = kind.make();
            BYTE* buffer = nullptr;
            LONG size = 0;
            ASSERT_TRUE(picture.Encode(buffer, size, DWORD(files[k].type)));
            FakeFiles folder;
            folder.Add(kSource, files[k].name, std::vector<BYTE>(buffer, buffer + size));
            free(buffer);
            ASSERT_EQ(1, Convert(folder, 1, L"C:\\out", bound).converted);
            CDibImage copy;
            std::vector<BYTE>& bytes = folder.contents[kOut + L"sprite.jpg"];
            ASSERT_TRUE(copy.Decode(bytes.data(), (DWORD)bytes.size(), kDibJpeg));
            EXPECT_EQ(0, testsupport::HiddenShown(copy, kind.hidden));
        }
    }
}

TEST(BatchJpegEngine, TheCopyIsWrittenAtQuality95)
{
    FakeFiles files;
    files.Add(kSource, L"small.bmp", Encoded(40, 30, 1, 200));
    ASSERT_EQ(1, Convert(files, 1).converted);
    const std::vector<BYTE> written = QuantisationTables(files.contents[kOut + L"small.jpg"]);
    // Without this check two empty results would compare equal and the test would pass without
    // having seen a table.
    ASSERT_FALSE(written.empty());
    // The tables depend on the quality and not on the pixels, so a blank 8 x 8 picture is enough
    // for reference.
    const auto tablesAt = [](int quality) {
        CDibImage picture(8, 8, 24);
        picture.SetJpegQuality(BYTE(quality));
        BYTE* encoded = nullptr;
        LONG length = 0;
        EXPECT_TRUE(picture.Encode(encoded, length, 3));
        const std::vector<BYTE> bytes(encoded, encoded + length);
        free(encoded);
        return QuantisationTables(bytes);
    };
    EXPECT_EQ(tablesAt(95), written);
    // The neighbours 94 and 96 must give different tables, otherwise a match at 95 would not pin
    // the quality down.
    for (int other : {90, 94, 96}) EXPECT_NE(tablesAt(other), written) << other;
}

TEST(BatchJpegEngine, ManyThreadsWriteWhatOneThreadWrites)
{
    auto fill = [](FakeFiles& files) {
        // The sizes run from 225 x 163 to 258 x 185, so each of the twelve exceeds the 200 x 150
        // bound on both sides and goes through the reduction. Every third one, starting with p00,
        // is a PNG.
        for (int i = 0; i < 12; ++i) {
            CString name;
            name.Format(L"p%02d.%s", i, i % 3 == 0 ? L"png" : L"jpg");
            files.Add(kSource, name, Encoded(225 + i * 3, 163 + i * 2, i % 3 == 0 ? 4 : 3, BYTE(i * 20)));
        }
        // Two pictures share a copy's name: the later one in the listing wins.
        files.Add(kSource, L"same.png", Encoded(50, 40, 4, 10));
        files.Add(kSource, L"same.bmp", Encoded(60, 30, 1, 250));
    };
    FakeFiles one, many;
    fill(one);
    fill(many);
    // Pictures and bound a quarter of the dialog's on each side: the copies
    // are still shrunk to the bound, at a sixteenth of the work.
    const SIZE bound = {200, 150};
    // Twelve numbered pictures and the two named "same" make 14: both of the latter count as
    // converted although only one copy remains.
    EXPECT_EQ(14, Convert(one, 1, L"C:\\out", bound).converted);
    EXPECT_EQ(14, Convert(many, 6, L"C:\\out", bound).converted);
    // `contents` holds the sources too, so only paths under the destination are compared. The
    // order in `written` is not compared, since it may differ between thread counts.
    for (const auto& file : one.contents)
        if (file.first.Find(kOut) == 0) {
            EXPECT_EQ(file.second, many.contents[file.first]) << file.first.ToUtf8();
        }
    // 60 is the width of same.bmp, the later of the two; both fit the bound and keep their size.
    // Equality alone would not show which one won.
    EXPECT_EQ(60u, DecodedSize(many.contents[kOut + L"same.jpg"]).width);
}

TEST(BatchJpegEngine, AFailedLaterPictureLeavesTheEarlierCopy)
{
    FakeFiles files;
    files.Add(kSource, L"same.png", Encoded(50, 40, 4));
    // Three bytes are enough to be listed and read as a BMP but not to decode. The later picture
    // must not take the shared name before it has proved good, so the copy 50 pixels wide from
    // same.png stays.
    files.Add(kSource, L"same.bmp", {'B', 'M', 0});
    const ConversionReport report = Convert(files, 4);
    EXPECT_EQ(1, report.converted);
    ASSERT_EQ(1u, report.problems.size());
    EXPECT_EQ(CString(L"same.bmp"), report.problems[0].name);
    EXPECT_EQ(50u, DecodedSize(files.contents[kOut + L"same.jpg"]).width);
}

TEST(BatchJpegEngine, FailedSavesAreReportedNotCountedDone)
{
    FakeFiles files;
    files.Add(kSource, L"a.png", Encoded(20, 20, 4));
    files.Add(kSource, L"b.png", Encoded(20, 20, 4));
    files.unwritable.insert(kOut + L"a.jpg");
    const ConversionReport report = Convert(files, 2);
    EXPECT_EQ(1, report.converted);
    ASSERT_EQ(1u, report.problems.size());
    // The problem carries the name of the source picture, not that of the copy that could not be
    // written.
    EXPECT_EQ(CString(L"a.png"), report.problems[0].name);
    EXPECT_EQ(FAULT_NOT_SAVED, report.problems[0].fault);
}

TEST(BatchJpegEngine, ASourceFileIsNeverReplaced)
{
    FakeFiles files;
    const std::vector<BYTE> original = Encoded(1200, 900, 3);
    files.Add(kSource, L"x.jpg", original);
    // X.png would become X.jpg, which is x.jpg to a file system that ignores case, so it is
    // refused just like x.jpg, whose copy would be the file itself. y.png has no such clash and is
    // converted.
    files.Add(kSource, L"X.png", Encoded(1200, 900, 4));
    files.Add(kSource, L"y.png", Encoded(1200, 900, 4));
    // The same folder, spelt another way.
    const ConversionReport report = Convert(files, 2, L"c:\\SRC\\");
    EXPECT_EQ(1, report.converted);
    ASSERT_EQ(2u, report.problems.size());
    EXPECT_EQ(FAULT_SOURCE_FILE, report.problems[0].fault);
    EXPECT_EQ(FAULT_SOURCE_FILE, report.problems[1].fault);
    EXPECT_EQ(original, files.contents[kSource + L"x.jpg"]);
    // The copy's path keeps the destination as the request spelt it, although the comparison with
    // the source folder ignores case.
    EXPECT_EQ((std::vector<CString>{L"c:\\SRC\\y.jpg"}), files.written);
}

TEST(BatchJpegEngine, CopiesTakingNamesInTheDestinationReplaceOrKeepBoth)
{
    const std::vector<BYTE> old = Encoded(10, 10, 3);
    auto fill = [&old](FakeFiles& files) {
        files.Add(kOut, L"a.jpg", old);
        files.Add(kOut, L"A (2).JPG", old);
        files.Add(kOut, L"c.txt", old);
        files.Add(kSource, L"a.png", Encoded(20, 20, 4));
        files.Add(kSource, L"a.bmp", Encoded(30, 20, 1));  // the same copy's name: counted once
        files.Add(kSource, L"b.png", Encoded(20, 20, 4));
        files.Add(kSource, L"c.txt", old);                 // no picture: no copy
        files.Add(kSource, L"a (3).png", Encoded(40, 20, 4));
    };
    FakeFiles replaced, kept;
    fill(replaced);
    fill(kept);
    BatchJpegRequest request{L"C:\\src", L"C:\\out", 800, 600};
    // Only a.jpg counts: two sources want that name, but it is one file. No source maps to "A
    // (2).JPG", and b.jpg and "a (3).jpg" are not there yet.
    EXPECT_EQ(1, ExistingCopies(kept, request));
    EXPECT_EQ(0, ExistingCopies(kept, BatchJpegRequest{L"C:\\src", L"c:\\SRC\\", 800, 600}));

    ASSERT_EQ(4, Convert(replaced, 2).converted);
    // a.png and a.bmp both write a.jpg; the width of 30 shows that a.bmp, listed later, replaced
    // both the old file and the copy from a.png.
    EXPECT_EQ(30u, DecodedSize(replaced.contents[kOut + L"a.jpg"]).width);

    // Kept: the old files stay and the copy takes the first free number,
    // past the files there and the other copies' names.
    workerpool::ScopedThreads pool(2);
    PoolJobRunner runner;
    // The Convert helper builds its own request and cannot ask to keep existing files, so the run
    // is set up by hand here.
    BatchJpegConversion conversion(kept, runner);
    request.keepExisting = true;
    ASSERT_EQ(4, conversion.Run(request).converted);
    EXPECT_EQ(old, kept.contents[kOut + L"a.jpg"]);
    EXPECT_EQ(old, kept.contents[kOut + L"A (2).JPG"]);
    // a.jpg is taken, number 2 is taken by "A (2).JPG" whatever its case, and number 3 belongs to
    // the copy of "a (3).png", so the first free number is 4.
    EXPECT_EQ(30u, DecodedSize(kept.contents[kOut + L"a (4).jpg"]).width);
    EXPECT_EQ(40u, DecodedSize(kept.contents[kOut + L"a (3).jpg"]).width);
    EXPECT_EQ(20u, DecodedSize(kept.contents[kOut + L"b.jpg"]).width);
    EXPECT_EQ(4u, kept.written.size());
}

TEST(BatchJpegEngine, AnUnlistableFolderIsReportedEmpty)
{
    FakeFiles files;
    const ConversionReport report = Convert(files, 2);
    // `listed` is what tells a folder that could not be read from one that has nothing in it: both
    // have no entries and no problems.
    EXPECT_FALSE(report.listed);
    EXPECT_EQ(0, report.entries);
    EXPECT_TRUE(report.problems.empty());
}

TEST(BatchJpegEngine, StopEndsAfterThePicturesInHand)
{
    FakeFiles files;
    // All five hold PNG bytes, notes.txt included, so it is the name and not the content that
    // keeps it from being converted.
    for (const wchar_t* name : {L"a.png", L"b.png", L"notes.txt", L"c.png", L"d.png"})
        files.Add(kSource, name, Encoded(16, 16, 4));
    StoppingRunner runner;
    BatchJpegConversion conversion(files, runner);
    runner.conversion = &conversion;
    runner.stopAfter = 2;
    const ConversionReport report = conversion.Run(BatchJpegRequest{L"C:\\src", L"C:\\out", 800, 600});
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(2, report.converted);
    // The text file counts as finished although it is listed after the two copies and the stop
    // comes before a third job.
    EXPECT_EQ(3, conversion.Finished());  // the two copies and the text file
    EXPECT_EQ(5, conversion.Entries());
    EXPECT_EQ((std::vector<CString>{kOut + L"a.jpg", kOut + L"b.jpg"}), files.written);
}

TEST(DecodeBudget, SharesNeverExceedTheLimitAndALargeOneRunsAlone)
{
    DecodeBudget budget(100);
    std::mutex mutex;
    size_t most = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // The share is taken before the mutex. The other way round, a thread could wait
                // for budget while holding the mutex that the owners of the shares need to finish,
                // and neither would go on. Leaving the block frees the mutex first, then the
                // share.
                DecodeBudget::Share share(budget, 40);
                std::lock_guard<std::mutex> lock(mutex);
                most = std::max(most, budget.InUse());
            }
        });
    for (std::thread& t : threads) t.join();
    // Two shares of 40 fit into 100; a third would make 120 and has to wait.
    EXPECT_LE(most, 100u);
    EXPECT_EQ(0u, budget.InUse());
    {
        // This share could never fit under the limit, so waiting for room would last forever; it
        // is let through because nothing else is in use.
        DecodeBudget::Share huge(budget, 1000);  // over the limit, alone: it goes ahead
        EXPECT_EQ(1000u, budget.InUse());
    }
    EXPECT_EQ(0u, budget.InUse());
}

}  // namespace
