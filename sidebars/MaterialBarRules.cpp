/*
 * Describes five material pages as constant tables and holds the arithmetic and small rules that
 * go with them. A page's spec is built at the first request and lives until the program ends, so
 * callers can keep the reference. Its layout steps suit LayOutMaterialBar, which stacks the
 * controls from the top and leaves the space below to the browser; its panel command suits
 * PanelDialogOf. FinishMaterialGroups works on a model whose groups are already scanned. The
 * combo, opacity and path rules stand alone, and no function here changes shared state.
 */
#include "MaterialBarRules.h"

#include "imagectrls/MaterialModel.h"
#include "skin/NumberText.h"

#include <algorithm>
#include <cwchar>

namespace materialbar {

namespace {

// The program's web site, which holds the material download pages.
const wchar_t kWebSite[] = L"http://www.tulvane.com";

// With its dot, unlike the picture's extension: FullPicturePath compares four characters but
// replaces only the three after the dot.
const wchar_t kThumbnailExtension[] = L".prs";
const wchar_t kPictureExtension[] = L"dct";

const wchar_t kImportFilterKey[] = L"PhotoFrameBar12";

// The return button that heads the composition pages.
const LayoutStep kReturnRow = {kReturnButton, 171, 26, 35, false};

}  // namespace

const MaterialBarSpec& AdorningBarSpec()
{
    // The values are positional, so a new member in the middle of MaterialBarSpec shifts every
    // table. The lower label advances y by only 3 and the tip button then goes 8 up: at client top
    // 0 they start at 63 and 58.
    static const MaterialBarSpec spec = {
        L"AdorningBar", 383, 9, 1644, L"\\tools", L"pfw", L"/qz/sc/adornment.htm", 0,
        L"\\data\\images\\downloadAdo.png",
        {
            {kReturnButton, 171, 26, 36, false},
            {kUpperLabel, 180, 36, 19, false},
            {kLowerLabel, 171, 36, 3, false},
            // Beside the end of the lower label's text.
            {kTipButton, 20, 20, 25, false, 120, -8},
            {kDownloadButton, kDownloadWidth, 38, 41, true},
            {kPromptLabel, 144, 12, 17, false},
        },
        L"AdorningBar1",
        {{L"AdorningBar3", kCustomButton}, {L"AdorningBar4", kNoButton}},
        {L"AdorningBar5", L"AdorningBar6", L"AdorningBar7"},
        L"AdorningBar4",
        L"AdorningBar3",
        L"AdorningBar8",
        kImportFilterKey,
        false,
        true,
        true,
        L"png",
        L"AdorningBar2",
    };
    return spec;
}

const MaterialBarSpec& PhotoFrameBarSpec()
{
    static const MaterialBarSpec spec = {
        L"PhotoFrameBar", 384, 10, 1126, L"\\frames", L"prs", L"/qz/sc/frame.htm", 32905,
        L"\\data\\images\\downloadFrm.png",
        {
            kReturnRow,
            {kFitPhotoRadio, 90, 14, 22, false},
            {kFitMaterialRadio, 90, 14, 22, false},
            {kUpperLabel, 60, 12, 18, false},
            {kOverlayCombo, 171, 20, 29, false},
            {kDownloadButton, kDownloadWidth, 38, 41, true},
            {kPromptLabel, 144, 12, 24, false},
        },
        L"PhotoFrameBar1",
        {{L"PhotoFrameBar6", kCustomButton}, {L"PhotoFrameBar7", kNoButton}},
        {L"PhotoFrameBar8", L"PhotoFrameBar9", L"PhotoFrameBar10"},
        L"PhotoFrameBar7",
        L"PhotoFrameBar6",
        L"PhotoFrameBar11",
        kImportFilterKey,
        true,
    };
    return spec;
}

const MaterialBarSpec& SceneBarSpec()
{
    // The null third button key goes with the lack of a kCustomButton group, and the import keys
    // after the last value stay null: this page imports no pictures.
    static const MaterialBarSpec spec = {
        L"SceneBar", 385, 11, 1126, L"\\scene", L"prs", L"/qz/sc/scene.htm", 32957,
        L"\\data\\images\\downloadSce.png",
        {
            kReturnRow,
            {kFitPhotoRadio, 90, 13, 22, false},
            {kFitMaterialRadio, 90, 13, 23, false},
            {kUpperLabel, 172, 26, 40, false},
            {kDownloadButton, kDownloadWidth, 38, 41, true},
            {kPromptLabel, 144, 12, 24, false},
        },
        L"SceneBar1",
        {{L"SceneBar2", kNoButton}},
        {L"SceneBar3", L"SceneBar4", nullptr},
        L"SceneBar2",
    };
    return spec;
}

const MaterialBarSpec& MaskBoardBarSpec()
{
    // The combo's 168 exceeds its advance of 51 because a Windows drop-down combo's height takes
    // in the open list. With all controls present and client top 0, the separator stands at 203,
    // the lower label at 208 and the browser at 232.
    static const MaterialBarSpec spec = {
        L"MaskBoardBar", 382, 12, 1637, L"\\shapes", L"pfw", nullptr, 32895, nullptr,
        {
            kReturnRow,
            {kFitPhotoRadio, 90, 13, 22, false},
            {kFitMaterialRadio, 90, 13, 22, false},
            {kUpperLabel, -4, 12, 18, false},
            {kMaskBackgroundCombo, -4, 168, 51, false},
            {kPromptLabel, 115, 12, 18, false},
            {kBackgroundColourButton, 102, 20, 29, false},
            {kSeparator, 0, 0, 0, false},
            {kLowerLabel, 80, 12, 29, false, 0, 5},
        },
        L"MaskBoardBar1",
    };
    return spec;
}

const MaterialBarSpec& ArtComposeBarSpec()
{
    // Steps with advance 0 keep the next control on the same row. In a client 180 wide the "100"
    // label spans 152 to 176 and the slider 19 to 150, so they never meet, however wide the page
    // is.
    static const MaterialBarSpec spec = {
        L"ArtComposeBar", 381, 13, 1637, L"\\shapes", L"pfw", nullptr, 32932, nullptr,
        {
            kReturnRow,
            {kUpperLabel, -4, 12, 18, false},
            {kArtBackgroundCombo, -4, 168, 51, false},
            {kPromptLabel, 108, 12, 0, false, 0, 3},
            {kOpacityEdit, 30, 20, 29, false, 108, 0},
            {kOpacityZeroLabel, 8, 12, 0, false, 2, 2},
            // "100" at the right edge, the slider up to it.
            {kOpacityFullLabel, 24, 12, 0, false, -4, 2},
            {kOpacitySlider, -30, 18, 27, false, 15, 0},
            {kSeparator, 0, 0, 0, false},
            {kArtPromptLabel, 80, 12, 29, false, 0, 5},
        },
        L"ArtComposeBar1",
    };
    return spec;
}

BarLayout LayOutMaterialBar(const CRect& client, const std::vector<LayoutStep>& steps,
                            const std::function<bool(int id)>& exists)
{
    BarLayout out;
    const int x = client.left + 4;
    int y = client.top + 8;
    for (const LayoutStep& step : steps) {
        if (step.id == kSeparator) {
            out.separatorY = y;
            continue;
        }
        // Tested before y moves, so a missing control closes its gap. Where it would have ended a
        // shared row, its advance is lost too and the next row starts at this row's y.
        if (!exists(step.id)) continue;
        const int top = y + step.dy;
        int left = (step.centred ? client.left + (client.Width() - step.width) / 2 : x) + step.dx;
        // The control ends -dx pixels inside the right edge; a centred one keeps its place and is
        // merely shifted by dx.
        if (step.dx < 0 && !step.centred) left = client.right + step.dx - step.width;
        const int right = step.width < 0 ? client.right + step.width : left + step.width;
        // In a client too narrow for a negative width, right would fall before left; the maximum
        // makes the rectangle empty instead of inverted.
        out.controls.push_back({step.id, CRect(left, top, std::max(left, right), top + step.height)});
        y += step.advance;
    }
    out.browser = CRect(client.left, y, client.right, client.bottom);
    return out;
}

// The commands repeat the panelCommand values of the four specs that open a panel, so both places
// must change together.
UINT PanelDialogOf(UINT panelCommand)
{
    static const struct {
        UINT command;
        UINT dialog;
    } kPanels[] = {{32905, 400}, {32957, 401}, {32895, 402}, {32932, 403}};
    for (const auto& panel : kPanels)
        if (panel.command == panelCommand) return panel.dialog;
    return 0;
}

// With five items, selections 0 to 4 give 0, 2, 1, 1, 2.
int ComboBackgroundMode(int selection, int count)
{
    if (selection == 0) return 0;
    if (selection == 1 || selection == count - 1) return 2;
    return 1;
}

int ChosenBackgroundMode(int selection, int count)
{
    // The test above 1 matters for a list of two, where the last item is also "transparent" and
    // must stay 2.
    return selection == count - 1 && selection > 1 ? 1 : ComboBackgroundMode(selection, count);
}

OpacityText TypedOpacity(const CString& typed)
{
    OpacityText out;
    CString bare = typed;
    bare.Remove(L'%');
    out.begun = IsNumberBegun(bare);
    CString text = typed;
    if (text.Find(L'%') < 0) text += L"%";
    // strtol saturates a long number, which the clamp then brings to 100.
    const long number = std::wcstol(text.GetString(), nullptr, 10);
    out.value = int(std::clamp(number, 0L, 100L));
    out.text.Format(L"%d%%", out.value);
    // Rewriting can shorten the text: "007%" has its sign at 3 but becomes "7%", so the caret is
    // held to 1. "150" becomes "100%" with the caret at 3.
    out.caret = std::min(text.Find(L'%'), out.text.GetLength() - 1);
    return out;
}

CString WebPageAddress(const wchar_t* path) { return CString(kWebSite) + path; }

CString FullPicturePath(const CString& path)
{
    const int extension = int(wcslen(kThumbnailExtension));
    if (path.GetLength() < extension || path.Right(extension).CompareNoCase(kThumbnailExtension) != 0) return path;
    return path.Left(path.GetLength() - 3) + kPictureExtension;
}

void FinishMaterialGroups(MaterialModel& model, const std::vector<std::pair<CString, int>>& extras,
                          const CString& bareGroup)
{
    for (int i = 0; i < model.GroupCount(); ++i) {
        MaterialGroup* group = model.GroupAt(i);
        if (group->buttonId < 1) group->buttonId = kKindButton;
    }
    // Must follow the loop, which would turn kNoButton (0) back into kKindButton; the extra groups
    // come last for the same reason.
    if (MaterialGroup* bare = bareGroup.IsEmpty() ? nullptr : model.FindGroup(bareGroup)) bare->buttonId = kNoButton;
    for (const auto& extra : extras) model.AddGroup(extra.first, extra.second)->buttonId = extra.second;
}

}  // namespace materialbar
