/*
 * Gives a new settings object its defaults from one table, whose rows must stand in the order of
 * the AppSetting values.
 */
#include "AppSettings.h"

const AppSettingKey kAppSettingKeys[kSettingCount] = {
    {L"QZMode", 0}, {L"HisSize", 100}, {L"LBShow", 1},      {L"RBShow", 1},
    {L"TBShow", 1}, {L"BBShow", 1},    {L"RecordError", 0}, {L"ShowPanelCloseTip", 1},
};

const wchar_t kSettingsSection[] = L"QZConfig";

CAppSettings::CAppSettings()
{
    for (int i = 0; i < kSettingCount; ++i) m_values[i] = kAppSettingKeys[i].defaultValue;
}
