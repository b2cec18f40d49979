// Timing of what a user waits for with a 6000 x 4000 photo, for the windows
// build under Wine: opening a JPEG as a document through the template (its
// child frame and view included), once and again while the first is open,
// saving it as JPEG, and the vertical flip (32775) sent through the main
// frame's routing: flips one after another, each making its undo step, with
// and without the display copy a paint renders, and mixed with undo.
// Prints milliseconds per step, first with freed picture blocks given
// straight back to the system, then with the block cache keeping them for
// reuse.
#include "bench/BenchPhoto.h"
#include "imagelib/BlockCache.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"

#include "BenchDocuments.h"
#include "WinTiming.h"

#include <windows.h>

#include <cstdio>

namespace {

// Mean time of `open` over the runs; `close` undoes each run untimed.
template <class Open, class Close>
void ReportOpen(const char* name, int runs, Open open, Close close)
{
    close(open());
    double total = 0;
    for (int i = 0; i < runs; i++) {
        const double start = NowMs();
        CDocument* doc = open();
        total += NowMs() - start;
        close(doc);
    }
    std::printf("%-40s %10.1f ms\n", name, total / runs);
}

}  // namespace

int main()
{
    wchar_t folder[MAX_PATH] = {0}, photo[MAX_PATH] = {0};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"tlv", 0, photo);
    CDibImage jpeg(BenchPhoto());
    jpeg.SetJpegQuality(90);
    const CString source = CString(photo) + L".jpg";
    const CString copy = CString(photo) + L"-saved.jpg";
    if (!jpeg.Save(source, 3)) {
        std::printf("cannot write the photo: %s\n", jpeg.GetLastError());
        return 1;
    }

    CMultiDocTemplate* docTemplate = StartDocuments(CRect(0, 0, 1600, 1200));
    if (!docTemplate) return 1;
    CWnd* frame = g_app.m_pMainWnd;

    const size_t limit = blockcache::Limit();
    for (const bool reuse : {false, true}) {
        std::printf("%s\n", reuse ? "with freed picture blocks reused" : "with every picture block new");
        blockcache::Release();
        blockcache::SetLimit(reuse ? limit : 0);
        ReportOpen(
            "open 6000x4000 JPEG as a document", 5, [&] { return docTemplate->OpenDocumentFile(source); },
            [](CDocument* doc) {
                if (doc) doc->OnCloseDocument();
            });

        CDemoDoc* doc = DYNAMIC_DOWNCAST(CDemoDoc, docTemplate->OpenDocumentFile(source));
        if (!doc) return 1;
        Report("save as JPEG (OnSaveDocument)", 5, [&] { doc->OnSaveDocument(copy); });
        WIN32_FILE_ATTRIBUTE_DATA saved = {};
        GetFileAttributesExW(copy, GetFileExInfoStandard, &saved);
        std::printf("  (%lu bytes written)\n", (unsigned long)saved.nFileSizeLow);
        auto send = [&](UINT id) { frame->SendMessage(WM_COMMAND, id, 0); };
        Report("five flips in a row (32775), per flip", 5, [&] { send(ID_IMAGE_FLIP); });
        Report("undo one flip", 5, [&] { send(ID_EDIT_UNDO_STEP); });
        Report("flip and its undo", 5, [&] {
            send(ID_IMAGE_FLIP);
            send(ID_EDIT_UNDO_STEP);
        });
        Report("flip, flip, undo, undo", 5, [&] {
            for (UINT id : {ID_IMAGE_FLIP, ID_IMAGE_FLIP, ID_EDIT_UNDO_STEP, ID_EDIT_UNDO_STEP}) send(id);
        });
        // The display copy a paint renders: at 1:1, and at the zoom that
        // fits the photo into a 1200 x 800 view.
        for (const float zoom : {1.0f, 0.2f}) {
            doc->m_layers.SetZoom(zoom);
            Report(zoom == 1.0f ? "five flips, each with a 1:1 display copy" : "five flips, each with a 1:5 display copy",
                   5, [&] {
                       send(ID_IMAGE_FLIP);
                       doc->m_layers.UpdateLayerDisplays();
                   });
        }
        doc->m_layers.SetZoom(1.0f);
        ReportOpen(
            "open the same JPEG again while it is open", 5, [&] { return docTemplate->OpenDocumentFile(source); },
            [](CDocument* again) {
                if (again) again->OnCloseDocument();
            });
        doc->OnCloseDocument();
    }

    frame->DestroyWindow();
    g_app.m_pMainWnd = nullptr;
    DeleteFileW(copy);
    DeleteFileW(source);
    DeleteFileW(photo);
    return 0;
}
