// The preview renders' schedule: one at a time, no queue, the last request
// always the one shown.
#include "panels/LatestRender.h"

#include <gtest/gtest.h>

namespace {

using Outcome = CLatestRender::Outcome;

TEST(LatestRender, ARequestAloneStartsAndIsShown)
{
    CLatestRender renders;
    EXPECT_TRUE(renders.Ask());
    EXPECT_TRUE(renders.Running());
    EXPECT_EQ(renders.Finished(), Outcome::Show);
    EXPECT_FALSE(renders.Running());
    EXPECT_EQ(renders.Started(), 1);
}

TEST(LatestRender, RequestsDuringARenderLeaveOneRenderOfTheLastAfterIt)
{
    // Steps: the requests made while the first render runs, then its end.
    struct Case {
        int meanwhile;
        Outcome first;
        int started;
    };
    const Case cases[] = {{0, Outcome::Show, 1}, {1, Outcome::RunLast, 2}, {5, Outcome::RunLast, 2}};
    for (const Case& c : cases) {
        CLatestRender renders;
        ASSERT_TRUE(renders.Ask());
        for (int i = 0; i < c.meanwhile; ++i) EXPECT_FALSE(renders.Ask()) << "request " << i << " started a second render";
        EXPECT_EQ(renders.Finished(), c.first) << c.meanwhile << " requests meanwhile";
        EXPECT_EQ(renders.Started(), c.started) << c.meanwhile << " requests meanwhile";
        if (c.first == Outcome::RunLast) {
            // The re-run serves the last request: nothing newer, so shown.
            EXPECT_TRUE(renders.Running());
            EXPECT_EQ(renders.Finished(), Outcome::Show);
        }
        EXPECT_FALSE(renders.Running());
    }
}

TEST(LatestRender, ARequestDuringTheReRunIsRenderedAfterIt)
{
    CLatestRender renders;
    ASSERT_TRUE(renders.Ask());
    EXPECT_FALSE(renders.Ask());
    ASSERT_EQ(renders.Finished(), Outcome::RunLast);
    EXPECT_FALSE(renders.Ask());
    EXPECT_EQ(renders.Finished(), Outcome::RunLast);
    EXPECT_EQ(renders.Finished(), Outcome::Show);
    EXPECT_EQ(renders.Started(), 3);
}

TEST(LatestRender, AfterResetTheNextRequestStartsAtOnce)
{
    CLatestRender renders;
    ASSERT_TRUE(renders.Ask());
    EXPECT_FALSE(renders.Ask());
    renders.Reset();
    EXPECT_FALSE(renders.Running());
    EXPECT_TRUE(renders.Ask());
    EXPECT_EQ(renders.Finished(), Outcome::Show);
}

}  // namespace
