// Resource ids of the skin tests' own dialog templates (apart from the
// program's, whose ids stay below 9000).
#pragma once

// A dialog with the system menu only, and one that adds a minimize box.
#define IDD_SKIN_DIALOG 9001
#define IDD_SKIN_DIALOG_MINIMIZE 9002
// Check boxes and a radio group as a dialog template lays them out.
#define IDD_SKIN_CHECKS 9003
// The gallery of controls; its controls are made by the test.
#define IDD_SKIN_GALLERY 9004
// Two picture statics showing the program's grey ramps from the template.
#define IDD_SKIN_PICTURES 9005

#define IDC_SKIN_CHECK 9101
#define IDC_SKIN_PLAIN_CHECK 9102
#define IDC_SKIN_RADIO1 9103
#define IDC_SKIN_RADIO2 9104
#define IDC_SKIN_RADIO3 9105
#define IDC_SKIN_GROUP_CHECK 9106
#define IDC_SKIN_PLAIN_RADIO 9107
#define IDC_SKIN_PICTURE1 9108
#define IDC_SKIN_PICTURE2 9109
