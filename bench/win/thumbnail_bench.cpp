// Timing of the thumbnail grid over a folder of photos, for the windows
// build under Wine: from filling the grid to its first paint (empty cells),
// to its first screen of thumbnails (decoded one per message while the loop
// runs), and to every thumbnail decoded once (the grid scrolled half a page
// at a time to its end); and the longest single step the message loop waited
// for. The photos are one JPEG of the benchmark picture copied COUNT times.
//   thumbnail_bench [COUNT [WIDTH HEIGHT]]     (200 photos of 6000 x 4000)
#include "BenchPhoto.h"
#include "WinTiming.h"

#include "imagectrls/win/ThumbnailGrid.h"
#include "imagectrls/ThumbnailCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A folder of `count` copies of one `w` x `h` JPEG; empty on failure.
std::vector<CString> MakePhotos(const std::wstring& folder, int count, DWORD w, DWORD h)
{
    ::CreateDirectoryW(folder.c_str(), nullptr);
    CDibImage photo(BenchPhoto());
    if (w != photo.GetWidth() || h != photo.GetHeight()) photo.Resample(LONG(w), LONG(h), 3);
    const std::wstring first = folder + L"\\photo0.jpg";
    photo.SetJpegQuality(90);
    if (!photo.Save(first.c_str(), 3)) return {};
    std::vector<CString> paths = {CString(first.c_str())};
    for (int i = 1; i < count; i++) {
        const std::wstring path = folder + L"\\photo" + std::to_wstring(i) + L".jpg";
        if (!::CopyFileW(first.c_str(), path.c_str(), FALSE)) return {};
        paths.push_back(CString(path.c_str()));
    }
    return paths;
}

// Runs the message loop until the thumbnails of the grid's screen are all
// decoded (or failed), timing the longest single message.
void FillScreen(CThumbnailGrid& grid, const std::vector<CString>& paths, double& longest)
{
    const ThumbnailLayout& lay = grid.GetLayout();
    for (;;) {
        int first = 0, count = 0;
        lay.VisibleRange(::GetScrollPos(grid.m_hWnd, SB_VERT), first, count);
        bool done = true;
        for (int i = first; i < first + count && i < int(paths.size()); i++)
            done = done && g_thumbnailCache.Holders(paths[size_t(i)]) >= 0;
        if (done) return;
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        const double start = NowMs();
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        longest = std::max(longest, NowMs() - start);
    }
}

void RemovePhotos(const std::wstring& folder, const std::vector<CString>& paths)
{
    for (const CString& p : paths) ::DeleteFileW(p);
    ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const DWORD w = argc > 3 ? DWORD(std::atoi(argv[2])) : kBenchWidth;
    const DWORD h = argc > 3 ? DWORD(std::atoi(argv[3])) : kBenchHeight;
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"thumbnail_bench";
    double start = NowMs();
    const std::vector<CString> paths = MakePhotos(folder, count, w, h);
    if (paths.empty()) {
        std::fprintf(stderr, "thumbnail_bench: cannot write the photos\n");
        return 1;
    }
    std::printf("%d photos of %lu x %lu written in %.0f ms\n", count, (unsigned long)w, (unsigned long)h, NowMs() - start);

    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"thumbnails", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 840, 640, nullptr,
                  nullptr);
    CThumbnailGrid grid;
    grid.Create(AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 800, 600), &host, 1);
    grid.UpdateWindow();

    start = NowMs();
    grid.SetRedraw(FALSE);
    for (const CString& p : paths) grid.AddFile(p);
    grid.SetRedraw(TRUE);
    grid.UpdateWindow();
    std::printf("%-44s %10.1f ms\n", "first paint (cells, no thumbnails yet)", NowMs() - start);
    double longest = 0;
    FillScreen(grid, paths, longest);
    const ThumbnailLayout& lay = grid.GetLayout();
    std::printf("%-44s %10.0f ms  (%d thumbnails)\n", "first screen of thumbnails", NowMs() - start,
                lay.columns * lay.visibleRows);

    SCROLLINFO info = {sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(grid.m_hWnd, SB_VERT, &info);
    const int step = std::max(1, int(info.nPage) / 2);
    for (int pos = step; pos <= info.nMax; pos += step) {
        ::SetScrollPos(grid.m_hWnd, SB_VERT, pos, FALSE);
        grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        FillScreen(grid, paths, longest);
    }
    std::printf("%-44s %10.0f ms  (%d cached)\n", "every thumbnail decoded once", NowMs() - start,
                g_thumbnailCache.Count());
    std::printf("%-44s %10.0f ms\n", "longest wait of the message loop", longest);

    start = NowMs();
    ::SetScrollPos(grid.m_hWnd, SB_VERT, 0, FALSE);
    grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::printf("%-44s %10.1f ms\n", "first screen again, from the cache", NowMs() - start);

    grid.DestroyWindow();
    host.DestroyWindow();
    RemovePhotos(folder, paths);
    return 0;
}
