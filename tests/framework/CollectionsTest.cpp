/*
 * Checks the arrays, lists and maps by running short series of edits on small containers and
 * comparing contents, counts and positions. Most steps build on what the steps before them left,
 * so inserting or moving one changes the values expected further down. Lists and maps are walked
 * with a POSITION that each call moves on and that turns null after the last element. The pointer
 * containers hold addresses of local variables, which must outlive their use.
 */
#include "Afx.h"

#include <gtest/gtest.h>

#include <set>

TEST(CArrayTest, InsertRemoveShift) {
    CArray<int, int> a;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(i, a.Add(i * 10));
    a.InsertAt(1, 5);
    a.InsertAt(0, 7, 2);
    // 7 7 0 5 10 20 30 40
    ASSERT_EQ(8, a.GetSize());
    EXPECT_EQ(7, a[1]);
    EXPECT_EQ(5, a[3]);
    // Drops both 7s, leaving 0 5 10 20 30 40; index 1 is then the 5.
    a.RemoveAt(0, 2);
    a.RemoveAt(1);
    ASSERT_EQ(5, a.GetSize());
    const int want[] = {0, 10, 20, 30, 40};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(want[i], a[i]);
    // Index 7 lies past the five elements, so the size becomes 8, with zeros in the gap at 5 and
    // 6.
    a.SetAtGrow(7, 99);
    EXPECT_EQ(8, a.GetSize());
    EXPECT_EQ(0, a[6]);  // grown elements are zero
    EXPECT_EQ(7, a.GetUpperBound());
    a.InsertAt(10, 3);   // past the end: grows first
    EXPECT_EQ(11, a.GetSize());
    EXPECT_EQ(3, a[10]);
    // Keeps the first two elements, 0 and 10, so a[0] is 0 in the next step.
    a.SetSize(2);
    EXPECT_EQ(2, a.GetSize());
    a.Add(a[0]);  // argument refers into the array while it grows
    EXPECT_EQ(0, a[2]);
    CArray<int, int> b;
    // Copy replaces the content with the three elements of a, and Append adds three more. InsertAt
    // with an array's address then puts in all its elements, not the address: 6 + 3 = 9.
    b.Copy(a);
    b.Append(a);
    EXPECT_EQ(6, b.GetSize());
    b.InsertAt(1, &a);
    EXPECT_EQ(9, b.GetSize());
    b.RemoveAll();
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(nullptr, b.GetData());
}

TEST(CArrayTest, NamedArrays) {
    CStringArray s;
    s.Add(L"b");
    s.Add(CString(L"c"));
    s.InsertAt(0, L"a");
    EXPECT_EQ(s[0], L"a");
    EXPECT_EQ(s.GetAt(2), L"c");
    CDWordArray d;
    d.SetSize(3);
    d[1] = 0xFFFFFFFFu;
    EXPECT_EQ(0u, d[0]);
    EXPECT_EQ(0xFFFFFFFFu, d[1]);
    int x = 1, y = 2;
    CPtrArray p;
    p.Add(&x);
    p.Add(&y);
    // Takes out the stored address and moves the next one down; x itself is untouched and is used
    // again below.
    p.RemoveAt(0);
    EXPECT_EQ(&y, p[0]);
    // The typed wrapper hands back int*, so elements can be dereferenced without a cast.
    CTypedPtrArray<CPtrArray, int*> typed;
    typed.Add(&x);
    typed.Add(&y);
    EXPECT_EQ(2, *typed[1]);
    EXPECT_EQ(1, *typed.GetAt(0));
}

TEST(CListTest, PositionsSurviveInsertsAndRemovesElsewhere) {
    CList<int, int> l;
    POSITION p2 = l.AddTail(2);
    POSITION p1 = l.AddHead(1);
    POSITION p4 = l.AddTail(4);
    l.InsertAfter(p2, 3);
    l.InsertBefore(p1, 0);
    l.InsertBefore(nullptr, -1);  // head
    l.InsertAfter(nullptr, 5);    // tail
    EXPECT_EQ(7, l.GetCount());
    EXPECT_EQ(2, l.GetAt(p2));
    EXPECT_EQ(4, l.GetAt(p4));
    // The list is -1 0 1 2 3 4 5 here. Removing the node of 1 must leave p2 and p4 pointing at
    // their own elements.
    l.RemoveAt(p1);
    EXPECT_EQ(2, l.GetAt(p2));
    std::vector<int> seen;
    // GetNext returns the element at pos and moves pos on in the same call; GetPrev does the same
    // toward the head.
    for (POSITION pos = l.GetHeadPosition(); pos;) seen.push_back(l.GetNext(pos));
    EXPECT_EQ((std::vector<int>{-1, 0, 2, 3, 4, 5}), seen);
    seen.clear();
    for (POSITION pos = l.GetTailPosition(); pos;) seen.push_back(l.GetPrev(pos));
    EXPECT_EQ((std::vector<int>{5, 4, 3, 2, 0, -1}), seen);
    EXPECT_EQ(p4, l.Find(4));
    // The search starts after the given position, so p4 itself is not found again.
    EXPECT_EQ(nullptr, l.Find(4, p4));
    // Counted from zero over -1 0 2 3 4 5: index 2 is the 2, and index 6 is one past the end and
    // gives null.
    EXPECT_EQ(p2, l.FindIndex(2));
    EXPECT_EQ(nullptr, l.FindIndex(6));
    EXPECT_EQ(-1, l.RemoveHead());
    EXPECT_EQ(5, l.RemoveTail());
    EXPECT_EQ(0, l.GetHead());
    EXPECT_EQ(4, l.GetTail());
    // The list is now 0 2 3 4; changing the value to 20 keeps the position valid.
    l.SetAt(p2, 20);
    EXPECT_EQ(20, l.GetAt(p2));
    // Removing while walking: take the next position first.
    for (POSITION pos = l.GetHeadPosition(); pos;) {
        // GetNext moves pos off the node before it is removed; advancing from a removed node would
        // use a position that is no longer valid. The even values 0, 20 and 4 go, and 3 stays.
        POSITION cur = pos;
        if (l.GetNext(pos) % 2 == 0) l.RemoveAt(cur);
    }
    EXPECT_EQ(1, l.GetCount());
    EXPECT_EQ(3, l.GetHead());
    l.RemoveAll();
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(nullptr, l.GetHeadPosition());
}

TEST(CListTest, PtrAndTypedLists) {
    int a = 1, b = 2, c = 3;
    CPtrList pl;
    pl.AddTail(&a);
    pl.AddTail(&b);
    EXPECT_EQ(&a, pl.GetHead());
    CTypedPtrList<CPtrList, int*> tl;
    tl.AddTail(&a);
    POSITION pb = tl.AddTail(&b);
    tl.InsertBefore(pb, &c);
    std::vector<int> seen;
    for (POSITION pos = tl.GetHeadPosition(); pos;) seen.push_back(*tl.GetNext(pos));
    EXPECT_EQ((std::vector<int>{1, 3, 2}), seen);
    CPtrList other;
    other.AddTail(&c);
    // Passing a list's address adds its elements, not the list: 2 + 1 + 1 = 4, with &c at both
    // ends.
    pl.AddHead(&other);
    pl.AddTail(&other);
    EXPECT_EQ(4, pl.GetCount());
    EXPECT_EQ(&c, pl.GetHead());
    EXPECT_EQ(&c, pl.GetTail());
    CStringList sl;
    sl.AddTail(L"x");
    EXPECT_EQ(sl.GetHead(), L"x");
}

TEST(CMapTest, StringToPtr) {
    // The 10 does not limit the size: 40 entries follow.
    CMapStringToPtr m(10);
    int v[40];
    for (int i = 0; i < 40; ++i) {
        CString key;
        key.Format(L"key%d", i);
        m.SetAt(key, &v[i]);
    }
    EXPECT_EQ(40, m.GetCount());
    void* p = nullptr;
    EXPECT_TRUE(m.Lookup(L"key7", p));
    EXPECT_EQ(&v[7], p);
    EXPECT_FALSE(m.Lookup(L"KEY7", p));  // case-sensitive
    // Assigning through an existing key replaces its value, so the count stays at 40.
    m[L"key7"] = &v[0];
    EXPECT_TRUE(m.Lookup(L"key7", p));
    EXPECT_EQ(&v[0], p);
    EXPECT_EQ(40, m.GetCount());
    EXPECT_TRUE(m.RemoveKey(L"key3"));
    EXPECT_FALSE(m.RemoveKey(L"key3"));
    // A set makes the check independent of the order in which the map is walked.
    std::set<CString> keys;
    POSITION pos = m.GetStartPosition();
    while (pos) {
        CString k;
        void* val;
        m.GetNextAssoc(pos, k, val);
        keys.insert(k);
    }
    EXPECT_EQ(39u, keys.size());
    EXPECT_EQ(0u, keys.count(CString(L"key3")));
    m.RemoveAll();
    EXPECT_EQ(nullptr, m.GetStartPosition());
}

TEST(CMapTest, TypedMapAndPtrKeys) {
    CTypedPtrMap<CMapStringToPtr, CString, int*> tm;
    int a = 5;
    tm.SetAt(L"a", &a);
    int* got = nullptr;
    EXPECT_TRUE(tm.Lookup(L"a", got));
    EXPECT_EQ(5, *got);
    POSITION pos = tm.GetStartPosition();
    CString k;
    tm.GetNextAssoc(pos, k, got);
    EXPECT_EQ(k, L"a");
    // The only entry has been read, so the position is already null.
    EXPECT_EQ(nullptr, pos);
    CMapPtrToPtr pm;
    pm.SetAt(&a, &k);
    void* v = nullptr;
    EXPECT_TRUE(pm.Lookup(&a, v));
    EXPECT_EQ(&k, v);
    CMapStringToString ss;
    ss[L"x"] = L"y";
    CString out;
    EXPECT_TRUE(ss.Lookup(L"x", out));
    EXPECT_EQ(out, L"y");
}

TEST(COrderedMapTest, AscendingIteration) {
    // Filled as pear, apple, fig, so ascending keys cannot come from the order of insertion.
    COrderedMap<CString, int> m;
    m[L"pear"] = 3;
    m[L"apple"] = 1;
    m.SetAt(L"fig", 2);
    std::vector<CString> keys;
    POSITION pos = m.GetStartPosition();
    while (pos) {
        CString k;
        int v;
        m.GetNextAssoc(pos, k, v);
        keys.push_back(k);
    }
    ASSERT_EQ(3u, keys.size());
    EXPECT_EQ(keys[0], L"apple");
    EXPECT_EQ(keys[1], L"fig");
    EXPECT_EQ(keys[2], L"pear");
    int v = 0;
    EXPECT_TRUE(m.Lookup(L"fig", v));
    EXPECT_EQ(2, v);
    EXPECT_TRUE(m.RemoveKey(L"fig"));
    EXPECT_FALSE(m.Lookup(L"fig", v));
    COrderedMap<const void*, int> refs;
    // A missing key is created with 0, so the two steps give 0 + 2 - 1 = 1.
    refs[&v] += 2;
    refs[&v] -= 1;
    EXPECT_EQ(1, refs[&v]);
    // The third template argument sets the key order: "B" and "b" stay separate keys, and "B"
    // comes first although it was added second.
    COrderedMap<CString, int, CStringAnsiLess> bytes;
    bytes[L"b"] = 1;
    bytes[L"B"] = 2;
    EXPECT_EQ(bytes.begin()->first, L"B");
}
