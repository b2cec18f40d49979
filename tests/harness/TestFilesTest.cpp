// The shared fixtures' paths: one that is there comes back as it is; one
// that is not (a program run without its test data) fails the test naming
// it, where a path to nothing gave a test no bytes to work on.
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(TestFiles, AMissingFixtureFailsNamingItsPath)
{
    const struct Case {
        const char* name;
        bool there;
    } cases[] = {
        {"imagelib/gif_anim_local.gif", true},
        {"calendar", true},
        {"imagelib/no_such_picture.png", false},
        {"no_such_folder/gif_anim_local.gif", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = testsupport::TestDataDir() + "/" + c.name;
        try {
            EXPECT_EQ(path, testsupport::FixturePath(c.name));
            EXPECT_TRUE(c.there) << "a path to nothing came back";
        } catch (const std::runtime_error& e) {
            EXPECT_FALSE(c.there) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}
