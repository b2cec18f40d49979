/*
 * Answers the print layout dialog's questions through the Win32 spooler calls and sends a picture
 * to a printer as a one-page document. DefaultSettings serves both the printer list and Print,
 * which overlays the job's choices on the printer's own defaults. Each call opens and releases its
 * own handles, and nothing about a printer is kept between calls. Failure shows up as an empty
 * list, an empty name, 0 or false.
 */
#include "PrintSpooler.h"

#include "imagelib/DibImage.h"

#include <shlobj.h>
#include <winspool.h>

#include <memory>

namespace {

// The printer's default document settings; null when they cannot be read.
std::unique_ptr<BYTE[]> DefaultSettings(const CString& printer)
{
    HANDLE handle = nullptr;
    if (!::OpenPrinterW(const_cast<LPWSTR>(LPCWSTR(printer)), &handle, nullptr)) return nullptr;
    std::unique_ptr<BYTE[]> settings;
    const LONG size = ::DocumentPropertiesW(nullptr, handle, const_cast<LPWSTR>(LPCWSTR(printer)), nullptr, nullptr, 0);
    // With mode 0 the call returns the bytes needed, which include the driver's private data after
    // DEVMODEW, or a negative number on failure. The cast to LONG keeps the comparison signed, so
    // that -1 is turned away instead of counting as a huge size.
    if (size >= LONG(sizeof(DEVMODEW))) {
        settings.reset(new BYTE[size]);
        if (::DocumentPropertiesW(nullptr, handle, const_cast<LPWSTR>(LPCWSTR(printer)),
                                  reinterpret_cast<DEVMODEW*>(settings.get()), nullptr, DM_OUT_BUFFER) != IDOK)
            settings.reset();
    }
    ::ClosePrinter(handle);
    return settings;
}

class CSystemSpooler : public CPrintSpooler {
public:
    std::vector<PrinterRow> Printers() override
    {
        std::vector<PrinterRow> rows;
        DWORD needed = 0, count = 0;
        const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
        ::EnumPrintersW(flags, nullptr, 2, nullptr, 0, &needed, &count);
        // The first call has no buffer and is meant to fail, leaving the size in needed; 0 means
        // there is nothing to list.
        if (needed == 0) return rows;
        std::unique_ptr<BYTE[]> buffer(new BYTE[needed]);
        if (!::EnumPrintersW(flags, nullptr, 2, buffer.get(), needed, &needed, &count)) return rows;
        // The name and port pointers lead into this same buffer, so it must live until the rows
        // have copied the strings.
        const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.get());
        for (DWORD i = 0; i < count; ++i) {
            PrinterRow row;
            row.name = info[i].pPrinterName ? info[i].pPrinterName : L"";
            row.port = info[i].pPortName ? info[i].pPortName : L"";
            if (auto settings = DefaultSettings(row.name)) {
                const auto* dm = reinterpret_cast<const DEVMODEW*>(settings.get());
                row.paperCode = dm->dmPaperSize;
                row.paperWidth = dm->dmPaperWidth;
                row.paperLength = dm->dmPaperLength;
                row.quality = dm->dmPrintQuality;
                row.orientation = dm->dmOrientation == DMORIENT_LANDSCAPE ? 2 : 1;
            } else {
                row.settingsRead = false;
            }
            rows.push_back(row);
        }
        return rows;
    }

    CString DefaultPrinter() override
    {
        wchar_t device[512] = {};
        ::GetProfileStringW(L"windows", L"device", L"", device, 512);
        // The entry reads name, driver, port: "Office,winspool,Ne00:" becomes "Office". An empty
        // entry has no comma and comes back empty.
        if (wchar_t* comma = wcschr(device, L',')) *comma = 0;
        return device;
    }

    std::vector<PaperRow> Papers(const CString& printer, const CString& port) override
    {
        std::vector<PaperRow> rows;
        const int names = ::DeviceCapabilitiesW(printer, port, DC_PAPERNAMES, nullptr, nullptr);
        const int codes = ::DeviceCapabilitiesW(printer, port, DC_PAPERS, nullptr, nullptr);
        const int sizes = ::DeviceCapabilitiesW(printer, port, DC_PAPERSIZE, nullptr, nullptr);
        const int count = PaperListCount(names, codes, sizes);
        // A failed query gives -1, which as a size_t would ask for an enormous block, so this
        // return has to come before the vectors are made.
        if (count == 0) return rows;
        std::vector<wchar_t> nameBlock(static_cast<size_t>(names) * kPaperNameChars);
        std::vector<WORD> codeList(static_cast<size_t>(codes));
        std::vector<POINT> sizeList(static_cast<size_t>(sizes));
        if (::DeviceCapabilitiesW(printer, port, DC_PAPERNAMES, nameBlock.data(), nullptr) < count ||
            ::DeviceCapabilitiesW(printer, port, DC_PAPERS, reinterpret_cast<LPWSTR>(codeList.data()), nullptr) < count ||
            ::DeviceCapabilitiesW(printer, port, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizeList.data()), nullptr) < count)
            return rows;
        for (int i = 0; i < count; ++i) {
            // A name that fills its slot has no terminating zero, hence the extra character.
            wchar_t name[kPaperNameChars + 1];
            PaperName(nameBlock.data(), nameBlock.size(), i, name);
            rows.push_back(PaperRow{name, codeList[size_t(i)], SIZE{sizeList[size_t(i)].x, sizeList[size_t(i)].y}});
        }
        return rows;
    }

    int DeviceDpi(const CString& printer) override
    {
        HDC dc = ::CreateDCW(L"WINSPOOL", printer, nullptr, nullptr);
        if (!dc) return 0;
        const int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
        ::DeleteDC(dc);
        return dpi;
    }

    void ShowProperties(CWnd* owner, const CString& printer) override
    {
        ::SHInvokePrinterCommandW(owner ? owner->m_hWnd : nullptr, PRINTACTION_PROPERTIES, printer, nullptr, TRUE);
    }

    bool Print(const PrintJob& job) override;
};

bool CSystemSpooler::Print(const PrintJob& job)
{
    if (!job.picture || !job.picture->IsValid()) return false;
    auto settings = DefaultSettings(job.printer);
    auto* dm = settings ? reinterpret_cast<DEVMODEW*>(settings.get()) : nullptr;
    if (dm) {
        // dmFields tells the driver which members to heed; the bits are added so that the
        // printer's other defaults stay in force.
        dm->dmFields |= DM_ORIENTATION | DM_COPIES | DM_PAPERSIZE;
        dm->dmOrientation = job.orientation == 1 ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
        dm->dmCopies = short(job.copies);
        dm->dmPaperSize = job.paperCode;
        // A user-defined paper has no size implied by its code, so the two lengths go along, in
        // tenths of a millimetre.
        if (job.paperCode == DMPAPER_USER) {
            dm->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
            dm->dmPaperWidth = short(job.paperWidth);
            dm->dmPaperLength = short(job.paperHeight);
        }
    }
    HDC dc = ::CreateDCW(L"WINSPOOL", job.printer, nullptr, dm);
    if (!dc) return false;
    // Tenths of a millimetre from the paper's corner to device pixels from
    // the printable area's corner.
    const int dpiX = ::GetDeviceCaps(dc, LOGPIXELSX), dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
    const int offX = ::GetDeviceCaps(dc, PHYSICALOFFSETX), offY = ::GetDeviceCaps(dc, PHYSICALOFFSETY);
    // An inch is 254 tenths of a millimetre: 1000 tenths at 600 dpi give 2362 pixels, and a
    // printable area starting 100 pixels in puts that left edge at 2262. Widths and heights are
    // lengths, so no offset is taken from them.
    const auto across = [&](int tenths) { return int((long long)tenths * dpiX / 254); };
    const auto down = [&](int tenths) { return int((long long)tenths * dpiY / 254); };
    DOCINFOW doc{};
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = job.title;
    bool printed = ::StartDocW(dc, &doc) > 0;
    if (printed) {
        printed = ::StartPage(dc) > 0;
        if (printed) {
            // Stretched by the device itself: the screen's drawing path
            // reads back the target, which a printer cannot give.
            job.picture->Stretch(dc, across(job.placement.left) - offX, down(job.placement.top) - offY,
                                  across(job.placement.width), down(job.placement.height));
            printed = ::EndPage(dc) > 0;
        }
        // Only a page that ended properly is sent on; otherwise the job is dropped. When StartDocW
        // fails there is no job to end or abort.
        if (printed)
            printed = ::EndDoc(dc) > 0;
        else
            ::AbortDoc(dc);
    }
    ::DeleteDC(dc);
    return printed;
}

CSystemSpooler g_systemSpooler;
CPrintSpooler* g_spooler = &g_systemSpooler;

}  // namespace

// The pointer is borrowed and not deleted here, so a replacement must outlive its use; g_spooler
// is never null.
void SetPrintSpooler(CPrintSpooler* spooler) { g_spooler = spooler ? spooler : &g_systemSpooler; }

CPrintSpooler& GetPrintSpooler() { return *g_spooler; }
