// Printing through the system's spooler on a printer Wine offers without
// hardware: its PostScript driver writing to a file. Elsewhere than under
// Wine the test is skipped, as it would add a printer to a real system.
#include "DialogTestApp.h"

#include "dialogs/win/PrintSpooler.h"
#include "TestFiles.h"
#include "win/FilePrinter.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace dialogtest {
namespace {

const wchar_t kPrinter[] = L"Tulvane Test PostScript";

class SystemPrintTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_printer = std::make_unique<testsupport::FilePrinter>(kPrinter, m_dir.File("page.ps"));
        if (!m_printer->Ready()) GTEST_SKIP() << m_printer->Why();
    }
    std::string Output() const { return m_printer->Output(); }
    // The job sent, and what the driver wrote for it once it wrote the end.
    std::string PrintAndRead(const PrintJob& job)
    {
        ::DeleteFileA(m_dir.File("page.ps").c_str());
        if (!GetPrintSpooler().Print(job)) return std::string();
        if (!testsupport::PumpUntil([&] { return Output().find("%%EOF") != std::string::npos; })) return std::string();
        return Output();
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<testsupport::FilePrinter> m_printer;
};

TEST_F(SystemPrintTest, TheJobReachesThePrinterWithItsPageOrientationAndPlacement)
{
    CPrintSpooler& spooler = GetPrintSpooler();
    const std::vector<PrinterRow> printers = spooler.Printers();
    const auto row = std::find_if(printers.begin(), printers.end(), [](const PrinterRow& r) { return r.name == kPrinter; });
    ASSERT_NE(printers.end(), row);
    EXPECT_TRUE(row->settingsRead);
    EXPECT_GT(row->paperWidth, 0);
    EXPECT_GT(row->paperLength, 0);
    // Wine's driver answers no paper list (the dialog then lists the
    // printer's own paper); a list it gives is read whole.
    for (const PaperRow& paper : spooler.Papers(row->name, row->port)) EXPECT_GT(paper.size.cx, 0);
    const int dpi = spooler.DeviceDpi(kPrinter);
    ASSERT_GT(dpi, 0);

    CDibImage picture = MakePicture(60, 40);
    PrintJob job;
    job.printer = kPrinter;
    job.title = L"tulvane page";
    job.orientation = 2;
    job.copies = 1;
    job.placement = PrintPlacement{254, 508, 1270, 847};  // 1 and 2 inches in, 5 inches wide
    job.picture = &picture;
    const std::string ps = PrintAndRead(job);
    ASSERT_FALSE(ps.empty()) << "the driver wrote no whole job";
    EXPECT_NE(std::string::npos, ps.find("%%Title: tulvane page"));
    EXPECT_NE(std::string::npos, ps.find("%%Orientation: Landscape"));
    EXPECT_NE(std::string::npos, ps.find("%%Page: 1 1"));
    EXPECT_EQ(std::string::npos, ps.find("%%Page: 2 2"));
    EXPECT_NE(std::string::npos, ps.find("image")) << ps.substr(0, 2000);
    // The picture's corner and size in device pixels, less the printable offset.
    HDC dc = ::CreateDCW(L"WINSPOOL", kPrinter, nullptr, nullptr);
    ASSERT_NE(nullptr, dc);
    const int offX = ::GetDeviceCaps(dc, PHYSICALOFFSETX), offY = ::GetDeviceCaps(dc, PHYSICALOFFSETY);
    ::DeleteDC(dc);
    std::ostringstream corner, size;
    size << 5 * dpi << " " << 847 * dpi / 254 << " scale";
    EXPECT_NE(std::string::npos, ps.find(size.str())) << size.str();
    corner << (dpi - offX) << " " << (2 * dpi - offY);
    EXPECT_NE(std::string::npos, ps.find(corner.str() + " translate")) << corner.str() << "\n" << ps.substr(ps.find("%%Page: 1 1"), 1500);
}

TEST_F(SystemPrintTest, TheJobAsksForItsCopies)
{
    // The test printer's driver knows no paper (it has no paper list and
    // refuses every size it is asked for), so the paper cannot be read back
    // from what it writes; the copies reach its job ticket whatever paper
    // the job names.
    CDibImage picture = MakePicture(60, 40);
    const struct Case {
        const char* what;
        short paperCode;
        int width, height;  // tenths of a millimetre
        int copies;
    } cases[] = {
        {"A4 twice", kPaperA4, kA4Width, kA4Height, 2},
        {"Letter three times", DMPAPER_LETTER, 2159, 2794, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintJob job;
        job.printer = kPrinter;
        job.title = L"tulvane copies";
        job.paperCode = c.paperCode;
        job.paperWidth = c.width;
        job.paperHeight = c.height;
        job.copies = c.copies;
        job.placement = PrintPlacement{100, 100, 500, 333};
        job.picture = &picture;
        const std::string ps = PrintAndRead(job);
        ASSERT_FALSE(ps.empty()) << "the driver wrote no whole job";
        const std::string header = ps.substr(0, ps.find("%%EndComments"));
        EXPECT_NE(std::string::npos, header.find("%cupsJobTicket: copies=" + std::to_string(c.copies) + "\n")) << header;
    }
}

}  // namespace
}  // namespace dialogtest
