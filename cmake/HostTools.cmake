# Host programs for the windows build. That build cross-compiles, so the
# programs it runs while building (the skin generator and the text table
# converter, skin/tools) are built from the same tree in a native
# configuration of their own under host/. The sub-build is asked on every
# build but, being incremental, only rebuilds what changed; its programs are
# declared as its byproducts, so the steps that use them rerun only when a
# program changed.
#
# A build that has a native build of the same tree at hand (scripts/test.sh
# has its sanitizer build) names it in TULVANE_HOST_BUILD and takes the
# programs from there, built as there configured, instead of configuring and
# compiling the core a second time under host/.
include(ExternalProject)

set(TULVANE_HOST_BUILD "" CACHE PATH "A configured native build of this tree to build the host programs in; empty: host/")
if(TULVANE_HOST_BUILD)
    set(TULVANE_HOST_DIR ${TULVANE_HOST_BUILD})
    set(host_configure CONFIGURE_COMMAND "")
else()
    set(TULVANE_HOST_DIR ${CMAKE_BINARY_DIR}/host)
    set(host_args -DCMAKE_BUILD_TYPE=Release -DTULVANE_TESTS=OFF -DTULVANE_BENCH=OFF -DTULVANE_SANITIZE=OFF)
    foreach(var CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER)
        if(${var})
            string(REPLACE ";" "|" launcher "${${var}}")
            list(APPEND host_args -D${var}=${launcher})
        endif()
    endforeach()
    set(host_configure LIST_SEPARATOR | CMAKE_ARGS ${host_args})
endif()
set(TULVANE_SKINGEN ${TULVANE_HOST_DIR}/skin/tools/skingen)
set(TULVANE_TEXTTOUTF16 ${TULVANE_HOST_DIR}/skin/tools/texttoutf16)

ExternalProject_Add(host_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${TULVANE_HOST_DIR}
    ${host_configure}
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target skingen texttoutf16
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${TULVANE_SKINGEN} ${TULVANE_TEXTTOUTF16}
    INSTALL_COMMAND ""
    TEST_COMMAND "")
