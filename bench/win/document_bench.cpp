// Timing of what a user waits for with a 6000 x 4000 photo, for the windows
// build under Wine: opening a JPEG as a document through the template (its
// child frame and view included), once and again while the first is open,
// saving it as JPEG, and the vertical flip (32775) sent through the main
// frame's routing: flips one after another, each making its undo step, with
// and without the display copy a paint renders, and mixed with undo.
// Prints milliseconds per step, first with freed picture blocks given
// straight back to the system, then with the block cache keeping them for
// reuse. Then every command of the image menus from the command to the
// repainted view, at 1:1 and at the zoom that fits the photo into the view.
#include "bench/BenchPhoto.h"
#include "document/ImageLayer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocToolDialogs.h"
#include "imagelib/BlockCache.h"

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

// A command of the image menus: what it does and, untimed, what comes
// before it and what takes both back, so that every run starts from the
// same photo.
struct MenuCommand {
    const char* name;
    void (*run)(CDemoDoc& doc);
    void (*prepare)(CDemoDoc& doc);
    int undoSteps;
};

void Send(UINT id) { AfxGetMainWnd()->SendMessage(WM_COMMAND, id, 0); }

void Nothing(CDemoDoc&) {}

void AddFloatingLayer(CDemoDoc& doc)
{
    static CDibImage picture(BenchPhoto());
    static const bool cut = picture.Crop(0, 0, 2000, 1500);
    (void)cut;
    doc.AddImageLayer(&picture);
}

const MenuCommand kMenuCommands[] = {
    {"quarter turn left (32826)", [](CDemoDoc&) { Send(ID_IMAGE_ROTATE_LEFT); }, Nothing, 1},
    {"quarter turn right (32827)", [](CDemoDoc&) { Send(ID_IMAGE_ROTATE_RIGHT); }, Nothing, 1},
    {"undo of a quarter turn", [](CDemoDoc&) { Send(ID_EDIT_UNDO_STEP); },
     [](CDemoDoc&) { Send(ID_IMAGE_ROTATE_LEFT); }, 0},
    {"half turn (32779, 180 degrees)", [](CDemoDoc& d) { d.ApplyRotateAngle(180.0f); }, Nothing, 1},
    {"vertical flip (32775)", [](CDemoDoc&) { Send(ID_IMAGE_FLIP); }, Nothing, 1},
    {"crop to 4000 x 3000 (its commit)",
     [](CDemoDoc& d) {
         CImageLayer* layer = ActiveImageLayer(&d);
         CDibImage* cut = new CDibImage(*layer->GetImage(), true, true, true);
         cut->Crop(1000, 500, 5000, 3500);
         d.CommitImage(layer, L"裁剪", cut);
     },
     Nothing, 1},
    {"resize to 3000 x 2000 (32792)",
     [](CDemoDoc& d) {
         ResampleChoice choice;
         choice.width = 3000;
         choice.height = 2000;
         choice.dpi = 96;
         d.ApplyResize(choice);
     },
     Nothing, 1},
    {"colour depth to 8 bits (32793)",
     [](CDemoDoc& d) {
         DecreaseBppChoice choice;
         choice.method = 1;
         d.ApplyDecreaseBpp(choice);
     },
     Nothing, 1},
    {"greyscale (32976)", [](CDemoDoc&) { Send(ID_IMAGE_DESATURATE); }, Nothing, 1},
    {"invert (32777)", [](CDemoDoc&) { Send(ID_IMAGE_NEGATIVE); }, Nothing, 1},
    {"add a 2000 x 1500 layer", AddFloatingLayer, Nothing, 1},
    {"merge all layers (33061)", [](CDemoDoc&) { Send(ID_LAYER_MERGE_ALL); }, AddFloatingLayer, 2},
    {"delete the selected layer (32955)", [](CDemoDoc&) { Send(ID_LAYER_DELETE); }, AddFloatingLayer, 2},
};

// Each command from the command to the repainted view, with the display
// copies rendered as the paint needs them.
void ReportMenuCommands(CDemoDoc& doc, CBenchScreen& screen)
{
    for (const float zoom : {1.0f, 0.2f}) {
        doc.m_layers.SetZoom(zoom);
        std::printf("image menu commands at %s, command to repaint\n", zoom == 1.0f ? "1:1" : "1:5 (fits the view)");
        for (const MenuCommand& command : kMenuCommands) {
            const int runs = 5;
            double total = 0;
            for (int i = 0; i <= runs; i++) {
                command.prepare(doc);
                screen.Paint(doc.m_layers);
                const double start = NowMs();
                command.run(doc);
                screen.Paint(doc.m_layers);
                if (i > 0) total += NowMs() - start;
                for (int step = 0; step < command.undoSteps; step++) Send(ID_EDIT_UNDO_STEP);
            }
            std::printf("  %-44s %10.1f ms\n", command.name, total / runs);
        }
        // As a user turns a photo round: one turn after another, each
        // repainted, their undo steps piling up.
        double total = 0;
        for (int i = 0; i < 4; i++) {
            const double start = NowMs();
            Send(ID_IMAGE_ROTATE_LEFT);
            screen.Paint(doc.m_layers);
            total += NowMs() - start;
        }
        for (int i = 0; i < 4; i++) Send(ID_EDIT_UNDO_STEP);
        std::printf("  %-44s %10.1f ms\n", "four quarter turns in a row, per turn", total / 4);
    }
    doc.m_layers.SetZoom(1.0f);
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
        if (reuse) {
            CBenchScreen screen;
            ReportMenuCommands(*doc, screen);
        }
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
