// A gallery of the combo boxes, colour buttons and the gradient list in the
// program's own skin, with the palette pop-up open, saved as a screenshot a
// person can look at (screenshots\combo-gallery.png beside the test program).
#include "ComboTestParent.h"

#include "driver/ScreenCapture.h"
#include "app/AppFolder.h"
#include "app/win/WindowsFolders.h"
#include "document/ImageCache.h"
#include "imagelib/DibImage.h"
#include "skin/win/ColorComboBox.h"
#include "skin/win/ColorComboButton.h"
#include "skin/win/ColorPickerButton.h"
#include "skin/win/FontPreviewCombo.h"
#include "skin/win/GradientComboBox.h"
#include "skin/win/GradientList.h"
#include "skin/win/ImageComboBox.h"
#include "skin/win/SkinComboBox.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/StarShapeCombo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace skintest;

// Runs in one fixed order: borrow the program's folder, build and fill the controls, open the
// palette, capture the screen, then undo it all. The checks cover only the set-up, the saving of
// the picture and the palette still being open; the look is left to a person.
TEST(ComboGallery, ScreenshotWithTheProgramSkin)
{
    const char* installed = std::getenv("TULVANE_PROGRAM_FOLDER");
    ASSERT_TRUE(installed) << "the program folder with the generated skin";
    // The folder is a global that later tests in the same process also read, so its value is kept
    // for the end.
    const CString saved = g_strAppFolder;
    g_strAppFolder = CString::FromUtf8(installed);
    // Trimmed here and again before the folder is restored, so that pictures cached under one
    // folder are not carried over to the other.
    g_imageCache.Trim();
    ::CreateDirectoryW(UserFolder(), nullptr);
    ::CopyFileW(g_strAppFolder + L"\\data\\Effect\\GarColors_Default.ini", UserFolder() + L"\\GarColors.ini", FALSE);
    {
        // The inner scope ends the life of every control before the final trim. The parent is
        // declared first, so its object is destroyed last.
        CRecordingParent parent;
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, HBRUSH(::GetStockObject(WHITE_BRUSH))), L"组合框",
                                    WS_POPUP | WS_VISIBLE | WS_BORDER, 20, 20, 620, 330, nullptr, nullptr));
        CSkinComboBox skin;
        CSkinStateCombo state, stateDisabled;
        CColorComboBox colors;
        CGradientComboBox gradients;
        CImageComboBox pictures;
        CFontPreviewCombo fonts;
        CStarShapeCombo stars;
        CColorPickerButton picker;
        CColorComboButton colorCombo, colorComboDisabled;
        CGradientList presets;
        // A combo box's creation height includes its dropped list. The rectangles in a column may
        // therefore overlap, while the closed boxes, whose tops are 30 pixels apart, do not.
        skin.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(10, 10, 150, 200), &parent, 1);
        state.Create(kDropList, CRect(10, 40, 150, 200), &parent, 2);
        stateDisabled.Create(kDropList, CRect(10, 70, 150, 200), &parent, 3);
        colors.Create(kDropList, CRect(170, 10, 300, 200), &parent, 4);
        gradients.Create(kDropList, CRect(170, 40, 300, 200), &parent, 5);
        pictures.Create(kDropList, CRect(170, 70, 300, 250), &parent, 6);
        fonts.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWVARIABLE | CBS_SORT | CBS_HASSTRINGS,
                     CRect(320, 10, 470, 200), &parent, 7);
        stars.Create(kDropList, CRect(320, 40, 470, 200), &parent, 8);
        picker.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(490, 10, 590, 30), &parent, 9);
        colorCombo.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(490, 40, 590, 60), &parent, 10);
        colorComboDisabled.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(490, 70, 590, 90), &parent, 11);
        presets.Create(L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | SS_NOTIFY, CRect(10, 120, 384, 256), &parent, 12);

        for (CComboBox* c : {static_cast<CComboBox*>(&skin), static_cast<CComboBox*>(&state),
                             static_cast<CComboBox*>(&stateDisabled), static_cast<CComboBox*>(&stars)})
            for (const wchar_t* text : {L"标准", L"柔和", L"锐利"}) c->AddString(text);
        // None of these four has CBS_SORT, so the texts keep the order they were added in and
        // index 1 is the middle one.
        for (CComboBox* c : {static_cast<CComboBox*>(&skin), static_cast<CComboBox*>(&state),
                             static_cast<CComboBox*>(&stateDisabled), static_cast<CComboBox*>(&stars)})
            c->SetCurSel(1);
        stateDisabled.EnableWindow(FALSE);
        for (COLORREF c : {RGB(230, 40, 40), RGB(40, 160, 60), RGB(40, 80, 220), RGB(0, 0, 0)}) colors.AddColor(c);
        colors.SetCurSel(2);
        gradients.SetCurSel(1);
        CDibImage thumb(24, 24, 24);
        // RGBQUAD starts with blue, so blue grows downwards from 40 to 40 + 8 * 23 = 224 and red
        // falls to the right from 200 to 200 - 6 * 23 = 62. Both stay within a byte over the 24
        // pixels.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) thumb.SetPixelColor(x, y, RGBQUAD{BYTE(40 + 8 * y), BYTE(120), BYTE(200 - 6 * x), 0});
        pictures.SetImageSize(24, 24);
        pictures.SetItemFont(13, FALSE, L"宋体");
        pictures.AddItem(L"背景图片", &thumb);
        pictures.SetCurSel(0);
        fonts.FillFonts();
        picker.SetColor(RGB(250, 160, 40));
        colorCombo.SetColor(RGB(60, 140, 230));
        // The same colour as the enabled button above it, so the two differ in the picture only by
        // the disabled look.
        colorComboDisabled.SetColor(RGB(60, 140, 230));
        colorComboDisabled.EnableWindow(FALSE);
        // The message is sent directly instead of calling SetFocus, to have this one box handle
        // gaining the focus.
        state.SendMessage(WM_SETFOCUS);
        // The capture reads the screen, so everything is painted at once, children included,
        // instead of waiting for paint messages.
        parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);

        colorCombo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));  // the palette pop-up, open
        testsupport::PumpPending();
        CColorPalettePopup& popup = colorCombo.GetPalette();
        popup.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(95, 75));
        popup.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        testsupport::PumpPending();

        // The pop-up is a window of its own and may reach beyond the parent. The union of both
        // screen rectangles keeps it whole in the picture.
        CRect all, pop;
        parent.GetWindowRect(&all);
        popup.GetWindowRect(&pop);
        all.UnionRect(&all, &pop);
        const testsupport::Capture shot = e2e::CaptureScreen(all);
        wchar_t exe[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring folder = exe;
        // Cuts the program's file name off its path: C:\t\skin.exe gives C:\t\screenshots.
        folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\screenshots";
        ::CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring path = folder + L"\\combo-gallery.png";
        ASSERT_TRUE(e2e::SavePng(shot, path));
        std::printf("screenshot: %s\n", CString(path.c_str()).ToUtf8().c_str());
        // Checked after the capture, which shows that the palette stayed open through the redraws
        // and message pumping before it.
        EXPECT_TRUE(popup.IsOpen());
        colorCombo.ClosePalette();
        ::ReleaseCapture();
        // Destroys the child windows too, while their C++ objects are still alive to handle the
        // last messages.
        parent.DestroyWindow();
        testsupport::PumpPending();
    }
    g_imageCache.Trim();
    g_strAppFolder = saved;
}

}  // namespace
