// The eight per-user settings of section "QZConfig" in "QZConfig.ini": their
// keys, defaults and current values. Read once at start-up, written back,
// all eight in this order, at exit and by the close-panel tip.
#pragma once

#include "framework/Afx.h"

enum AppSetting {
    kSettingMode,
    kSettingHistorySize,
    kSettingLeftBar,
    kSettingRightBar,
    kSettingTopBar,
    kSettingBottomBar,
    kSettingRecordError,
    kSettingPanelCloseTip,
    kSettingCount
};

struct AppSettingKey {
    const wchar_t* key;
    int defaultValue;
};

// Indexed by AppSetting.
extern const AppSettingKey kAppSettingKeys[kSettingCount];
extern const wchar_t kSettingsSection[];

class CAppSettings {
public:
    CAppSettings();  // every setting at its default

    int Get(AppSetting setting) const { return m_values[setting]; }
    void Set(AppSetting setting, int value) { m_values[setting] = value; }

private:
    int m_values[kSettingCount];
};
