// The group list's rows: expanding and collapsing groups with the header
// rows below them following, child checks, refused lookups, hot squares.
#include "skin/GroupListModel.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

// The rows as "group:child" texts, "group" for a header.
std::vector<std::string> RowTexts(const GroupListModel& m)
{
    std::vector<std::string> rows;
    for (int i = 0; i < m.RowCount(); ++i) {
        const GroupListModel::Row* r = m.RowAt(i);
        rows.push_back(r->group.ToUtf8() + (r->child < 0 ? "" : ":" + std::to_string(r->child)));
    }
    return rows;
}

class GroupListModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m.AddGroup(L"a", {L"a0", L"a1"}));
        ASSERT_TRUE(m.AddGroup(L"b", {L"b0"}));
        ASSERT_TRUE(m.AddGroup(L"c", {}));
    }
    int Header(const wchar_t* name) { return m.Find(name)->header; }
    GroupListModel m;
};

TEST_F(GroupListModelTest, ExpandingAndCollapsingMoveTheHeadersBelow)
{
    EXPECT_FALSE(m.AddGroup(L"a", {}));
    struct Step {
        const wchar_t* group;  // toggled through its header row
        bool insert;
        int first, count;
        std::vector<std::string> rows;
    };
    const Step steps[] = {
        {L"b", true, 2, 1, {"a", "b", "b:0", "c"}},
        {L"a", true, 1, 2, {"a", "a:0", "a:1", "b", "b:0", "c"}},
        {L"c", true, 6, 0, {"a", "a:0", "a:1", "b", "b:0", "c"}},  // the last row, no children
        {L"a", false, 1, 2, {"a", "b", "b:0", "c"}},
        {L"b", false, 2, 1, {"a", "b", "c"}},
    };
    for (const Step& s : steps) {
        const GroupListModel::RowChange change = m.Toggle(Header(s.group));
        EXPECT_EQ(s.insert, change.insert);
        EXPECT_EQ(s.first, change.first);
        EXPECT_EQ(s.count, change.count);
        EXPECT_EQ(s.rows, RowTexts(m));
        // Every header names its own row.
        for (const wchar_t* g : {L"a", L"b", L"c"}) EXPECT_EQ(-1, m.RowAt(Header(g))->child) << CString(g).ToUtf8();
    }
    // The inserted texts are the children's.
    const GroupListModel::RowChange change = m.Toggle(Header(L"a"));
    EXPECT_EQ((std::vector<CString>{L"a0", L"a1"}), change.texts);
    // A child row or a row outside the list toggles nothing.
    EXPECT_EQ(0, m.Toggle(1).count);
    EXPECT_EQ(0, m.Toggle(99).count);
}

TEST_F(GroupListModelTest, ChecksOfChildren)
{
    m.Toggle(Header(L"a"));
    int check = -1;
    EXPECT_TRUE(m.ToggleCheck(2));  // a:1
    EXPECT_TRUE(m.GetCheck(L"a", 1, check));
    EXPECT_EQ(1, check);
    EXPECT_TRUE(m.ToggleCheck(2));
    EXPECT_TRUE(m.GetCheck(L"a", 1, check));
    EXPECT_EQ(0, check);
    EXPECT_FALSE(m.ToggleCheck(0));  // a header
    // A third value stays.
    EXPECT_TRUE(m.SetCheck(L"a", 0, 2));
    EXPECT_TRUE(m.ToggleCheck(1));
    EXPECT_TRUE(m.GetCheck(L"a", 0, check));
    EXPECT_EQ(2, check);
    // Refused: an unknown group, a child number outside the group.
    for (const auto& [group, child] : std::vector<std::pair<const wchar_t*, int>>{{L"x", 0}, {L"a", 2}, {L"a", -1}, {L"c", 0}}) {
        EXPECT_FALSE(m.GetCheck(group, child, check)) << CString(group).ToUtf8() << child;
        EXPECT_FALSE(m.SetCheck(group, child, 1)) << CString(group).ToUtf8() << child;
    }
}

TEST(GroupListHotSquare, FromTheRowRectangle)
{
    EXPECT_EQ(CRect(3, 21, 15, 33), GroupRowHotSquare(CRect(0, 20, 100, 35)));
}

}  // namespace
