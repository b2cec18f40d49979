// The framework's exceptions: thrown by value, caught as themselves or as
// CException, and known to the runtime classes.
#include "Afx.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ExceptionTest, ThrowHelpersThrowTheirOwnClass) {
    struct Case {
        std::function<void()> thrower;
        const CRuntimeClass* cls;
    } cases[] = {
        {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
    };
    for (const Case& c : cases) {
        const CRuntimeClass* caught = nullptr;
        try {
            c.thrower();
        } catch (const CException& e) {
            caught = e.GetRuntimeClass();
            EXPECT_TRUE(e.IsKindOf(RUNTIME_CLASS(CException)));
        }
        EXPECT_EQ(c.cls, caught);
    }
    EXPECT_THROW(AfxThrowUserException(), CUserException);
    EXPECT_THROW(AfxThrowNotSupportedException(), CNotSupportedException);
}
