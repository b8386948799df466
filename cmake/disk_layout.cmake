# Where the build lays out the demo disk and packs the Windows one, the description files they
# hold and the programs' folders beside the menu's: read from the program table the menu loads and
# starts them by, so each list is written once.
set(QUORVANE_DEMO_DISK_DIR ${PROJECT_BINARY_DIR}/disk)
set(QUORVANE_DISK_ZIP ${PROJECT_BINARY_DIR}/quorvane-disk.zip)
# The disk image of both systems, and the folder it is written from.
set(QUORVANE_DISK_IMAGE_FILE ${PROJECT_BINARY_DIR}/quorvane-vol3.iso)
set(QUORVANE_DISK_STAGE ${PROJECT_BINARY_DIR}/packaging/image/quorvane-vol3)

set(program_table ${PROJECT_SOURCE_DIR}/logic/program_table.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${program_table})
file(READ ${program_table} program_table_text)
string(REGEX MATCH "Description_Files = {[^}]*}" description_list "${program_table_text}")
string(REGEX MATCHALL "\"[^\"]+\"" QUORVANE_DESCRIPTION_FILES "${description_list}")
list(TRANSFORM QUORVANE_DESCRIPTION_FILES REPLACE "\"" "")
list(LENGTH QUORVANE_DESCRIPTION_FILES description_count)
if(NOT description_count EQUAL 6)
    message(FATAL_ERROR "Found ${description_count} description files in ${program_table}, not 6")
endif()

# Each program's folder, the last field of its catalogue row, in the catalogue's order; as many as
# the table says it has rows.
string(REGEX MATCH "<Catalogue_Entry, ([0-9]+)> Catalogue = {{[^;]*" catalogue
    "${program_table_text}")
set(catalogue_rows "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\"[^\"]+\"}" QUORVANE_PROGRAM_FOLDERS "${catalogue}")
list(TRANSFORM QUORVANE_PROGRAM_FOLDERS REPLACE "[\"}]" "")
list(LENGTH QUORVANE_PROGRAM_FOLDERS program_count)
if(NOT catalogue_rows OR NOT program_count EQUAL catalogue_rows)
    message(FATAL_ERROR "Found ${program_count} program folders in ${program_table}, not "
        "the catalogue's ${catalogue_rows} rows")
endif()
