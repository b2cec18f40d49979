# The program folder (windows build): Tulvane.exe beside data\, FRAME.ini,
# LANG.ini and the other files it reads from its own folder, all written by
# the build: the skin pictures, the star shapes' containers under
# data\Effect and the sample materials, all drawn by the generator, the text
# tables turned into UTF-16LE, and everything else under data/ copied as it is: its files
# to the program folder itself, its folders (Effect, ...) under data\, the
# local help page's folder (quickhelp) beside the program. The
# generator also writes the resource script's icons, bitmaps and cursors
# into generated/res.
set(TULVANE_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program)
set(TULVANE_GENERATED_RES ${CMAKE_BINARY_DIR}/generated/res)

if(TULVANE_WINDOWS)
    include(${CMAKE_CURRENT_LIST_DIR}/HostTools.cmake)

    # The generator's outputs, read from the folder and file name of each row
    # of its table (one row a line).
    set(table ${CMAKE_SOURCE_DIR}/skin/tools/SkinTable.cpp)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
    file(STRINGS ${table} rows REGEX "^ *{F::(Images|Res|Materials), \"[^\"]+\"")
    set(pictures)
    set(TULVANE_RESOURCE_INPUTS)
    foreach(row IN LISTS rows)
        string(REGEX MATCH "F::(Images|Res|Materials), \"([^\"]+)\"" unused "${row}")
        if(CMAKE_MATCH_1 STREQUAL "Images")
            list(APPEND pictures ${TULVANE_PROGRAM_DIR}/data/images/${CMAKE_MATCH_2})
        elseif(CMAKE_MATCH_1 STREQUAL "Materials")
            list(APPEND pictures ${TULVANE_PROGRAM_DIR}/${CMAKE_MATCH_2})
        else()
            list(APPEND TULVANE_RESOURCE_INPUTS ${TULVANE_GENERATED_RES}/${CMAKE_MATCH_2})
        endif()
    endforeach()
    # The sample material folders' info.ini files (rows {"folder", u8"name", id}).
    file(STRINGS ${table} folders REGEX "^ *{\"[^\"]+\", u8\"")
    foreach(row IN LISTS folders)
        string(REGEX MATCH "{\"([^\"]+)\"" unused "${row}")
        list(APPEND pictures ${TULVANE_PROGRAM_DIR}/${CMAKE_MATCH_1}/info.ini)
    endforeach()
    # The command icons (rows {"folder", "file", u8"glyph"}) under data\icons.
    file(STRINGS ${table} icons REGEX "^ *{\"[^\"]+\", \"[^\"]+\", u8\"")
    foreach(row IN LISTS icons)
        string(REGEX MATCH "{\"([^\"]+)\", \"([^\"]+)\"" unused "${row}")
        list(APPEND pictures "${TULVANE_PROGRAM_DIR}/data/icons/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
    endforeach()
    add_custom_command(OUTPUT ${pictures} ${TULVANE_RESOURCE_INPUTS}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TULVANE_PROGRAM_DIR}/data/images ${TULVANE_GENERATED_RES}
        COMMAND ${TULVANE_SKINGEN} ${TULVANE_PROGRAM_DIR}/data/images ${TULVANE_GENERATED_RES} ${TULVANE_PROGRAM_DIR}
        DEPENDS ${TULVANE_SKINGEN}
        COMMENT "Drawing the skin pictures, icons, cursors and sample materials")

    set(folder_files ${pictures})
    foreach(name FRAME.ini LANG.ini)
        add_custom_command(OUTPUT ${TULVANE_PROGRAM_DIR}/${name}
            COMMAND ${TULVANE_TEXTTOUTF16} ${CMAKE_SOURCE_DIR}/data/${name} ${TULVANE_PROGRAM_DIR}/${name}
            DEPENDS ${TULVANE_TEXTTOUTF16} ${CMAKE_SOURCE_DIR}/data/${name}
            COMMENT "Installing ${name} as UTF-16LE")
        list(APPEND folder_files ${TULVANE_PROGRAM_DIR}/${name})
    endforeach()

    file(GLOB_RECURSE data_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
    list(REMOVE_ITEM data_files FRAME.ini LANG.ini)
    # Folders of data/ that the program reads beside itself, not under data\.
    set(program_root_folders quickhelp)
    foreach(file IN LISTS data_files)
        string(REGEX MATCH "^[^/]+" top "${file}")
        if(file MATCHES "/" AND NOT top IN_LIST program_root_folders)
            set(target ${TULVANE_PROGRAM_DIR}/data/${file})
        else()
            set(target ${TULVANE_PROGRAM_DIR}/${file})
        endif()
        add_custom_command(OUTPUT ${target}
            COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/${file} ${target}
            DEPENDS ${CMAKE_SOURCE_DIR}/data/${file})
        list(APPEND folder_files ${target})
    endforeach()

    add_custom_target(program_folder DEPENDS ${folder_files} ${TULVANE_RESOURCE_INPUTS})
endif()

# Adds the program's resource script to an executable (the program itself and
# the test programs that need its menus, dialogs, bitmaps and cursors); the
# script finds the generated icons, bitmaps and cursors on its include path.
function(tulvane_program_resources target)
    set(script ${CMAKE_SOURCE_DIR}/res/Tulvane.rc)
    tulvane_resources(${target} ${script})
    if(TULVANE_WINDOWS)
        target_include_directories(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${TULVANE_GENERATED_RES}>)
        # windres reports no dependencies of its own.
        set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${TULVANE_RESOURCE_INPUTS}")
        add_dependencies(${target} program_folder)
    endif()
endfunction()
