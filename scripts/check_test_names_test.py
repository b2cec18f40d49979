#!/usr/bin/python3
"""Cases of scripts/check_test_names.py on small test programs of its own:
the clashes it must name, and the repeats it must let pass.
Usage: scripts/check_test_names_test.py"""
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_test_names  # noqa: E402

# The tests' own header, whose namespace a source may use whole.
HELPER_HEADER = """\
namespace helpers {
int Shared(int v);
}  // namespace helpers
"""


def clashes_of(sources):
    """The (name, sources) clashes of one test program made of `sources`
    (file name under win/ or the folder: text)."""
    with tempfile.TemporaryDirectory() as root:
        folder = os.path.join(root, 'tests', 'thing')
        os.makedirs(os.path.join(folder, 'win'))
        with open(os.path.join(folder, 'CMakeLists.txt'), 'w') as f:
            f.write('tulvane_test_program(test_thing DEPENDS thing)\n')
        with open(os.path.join(folder, 'Helpers.h'), 'w') as f:
            f.write(HELPER_HEADER)
        for name, text in sources.items():
            with open(os.path.join(folder, name), 'w') as f:
                f.write(textwrap.dedent(text))
        return [(name, [os.path.basename(s) for s in files])
                for _, name, files, _ in check_test_names.clashes(root)]


class Clashes(unittest.TestCase):
    def test_helpers_of_one_name_in_two_sources_clash(self):
        found = clashes_of({
            'ATest.cpp': """\
                namespace {

                constexpr int kWidth = 4, kHeight = 3;
                std::string Narrow(const CString& text) { return text.ToUtf8(); }
                struct Case {
                    int value;
                };

                }  // namespace
                """,
            'win/BTest.cpp': """\
                namespace {

                const DWORD kHeight = 8;
                std::string Narrow(const wchar_t* text)
                {
                    return std::string();
                }
                enum class Case { One, Two };

                }  // namespace
                """,
        })
        self.assertEqual(sorted(found), [('Case', ['ATest.cpp', 'BTest.cpp']),
                                         ('Narrow', ['ATest.cpp', 'BTest.cpp']),
                                         ('kHeight', ['ATest.cpp', 'BTest.cpp'])])

    def test_a_helper_clashes_with_a_name_another_source_brings_in(self):
        found = clashes_of({
            'ATest.cpp': """\
                using testsupport::Rgb;
                """,
            'BTest.cpp': """\
                namespace {

                uint32_t Rgb(COLORREF c) { return c; }

                }  // namespace
                """,
        })
        self.assertEqual(found, [('Rgb', ['ATest.cpp', 'BTest.cpp'])])

    def test_a_helper_clashes_with_a_helper_namespace_that_another_source_uses_whole(self):
        found = clashes_of({
            'ATest.cpp': """\
                #include "Helpers.h"

                namespace {

                using namespace helpers;

                }  // namespace
                """,
            'BTest.cpp': """\
                namespace {

                int Shared(const char* text) { return 0; }

                }  // namespace
                """,
        })
        self.assertEqual(found, [('Shared', ['BTest.cpp'])])

    def test_macros_clash_and_a_product_namespace_used_whole_is_named(self):
        found = clashes_of({
            'ATest.cpp': """\
                #define CASE(a, b) \\
                    {a, b}
                using namespace product;
                using namespace helpers;
                """,
            'BTest.cpp': """\
                #define CASE(a) {a}
                """,
        })
        self.assertEqual(found, [('CASE', ['ATest.cpp', 'BTest.cpp']),
                                 ('using namespace product', ['ATest.cpp'])])


class Repeats(unittest.TestCase):
    def test_the_same_using_declarations_and_aliases_may_repeat(self):
        source = """\
            #include "Helpers.h"

            namespace fs = std::filesystem;

            namespace {

            using testsupport::PumpPending;
            using Bytes = std::vector<uint8_t>;
            class CDropSource;

            }  // namespace
            """
        self.assertEqual(clashes_of({'ATest.cpp': source, 'win/BTest.cpp': source}), [])

    def test_what_is_not_at_file_scope_is_not_counted(self):
        found = clashes_of({
            'ATest.cpp': """\
                namespace {

                class Fixture : public ::testing::Test {
                protected:
                    int kWidth = 3;
                    void Narrow() {}
                };

                }  // namespace

                TEST_F(Fixture, Works)
                {
                    const int kWidth = 2;
                    const char* text = R"(
                int Narrow(int v)
                )";
                }
                """,
            'BTest.cpp': """\
                namespace {

                // int kWidth = 4;
                /* void Narrow();
                int kWidth = 5; */
                constexpr int kHeightOfB = 2;

                }  // namespace
                """,
        })
        self.assertEqual(found, [])

    def test_a_using_directive_in_a_named_namespace_of_its_own_passes(self):
        found = clashes_of({
            'ATest.cpp': """\
                namespace atest {

                using namespace product;

                namespace {

                int Local() { return 1; }

                }  // namespace

                }  // namespace atest
                """,
        })
        self.assertEqual(found, [])


if __name__ == '__main__':
    unittest.main()
