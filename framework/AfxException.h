// Exceptions of the framework: thrown by value, caught by reference
// (catch (const CException&)), so nothing is left to delete.
#pragma once

#include "AfxObject.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() {}
};

// A user action failed validation; the user has been told already.
class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
};

// An operation the object cannot do (for example a control missing from a
// dialog template in a data exchange).
class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
};

[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowNotSupportedException();
