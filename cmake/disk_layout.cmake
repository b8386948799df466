# Where the build lays out the demo disk and packs the Windows one, and the description files they
# hold: read from the program table the menu loads them by, so the list is written once.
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
