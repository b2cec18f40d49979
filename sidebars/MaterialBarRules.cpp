#include "MaterialBarRules.h"

#include "imagectrls/MaterialModel.h"

namespace materialbar {

namespace {

// The program's web site, which holds the material download pages.
const wchar_t kWebSite[] = L"http://www.tulvane.com";

const wchar_t kThumbnailExtension[] = L".prs";
const wchar_t kPictureExtension[] = L"dct";

const wchar_t kImportFilterKey[] = L"PhotoFrameBar12";

}  // namespace

const MaterialBarSpec& AdorningBarSpec()
{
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
        {{L"AdorningBar3", kCustomButton}, {L"AdorningBar4", kNoButton}},
        {L"AdorningBar5", L"AdorningBar6", L"AdorningBar7"},
        L"AdorningBar4",
        L"AdorningBar1",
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
            {kReturnButton, 171, 26, 35, false},
            {kFitPhotoRadio, 90, 14, 22, false},
            {kFitMaterialRadio, 90, 14, 22, false},
            {kUpperLabel, 60, 12, 18, false},
            {kOverlayCombo, 171, 20, 29, false},
            {kDownloadButton, kDownloadWidth, 38, 41, true},
            {kPromptLabel, 144, 12, 24, false},
        },
        {{L"PhotoFrameBar6", kCustomButton}, {L"PhotoFrameBar7", kNoButton}},
        {L"PhotoFrameBar8", L"PhotoFrameBar9", L"PhotoFrameBar10"},
        L"PhotoFrameBar7",
        L"PhotoFrameBar1",
        L"PhotoFrameBar6",
        L"PhotoFrameBar11",
        kImportFilterKey,
        true,
        false,
        false,
        nullptr,
        nullptr,
    };
    return spec;
}

const MaterialBarSpec& SceneBarSpec()
{
    static const MaterialBarSpec spec = {
        L"SceneBar", 385, 11, 1126, L"\\scene", L"prs", L"/qz/sc/scene.htm", 32957,
        L"\\data\\images\\downloadSce.png",
        {
            {kReturnButton, 171, 26, 35, false},
            {kFitPhotoRadio, 90, 13, 22, false},
            {kFitMaterialRadio, 90, 13, 23, false},
            {kUpperLabel, 172, 26, 40, false},
            {kDownloadButton, kDownloadWidth, 38, 41, true},
            {kPromptLabel, 144, 12, 24, false},
        },
        {{L"SceneBar2", kNoButton}},
        {L"SceneBar3", L"SceneBar4", nullptr},
        L"SceneBar2",
        L"SceneBar1",
        nullptr,
        nullptr,
        nullptr,
        false,
        false,
        false,
        nullptr,
        nullptr,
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
        if (!exists(step.id)) continue;
        const int left = (step.centred ? client.left + (client.Width() - step.width) / 2 : x) + step.dx;
        const int top = y + step.dy;
        out.controls.push_back({step.id, CRect(left, top, left + step.width, top + step.height)});
        y += step.advance;
    }
    out.browser = CRect(client.left, y, client.right, client.bottom);
    return out;
}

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
    if (MaterialGroup* bare = bareGroup.IsEmpty() ? nullptr : model.FindGroup(bareGroup)) bare->buttonId = kNoButton;
    for (const auto& extra : extras) model.AddGroup(extra.first, extra.second)->buttonId = extra.second;
}

}  // namespace materialbar
