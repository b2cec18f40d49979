// Basic types and helper macros of the class framework, shared by the
// window-free classes (both builds) and the window classes (windows build).
//
// Text: the framework is a Unicode framework. Its character type TCHAR is
// wchar_t in both builds (2 bytes, UTF-16, on Windows; 4 bytes natively,
// where a CString holds one code point per element). See AfxString.h.
#pragma once

#include "imagelib/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cassert>

#ifndef _T
#define _T(x) L##x
#endif
#ifndef _TEXT
#define _TEXT(x) L##x
#endif

// An opaque iteration position of the framework's lists and maps.
struct __POSITION {};
typedef __POSITION* POSITION;

#ifndef BEFORE_START_POSITION
#define BEFORE_START_POSITION ((POSITION)-1L)
#endif

#ifndef ASSERT
#define ASSERT(f) assert(f)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif
#ifndef ASSERT_VALID
#define ASSERT_VALID(p) ((void)0)
#endif
#ifndef TRACE
#define TRACE(...) ((void)0)
#endif
#ifndef UNUSED_ALWAYS
#define UNUSED_ALWAYS(x) ((void)(x))
#endif

#ifndef _countof
#define _countof(a) (sizeof(a) / sizeof((a)[0]))
#endif

#ifndef _WIN32
#ifndef LOWORD
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#endif
#ifndef MAKELONG
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#endif
#ifndef CP_ACP
#define CP_ACP 0
#define CP_UTF8 65001
#endif
#endif
