// The program's entry point (a Unicode program links with -municode). It is
// its own object file so that test programs with their own main do not get it.
#include "win/AfxApp.h"

extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow) {
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
