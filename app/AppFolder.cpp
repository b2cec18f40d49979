// Definition of the program-folder global.
#include "AppFolder.h"

CString g_strAppFolder;
