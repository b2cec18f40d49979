// Commands that open their result as new documents: the duplicate window,
// channel splits and the colour mix.
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocShell.h"
#include "DemoDocToolDialogs.h"
#include "app/win/LangText.h"
#include "imagelib/DibImage.h"

namespace {

// Turns the background picture, or channels picked from several pictures, into new documents.
// Duplicating passes the picture on as it is; a split looks its command id up in a table, fills an
// array of planes and opens one document for each; the mix runs the other way, pulling one grey
// plane from each chosen source and combining them into one picture. All three take the number in
// their titles from the application's shared new-picture counter.
constexpr int kMaxPlanes = 4;

// One split: its grey pictures, each with the message key of its title
// format (counter, source title).
struct SplitCommand {
    UINT id;
    int planes;
    const wchar_t* titleKeys[kMaxPlanes];
    bool (*split)(CDibImage& source, CDibImage* planes);
};

// Rows with fewer than four planes leave the remaining title keys null, so only the first `planes`
// entries may be read: the alpha row has one key, CMYK fills all four.
const SplitCommand kSplits[] = {
    {ID_SPLIT_RGB, 3, {L"DemoDoc16", L"DemoDoc17", L"DemoDoc18"},
     [](CDibImage& s, CDibImage* p) { return s.SplitRGB(&p[0], &p[1], &p[2]); }},
    {ID_SPLIT_YUV, 3, {L"DemoDoc19", L"DemoDoc20", L"DemoDoc21"},
     [](CDibImage& s, CDibImage* p) { return s.SplitYUV(&p[0], &p[1], &p[2]); }},
    {ID_SPLIT_HSL, 3, {L"DemoDoc22", L"DemoDoc23", L"DemoDoc24"},
     [](CDibImage& s, CDibImage* p) { return s.SplitHSL(&p[0], &p[1], &p[2]); }},
    {ID_SPLIT_YIQ, 3, {L"DemoDoc31", L"DemoDoc32", L"DemoDoc33"},
     [](CDibImage& s, CDibImage* p) { return s.SplitYIQ(&p[0], &p[1], &p[2]); }},
    {ID_SPLIT_XYZ, 3, {L"DemoDoc34", L"DemoDoc35", L"DemoDoc36"},
     [](CDibImage& s, CDibImage* p) { return s.SplitXYZ(&p[0], &p[1], &p[2]); }},
    {ID_SPLIT_CMYK, 4, {L"DemoDoc25", L"DemoDoc26", L"DemoDoc27", L"DemoDoc28"},
     [](CDibImage& s, CDibImage* p) { return s.SplitCMYK(&p[0], &p[1], &p[2], &p[3]); }},
    {ID_SPLIT_ALPHA, 1, {L"DemoDoc37"}, [](CDibImage& s, CDibImage* p) { return s.AlphaSplit(&p[0]); }},
};

// The grey picture of one source's channel: 0 grey, 1 red, 2 green, 3 blue.
bool ChannelPicture(CDibImage* source, int channel, CDibImage& out)
{
    if (!source || !source->IsValid()) return false;
    switch (channel) {
    case 0:
        // Grey conversion works in place, so it runs on a copy and the source keeps its colours.
        out.Copy(*source, true, false, false);
        return out.IsValid() && out.GrayScale();
    // SplitRGB gets null for the two channels that are not wanted, so only one plane is asked for.
    case 1: return source->SplitRGB(&out, nullptr, nullptr);
    case 2: return source->SplitRGB(nullptr, &out, nullptr);
    case 3: return source->SplitRGB(nullptr, nullptr, &out);
    }
    return false;
}

}  // namespace

void CDemoDoc::OnDuplicateWindow()
{
    const CDibImage* image = GetBackgroundImage();
    if (!image) return;
    int& counter = GetAppShell().m_nNewPictureCount;
    CString title;
    title.Format(g_messageText.GetText(L"DemoDoc12"), counter, GetTitle());
    // The counter moves on only when the document opened, so a failed attempt leaves the number
    // for the next one.
    if (OpenPictureDocument(GetDocTemplate(), *image, title)) ++counter;
}

void CDemoDoc::OnSplitChannels(UINT nID)
{
    CDibImage* image = GetBackgroundImage();
    if (!image) return;
    const SplitCommand* command = nullptr;
    for (const SplitCommand& s : kSplits)
        if (s.id == nID) command = &s;
    if (!command) return;
    CDibImage planes[kMaxPlanes];
    // A split that fails (no alpha plane, no memory) opens no empty windows.
    if (!command->split(*image, planes)) return;
    // Raised once per split, so its planes share a number: from 5, all three RGB titles carry 6.
    const int counter = ++GetAppShell().m_nNewPictureCount;
    for (int i = 0; i < command->planes; i++) {
        CString title;
        title.Format(g_messageText.GetText(command->titleKeys[i]), counter, GetTitle());
        OpenPictureDocument(GetDocTemplate(), planes[i], title);
    }
}

void CDemoDoc::OnColorMix()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    CombineChoice choice;
    if (GetToolDialogProvider().AskCombine(choice)) ApplyColorMix(choice);
}

void CDemoDoc::ApplyColorMix(const CombineChoice& choice)
{
    const int used = choice.useFourth ? 4 : 3;
    CWaitCursor wait;
    CDibImage planes[kMaxPlanes];
    bool ok = true;
    // Stops at the first source that gives no picture; ok then also keeps Combine from running on
    // incomplete planes.
    for (int i = 0; i < used && ok; i++) ok = ChannelPicture(choice.sources[i], choice.channels[i], planes[i]);
    CDibImage result;
    // Without a fourth source the last plane is passed as null, not as an empty picture.
    if (ok && result.Combine(&planes[0], &planes[1], &planes[2], choice.useFourth ? &planes[3] : nullptr,
                             choice.colorSpace)) {
        int& counter = GetAppShell().m_nNewPictureCount;
        CString title;
        title.Format(g_messageText.GetText(L"DemoDoc30"), counter);
        if (OpenPictureDocument(GetDocTemplate(), result, title)) ++counter;
    }
}
