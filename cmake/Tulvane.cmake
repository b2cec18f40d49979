# Helpers shared by the subsystem folders.
#
# A subsystem folder holds its window-free sources at the top and the sources
# that need Win32, GDI or GDI+ under win/; only the windows build compiles the
# latter. Sources are globbed so that adding a file needs no CMake edit.

function(tulvane_subsystem name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;WIN_LIBS;LIBS" ${ARGN})
    file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    set(sources ${core_sources})
    if(TULVANE_WINDOWS)
        file(GLOB win_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win/*.cpp)
        list(APPEND sources ${win_sources})
    endif()
    # A window-only subsystem has nothing to compile natively; it still
    # passes its dependencies on to the subsystems above it.
    set(scope PUBLIC)
    if(sources)
        add_library(${name} STATIC ${sources})
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} ${scope} ${ARG_DEPENDS} ${ARG_LIBS})
    if(TULVANE_WINDOWS)
        target_link_libraries(${name} ${scope} ${ARG_WIN_LIBS})
        if(sources)
            # Every source of the windows build starts from the system
            # headers, which the window-free ones take in through our own
            # headers anyway (parsed each time, they cost three quarters of
            # such a source's compile). The native build has no precompiled
            # headers, so there a window-free source still sees only what it
            # includes.
            target_precompile_headers(${name} REUSE_FROM tulvane_pch_win)
        endif()
    endif()
endfunction()

# Precompiled headers. The system's headers cost more to parse than most of
# our files do to compile (windows.h with GDI+ and the standard library is
# some 160,000 lines; GoogleTest 90,000), so each build parses them once:
# tulvane_pch_win holds the Windows and standard headers for every source of
# the windows build, tulvane_pch_test adds GoogleTest for every test source. The targets reuse that one copy (the compiler checks that it
# suits and otherwise parses the headers itself). A source that must see a
# macro before these headers opts out with the SKIP_PRECOMPILE_HEADERS source
# property in its folder's CMakeLists.txt.
# The test programs are unity builds (below): each compiles its sources in
# batches, every batch one translation unit that parses the test headers and
# our own headers once. For that the file-scope names of one program's
# sources are unique across the whole program, not only within a batch, so
# that a new source can join any batch; the helpers that several share live
# in a header of the program's folder or of tests/support.
# scripts/check_test_names.py keeps it so. The subsystems' own sources are
# not batched: they keep helpers in anonymous namespaces under common names
# (kMargin, Rgb), which would clash, or silently overload one another.
# ccache caches a compilation that uses a precompiled header only when told
# that the header's macros and time stamps may be taken as they are.
foreach(lang C CXX)
    set(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}")
    if(launcher MATCHES "ccache$" AND NOT launcher MATCHES "CCACHE_SLOPPINESS")
        set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${launcher})
    endif()
endforeach()

set(TULVANE_PCH_STD <algorithm> <cstdint> <cstring> <functional> <memory> <string> <vector>)
set(TULVANE_PCH_WINDOWS <winsock2.h> <windows.h> <commctrl.h> <commdlg.h> <shellapi.h> <gdiplus.h>)

function(tulvane_precompiled_headers name)
    set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "// The precompiled headers' own translation unit.\n")
    endif()
    add_library(${name} OBJECT ${source})
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# Called by the top level once the global compile options are set, so that
# the headers are compiled with the same ones as the sources that use them.
function(tulvane_library_headers)
    if(TULVANE_WINDOWS)
        tulvane_precompiled_headers(tulvane_pch_win ${TULVANE_PCH_WINDOWS} ${TULVANE_PCH_STD})
    endif()
endfunction()

# The test sources of an optimised build are compiled at -O1: the assertion
# macros expand to much code that -O2 and -O3 spend most of a test source's
# compile time on, while the routines under test keep the build's own
# optimisation in their libraries. The test headers are precompiled at the
# same level, so that the macros the level sets agree.
function(tulvane_test_options name)
    target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-O1>)
endfunction()

# Called by tests/ once GoogleTest is found.
function(tulvane_test_headers)
    set(headers <gtest/gtest.h> ${TULVANE_PCH_STD})
    if(TULVANE_WINDOWS)
        set(headers ${TULVANE_PCH_WINDOWS} ${headers})
    endif()
    tulvane_precompiled_headers(tulvane_pch_test ${headers})
    target_link_libraries(tulvane_pch_test PRIVATE GTest::gtest)
    tulvane_test_options(tulvane_pch_test)
endfunction()

# The number of test sources compiled as one (see above).
set(TULVANE_TEST_BATCH_SIZE 8 CACHE STRING "Test sources per unity batch")

# Registers a test program with CTest as one entry or, with SHARDS n, as n
# entries, name_1of_n and on, each running every n-th test: a program of
# long tests then ends within minutes on a slow machine, and a retry runs
# only the shard that failed. PROGRAM names the program when it is not
# `name`; ARGS are given to it. Every wait in a test is bounded and a
# watchdog ends a test that still runs after minutes; the timeout is only
# the last resort, and each entry ends well within it.
function(tulvane_add_test name)
    cmake_parse_arguments(ARG "" "SHARDS;PROGRAM" "ENVIRONMENT;ARGS" ${ARGN})
    if(NOT ARG_PROGRAM)
        set(ARG_PROGRAM ${name})
    endif()
    if(NOT ARG_SHARDS)
        add_test(NAME ${name} COMMAND ${ARG_PROGRAM} --gtest_brief=1 ${ARG_ARGS}
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}" TIMEOUT 600)
        return()
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        add_test(NAME ${name}_${number}of${ARG_SHARDS} COMMAND ${ARG_PROGRAM} --gtest_brief=1 ${ARG_ARGS}
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${name}_${number}of${ARG_SHARDS} PROPERTIES
                             ENVIRONMENT "${ARG_ENVIRONMENT};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}"
                             TIMEOUT 600)
    endforeach()
endfunction()

# Where the test programs find the shared fixtures and the program folder.
function(tulvane_test_environment out)
    set(${out} "TULVANE_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;TULVANE_PROGRAM_FOLDER=${TULVANE_PROGRAM_DIR}" PARENT_SCOPE)
endfunction()

# One test program per subsystem folder under tests/, registered as one CTest
# entry (every Wine process start costs time, so cases are not split out) or
# as SHARDS n entries (see tulvane_add_test).
function(tulvane_test_program name)
    cmake_parse_arguments(ARG "" "SHARDS" "DEPENDS" ${ARGN})
    file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(sources ${core_sources})
    if(TULVANE_WINDOWS)
        file(GLOB win_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/win/*.cpp)
        list(APPEND sources ${win_sources})
    endif()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} test_support GTest::gtest test_main)
    target_precompile_headers(${name} REUSE_FROM tulvane_pch_test)
    # Batches of eight: a test source alone spends most of its time on the
    # precompiled headers, and eight still compile in well under a gigabyte.
    # A source that must see a macro before those headers stays out of the
    # batches with SKIP_UNITY_BUILD_INCLUSION beside its SKIP_PRECOMPILE_HEADERS.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TULVANE_TEST_BATCH_SIZE})
    # A batch includes its sources, so that a test fixture in a source's
    # anonymous namespace looks to GCC like one of a header's.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    tulvane_test_options(${name})
    tulvane_test_environment(environment)
    tulvane_add_test(${name} SHARDS ${ARG_SHARDS} ENVIRONMENT "${environment}")
endfunction()

# Resources (windows build): windres compiles the .rc files of a target;
# scripts are UTF-8 (they say "#pragma code_page(65001)") and include their
# ids from res/ as "resource.h" or by a path under the source tree.
if(TULVANE_WINDOWS)
    enable_language(RC)
endif()

function(tulvane_resources target)
    if(NOT TULVANE_WINDOWS)
        return()
    endif()
    target_sources(${target} PRIVATE ${ARGN})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/res)
endfunction()

# The comparisons of a test program with its plain routines (a gtest filter)
# once more on one worker thread, in SHARDS n entries where given; its
# first run uses the machine's cores.
function(tulvane_one_thread_test name filter)
    cmake_parse_arguments(ARG "" "SHARDS" "" ${ARGN})
    tulvane_test_environment(environment)
    tulvane_add_test(${name}_one_thread PROGRAM ${name} SHARDS ${ARG_SHARDS} ENVIRONMENT "${environment};TULVANE_THREADS=1"
                     ARGS --gtest_filter=${filter})
endfunction()
