// Resource ids of the framework's window tests (FrameworkTest.rc).
#pragma once

#define IDD_TEST_VALUES 1001
#define IDD_TEST_PANEL 1002
#define IDD_TEST_BAR 1003
#define IDR_TEST_MENU 1010
#define IDS_TEST_READY 1020

#define IDC_TEST_INT 1101
#define IDC_TEST_UINT 1102
#define IDC_TEST_DOUBLE 1103
#define IDC_TEST_FLOAT 1104
#define IDC_TEST_TEXT 1105
#define IDC_TEST_CHECK 1106
#define IDC_TEST_RADIO1 1107
#define IDC_TEST_RADIO2 1108
#define IDC_TEST_RADIO3 1109
#define IDC_TEST_SLIDER 1110
#define IDC_TEST_SWATCH 1111
#define IDC_TEST_NAME 1112

// Commands of the bar and the menu.
#define ID_TEST_BAR_CMD 32830
#define ID_TEST_MENU_A 32831
#define ID_TEST_MENU_B 32832
