// Timing of the brush panels' interactive steps with a 6000 x 4000 photo at
// fit zoom, for the windows build under Wine. The brush and click canvases
// in a 1200 x 800 canvas: a drag move to the repainted canvas at radius 60
// and 256, the soft focus's click with its opening brush (radius 3000, full
// redraw), a blur change (the photo blurred again, the painted mask kept,
// the canvas redrawn) and a red-eye click to the repainted preview. The
// retouch canvas in the same window: a whiten and a blur dab's move to the
// repainted canvas at radius 30, and an enlarge and a shrink press at
// radius 40 to the repainted canvas (the first one making its copy). The
// panels over a photo document: the free-doodle canvas's freehand move to
// the repainted canvas and a rectangle's release recomposing the photo; the
// star filter's click and the undo of the last of 50 stars, each to the
// repainted canvas; the colour-key panel's click to the repainted preview.
// The cut-out canvas in the same window: a drag move to the repainted canvas
// for the colour pen, the cut-out and the mask cut-out at radius 255, and a
// colour and an opacity change recomposing the whole photo, each with the
// step and the repaint apart. The four mask brush panels over a photo
// document: opening (made, set up, placed, the canvas painted), OK with
// nothing painted and OK after one stroke across the middle (the merge and
// the commit; the view here draws nothing), each taken back by an undo.
// Prints milliseconds per step.
#include "app/AppFolder.h"
#include "bench/BenchPhoto.h"
#include "brushpanels/CutoutLayers.h"
#include "brushpanels/MaskBrushPanels.h"
#include "brushpanels/RetouchBrush.h"
#include "brushpanels/win/BrushPanels.h"
#include "brushpanels/win/CutoutCanvas.h"
#include "brushpanels/win/DlgStarMirror.h"
#include "brushpanels/win/DoodleDlg.h"
#include "brushpanels/win/MaskBrushCanvas.h"
#include "brushpanels/win/RetouchBrushCanvas.h"
#include "brushpanels/win/SetTransparencyDlg.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "effects/EffectProcessor.h"
#include "imagectrls/win/EffectPreviewWnd.h"
#include "res/resource.h"

#include "BenchDocuments.h"
#include "PanelRows.h"
#include "WinTiming.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

const int kCanvasW = 1200, kCanvasH = 800;
const UINT kControlId = 1530;

// A window holding an owner-drawn button of the canvas's size, as a panel's
// template holds the control its picture area takes over.
HWND MakeHost()
{
    HWND host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, kCanvasW, kCanvasH, nullptr,
                                  nullptr, nullptr, nullptr);
    ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kCanvasW, kCanvasH, host,
                      HMENU(UINT_PTR(kControlId)), nullptr, nullptr);
    return host;
}

void Repaint(HWND wnd) { ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }


const int kRuns = 5;
const int kMoves = 40;
const int kStars = 50;

void Repaint(CWnd& wnd) { Repaint(wnd.m_hWnd); }
void Mouse(CWnd& wnd, UINT message, CPoint at, WPARAM keys = 0)
{
    wnd.SendMessage(message, keys, MAKELPARAM(at.x, at.y));
}
CPoint Inside(const CRect& image, int xPercent, int yPercent)
{
    return CPoint(image.left + image.Width() * xPercent / 100, image.top + image.Height() * yPercent / 100);
}

// One timed call (a step that cannot be repeated as it was).
template <class F>
double OnceMs(F f)
{
    const double start = NowMs();
    f();
    return NowMs() - start;
}

template <class Panel>
bool Start(Panel& panel, UINT templateId, CView* view)
{
    if (!panel.Create(templateId, view)) return false;
    panel.InitPanel();
    panel.Place(CRect(0, 0, 1200, 800));
    return true;
}

// The brush and click canvases on their own.
void TimeCanvases()
{
    const CDibImage& photo = BenchPhoto();
    CDibImage work(photo), overlay(photo);
    CWnd host;
    host.Attach(MakeHost());
    CMaskBrushCanvas canvas;
    canvas.SubclassDlgItem(kControlId, &host);
    canvas.SetImage(&work);
    canvas.SetOverlayImage(&overlay);
    canvas.FitToWindow();
    canvas.SetDragPaint(1);
    canvas.SetHardness(3);
    Repaint(canvas.m_hWnd);

    const CRect picture = canvas.GetFrontRect();
    const int y = (picture.top + picture.bottom) / 2;
    for (int radius : {60, 256}) {
        canvas.SetBrushRadius(radius);
        int x = picture.left + 50;
        canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        const char* name = radius == 60 ? "drag move to repaint, radius 60" : "drag move to repaint, radius 256";
        Report(name, 40, [&] {
            x += 4;
            canvas.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
            Repaint(canvas.m_hWnd);
        });
        canvas.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    // The soft focus opens with the largest brush and one disc a click.
    canvas.SetDragPaint(0);
    canvas.SetHardness(5);
    canvas.SetBrushRadius(3000);
    const int cx = (picture.left + picture.right) / 2;
    Report("soft-focus click, radius 3000", 5, [&] {
        canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cx, y));
        canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, y));
        canvas.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cx, y));
        Repaint(canvas.m_hWnd);
    });

    // A blur release: the photo blurred again under the painted mask.
    CEffectProcessor fx;
    int blur = 6;
    Report("blur change, mask kept, redrawn", 3, [&] {
        blur = blur == 6 ? 7 : 6;
        ReblurKeepingMask(fx, photo, blur, work);
        canvas.Redraw();
        Repaint(canvas.m_hWnd);
    });
    canvas.UnsubclassWindow();
    ::DestroyWindow(host.Detach());

    // A red-eye click: the routine at the clicked point and the preview.
    CWnd previewHost;
    previewHost.Attach(MakeHost());
    CEffectPreviewWnd preview;
    preview.SubclassDlgItem(kControlId, &previewHost);
    CDibImage eyes(photo);
    preview.SetPreviewImage(&eyes, 1);
    preview.FitImageToWindow(0);
    preview.SetBrushRadius(10);
    Report("red-eye click to repaint", 20, [&] {
        fx.RemoveRedEye(&eyes, LONG(kBenchWidth / 2), LONG(kBenchHeight / 2), 10, 70);
        Repaint(preview.m_hWnd);
    });
    preview.UnsubclassWindow();
    ::DestroyWindow(previewHost.Detach());
}

// The retouch canvas: dabs on the working image over the photo.
void TimeRetouchCanvas()
{
    const CDibImage& photo = BenchPhoto();
    CDibImage work(photo), background(photo);
    CWnd host;
    host.Attach(MakeHost());
    CRetouchBrushCanvas canvas;
    canvas.SubclassDlgItem(kControlId, &host);
    canvas.ShowPictures(&work, &background);
    Repaint(canvas.m_hWnd);
    std::printf("retouch canvas at zoom %.3f\n", canvas.GetZoom());

    const CRect picture = canvas.GetFrontRect();
    const int y = (picture.top + picture.bottom) / 2;
    const struct {
        int mode, strength;
        const char* name;
    } strokes[] = {
        {kRetouchWhiten, 10, "whiten dab move to repaint, radius 30"},
        {kRetouchBlur, 1, "blur dab move to repaint, radius 30"},
    };
    for (const auto& stroke : strokes) {
        canvas.SetMode(stroke.mode);
        canvas.SetStrength(stroke.strength);
        canvas.SetRadius(30);
        // 4 client pixels are 20 picture pixels at fit: every move dabs.
        int x = picture.left + 50;
        canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        const int dabs = canvas.GetDabCount();
        Report(stroke.name, kMoves, [&] {
            x += 4;
            canvas.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
            Repaint(canvas.m_hWnd);
        });
        canvas.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        std::printf("  (%d dabs in %d moves)\n", canvas.GetDabCount() - dabs, kMoves + 1);
    }

    const int cx = (picture.left + picture.right) / 2;
    const auto press = [&] {
        canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cx, y));
        canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx, y));
        canvas.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cx, y));
        Repaint(canvas.m_hWnd);
    };
    canvas.SetRadius(40);
    canvas.SetStrength(10);
    canvas.SetMode(kRetouchEnlarge);
    std::printf("%-40s %10.1f ms\n", "first enlarge press (copy made)", OnceMs(press));
    Report("enlarge press to repaint, radius 40", kRuns, press);
    canvas.SetMode(kRetouchShrink);
    Report("shrink press to repaint, radius 40", kRuns, press);
    canvas.UnsubclassWindow();
    ::DestroyWindow(host.Detach());
}

// The cut-out canvas's brush kinds at the panels' largest radius.
void TimeCutoutCanvas()
{
    const int kRadius = 255;
    const CDibImage& photo = BenchPhoto();
    CDibImage work(photo), source(photo);
    CWnd host;
    host.Attach(MakeHost());
    CCutoutCanvas canvas;
    canvas.SubclassDlgItem(kControlId, &host);
    canvas.ShowPictures(&work, &source);
    canvas.SetRadius(kRadius);
    canvas.SetOpacity(80);
    canvas.SetColor(RGBQUAD{0x11, 0xD1, 0xCF, 0});
    const CRect picture = canvas.GetFrontRect();
    const int y = (picture.top + picture.bottom) / 2;

    struct Brush {
        const char* name;
        int kind, tool, eraseMode, hardness;
    };
    const Brush brushes[] = {
        {"cut-out move to repaint, r 255", CCutoutCanvas::kCutout, kCutoutEraser, 1, 50},
        {"mask cut-out move to repaint, r 255", CCutoutCanvas::kMaskCutout, kCutoutPen, 1, 50},
        {"colour pen move to repaint, r 255", CCutoutCanvas::kColourPen, kCutoutPen, 0, 31},
    };
    // Mean of `runs` steps after one untimed, the step (the dab or the
    // photo recomposed) and the repaint timed apart.
    const auto timeSteps = [&](const char* name, int runs, auto step) {
        double change = 0, paint = 0;
        for (int i = 0; i <= runs; ++i) {
            const double start = NowMs();
            step();
            const double stepped = NowMs();
            Repaint(canvas.m_hWnd);
            if (i == 0) continue;
            change += stepped - start;
            paint += NowMs() - stepped;
        }
        std::printf("%-40s %10.1f ms (step %.1f, repaint %.1f)\n", name, (change + paint) / runs, change / runs,
                    paint / runs);
    };
    for (const Brush& brush : brushes) {
        canvas.Reset();
        canvas.SetCanvasKind(brush.kind);
        canvas.SetTool(brush.tool);
        canvas.SetEraseMode(brush.eraseMode);
        canvas.BuildBrushStamp(brush.hardness);
        Repaint(canvas.m_hWnd);
        int x = picture.left + 50;
        canvas.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        canvas.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        timeSteps(brush.name, kMoves, [&] {
            x += 4;
            canvas.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        });
        canvas.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    // The pen's strokes weighed again and recoloured over the whole photo.
    int opacity = 80;
    timeSteps("pen opacity change, photo recomposed", kRuns, [&] {
        opacity = opacity == 80 ? 50 : 80;
        canvas.SetOpacity(opacity);
    });
    BYTE green = 0xD1;
    timeSteps("pen colour change, photo recomposed", kRuns, [&] {
        green = BYTE(green ^ 0x40);
        canvas.SetColor(RGBQUAD{0x11, green, 0xCF, 0});
    });
    canvas.UnsubclassWindow();
    ::DestroyWindow(host.Detach());
}

// The mask brush panels: opening to the painted canvas, OK with nothing
// painted and after one stroke. The restore brush comes last, after a
// committed change, so that it has a previous picture to paint back.
void TimeMaskBrushPanels(CDemoDoc* doc, CView* view)
{
    // The OK merge alone, nothing painted, for a grey and a 24-bit working
    // picture: the whole composite the panels made before (a copy of the
    // working picture laid over a copy of the overlay) and the merge now
    // (into the overlay, by rows).
    {
        CEffectProcessor fx;
        CDibImage overlay(BenchPhoto());
        overlay.AlphaCreate();
        overlay.AlphaSet(BYTE(0));
        CDibImage opaque(BenchPhoto());
        opaque.AlphaCreate();
        opaque.AlphaSet(BYTE(255));
        CDibImage grey(opaque);
        grey.GrayScale();
        for (const CDibImage* work : {&grey, &opaque}) {
            double whole = 0, rows = 0;
            for (int i = 0; i < kRuns; ++i) {
                whole += OnceMs([&] {
                    const CDibImage top(*work);
                    CDibImage merged;
                    fx.AlphaCompositeAt(&top, &overlay, &merged, 0, 0);
                });
                CDibImage merged(*work), into(overlay);
                rows += OnceMs([&] { MergePainted(fx, into, merged); });
            }
            std::printf("OK merge of a %d-bit picture: whole composite %.1f ms, by rows %.1f ms\n", int(work->GetBpp()),
                        whole / kRuns, rows / kRuns);
        }
    }
    const CRect place(0, 0, 1200, 800);
    const auto undo = [&] { doc->OnCmdMsg(ID_EDIT_UNDO_STEP, CN_COMMAND, nullptr, nullptr); };
    std::printf("%-24s %9s %9s %9s %9s\n", "mask panel (ms)", "open", "OK bare", "open", "OK stroke");
    for (const MaskBrushPanelSpec& spec : MaskBrushPanelSpecs()) {
        const UINT id = spec.panel.templateId;
        if (spec.restores) {
            // A step to paint back from: the colour magic wand's grey.
            CMaskBrushPanelDlg grey(*FindMaskBrushPanelSpec(kColorBecloudPanel), doc, 0, 0, view);
            if (!grey.Create(kColorBecloudPanel, view)) return;
            grey.InitPanel(&place);
            grey.SendMessage(WM_COMMAND, IDOK, 0);
        }
        double open[2] = {0, 0}, ok[2] = {0, 0};
        for (int stroke = 0; stroke < 2; ++stroke) {
            double start = NowMs();
            CMaskBrushPanelDlg panel(spec, doc, 0, 0, view);
            if (!panel.Create(id, view)) return;
            panel.InitPanel(&place);
            Repaint(panel.Canvas());
            open[stroke] = NowMs() - start;
            if (stroke) {
                CMaskBrushCanvas& canvas = panel.Canvas();
                const CRect image = panel.GetImageRect();
                Mouse(canvas, WM_MOUSEMOVE, Inside(image, 20, 50));
                Mouse(canvas, WM_LBUTTONDOWN, Inside(image, 20, 50), MK_LBUTTON);
                for (int x = 20; x <= 80; x += 2) Mouse(canvas, WM_MOUSEMOVE, Inside(image, x, 50), MK_LBUTTON);
                Mouse(canvas, WM_LBUTTONUP, Inside(image, 80, 50));
                Repaint(canvas);
            }
            start = NowMs();
            panel.SendMessage(WM_COMMAND, IDOK, 0);
            ok[stroke] = NowMs() - start;
            undo();
        }
        std::printf("%-24s %9.1f %9.1f %9.1f %9.1f\n", PanelRowName(spec.panel.resourceName).c_str(), open[0], ok[0], open[1],
                    ok[1]);
        if (spec.restores) undo();
    }
}

// The doodle, star filter and colour-key panels over a photo document.
int TimePanels()
{
    // The skins and textures of the program folder this build wrote.
    const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER");
    g_strAppFolder = CString::FromUtf8(folder ? folder : "..\\..\\program");
    CDibImage photo(BenchPhoto());
    CString source;
    const BenchDocument opened = OpenPhotoDocument(photo, CRect(0, 0, 1300, 1000), &source);
    if (!opened.view) return 1;
    CWnd* frame = g_app.m_pMainWnd;
    CDemoDoc* doc = opened.doc;
    CView* view = opened.view;

    TimeMaskBrushPanels(doc, view);

    {
        CDoodleDlg panel(doc, 0, 0, view);
        if (!Start(panel, IDD_DOODLE, view)) return 1;
        CDoodleCanvas& canvas = panel.Canvas();
        Repaint(canvas);
        const CRect image = panel.GetImageRect();
        std::printf("doodle canvas at zoom %.3f\n", panel.GetZoom());
        Mouse(canvas, WM_LBUTTONDOWN, Inside(image, 10, 50), MK_LBUTTON);
        int step = 0;
        const double move = MeanMs(kMoves, [&] {
            ++step;
            Mouse(canvas, WM_MOUSEMOVE, Inside(image, 10 + step % 80, 50 + step % 7), MK_LBUTTON);
            Repaint(canvas);
        });
        std::printf("%-48s %8.1f ms\n", "freehand move to repainted canvas", move);
        const double stroke = OnceMs([&] {
            Mouse(canvas, WM_LBUTTONUP, Inside(image, 40, 50));
            Repaint(canvas);
        });
        std::printf("%-48s %8.1f ms (%d points)\n", "freehand release, photo recomposed", stroke, step);
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(CDoodleDlg::kShapeButtons[kDoodleRectangle], BN_CLICKED),
                          LPARAM(panel.ShapeButton(kDoodleRectangle).m_hWnd));
        const double release = MeanMs(kRuns, [&] {
            Mouse(canvas, WM_LBUTTONDOWN, Inside(image, 20, 20), MK_LBUTTON);
            Mouse(canvas, WM_MOUSEMOVE, Inside(image, 60, 70), MK_LBUTTON);
            Mouse(canvas, WM_LBUTTONUP, Inside(image, 60, 70));
            Repaint(canvas);
        });
        std::printf("%-48s %8.1f ms\n", "rectangle release, photo recomposed", release);
        const double undo = MeanMs(kRuns, [&] {
            canvas.Undo();
            Repaint(canvas);
        });
        std::printf("%-48s %8.1f ms\n", "undo of a shape (the rest redrawn)", undo);
        panel.CloseDialog(2);
    }

    {
        CDlgStarMirror panel(doc, 0, 0, view);
        if (!Start(panel, IDD_STARMIRROR, view)) return 1;
        CStarMirrorCanvas& canvas = panel.Canvas();
        Repaint(canvas);
        const CRect image = panel.GetImageRect();
        int step = 0;
        const auto click = [&] {
            ++step;
            const CPoint at = Inside(image, 5 + step * 7 % 90, 5 + step * 13 % 90);
            Mouse(canvas, WM_MOUSEMOVE, at);
            Mouse(canvas, WM_LBUTTONDOWN, at, MK_LBUTTON);
            Mouse(canvas, WM_LBUTTONUP, at);
            Repaint(canvas);
        };
        const double clickMs = MeanMs(kRuns, click);
        // Every click places a star when the texture can be read; without
        // it none does, and waiting for 50 would never end.
        for (int clicks = 0; canvas.GetStamps().GetCount() < kStars && clicks < 2 * kStars; ++clicks) click();
        const int placed = canvas.GetStamps().GetCount();
        if (placed < kStars) {
            std::printf("star filter: %d stars placed in %d clicks: no readable star texture under %s\\data\\Effect "
                        "(TULVANE_PROGRAM_FOLDER names the program folder); star rows skipped\n",
                        placed, 2 * kStars + kRuns + 1, g_strAppFolder.ToUtf8().c_str());
        } else {
            std::printf("%-48s %8.1f ms (radius 50)\n", "star click to repainted canvas", clickMs);
            const double undo = OnceMs([&] {
                canvas.Undo();
                Repaint(canvas);
            });
            std::printf("%-48s %8.1f ms\n", "undo of the last of 50 stars, repainted", undo);
        }
        panel.CloseDialog(2);
    }

    {
        CSetTransparencyDlg panel(doc, 0, 1, view);
        if (!Start(panel, IDD_SETTRANSPARENCY, view)) return 1;
        CEffectPreviewWnd& preview = panel.Preview();
        Repaint(preview);
        const CRect image = panel.GetImageRect();
        int step = 0;
        const double click = MeanMs(kRuns, [&] {
            ++step;
            Mouse(preview, WM_MOUSEMOVE, Inside(image, 10 * step % 90, 30));
            panel.SendMessage(WM_COMMAND, MAKEWPARAM(CSetTransparencyDlg::kPreviewId, BN_CLICKED), LPARAM(preview.m_hWnd));
            Repaint(preview);
        });
        std::printf("%-48s %8.1f ms\n", "colour-key click to repainted preview", click);
        const double undo = MeanMs(kRuns, [&] {
            panel.SendMessage(WM_COMMAND, MAKEWPARAM(CSetTransparencyDlg::kUndoId, BN_CLICKED),
                              LPARAM(::GetDlgItem(panel.m_hWnd, CSetTransparencyDlg::kUndoId)));
            Repaint(preview);
        });
        std::printf("%-48s %8.1f ms\n", "colour-key undo to repainted preview", undo);
        panel.CloseDialog(2);
    }

    doc->OnCloseDocument();
    frame->DestroyWindow();
    g_app.m_pMainWnd = nullptr;
    DeleteFileW(source);
    return 0;
}

}  // namespace

int main()
{
    TimeCanvases();
    TimeRetouchCanvas();
    TimeCutoutCanvas();
    return TimePanels();
}
