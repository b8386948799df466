# Writes the staged disk as an ISO 9660 image with Joliet names for Windows and Rock Ridge names,
# links and execute bits for Linux. The same stage gives the same bytes whenever and wherever it
# is written: every date on the image is one fixed moment.
#   cmake -DSTAGE=<folder> -DIMAGE=<file.iso> -DXORRISO=<xorriso> -P write_image.cmake
cmake_minimum_required(VERSION 3.25)

set(disk_date 1767225600)  # 2026-01-01 00:00 UTC, the date the disk carries

foreach(variable STAGE IMAGE XORRISO)
    if(NOT ${variable})
        message(FATAL_ERROR "write_image.cmake needs -D${variable}=...")
    endif()
endforeach()

# xorriso takes the volume's dates from SOURCE_DATE_EPOCH but each file's from the file itself.
execute_process(COMMAND find ${STAGE} -exec touch --no-dereference --date=@${disk_date} {} +
    COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${IMAGE})
# -r: Rock Ridge with owner root and write bits cleared, as the medium is read-only anyway.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${disk_date}
        ${XORRISO} -as mkisofs -quiet -iso-level 3 -r -J -V QUORVANE3 -o ${IMAGE} ${STAGE}
    COMMAND_ERROR_IS_FATAL ANY)
