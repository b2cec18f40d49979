// Definitions of the folder globals.
#include "AppFolder.h"

CString g_strAppFolder;
CString g_strWindowsFolder;
