// What the print layout dialog asks of the print spooler: the printers with
// their default document settings, the default printer, a printer's papers,
// its properties sheet, and the job itself. The program uses the system's;
// a test sets its own.
#pragma once

#include "dialogs/PrintLayout.h"
#include "framework/win/AfxWin.h"

#include <vector>

class CDibImage;

// A printer and its default document settings; a printer whose settings
// cannot be read gets A4 portrait at print quality 0 and settingsRead false.
struct PrinterRow {
    CString name, port;
    short paperCode = kPaperA4;
    short paperWidth = kA4Width, paperLength = kA4Height;
    short quality = 0;
    short orientation = 1;
    bool settingsRead = true;
};

struct PaperRow {
    CString name;
    WORD code = 0;
    SIZE size{};  // tenths of a millimetre, portrait
};

// One print job: the picture at the placement on the paper.
struct PrintJob {
    CString printer;
    CString title;
    short paperCode = kPaperA4;
    int paperWidth = kA4Width, paperHeight = kA4Height;
    short orientation = 1;
    int copies = 1;
    PrintPlacement placement;
    CDibImage* picture = nullptr;
};

class CPrintSpooler {
public:
    virtual ~CPrintSpooler() = default;
    virtual std::vector<PrinterRow> Printers() = 0;
    // Empty when no default printer is known.
    virtual CString DefaultPrinter() = 0;
    virtual std::vector<PaperRow> Papers(const CString& printer, const CString& port) = 0;
    // The device's own resolution (dots per inch across), 0 when unknown.
    virtual int DeviceDpi(const CString& printer) = 0;
    virtual void ShowProperties(CWnd* owner, const CString& printer) = 0;
    // False when the job could not be made or sent.
    virtual bool Print(const PrintJob& job) = 0;
};

// The spooler the dialog uses; null puts back the system's.
void SetPrintSpooler(CPrintSpooler* spooler);
CPrintSpooler& GetPrintSpooler();
