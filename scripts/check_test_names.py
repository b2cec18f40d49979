#!/usr/bin/python3
"""Checks that the test sources of one test program define each file-scope
name once. A test program is compiled in unity batches (several sources
included into one), where the anonymous namespaces of its sources are one
namespace: two helpers of one name would clash, or, worse, overload one
another, so that a call in a later source binds to an earlier source's
better match. A macro, or a `using namespace` of a product namespace, would
reach into the sources after its own.

Reads each tests/ folder's CMakeLists.txt for its tulvane_test_program, whose
sources are the folder's *.cpp and win/*.cpp and those its target_sources add.
In every source, the declarations at namespace scope (the lines that begin
in the first column, as this code base is formatted) name types, aliases,
functions and variables; a #define names a macro. A using-declaration or an
alias may repeat where its target is the same. A `using namespace` at file
scope may only name a namespace of the tests' own headers (their shared
helpers), and then no source of the program may define at file scope a name
that namespace declares: in a batch the directive brings it beside the
source's own.

Prints each clash with the sources that define the name; exits 1 on any.
Usage: scripts/check_test_names.py [repository root]"""
import collections
import glob
import os
import re
import sys

PROGRAM = re.compile(r'^\s*tulvane_test_program\((\w+)', re.M)
ADDED = re.compile(r'target_sources\((\w+)\s+PRIVATE\s+([^)]*)\)')
HELPER_NAMESPACE = re.compile(r'^namespace\s+(\w+)\s*\{', re.M)

MACRO = re.compile(r'^\s*#\s*define\s+(\w+)')
USING_NAMESPACE = re.compile(r'^using\s+namespace\s+([\w:]+)\s*;')
NAMESPACE_ALIAS = re.compile(r'^namespace\s+(\w+)\s*=\s*([^;]+);')
USING_DECLARATION = re.compile(r'^using\s+(?:typename\s+)?((?:[\w:]+::)?(\w+))\s*;')
ALIAS = re.compile(r'^(?:using\s+(\w+)\s*=\s*([^;]+)|typedef\s+(.+?)\b(\w+)\s*);')
TYPE = re.compile(r'^(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class)?)\s+(\w+)\s*(?:final\s*)?[:{]')
# A function: its return type, then its unqualified name and "(".
FUNCTION = re.compile(r'^(?:template\s*<.*>\s*)?[\w:<>,*&\s]*?[\s*&](~?\w+)\s*\(')
# A variable: a type, then the first name and its initialiser or end.
VARIABLE = re.compile(r'^[\w:<>,*&\s]+?[\s*&](\w+)\s*(?:\[[^\]]*\])*\s*(?:=|\{|;|,)')
FURTHER_VARIABLE = re.compile(r',\s*(\w+)\s*(?:\[[^\]]*\])*\s*(?:=|\{)')
NOT_A_DECLARATION = re.compile(r'^(?:TEST|TYPED_TEST|INSTANTIATE|return|namespace|extern\s+"C"|public|private|protected|#|//|/\*|\*|\}|\{|\)|template\s*<[^>]*>\s*$)')
KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'operator', 'main', 'decltype', 'alignas'}


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def test_files(root, ending):
    """The files under tests/ with that ending, less the test data."""
    for folder, subfolders, files in os.walk(os.path.join(root, 'tests')):
        subfolders[:] = sorted(s for s in subfolders if s != 'data')
        yield from (os.path.join(folder, f) for f in sorted(files) if f.endswith(ending))


def programs(root):
    """Yields (program, sources) for each test program under tests/."""
    for cmake in test_files(root, 'CMakeLists.txt'):
        folder = os.path.dirname(cmake)
        text = read(cmake)
        for name in PROGRAM.findall(text):
            sources = sorted(glob.glob(os.path.join(folder, '*.cpp')) + glob.glob(os.path.join(folder, 'win', '*.cpp')))
            for target, added in ADDED.findall(text):
                if target == name:
                    sources += [s.replace('${CMAKE_SOURCE_DIR}', root) for s in added.split() if s.endswith('.cpp')]
            yield name, sources


def helper_namespaces(root):
    """Each namespace that the tests' own headers declare, with the names
    they declare in it."""
    names = collections.defaultdict(set)
    for header in test_files(root, '.h'):
        for namespace in HELPER_NAMESPACE.findall(read(header)):
            names[namespace]
        for name, what, defined in declarations(header):
            if defined and not what.startswith(header + ':'):
                names[what.rsplit('::', 1)[0]].add(name)
    return names


def strip_literals(line):
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    return re.sub(r"'(?:\\.|[^'\\])*'", "''", line)


def declarations(path):
    """Yields (name, what, defined) for each file-scope name of the source:
    what is the entity the name stands for (a using-declaration's or an
    alias's target, which may repeat), and defined tells whether the source
    defines it."""
    depth = 0  # braces open, less those of namespaces
    namespaces = []  # (the depth at which it began, its name) of each open namespace
    in_raw_string = False
    in_comment = False
    continued = False
    for line in read(path).splitlines():
        if in_raw_string:
            in_raw_string = ')"' not in line
            continue
        if in_comment:
            in_comment = '*/' not in line
            continue
        if continued:  # a macro's further lines
            continued = line.rstrip().endswith('\\')
            continue
        m = MACRO.match(line)
        if m:
            continued = line.rstrip().endswith('\\')
            yield m.group(1), path + ':' + m.group(1), True
            continue
        if line.lstrip().startswith('#'):
            continue
        if 'R"' in line and ')"' not in line.split('R"', 1)[1]:
            in_raw_string = True
        code = strip_literals(line.split('//', 1)[0])
        if '/*' in code and '*/' not in code:
            in_comment = True
            code = code.split('/*', 1)[0]
        at_file_scope = depth == 0
        opens_namespace = re.match(r'^\s*(?:inline\s+)?namespace\s*(\w*)\s*\{', code)
        for c in code:
            if c == '{':
                depth += 1
            elif c == '}':
                if namespaces and namespaces[-1][0] == depth:
                    namespaces.pop()
                else:
                    depth -= 1
        if opens_namespace:
            depth -= 1
            namespaces.append((depth, opens_namespace.group(1)))
            continue
        if not at_file_scope or not code[:1].strip() or NOT_A_DECLARATION.match(code):
            continue
        # An anonymous namespace's names are those of the namespace around it.
        scope = ''.join(name + '::' for _, name in namespaces if name)
        for name, what in names_declared(code):
            if name.startswith('using namespace ') and scope:
                continue  # inside a namespace of the source's own
            yield name, what or (scope or path + ':') + name, what is None


def names_declared(code):
    m = USING_NAMESPACE.match(code)
    if m:
        yield 'using namespace ' + m.group(1), m.group(1)
        return
    m = NAMESPACE_ALIAS.match(code)
    if m:
        yield m.group(1), m.group(2).strip()
        return
    m = USING_DECLARATION.match(code)
    if m:
        yield m.group(2), m.group(1)
        return
    m = ALIAS.match(code)
    if m:
        if m.group(1):
            yield m.group(1), m.group(2).strip()
        else:
            yield m.group(4), m.group(3).strip()
        return
    m = TYPE.match(code)
    if m:
        yield m.group(1), None
        return
    if re.match(r'^(?:template\s*<.*>\s*)?(?:struct|class|union|enum)\b[^;{(]*;', code):
        return  # a forward declaration
    m = FUNCTION.match(code)
    variable = VARIABLE.match(code)
    if variable and (not m or variable.end() <= m.end()):
        first = variable.group(1)
        if first not in KEYWORDS:
            yield first, None
        for further in FURTHER_VARIABLE.findall(code[variable.end() - 1:]):
            yield further, None
        return
    if m and m.group(1) not in KEYWORDS and not re.search(r'::\s*~?' + m.group(1) + r'\s*\($', code[:m.end()]):
        yield m.group(1), None


def clashes(root):
    """Each name that two sources of one program define, or give different
    meanings; every `using namespace` of a product namespace at file scope;
    and each name a source defines at file scope that a helper namespace
    used whole by a source of the program declares too. Each comes as
    (program, name, sources, what is wrong)."""
    helpers = helper_namespaces(root)
    found = []
    for program, sources in programs(root):
        meanings = collections.defaultdict(lambda: collections.defaultdict(set))
        definers = collections.defaultdict(set)
        at_file_scope = collections.defaultdict(set)
        imported = collections.defaultdict(set)
        for source in sources:
            relative = os.path.relpath(source, root)
            for name, what, defined in declarations(source):
                if name.startswith('using namespace ') and what in helpers:
                    imported[what].add(relative)
                    continue
                meanings[name][what].add(relative)
                if defined:
                    definers[name].add(relative)
                    if what.startswith(source + ':'):
                        at_file_scope[name].add(relative)
        for name, targets in sorted(meanings.items()):
            files = sorted(set().union(*targets.values()))
            if name.startswith('using namespace '):
                found.append((program, name, files, 'at file scope reaches the sources after it'))
            elif len(targets) > 1 or len(definers[name]) > 1:
                found.append((program, name, files, 'has several meanings'))
        for namespace, importers in sorted(imported.items()):
            for name in sorted(helpers[namespace] & at_file_scope.keys()):
                found.append((program, name, sorted(at_file_scope[name]),
                              f'is also {namespace}::{name}, which `using namespace {namespace}` of '
                              f'{len(importers)} sources brings beside it in'))
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    found = clashes(root)
    for program, name, files, wrong in found:
        print(f'{program}: {name} {wrong}: {" ".join(files)}')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
