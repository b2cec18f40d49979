#include "app/shell/win/DemoApp.h"

// The program's one application object; the framework's entry runs it.
CDemoApp theApp;
