// CObject and the runtime-class mechanism.
//
// Every framework class that callers ask about at run time declares
// DECLARE_DYNAMIC (IsKindOf, GetRuntimeClass) or DECLARE_DYNCREATE (also
// created by name, which the document template does for the document, the
// frame and the view). RUNTIME_CLASS(CFoo) is the address of CFoo's record.
#pragma once

#include "AfxTypes.h"

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // The record of a class declared with DECLARE_DYNAMIC/DYNCREATE by name
    // (ASCII class name); null when not found.
    static const CRuntimeClass* FromName(const char* lpszClassName);

    // Registration list, filled by the IMPLEMENT_ macros at static init.
    const CRuntimeClass* m_pNextClass;
};

struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class CObject {
public:
    static CRuntimeClass classCObject;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() {}

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    virtual void AssertValid() const {}

protected:
    CObject() {}

private:
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name) \
public:                             \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, pfnNew)                                          \
    CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class class_name), 0xFFFF, pfnNew, \
                                                   RUNTIME_CLASS(base_class_name), nullptr};                 \
    static AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);                                   \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                 \
    CObject* class_name::CreateObject() { return new class_name; }       \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, class_name::CreateObject)

// Checked down-casts through the runtime class records.
template <class T>
T* AfxDynamicDownCast(const CRuntimeClass* pClass, CObject* pObject) {
    return (pObject && pObject->IsKindOf(pClass)) ? static_cast<T*>(pObject) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) AfxDynamicDownCast<class_name>(RUNTIME_CLASS(class_name), object)
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
