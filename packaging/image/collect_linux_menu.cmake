# Puts the Linux menu for shipping into a menu folder: the executable, the shared libraries it
# needs beyond a desktop's base system in lib/ and the xcb platform plug-in, each found relative
# to the executable, so that nothing of Qt need be installed where the disk is used.
#   cmake -DMENU=<executable> -DXCB_PLUGIN=<libqxcb.so> -DMENU_FOLDER=<folder>
#         -DPATCHELF=<patchelf> -DSTRIP=<strip> -P collect_linux_menu.cmake
cmake_minimum_required(VERSION 3.25)

# Left out on purpose: what every Debian desktop has, and what must come from the machine the
# disk is used on because it is tied to its kernel, X server or configuration.
set(base_system_libraries
    # The C and C++ runtimes: the dynamic loader that starts the menu must match them, and apt
    # itself needs libstdc++, so no Debian system lacks them.
    "^ld-linux"
    "^libc\\.so" "^libm\\.so" "^libdl\\.so" "^libpthread\\.so" "^librt\\.so"
    "^libstdc\\+\\+\\.so" "^libgcc_s\\.so"
    # What Debian's package tools and systemd are built on: no Debian system can be without
    # them, and the machine's own copies are the ones its other libraries were tested with.
    "^libz\\.so" "^liblzma\\.so" "^libzstd\\.so" "^liblz4\\.so" "^libbz2\\.so"
    "^libsystemd\\.so" "^libcap\\.so" "^libgcrypt\\.so" "^libgpg-error\\.so" "^libuuid\\.so"
    # The X11 client libraries: they speak the protocol of the machine's own X server or
    # XWayland, and its other libraries are built against these very copies.
    "^libX11\\.so" "^libX11-xcb\\.so" "^libxcb\\.so" "^libXau\\.so" "^libXdmcp\\.so"
    # fontconfig and freetype: they read the machine's font configuration, whose format follows
    # the machine's own version.
    "^libfontconfig\\.so" "^libfreetype\\.so"
    # OpenGL is not left out: desktops without a Qt 6 program often lack libOpenGL, so the
    # dispatch libraries Qt links to are shipped, all of them with their libGLdispatch, as they
    # share a private interface that only holds within one build. The graphics driver they hand
    # over to is the machine's own still: they open it by name at run time, never as a needed
    # library, so it is never collected.
)

foreach(variable MENU XCB_PLUGIN MENU_FOLDER PATCHELF STRIP)
    if(NOT ${variable})
        message(FATAL_ERROR "collect_linux_menu.cmake needs -D${variable}=...")
    endif()
endforeach()

file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${MENU}
    MODULES ${XCB_PLUGIN}
    RESOLVED_DEPENDENCIES_VAR libraries
    UNRESOLVED_DEPENDENCIES_VAR unresolved
    PRE_EXCLUDE_REGEXES ${base_system_libraries})
if(unresolved)
    message(FATAL_ERROR "The menu needs libraries that cannot be found: ${unresolved}")
endif()

# An RPATH, not a RUNPATH: the loader searches an executable's RPATH, and the RPATH of a library
# with no RUNPATH, before LD_LIBRARY_PATH, for the menu's lookups and for those of every library
# it loads, the system's and the plug-in included. The menu thus runs with its own libraries
# whatever another program's folder the caller's LD_LIBRARY_PATH names, and the start file need
# not change that path, which every program the menu starts takes as the caller gave it.
function(set_rpath file rpath)
    execute_process(COMMAND ${PATCHELF} --force-rpath --set-rpath ${rpath} ${file}
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# A copy under its own file name, links followed: the image holds no links that Windows would
# show as empty files.
function(ship source destination rpath)
    file(REAL_PATH ${source} real)
    file(COPY_FILE ${real} ${destination})
    set_rpath(${destination} ${rpath})
endfunction()

file(MAKE_DIRECTORY ${MENU_FOLDER}/lib ${MENU_FOLDER}/plugins/platforms)
foreach(library IN LISTS libraries)
    get_filename_component(name ${library} NAME)
    # Each library finds the others beside it by an RPATH of its own, which also takes the place
    # of any RUNPATH it was built with: the loader looks at no RPATH at all for the lookups of a
    # library that has one, LD_LIBRARY_PATH first.
    ship(${library} ${MENU_FOLDER}/lib/${name} "$ORIGIN")
endforeach()
# The plug-in is copied as it is: patchelf would move the note that holds its metadata away from
# where the plug-in's own code reads it. The menu loads the library it needs first.
file(REAL_PATH ${XCB_PLUGIN} plugin)
file(COPY_FILE ${plugin} ${MENU_FOLDER}/plugins/platforms/libqxcb.so)
# Stripped before its RPATH is set: strip may undo the room patchelf makes for it.
execute_process(COMMAND ${STRIP} -o ${MENU_FOLDER}/quorvane ${MENU} COMMAND_ERROR_IS_FATAL ANY)
set_rpath(${MENU_FOLDER}/quorvane "$ORIGIN/lib")
