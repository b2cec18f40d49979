// The special-dates editor under Wine: the list from the file, the states
// of its buttons through add, change, delete and date changes, the day
// range, stored dates beyond the boxes, saving in the file's own encoding,
// a save that fails and a file that is not text, which is left alone.
#include "CalendarTestApp.h"
#include "TestFiles.h"

#include "app/win/LangText.h"
#include "calendar/win/DateNotesDlg.h"
#include "calendar/win/DateNotesFile.h"
#include "document/win/DemoDocShell.h"
#include "res/resource.h"

#include <fstream>

namespace calendartest {
namespace {

class CRecordingShell : public CAppShell {
public:
    std::vector<CString> m_messages;
    int MessageBox(LPCTSTR text, UINT, LPCTSTR) override
    {
        m_messages.push_back(text);
        return IDOK;
    }
};

class SpecialDateDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetAppShell(&m_shell);
        wchar_t folder[MAX_PATH];
        ::GetTempPathW(MAX_PATH, folder);
        m_path = CString(folder) + L"SpecialDateTest.ini";
        ::DeleteFileW(m_path);
    }
    void TearDown() override
    {
        if (m_dlg && m_dlg->m_hWnd)
            m_dlg->DestroyWindow();
        m_dlg.reset();
        ::DeleteFileW(m_path);
        SetAppShell(nullptr);
    }
    void WriteFile(const std::vector<DateNoteRow>& rows)
    {
        ASSERT_TRUE(SaveDateNotesFile(m_path, rows) == IniSave::Saved);
    }
    void WriteBytes(const std::vector<BYTE>& bytes) { ASSERT_TRUE(testsupport::WriteFileBytes(m_path.ToUtf8(), bytes)); }
    std::vector<BYTE> FileBytes() const { return testsupport::ReadFileBytes(m_path.ToUtf8()); }
    void AddRow(int year, int month, int day, const wchar_t* note)
    {
        SetYear(year);
        ChooseMonth(month);
        m_dlg->DayBox().SetValue(day);
        m_dlg->SendMessage(WM_SPIN_CHANGED, CSpecialDateDlg::kDayId, 0);
        SetNote(note);
        Click(CSpecialDateDlg::kAddId);
    }
    CSpecialDateDlg& Open(const CString& path = CString())
    {
        m_dlg = std::make_unique<CSpecialDateDlg>(path.IsEmpty() ? m_path : path);
        EXPECT_TRUE(m_dlg->Create(IDD_SPECIALDATE));
        m_dlg->ShowWindow(SW_SHOW);
        testsupport::PumpPending();
        return *m_dlg;
    }
    BOOL Enabled(UINT id) { return ::IsWindowEnabled(::GetDlgItem(m_dlg->m_hWnd, int(id))); }
    // Add, change, delete enabled?
    std::string States()
    {
        return std::string(Enabled(CSpecialDateDlg::kAddId) ? "A" : "-") + (Enabled(CSpecialDateDlg::kChangeId) ? "C" : "-") +
               (Enabled(CSpecialDateDlg::kDeleteId) ? "D" : "-");
    }
    void Click(UINT id) { m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(m_dlg->m_hWnd, int(id)))); }
    void ClickRow(int row)
    {
        CListCtrlZT& list = m_dlg->List();
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
        NMHDR click{list.m_hWnd, CSpecialDateDlg::kListId, UINT(NM_CLICK)};
        m_dlg->SendMessage(WM_NOTIFY, CSpecialDateDlg::kListId, LPARAM(&click));
    }
    void ChooseMonth(int month)
    {
        m_dlg->MonthList().SetCurSel(month - 1);
        m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CSpecialDateDlg::kMonthId, CBN_SELCHANGE),
                           LPARAM(m_dlg->MonthList().m_hWnd));
    }
    void SetYear(int year)
    {
        m_dlg->YearBox().SetValue(year);
        m_dlg->SendMessage(WM_SPIN_CHANGED, CSpecialDateDlg::kYearId, 0);
    }
    void SetNote(const wchar_t* note) { m_dlg->SetDlgItemText(CSpecialDateDlg::kNoteId, note); }
    // OK was refused with the message of `key`: the editor is open, the file as it was.
    void ExpectRefused(const wchar_t* key, const std::vector<BYTE>& bytes)
    {
        ASSERT_EQ(1u, m_shell.m_messages.size());
        EXPECT_FALSE(g_messageText.GetText(key).IsEmpty());
        EXPECT_EQ(g_messageText.GetText(key), m_shell.m_messages[0]);
        EXPECT_TRUE(m_dlg->IsWindowVisible());
        EXPECT_EQ(bytes, FileBytes());
    }

    CRecordingShell m_shell;
    CString m_path;
    std::unique_ptr<CSpecialDateDlg> m_dlg;
};

CString TodayWithZeros()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    CString text;
    text.Format(L"%04d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
    return text;
}

TEST_F(SpecialDateDlgTest, OpensWithTheFilesRowsAndTodaysDateDisablesAdd)
{
    WriteFile({{L"2024-5-1", L"劳动"}, {TodayWithZeros(), L"今天"}});
    CSpecialDateDlg& dlg = Open();
    ASSERT_EQ(2, dlg.List().GetItemCount());
    EXPECT_EQ(CString(L"2024-5-1"), dlg.List().GetItemText(0, 0));
    EXPECT_EQ(CString(L"劳动"), dlg.List().GetItemText(0, 1));
    // The stored date with leading zeros is today's by number.
    EXPECT_EQ("---", States());
    m_dlg->DestroyWindow();
    ::DeleteFileW(m_path);
    Open();
    EXPECT_EQ("A--", States());
    EXPECT_EQ(0, m_dlg->List().GetItemCount());
}

TEST_F(SpecialDateDlgTest, AddChangeDeleteAndTheirButtons)
{
    CSpecialDateDlg& dlg = Open();
    SetYear(2024);
    ChooseMonth(5);
    dlg.DayBox().SetValue(12);
    SetNote(L"生日");
    Click(CSpecialDateDlg::kAddId);
    ASSERT_EQ(1, dlg.List().GetItemCount());
    EXPECT_EQ(CString(L"2024-5-12"), dlg.List().GetItemText(0, 0));
    EXPECT_EQ(CString(L"生日"), dlg.List().GetItemText(0, 1));
    EXPECT_EQ("-CD", States());

    dlg.DayBox().SetValue(13);
    SetNote(L"聚会");
    Click(CSpecialDateDlg::kChangeId);
    EXPECT_EQ(CString(L"2024-5-13"), dlg.List().GetItemText(0, 0));
    EXPECT_EQ(CString(L"聚会"), dlg.List().GetItemText(0, 1));

    // A click beside the rows: nothing selected, the note emptied; the
    // controls' date is in the list, so adding stays off.
    ClickRow(-1);
    EXPECT_EQ("---", States());
    EXPECT_EQ(CString(), [&] { CString t; dlg.GetDlgItemText(CSpecialDateDlg::kNoteId, t); return t; }());
    // Another month: no row matches.
    ChooseMonth(6);
    EXPECT_EQ("A--", States());
    // Back to the row's month: found and selected.
    ChooseMonth(5);
    EXPECT_EQ("-CD", States());

    Click(CSpecialDateDlg::kDeleteId);
    EXPECT_EQ(0, dlg.List().GetItemCount());
    EXPECT_EQ("A--", States());
    // Without a selection change and delete do nothing.
    Click(CSpecialDateDlg::kDeleteId);
    Click(CSpecialDateDlg::kChangeId);
    EXPECT_EQ(0, dlg.List().GetItemCount());

    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(CString(L"0"), CIniFile(m_path).Text().GetString(L"head", L"num"));
}

TEST_F(SpecialDateDlgTest, TheDayFollowsTheMonthAndStoredDatesStayInRange)
{
    WriteFile({{L"2024-17-40", L"坏的"}, {L"", L"空的"}});
    CSpecialDateDlg& dlg = Open();
    ChooseMonth(2);
    SetYear(2024);
    dlg.DayBox().SetValue(29);
    SetYear(2023);
    EXPECT_EQ(28, int(dlg.DayBox().GetValue()));

    // A stored date past the boxes: the nearest month and day they can show.
    ClickRow(0);
    EXPECT_EQ(11, dlg.MonthList().GetCurSel());
    EXPECT_EQ(31, int(dlg.DayBox().GetValue()));
    EXPECT_EQ(2024, int(dlg.YearBox().GetValue()));
    EXPECT_EQ("ACD", States());  // a click on a row leaves adding as it was
    // An empty date text shows today.
    ClickRow(1);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    EXPECT_EQ(int(now.wMonth) - 1, dlg.MonthList().GetCurSel());
    EXPECT_EQ(int(now.wDay), int(dlg.DayBox().GetValue()));
}

TEST_F(SpecialDateDlgTest, SavingKeepsRowsWholeAndAFailedSaveStaysOpen)
{
    const CString longNote(L'字', 100);
    WriteFile({{L"2024-05-01", longNote}, {L"2024-5-2", L"二"}, {L"2024-5-3", L"三"}});
    CSpecialDateDlg& dlg = Open();
    ClickRow(2);
    Click(CSpecialDateDlg::kDeleteId);
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(m_shell.m_messages.empty());
    const std::vector<DateNoteRow> saved = LoadDateNotesFile(m_path);
    ASSERT_EQ(2u, saved.size());
    EXPECT_EQ(CString(L"2024-05-01"), saved[0].date);
    EXPECT_EQ(longNote, saved[0].text);
    // The section of the deleted row goes: it would be read as a row again.
    EXPECT_FALSE(CIniFile(m_path).Text().HasSection(L"Record2"));

    // A file in a folder that does not exist cannot be written: said, open.
    CSpecialDateDlg& lost = Open(L"C:\\no such folder\\SpecialDate.ini");
    SetNote(L"x");
    Click(CSpecialDateDlg::kAddId);
    lost.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(1u, m_shell.m_messages.size());
    EXPECT_EQ(g_messageText.GetText(L"SpecialDate1"), m_shell.m_messages[0]);
    EXPECT_TRUE(lost.IsWindowVisible());
}

// UTF-16 big-endian after its mark FE FF, unit by unit, as another
// program may write a profile file.
std::vector<BYTE> BigEndian(const CString& text)
{
    std::vector<BYTE> bytes = {0xFE, 0xFF};
    for (const char16_t unit : text.ToUtf16()) {
        bytes.push_back(BYTE(unit >> 8));
        bytes.push_back(BYTE(unit & 0xFF));
    }
    return bytes;
}

TEST_F(SpecialDateDlgTest, ABigEndianFileKeepsItsDatesAndItsEncoding)
{
    WriteBytes(BigEndian(L"[head]\r\nnum=3\r\n[Record0]\r\ndate=2024-5-1\r\ntext=劳动\r\n"
                         L"[Record1]\r\ndate=2024-6-1\r\ntext=儿童\r\n[Record2]\r\ndate=2024-10-1\r\ntext=国庆\r\n"));
    CSpecialDateDlg& dlg = Open();
    ASSERT_EQ(3, dlg.List().GetItemCount());
    EXPECT_EQ(CString(L"国庆"), dlg.List().GetItemText(2, 1));
    AddRow(2024, 12, 25, L"圣诞");
    ASSERT_EQ(4, dlg.List().GetItemCount());
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(m_shell.m_messages.empty());

    const std::vector<BYTE> saved = FileBytes();
    ASSERT_GE(saved.size(), 4u);
    EXPECT_EQ((std::vector<BYTE>{0xFE, 0xFF, 0, '['}), std::vector<BYTE>(saved.begin(), saved.begin() + 4));
    const std::vector<DateNoteRow> rows = LoadDateNotesFile(m_path);
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ(CString(L"劳动"), rows[0].text);
    EXPECT_EQ(CString(L"2024-12-25"), rows[3].date);
    EXPECT_EQ(CString(L"圣诞"), rows[3].text);
    // The system's profile functions read the saved file alike.
    wchar_t text[16] = {};
    ::GetPrivateProfileStringW(L"Record3", L"text", L"", text, 16, m_path);
    EXPECT_EQ(CString(L"圣诞"), CString(text));
}

TEST_F(SpecialDateDlgTest, AFileThatIsNotAllTextIsNotWrittenOver)
{
    // UTF-8 by its mark, with a byte no UTF-8 holds in the note.
    const std::vector<BYTE> bytes = {0xEF, 0xBB, 0xBF, '[', 'R', 'e', 'c', 'o', 'r', 'd', '0', ']', '\r', '\n', 'd', 'a',
                                     't', 'e', '=', '2', '0', '2', '4', '-', '5', '-', '1', '\r', '\n', 't', 'e', 'x',
                                     't', '=', 'a', 0xFF, 'b', '\r', '\n'};
    WriteBytes(bytes);
    CSpecialDateDlg& dlg = Open();
    ASSERT_EQ(1, dlg.List().GetItemCount());
    AddRow(2024, 12, 25, L"圣诞");
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    ExpectRefused(L"SpecialDate2", bytes);
}

TEST_F(SpecialDateDlgTest, TheNoteBoxTakesNoLineBreak)
{
    // One line: Enter is the dialog's, and a pasted text keeps no line break.
    Open();
    CWnd* note = m_dlg->GetDlgItem(CSpecialDateDlg::kNoteId);
    ASSERT_NE(nullptr, note);
    SetNote(L"");
    note->SendMessage(WM_CHAR, L'a', 0);
    note->SendMessage(WM_CHAR, VK_RETURN, 0);
    note->SendMessage(WM_CHAR, L'b', 0);
    CString typed;
    note->GetWindowText(typed);
    EXPECT_EQ(-1, typed.FindOneOf(L"\r\n"));

    const CString pasted = L"one\r\ntwo";
    ASSERT_TRUE(::OpenClipboard(m_dlg->m_hWnd));
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size_t(pasted.GetLength() + 1) * sizeof(wchar_t));
    ASSERT_NE(nullptr, block);
    memcpy(::GlobalLock(block), pasted.GetString(), size_t(pasted.GetLength() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
    SetNote(L"");
    note->SendMessage(WM_PASTE, 0, 0);
    CString got;
    note->GetWindowText(got);
    EXPECT_EQ(-1, got.FindOneOf(L"\r\n")) << got.ToUtf8();
}

TEST_F(SpecialDateDlgTest, ANoteTheFileCannotHoldIsRefusedAndTheFileKept)
{
    // A UTF-8 file, and a note whose character lost its second half: it
    // came back as U+FFFD while the save said done.
    std::vector<BYTE> bytes = {0xEF, 0xBB, 0xBF};
    const std::string text = "[Record0]\r\ndate=2024-5-1\r\ntext=x\r\n[head]\r\nnum=1\r\n";
    bytes.insert(bytes.end(), text.begin(), text.end());
    WriteBytes(bytes);
    CSpecialDateDlg& dlg = Open();
    const wchar_t broken[] = {L'a', wchar_t(0xD83D), L'b', 0};
    AddRow(2024, 12, 25, broken);
    ASSERT_EQ(2, dlg.List().GetItemCount());
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    ExpectRefused(L"SpecialDate3", bytes);
    // The row to mend is the one chosen.
    EXPECT_EQ(1, dlg.List().GetNextItem(-1, LVNI_SELECTED));
}

TEST_F(SpecialDateDlgTest, ANewFileKeepsChineseNotes)
{
    ASSERT_TRUE(SaveDateNotesFile(m_path, {{L"2024-5-1", L"劳动节"}}) == IniSave::Saved);
    std::ifstream file(m_path.ToUtf8(), std::ios::binary);
    char mark[2] = {};
    file.read(mark, 2);
    EXPECT_EQ('\xFF', mark[0]);
    EXPECT_EQ('\xFE', mark[1]);
    const std::vector<DateNoteRow> rows = LoadDateNotesFile(m_path);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(CString(L"劳动节"), rows[0].text);
}

}  // namespace
}  // namespace calendartest
