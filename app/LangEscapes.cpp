// Expanding the escapes of user-interface texts.
#include "LangEscapes.h"

CString ExpandLangEscapes(const CString& raw)
{
    CString text = raw;
    text.Replace(L"\\n", L"\n");
    text.Replace(L"\\t", L"\t");
    return text;
}
