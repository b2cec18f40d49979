/*
 * Collects a source folder, a destination folder and a largest size, then runs a batch JPEG
 * conversion without blocking the dialog. OnStart checks the input and the destination, then sets
 * a one-shot timer whose handler creates a Run. Run owns the engine and a thread for it, and a
 * second timer polls it to show progress until it is done. FinishConversion then takes the report,
 * drops the Run and shows the result. m_run is set just while a conversion exists, so it also
 * serves as the dialog's busy state, and closing the dialog destroys it, which waits for the
 * thread.
 */
#include "PicToAllDlg.h"

#include "PathDialog.h"
#include "ToolDialogLook.h"
#include "WinFolders.h"
#include "app/win/LangText.h"
#include "document/win/DemoDocShell.h"
#include "dialogs/BatchJpegConversion.h"
#include "res/resource.h"
#include "skin/NumberText.h"

#include <atomic>
#include <thread>

// One conversion: the engine on its own thread, which drives the workers.
class CPicToAllDlg::Run {
public:
    Run() : m_conversion(m_files, m_runner) {}
    ~Run()
    {
        // The stop request has to come before the join, or closing would wait for the whole
        // folder. The join itself is needed because destroying a std::thread that is still
        // joinable ends the program.
        m_conversion.Stop();
        if (m_thread.joinable()) m_thread.join();
    }

    void Start(const BatchJpegRequest& request)
    {
        // The request is captured by value, as the caller's own object is gone soon after Start
        // returns.
        m_thread = std::thread([this, request] {
            m_report = m_conversion.Run(request);
            // Set last: a reader that sees true also sees the finished m_report.
            m_done = true;
        });
    }
    bool Done() const { return m_done; }
    // The report, once Done.
    const ConversionReport& Report()
    {
        // After the first call the thread is no longer joinable, so asking for the report again is
        // harmless. A call before Done would block until the run ends.
        if (m_thread.joinable()) m_thread.join();
        return m_report;
    }
    BatchJpegConversion& Conversion() { return m_conversion; }

private:
    // The order of these members matters: m_conversion is built from m_files and m_runner, so they
    // must be constructed before it and outlive it.
    CWinConversionFiles m_files;
    PoolJobRunner m_runner;
    BatchJpegConversion m_conversion;
    ConversionReport m_report;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

namespace {

// Indexed by a problem's fault value, so the order of the keys must follow the fault numbering.
const wchar_t* const kFaultKeys[] = {L"PicToAllDlg10", L"PicToAllDlg11", L"PicToAllDlg12", L"PicToAllDlg13",
                                     L"PicToAllDlg14"};

// The closing message: the end, or that nothing was converted, and each
// picture not converted with why.
CString ReportText(const ConversionReport& report)
{
    // A count of zero converted pictures picks the text for nothing converted.
    CString text = g_messageText.GetText(report.converted ? L"PicToAllDlg8" : L"PicToAllDlg18");
    if (!report.listed) text += L"\n\n" + g_messageText.GetText(L"PicToAllDlg15");
    if (report.problems.empty()) return text;
    text += L"\n\n" + g_messageText.GetText(L"PicToAllDlg9");
    for (const ConversionProblem& problem : report.problems)
        text += L"\n" + problem.name + L"：" + g_messageText.GetText(kFaultKeys[problem.fault]);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPicToAllDlg, CZTDialog)
    ON_BN_CLICKED(IDC_ALLTO_BROWSE_SOURCE, OnBrowseSource)
    ON_BN_CLICKED(IDC_ALLTO_BROWSE_DESTINATION, OnBrowseDestination)
    ON_BN_CLICKED(IDC_ALLTO_LOCK, OnLockClicked)
    ON_BN_CLICKED(IDC_ALLTO_START, OnStart)
    ON_EN_CHANGE(IDC_ALLTO_WIDTH, OnWidthChanged)
    ON_EN_CHANGE(IDC_ALLTO_HEIGHT, OnHeightChanged)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CPicToAllDlg::CPicToAllDlg(CWnd* pParent) : CZTDialog(IDD_ALLTODLG, pParent) {}

// Defined here, where Run is complete, because the unique_ptr member needs the full type to delete
// it.
CPicToAllDlg::~CPicToAllDlg() = default;

void CPicToAllDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TOOL_TEXT1, m_explanation);
    DDX_Control(pDX, IDC_TOOL_TEXT4, m_sourceLabel);
    DDX_Control(pDX, IDC_TOOL_TEXT5, m_destinationLabel);
    DDX_Control(pDX, IDC_TOOL_TEXT6, m_sizeLabel);
    DDX_Control(pDX, IDC_TOOL_TEXT7, m_widthLabel);
    DDX_Control(pDX, IDC_TOOL_TEXT8, m_heightLabel);
    DDX_Control(pDX, IDC_TOOL_TEXT2, m_progressLabel);
    DDX_Control(pDX, IDC_TOOL_TEXT3, m_progress);
    DDX_Control(pDX, IDC_ALLTO_BROWSE_SOURCE, m_browseSource);
    DDX_Control(pDX, IDC_ALLTO_BROWSE_DESTINATION, m_browseDestination);
    DDX_Control(pDX, IDC_ALLTO_START, m_start);
    DDX_Control(pDX, IDOK, m_close);
    DDX_Control(pDX, IDC_ALLTO_LOCK, m_lock);
    // The first exchange, at opening, writes the members' initial 0 into both boxes; OnInitDialog
    // replaces them afterwards. On the way back a value outside the limits makes UpdateData fail,
    // which stops OnStart.
    DDX_Text(pDX, IDC_ALLTO_HEIGHT, m_nMaxHeight);
    DDV_MinMaxInt(pDX, m_nMaxHeight, kMinPictureSide, kMaxPictureSide);
    DDX_Text(pDX, IDC_ALLTO_WIDTH, m_nMaxWidth);
    DDV_MinMaxInt(pDX, m_nMaxWidth, kMinPictureSide, kMaxPictureSide);
}

BOOL CPicToAllDlg::OnInitDialog()
{
    // Filling the two size boxes raises change notices; while this object lives they do not couple
    // the boxes to each other.
    EditCoupling::Quiet quiet(m_coupling);
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_ALLTODLG"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_ALLTODLG"},
                          {IDC_TOOL_TEXT4, L"m_static4IDD_ALLTODLG"},
                          {IDC_ALLTO_BROWSE_SOURCE, L"m_browser1IDD_ALLTODLG"},
                          {IDC_TOOL_TEXT5, L"m_static5IDD_ALLTODLG"},
                          {IDC_ALLTO_BROWSE_DESTINATION, L"m_browser2IDD_ALLTODLG"},
                          {IDC_TOOL_TEXT6, L"m_static6IDD_ALLTODLG"},
                          {IDC_TOOL_TEXT7, L"m_static7IDD_ALLTODLG"},
                          {IDC_TOOL_TEXT8, L"m_static8IDD_ALLTODLG"},
                          {IDC_ALLTO_LOCK, L"m_check1IDD_ALLTODLG"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_ALLTODLG"},
                          {IDC_ALLTO_START, L"m_begincIDD_ALLTODLG"},
                          {IDOK, L"m_okIDD_ALLTODLG"}});
    SkinToolButtons({&m_browseSource, &m_browseDestination, &m_start, &m_close});
    m_explanation.SetTextColor(0x999999);
    m_progressLabel.SetTextColor(0xECA93F);
    m_progress.SetTextColor(0xECA93F);
    m_lock.SetCheck(BST_CHECKED);
    // With the lock ticked the height follows the width, so its box starts disabled, as
    // OnLockClicked would leave it.
    GetDlgItem(IDC_ALLTO_HEIGHT)->EnableWindow(FALSE);
    SetDlgItemText(IDC_ALLTO_WIDTH, L"800");
    SetDlgItemText(IDC_ALLTO_HEIGHT, L"600");
    return TRUE;
}

bool CPicToAllDlg::IsConverting() const { return m_run != nullptr; }

void CPicToAllDlg::Browse(int editId, const wchar_t* captionKey, const wchar_t* promptKey)
{
    const CString caption = g_messageText.GetText(captionKey);
    const CString prompt = g_messageText.GetText(promptKey) + L"\n";
    const CString current = ControlText(*this, editId);
    CPathDialog picker(caption, prompt, current, this);
    if (picker.DoModal() == IDOK) SetDlgItemText(editId, picker.GetPathName());
}

void CPicToAllDlg::OnBrowseSource() { Browse(IDC_ALLTO_SOURCE, L"PicToAllDlg1", L"PicToAllDlg2"); }

void CPicToAllDlg::OnBrowseDestination() { Browse(IDC_ALLTO_DESTINATION, L"PicToAllDlg3", L"PicToAllDlg4"); }

void CPicToAllDlg::OnLockClicked() { GetDlgItem(IDC_ALLTO_HEIGHT)->EnableWindow(m_lock.GetCheck() != BST_CHECKED); }

// Sets the other size box from the one just typed in while the lock is ticked. The two units give
// the proportion to CoupledSize: 800 to 600 when the width is typed, 600 to 800 when the height
// is.
void CPicToAllDlg::Couple(int typedId, int otherId, int typedUnit, int otherUnit, const wchar_t* unitText)
{
    if (!m_coupling.TakesEdits() || m_lock.GetCheck() != BST_CHECKED) return;
    // A box emptied to type a new size afresh waits for its digits.
    const CString typed = ControlText(*this, typedId);
    if (IsNumberBegun(typed)) return;
    const LockedSize size = CoupledSize(typed, typedUnit, otherUnit);
    if (size.resetTyped) {
        // The unit written back runs this again and sets the other box.
        SetDlgItemText(typedId, unitText);
        return;
    }
    // Writing the other box raises its own change notice, which would couple back and overwrite
    // what is being typed. The reset above returns before this point because it relies on that
    // notice.
    EditCoupling::Quiet quiet(m_coupling);
    ShowNumber(*this, otherId, size.other);
}

void CPicToAllDlg::OnWidthChanged() { Couple(IDC_ALLTO_WIDTH, IDC_ALLTO_HEIGHT, 800, 600, L"800"); }

void CPicToAllDlg::OnHeightChanged() { Couple(IDC_ALLTO_HEIGHT, IDC_ALLTO_WIDTH, 600, 800, L"600"); }

void CPicToAllDlg::OnStart()
{
    // This covers a running conversion; between here and the timer m_run is still null, and the
    // disabled start button keeps a second start out.
    if (IsConverting()) return;
    // Sizes out of range are refused with the exchange's own message.
    if (!UpdateData(TRUE)) return;
    const CString source = ControlText(*this, IDC_ALLTO_SOURCE);
    const CString destination = ControlText(*this, IDC_ALLTO_DESTINATION);
    if (source.IsEmpty() || destination.IsEmpty()) {
        ShowToolMessage(L"PicToAllDlg16", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Only a folder counts as the source; a missing destination is offered
    // for creation. A device's name is told as the prompts tell it.
    const FileNameCheck sourceName = CheckFileName(source);
    if (sourceName.fault != FileNameFault::kNone) {
        GetAppShell().MessageBox(FileNameFaultText(sourceName, NameKind::kFolder), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CWinPathFolders folders;
    if (!folders.IsFolder(source)) {
        ShowToolMessage(L"PicToAllDlg15", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Zero means that the destination exists or may be used; other results end the start here.
    if (CPathDialog::ConfirmCreatePath(destination, m_hWnd) != 0) return;
    if (!AskAboutExistingCopies(source, destination)) return;
    // The conversion begins from the timer message, after this click handler has returned.
    m_start.EnableWindow(FALSE);
    SetTimer(TIMER_CONVERT, 1, nullptr);
}

bool CPicToAllDlg::AskAboutExistingCopies(const CString& source, const CString& destination)
{
    BatchJpegRequest request;
    request.source = source;
    request.destination = destination;
    CWinConversionFiles files;
    const int existing = ExistingCopies(files, request);
    // Cleared for every start, so that an earlier answer of "no" does not carry over to the next
    // run.
    m_bKeepExisting = false;
    if (existing == 0) return true;
    CString question;
    question.Format(g_messageText.GetText(L"PicToAllDlg17"), existing);
    switch (GetAppShell().MessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return true;
    case IDNO: m_bKeepExisting = true; return true;
    default: return false;
    }
}

void CPicToAllDlg::StartConversion()
{
    BatchJpegRequest request;
    request.source = ControlText(*this, IDC_ALLTO_SOURCE);
    request.destination = ControlText(*this, IDC_ALLTO_DESTINATION);
    request.maxWidth = (DWORD)m_nMaxWidth;
    request.maxHeight = (DWORD)m_nMaxHeight;
    request.keepExisting = m_bKeepExisting;
    m_run = std::make_unique<Run>();
    m_run->Start(request);
    ShowProgress();
    SetTimer(TIMER_PROGRESS, kProgressMs, nullptr);
}

void CPicToAllDlg::ShowProgress()
{
    CString text;
    text.Format(g_messageText.GetText(L"PicToAllDlg7"), m_run->Conversion().Finished(), m_run->Conversion().Entries());
    SetDlgItemText(IDC_TOOL_TEXT3, text);
}

void CPicToAllDlg::FinishConversion()
{
    KillTimer(TIMER_PROGRESS);
    // Copied rather than referenced, since the reset on the next line destroys the Run that holds
    // it. Both the timer and the Run are gone before the message box, whose own message loop could
    // otherwise deliver another progress tick.
    const ConversionReport report = m_run->Report();
    m_run.reset();
    SetDlgItemText(IDC_TOOL_TEXT3, L"");
    m_start.EnableWindow(TRUE);
    GetAppShell().MessageBox(ReportText(report), MB_OK);
}

void CPicToAllDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_CONVERT) {
        // Windows timers repeat, so it is stopped before the start to begin just one conversion.
        KillTimer(TIMER_CONVERT);
        StartConversion();
    } else if (nIDEvent == TIMER_PROGRESS && m_run) {
        if (m_run->Done()) FinishConversion();
        else ShowProgress();
    }
}

void CPicToAllDlg::StopConversion()
{
    // Closing in the moment between OnStart and the timer must not let a conversion begin.
    KillTimer(TIMER_CONVERT);
    KillTimer(TIMER_PROGRESS);
    // The Run's destructor asks the engine to stop and joins its thread, so this call can take as
    // long as the pictures in hand.
    m_run.reset();
}

void CPicToAllDlg::OnOK()
{
    StopConversion();
    EndDialog(IDOK);
}

void CPicToAllDlg::OnCancel()
{
    StopConversion();
    CZTDialog::OnCancel();
}
