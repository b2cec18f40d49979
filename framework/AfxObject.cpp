/*
 * Links class records into one list as their registrars run, and answers by-name lookups by
 * walking it and type questions by following base pointers.
 */
#include "AfxObject.h"

#include <cstring>

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};

namespace {
// The function-local static is set on first use, so registrars in other source files find a valid
// head whatever the static initialisation order. CObject's own record starts the list and stays
// its tail.
const CRuntimeClass*& FirstClass() {
    static const CRuntimeClass* first = &CObject::classCObject;
    return first;
}
}  // namespace

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
    pNewClass->m_pNextClass = FirstClass();
    FirstClass() = pNewClass;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass) return TRUE;
    return FALSE;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName) {
    if (!lpszClassName) return nullptr;
    for (const CRuntimeClass* p = FirstClass(); p; p = p->m_pNextClass)
        if (strcmp(p->m_lpszClassName, lpszClassName) == 0) return p;
    return nullptr;
}
