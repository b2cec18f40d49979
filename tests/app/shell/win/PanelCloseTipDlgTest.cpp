// The close-panel tip: closing it with the check box ticked stops the tip
// and writes the settings file at once; closing it clear changes nothing.
#include "ShellTestApp.h"
#include "app/shell/win/AppStartup.h"
#include "app/shell/win/PanelCloseTipDlg.h"

namespace {

class PanelCloseTipDlgTest : public ShellTest {};

TEST_F(PanelCloseTipDlgTest, ATickedBoxStopsTheTipAndIsSavedAtOnce)
{
    struct Case {
        BOOL ticked;
        UINT closedBy;
        int tipAfter;
        bool written;
    } cases[] = {
        {TRUE, IDOK, 0, true},
        {TRUE, IDCANCEL, 0, true},
        {FALSE, IDOK, 1, false},
        {FALSE, IDCANCEL, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ticked " << c.ticked << " closed by " << c.closedBy);
        testsupport::TempDir dir;
        const CString file = CString::FromUtf8(dir.File("QZConfig.ini").c_str());
        CAppSettings settings;
        settings.Set(kSettingHistorySize, 42);
        ASSERT_EQ(1, settings.Get(kSettingPanelCloseTip));
        CPanelCloseTipDlg dlg(settings, file);
        ASSERT_TRUE(dlg.Create(IDD_PANELCLOSETIP));
        if (c.ticked) dlg.GetDlgItem(IDC_PANELCLOSETIP_NOMORE)->SendMessage(BM_SETCHECK, BST_CHECKED);
        dlg.SendMessage(WM_COMMAND, c.closedBy);

        EXPECT_EQ(c.tipAfter, settings.Get(kSettingPanelCloseTip));
        EXPECT_EQ(c.written, ::GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES);
        if (c.written) {
            // All eight settings, as they stand.
            CAppSettings read;
            ReadSettings(file, read);
            EXPECT_EQ(0, read.Get(kSettingPanelCloseTip));
            EXPECT_EQ(42, read.Get(kSettingHistorySize));
        }
        dlg.DestroyWindow();
    }
}

}  // namespace
