#include "MaterialBarRules.h"

#include "imagectrls/MaterialModel.h"

namespace materialbar {

namespace {

// The program's web site, which holds the material download pages.
const wchar_t kWebSite[] = L"http://www.tulvane.com";

const wchar_t kThumbnailExtension[] = L".prs";
const wchar_t kPictureExtension[] = L"dct";

}  // namespace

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
        const int left = step.centred ? client.left + (client.Width() - step.width) / 2 : x;
        out.controls.push_back({step.id, CRect(left, y, left + step.width, y + step.height)});
        y += step.advance;
    }
    out.browser = CRect(client.left, y, client.right, client.bottom);
    return out;
}

CString WebPageAddress(const wchar_t* path) { return CString(kWebSite) + path; }

CString FullPicturePath(const CString& path)
{
    const int extension = int(wcslen(kThumbnailExtension));
    if (path.GetLength() < extension || path.Right(extension).CompareNoCase(kThumbnailExtension) != 0) return path;
    return path.Left(path.GetLength() - 3) + kPictureExtension;
}

void FinishMaterialGroups(MaterialModel& model, const std::vector<std::pair<CString, int>>& extras)
{
    for (int i = 0; i < model.GroupCount(); ++i) {
        MaterialGroup* group = model.GroupAt(i);
        if (group->buttonId < 1) group->buttonId = kKindButton;
    }
    for (const auto& extra : extras) model.AddGroup(extra.first, extra.second)->buttonId = extra.second;
}

}  // namespace materialbar
