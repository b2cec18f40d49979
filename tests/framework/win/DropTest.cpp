// Drops on windows under Wine: a list of file names dropped on a window
// (WM_DROPFILES), and an OLE drag inside the program from a data source to
// a view registered as a drop target, whose own handlers take the drop.
#include "FrameworkTestApp.h"

#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// An HDROP as the shell makes it: DROPFILES, then the wide names, each
// NUL-terminated, and a final NUL.
HGLOBAL MakeHDrop(const std::vector<std::wstring>& names, POINT pt) {
    size_t chars = 1;
    for (const auto& n : names) chars += n.size() + 1;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* df = (DROPFILES*)::GlobalLock(h);
    df->pFiles = sizeof(DROPFILES);
    df->pt = pt;
    df->fWide = TRUE;
    wchar_t* p = (wchar_t*)(df + 1);
    for (const auto& n : names) {
        std::memcpy(p, n.c_str(), (n.size() + 1) * sizeof(wchar_t));
        p += n.size() + 1;
    }
    ::GlobalUnlock(h);
    return h;
}

class CFileDropWnd : public CWnd {
public:
    std::vector<std::wstring> m_files;
    CPoint m_dropPoint;
    BOOL Make() {
        if (!CreateTestPopup(*this, CRect(100, 100, 400, 300), WS_EX_TOPMOST)) return FALSE;
        DragAcceptFiles();
        return TRUE;
    }

protected:
    afx_msg void OnDropFiles(HDROP hDrop) {
        UINT n = ::DragQueryFileW(hDrop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < n; ++i) {
            wchar_t path[MAX_PATH] = {};
            ::DragQueryFileW(hDrop, i, path, MAX_PATH);
            m_files.push_back(path);
        }
        ::DragQueryPoint(hDrop, &m_dropPoint);
        ::DragFinish(hDrop);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFileDropWnd, CWnd)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

// A view that takes drags of the test's private format.
class CDropView : public CView {
public:
    static CLIPFORMAT Format() {
        static CLIPFORMAT cf = (CLIPFORMAT)::RegisterClipboardFormatW(L"TulvaneTestDrag");
        return cf;
    }
    int m_enters = 0, m_leaves = 0;
    std::vector<std::pair<void*, CPoint>> m_drops;

    void OnDraw(CDC*) override {}
    DROPEFFECT OnDragEnter(COleDataObject* pData, DWORD dwKeyState, CPoint point) override {
        ++m_enters;
        return OnDragOver(pData, dwKeyState, point);
    }
    DROPEFFECT OnDragOver(COleDataObject* pData, DWORD, CPoint) override {
        return pData->IsDataAvailable(Format()) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    void OnDragLeave() override { ++m_leaves; }
    BOOL OnDrop(COleDataObject* pData, DROPEFFECT, CPoint point) override {
        HGLOBAL h = pData->GetGlobalData(Format());
        if (!h) return FALSE;
        void* value = *(void**)::GlobalLock(h);
        ::GlobalUnlock(h);
        ::GlobalFree(h);  // the caller owns what GetGlobalData gives
        m_drops.push_back({value, point});
        return TRUE;
    }
    void PostNcDestroy() override {}  // a member of the test
};

// Drops as soon as the target has seen the drag; gives up after a bounded
// number of rounds.
class CDropWhenEntered : public COleDropSource {
public:
    explicit CDropWhenEntered(const CDropView& view) : m_view(view) {}
    int m_calls = 0;
    SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD) override {
        if (m_view.m_enters > 0) return DRAGDROP_S_DROP;
        return ++m_calls > 400 || bEscapePressed ? DRAGDROP_S_CANCEL : S_OK;
    }

private:
    const CDropView& m_view;
};

}  // namespace

TEST(DropTest, FileNamesDroppedOnAWindowReachItsHandler) {
    CFileDropWnd wnd;
    ASSERT_TRUE(wnd.Make());
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_ACCEPTFILES);
    std::vector<std::wstring> names = {L"C:\\照片\\甲.jpg", L"C:\\photos\\b.png", L"D:\\x y\\c.tif"};
    wnd.PostMessage(WM_DROPFILES, (WPARAM)MakeHDrop(names, {12, 34}), 0);
    EXPECT_TRUE(PumpApp([&] { return !wnd.m_files.empty(); }));
    EXPECT_EQ(names, wnd.m_files);
    EXPECT_EQ(CPoint(12, 34), wnd.m_dropPoint);
}

TEST(DropTest, OleDragInsideTheProgramIsDroppedOnTheViewUnderTheCursor) {
    ASSERT_TRUE(AfxOleInit());
    CFileDropWnd host;
    ASSERT_TRUE(host.Make());
    CDropView view;
    ASSERT_TRUE(view.Create(nullptr, L"view", WS_VISIBLE, CRect(0, 0, 300, 200), &host, AFX_IDW_PANE_FIRST));
    COleDropTarget target;
    ASSERT_TRUE(target.Register(&view));
    CRect r;
    view.GetWindowRect(&r);
    ASSERT_TRUE(::SetCursorPos(r.left + 40, r.top + 30));
    PumpApp([] { return true; }, 3);

    // The source's block holds an address, as the program's layer drag does;
    // the data source keeps a copy, so the caller frees its own at once.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(void*));
    *(void**)::GlobalLock(block) = &host;
    ::GlobalUnlock(block);
    COleDataSource source;
    source.CacheGlobalData(CDropView::Format(), block);
    ::GlobalFree(block);
    CDropWhenEntered dropper(view);
    DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY, nullptr, &dropper);
    EXPECT_EQ((DROPEFFECT)DROPEFFECT_COPY, effect);
    ASSERT_EQ(1u, view.m_drops.size());
    EXPECT_EQ((void*)&host, view.m_drops[0].first);
    EXPECT_EQ(CPoint(40, 30), view.m_drops[0].second);
    EXPECT_EQ(1, view.m_enters);
    target.Revoke();
}

TEST(DropTest, DataSourceGivesCopiesAndRefusesFormatsItDoesNotHave) {
    COleDataSource source;
    const CLIPFORMAT cf = CDropView::Format();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(::GlobalLock(block), "abc", 4);
    ::GlobalUnlock(block);
    source.CacheGlobalData(cf, block);
    ::GlobalFree(block);
    COleDataObject data;
    data.Attach(source.GetInterface(), FALSE);
    EXPECT_TRUE(data.IsDataAvailable(cf));
    EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
    EXPECT_EQ(nullptr, data.GetGlobalData(CF_TEXT));
    HGLOBAL a = data.GetGlobalData(cf);
    HGLOBAL b = data.GetGlobalData(cf);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_STREQ("abc", (const char*)::GlobalLock(a));
    ::GlobalUnlock(a);
    ::GlobalFree(a);
    ::GlobalFree(b);
    IEnumFORMATETC* pEnum = nullptr;
    ASSERT_EQ(S_OK, source.GetInterface()->EnumFormatEtc(DATADIR_GET, &pEnum));
    FORMATETC fe = {};
    ULONG got = 0;
    EXPECT_EQ(S_OK, pEnum->Next(1, &fe, &got));
    EXPECT_EQ(cf, fe.cfFormat);
    EXPECT_EQ(S_FALSE, pEnum->Next(1, &fe, &got));
    pEnum->Release();
}
