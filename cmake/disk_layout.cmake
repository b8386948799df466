# Where the build lays out the demo disk and packs the Windows one, the description files they
# hold and the programs' folders beside the menu's: all from the disk's table
# (logic/disk_table.cmake), from which the launcher logic's rows are written too, so each fact is
# written once.
set(QUORVANE_DEMO_DISK_DIR ${PROJECT_BINARY_DIR}/disk)
set(QUORVANE_DISK_ZIP ${PROJECT_BINARY_DIR}/quorvane-disk.zip)
# The disk image of both systems, and the folder it is written from.
set(QUORVANE_DISK_IMAGE_FILE ${PROJECT_BINARY_DIR}/quorvane-vol3.iso)
set(QUORVANE_DISK_STAGE ${PROJECT_BINARY_DIR}/packaging/image/quorvane-vol3)

set(disk_table ${PROJECT_SOURCE_DIR}/logic/disk_table.cmake)
include(${disk_table})

# A name of the table goes into C++ strings and paths as it is, so it is held to letters, digits,
# dots, dashes and underscores.
set(plain_name "^[A-Za-z0-9_.-]+$")
set(catalogue_rows "")
set(QUORVANE_PROGRAM_FOLDERS "")
foreach(program IN LISTS QUORVANE_PROGRAMS)
    string(REPLACE " " ";" fields "${program}")
    list(LENGTH fields field_count)
    if(NOT field_count EQUAL 4)
        message(FATAL_ERROR "${disk_table}: the program \"${program}\" has ${field_count} "
            "fields, not 4 (number, button, description file, folder)")
    endif()
    list(GET fields 0 number)
    list(GET fields 1 button)
    list(GET fields 2 description)
    list(GET fields 3 folder)
    if(NOT number MATCHES "^[1-9][0-9]*$" OR NOT button MATCHES "^[A-Za-z_][A-Za-z0-9_]*$"
            OR NOT description MATCHES "${plain_name}" OR NOT folder MATCHES "${plain_name}")
        message(FATAL_ERROR "${disk_table}: the program \"${program}\" is not a number, a "
            "control's name, and a file's and a folder's name of letters, digits, . - _")
    endif()
    string(APPEND catalogue_rows
        "    {${number}, Control::${button}, \"${description}\", \"${folder}\"},\n")
    list(APPEND QUORVANE_PROGRAM_FOLDERS ${folder})
endforeach()

set(description_rows "")
foreach(description IN LISTS QUORVANE_DESCRIPTION_FILES)
    if(NOT description MATCHES "${plain_name}")
        message(FATAL_ERROR "${disk_table}: the description file \"${description}\" is not a "
            "name of letters, digits, . - _")
    endif()
    string(APPEND description_rows "    \"${description}\",\n")
endforeach()

list(LENGTH QUORVANE_PROGRAMS program_count)
list(LENGTH QUORVANE_DESCRIPTION_FILES description_count)
set(QUORVANE_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${QUORVANE_GENERATED_DIR}/disk_table_rows.h CONTENT [[
// The disk's table, written by the build from logic/disk_table.cmake: change that file, not this
// one. program_table.h includes it where the rows' type is defined.
inline constexpr std::array<Catalogue_Entry, @program_count@> Catalogue = {{
@catalogue_rows@}};

inline constexpr std::array<std::string_view, @description_count@> Description_Files = {
@description_rows@};
]] @ONLY)
