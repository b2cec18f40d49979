/*
 * Pins down how the string class compares, slices, searches, edits, tokenizes, formats and
 * converts between encodings. Several tests edit one string step by step, so an expected value
 * there depends on the calls before it. The formatting tests build their results in lambdas called
 * on the spot inside the table, so the formatting is finished before the comparing loop starts.
 */
#include "Afx.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CStringTest, ConstructAndCompare) {
    CString a(L"abc"), b = L"abd", e;
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_EQ(3, a.GetLength());
    EXPECT_LT(a.Compare(b), 0);
    EXPECT_GT(b.Compare(a), 0);
    EXPECT_EQ(0, a.Compare(L"abc"));
    EXPECT_EQ(0, a.CompareNoCase(L"ABC"));
    // Differs from the case above at the last letter: once case is folded, c still sorts before d.
    EXPECT_LT(CString(L"ABC").CompareNoCase(L"abd"), 0);
    EXPECT_TRUE(a == L"abc");
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_EQ(CString(L'x', 3), L"xxx");
    EXPECT_EQ(CString(L"hello", 2), L"he");
    EXPECT_EQ(L'b', a[1]);
    EXPECT_EQ(L'c', a[size_t(2)]);
    a.SetAt(0, L'z');
    EXPECT_EQ(a, L"zbc");
    const wchar_t* p = a;
    EXPECT_STREQ(L"zbc", p);
}

TEST(CStringTest, Concatenation) {
    CString s = CString(L"a") + L"b" + L'c';
    s += L"d";
    s += L'e';
    s += CString(L"f");
    EXPECT_EQ(s, L"abcdef");
    EXPECT_EQ(L"x" + s, L"xabcdef");
    EXPECT_EQ(L'y' + s, L"yabcdef");
}

TEST(CStringTest, ExtractionClampsOutOfRangeArguments) {
    const CString s(L"0123456789");
    // A negative start becomes 0 without shortening the count, so (-2, 3) gives "012" and not "0".
    // A count past the end is cut to what is left, as (7, 10) gives the last three characters, and
    // a negative count gives an empty string.
    struct Case { int first, count; const wchar_t* mid; } cases[] = {
        {0, 3, L"012"}, {7, 10, L"789"}, {-2, 3, L"012"}, {12, 3, L""}, {3, -1, L""}, {3, 0, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(s.Mid(c.first, c.count), c.mid) << c.first << "," << c.count;
    EXPECT_EQ(s.Mid(8), L"89");
    EXPECT_EQ(s.Mid(20), L"");
    EXPECT_EQ(s.Left(3), L"012");
    EXPECT_EQ(s.Left(30), s);
    EXPECT_EQ(s.Left(-1), L"");
    EXPECT_EQ(s.Right(2), L"89");
    EXPECT_EQ(s.Right(30), s);
    EXPECT_EQ(s.SpanIncluding(L"0123"), L"0123");
    EXPECT_EQ(s.SpanExcluding(L"5"), L"01234");
}

TEST(CStringTest, Find) {
    const CString s(L"a.b.c.txt");
    EXPECT_EQ(1, s.Find(L'.'));
    EXPECT_EQ(3, s.Find(L'.', 2));
    EXPECT_EQ(-1, s.Find(L'.', 100));
    EXPECT_EQ(-1, s.Find(L'q'));
    EXPECT_EQ(6, s.Find(L"txt"));
    // The only match begins at 6, so a search from 7 fails although "xt" is still ahead.
    EXPECT_EQ(-1, s.Find(L"txt", 7));
    EXPECT_EQ(5, s.ReverseFind(L'.'));
    // The earliest place in the string wins, not the order of the set: b stands at 2 and c at 4,
    // though c is listed first.
    EXPECT_EQ(2, s.FindOneOf(L"cb"));
    EXPECT_EQ(0, s.Find(L""));
}

TEST(CStringTest, CaseTrimReplace) {
    CString s(L"  Hello World \t\n");
    s.Trim();
    EXPECT_EQ(s, L"Hello World");
    // The Make calls change the string they are called on, so each works on a temporary copy and s
    // keeps its mixed case for the next line.
    EXPECT_EQ(CString(s).MakeUpper(), L"HELLO WORLD");
    EXPECT_EQ(CString(s).MakeLower(), L"hello world");
    EXPECT_EQ(CString(s).MakeReverse(), L"dlroW olleH");
    CString q(L"\"name\"");
    q.Trim(L'"');
    EXPECT_EQ(q, L"name");
    CString t(L"xxabcxx");
    t.TrimLeft(L'x');
    EXPECT_EQ(t, L"abcxx");
    t.TrimRight(L"x");
    EXPECT_EQ(t, L"abc");
    CString all(L"   ");
    all.TrimLeft();
    EXPECT_TRUE(all.IsEmpty());
    CString r(L"a-b-c");
    EXPECT_EQ(2, r.Replace(L'-', L'+'));
    EXPECT_EQ(r, L"a+b+c");
    EXPECT_EQ(2, r.Replace(L"+", L"--"));
    EXPECT_EQ(r, L"a--b--c");
    EXPECT_EQ(2, r.Replace(L"--", L""));
    EXPECT_EQ(r, L"abc");
    EXPECT_EQ(0, r.Replace(L"zz", L"y"));
    EXPECT_EQ(1, r.Remove(L'b'));
    EXPECT_EQ(r, L"ac");
    // Insert returns the new length, not a position: "ac" becomes "abc", so 3. An index past the
    // end, such as 99 below, appends.
    EXPECT_EQ(3, r.Insert(1, L'b'));
    EXPECT_EQ(5, r.Insert(99, L"de"));
    EXPECT_EQ(r, L"abcde");
    EXPECT_EQ(3, r.Delete(1, 2));
    EXPECT_EQ(r, L"ade");
    // Delete also returns the new length. A start of 5 lies beyond the three characters of "ade",
    // so nothing goes and the length stays 3; in the next call the count of 10 is cut to the two
    // characters left.
    EXPECT_EQ(3, r.Delete(5, 2));
    EXPECT_EQ(1, r.Delete(1, 10));
    EXPECT_EQ(r, L"a");
}

TEST(CStringTest, Tokenize) {
    CString s(L"  one, two;;three ");
    int pos = 0;
    std::vector<CString> parts;
    // Tokenize moves pos forward and sets it to -1 when no token is left, so the loop tests pos
    // after each call and before storing the result. A run of separators counts as one, which is
    // why ";;" yields no empty part.
    for (CString t = s.Tokenize(L" ,;", pos); pos != -1; t = s.Tokenize(L" ,;", pos)) parts.push_back(t);
    ASSERT_EQ(3u, parts.size());
    EXPECT_EQ(parts[0], L"one");
    EXPECT_EQ(parts[1], L"two");
    EXPECT_EQ(parts[2], L"three");
}

TEST(CStringTest, Format) {
    struct Case { CString got; const wchar_t* want; };
    CString name(L"图片");
    const Case cases[] = {
        {[] { CString s; s.Format(L"%d%%", 25); return s; }(), L"25%"},
        {[&] { CString s; s.Format(L"[%d] %s", 3, name); return s; }(), L"[3] 图片"},
        {[] { CString s; s.Format(L"%02X%02X%02X", 255, 10, 0); return s; }(), L"FF0A00"},
        {[] { CString s; s.Format(L"%5d|%-5d|%05d", 42, 42, 42); return s; }(), L"   42|42   |00042"},
        {[] { CString s; s.Format(L"%.2f %g", 3.14159, 0.5); return s; }(), L"3.14 0.5"},
        {[] { CString s; s.Format(L"%s|%S|%hs", L"w", "n", "h"); return s; }(), L"w|n|h"},
        {[] { CString s; s.Format(L"%c%c", L'中', L'A'); return s; }(), L"中A"},
        {[] { CString s; s.Format(L"%u %x %o", 4000000000u, 255, 8); return s; }(), L"4000000000 ff 10"},
        {[] { CString s; s.Format(L"%I64d %lld", (long long)1 << 40, -5LL); return s; }(), L"1099511627776 -5"},
        {[] { CString s; s.Format(L"%*d|%.*s", 4, 7, 2, L"abcdef"); return s; }(), L"   7|ab"},
        {[] { CString s; s.Format(L"%8s|%-4s|", L"ab", L"c"); return s; }(), L"      ab|c   |"},
        {[] { CString s; s.Format(L"%d-%d-%d", 2026, 12, 1); return s; }(), L"2026-12-1"},
        {[] { CString s; s.Format(L"%s %d", (const wchar_t*)nullptr); return s; }(), L"(null) 0"},
        {[] { CString s; s.Format(L"%d", -1); return s; }(), L"-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    CString a(L"x=");
    a.AppendFormat(L"%d", 5);
    EXPECT_EQ(a, L"x=5");
}

// Text-table entries are format patterns written outside the program: a
// stray or surplus conversion takes a blank or zero, never an argument that
// is not there, and no conversion writes more than its capped width.
TEST(CStringTest, FormatTakesAHostilePatternSafely) {
    struct Case { const char* what; CString got; std::wstring want; };
    // A conversion uses up its argument even when the type does not fit: in the first row %s takes
    // the 5 and prints (null), leaving %d with nothing and so 0. Likewise %n swallows the 1, and
    // %d prints 2. Doubles given to integer conversions are clamped: 1e300 becomes the largest
    // 64-bit value, NAN becomes 0, and a width of -1e300 becomes 4096 aligned left, so the 5 is
    // followed by 4095 spaces.
    const Case cases[] = {
        {"a stray %s beside a number", [] { CString s; s.Format(L"第%s张%d", 5); return s; }(), L"第(null)张0"},
        {"more conversions than arguments", [] { CString s; s.Format(L"%d %s %c %f %p|", 7); return s; }(),
         std::wstring(L"7 (null)  0.000000 ") + std::wstring(2 * sizeof(void*), L'0') + L"|"},
        {"a string where a number was", [] { CString s; s.Format(L"%s", 3); return s; }(), L"(null)"},
        {"%n writes nothing", [] { CString s; s.Format(L"a%nb%d", 1, 2); return s; }(), L"ab2"},
        {"a pattern ending in %", [] { CString s; s.Format(L"100%", 1); return s; }(), L"100%"},
        {"an unknown conversion", [] { CString s; s.Format(L"%y%k", 1); return s; }(), L"%y%k"},
        {"a width from no argument", [] { CString s; s.Format(L"[%*d]"); return s; }(), L"[0]"},
        {"a number where a double was", [] { CString s; s.Format(L"%I64d|%*d|%d", 1e300, -1e300, 5, NAN); return s; }(),
         std::wstring(L"9223372036854775807|5") + std::wstring(4095, L' ') + L"|0"},
        {"widths past the cap", [] { CString s; s.Format(L"%99999s", L"x"); return s; }(), std::wstring(4095, L' ') + L"x"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, c.got.str()) << c.what;
    CString huge;
    huge.Format(L"%999999.999999f", 1e308);
    // 1e308 has 309 digits before the point, then the point, then a precision capped at 4096. The
    // width is capped too and is less than these 4406 characters, so it adds no padding.
    EXPECT_EQ(309 + 1 + 4096, huge.GetLength());
}

TEST(CStringTest, Buffers) {
    CString s;
    wchar_t* p = s.GetBuffer(10);
    wcscpy(p, L"hello");
    // With no argument the length is measured up to the terminator that wcscpy wrote. Text written
    // through the pointer is not reflected in the length until this call.
    s.ReleaseBuffer();
    EXPECT_EQ(5, s.GetLength());
    EXPECT_EQ(s, L"hello");
    p = s.GetBuffer(3);  // never shrinks below the current length
    p[0] = L'J';
    // An explicit length cuts the text there without looking for a terminator: "Jello" becomes
    // "Jel".
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, L"Jel");
    p = s.GetBufferSetLength(2);
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"Je");
}

TEST(CStringTest, Utf8AndAnsi) {
    const char* utf8 = "图片 test \xF0\x9F\x98\x80";  // includes a character beyond the BMP
    CString s = CString::FromUtf8(utf8);
    EXPECT_EQ(std::string(utf8), s.ToUtf8());
    std::u16string u16 = s.ToUtf16();
    EXPECT_EQ(10u, u16.size());  // 2 + 6 + surrogate pair
    EXPECT_EQ(s, CString::FromUtf16(u16.c_str()));
    EXPECT_EQ(CString(L"图片"), CString::FromUtf8("图片"));
    // Broken sequences become U+FFFD and never read past the end.
    CString bad = CString::FromUtf8("a\xE4\xBD", 3);
    EXPECT_EQ(bad, L"a\xFFFD");
    // C0 AF is a two-byte spelling of the slash, 0x2F, which UTF-8 forbids. The pair has to give
    // one replacement character and not a slash, and decoding must resume at the z.
    CString overlong = CString::FromUtf8("\xC0\xAFz");
    EXPECT_EQ(overlong, L"\xFFFDz");
    // The ANSI code page round-trips ASCII in every build.
    EXPECT_EQ(CString("plain"), L"plain");
    EXPECT_EQ(std::string("plain"), CString(L"plain").ToAnsi());
}

TEST(CStringTest, OrderedMapOrders) {
    CStringLess less;
    // Ordering goes by character code and so tells case apart: A is 0x41 and a is 0x61.
    EXPECT_TRUE(less(CString(L"A"), CString(L"a")));
    CStringAnsiLess ansi;
    EXPECT_TRUE(ansi(CString(L"ab"), CString(L"abc")));
    // An ordered map treats two keys as the same when neither is less than the other, so equal
    // strings must compare false.
    EXPECT_FALSE(ansi(CString(L"abc"), CString(L"abc")));
}
