// The file fetch of the version check: one file from a web server's root,
// saved in a folder under its remote name, following at most one redirect.
#pragma once

#include "WebRequest.h"

// HTTP GET of "/" + remoteName from server:port. Returns the final status,
// or 0 when nothing was requested (a refused or unsafe name), a redirect
// could not be followed, an internet error occurred, or a 200 body could not
// be saved whole (larger than the cap, a failed read or write). Only a 200
// body replaces folder + "\" + remoteName, through a temporary file renamed
// when it is complete; any other answer leaves an older file in place.
int FetchWebFile(LPCTSTR agent, LPCTSTR server, int port, LPCTSTR remoteName, const CString& folder,
                 const WebLimits& limits = WebLimits());
