# The artwork's resource lists, for Qt's resource compiler and for windres: every picture that
# resources/draw_artwork.py draws, under its file's name, so that no list of them is kept by hand.
# Bitmaps and icons are kept apart, as resource types are on Windows, so that a name looked up as
# a bitmap never finds an icon; each scale's bitmaps keep their names under a folder (Qt) or a
# resource type (Windows) of that scale.
set(artwork_dir ${PROJECT_SOURCE_DIR}/resources)
file(GLOB artwork_bitmaps_1x CONFIGURE_DEPENDS ${artwork_dir}/bitmaps/*.bmp.zlib)
file(GLOB artwork_bitmaps_2x CONFIGURE_DEPENDS ${artwork_dir}/bitmaps/2x/*.bmp.zlib)
file(GLOB artwork_icons CONFIGURE_DEPENDS ${artwork_dir}/icons/*.ico)
if(NOT artwork_bitmaps_1x OR NOT artwork_bitmaps_2x OR NOT artwork_icons)
    message(FATAL_ERROR "No artwork in ${artwork_dir}: run resources/draw_artwork.py")
endif()

function(artwork_name path out)
    get_filename_component(file_name ${path} NAME)
    string(REGEX REPLACE "\\.(bmp\\.zlib|ico)$" "" name ${file_name})
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# Writes the Qt resource file `output`: bitmaps under /bitmap and /bitmap/2x, icons under /icon.
function(quorvane_artwork_qrc output)
    set(text "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n")
    foreach(group "bitmap;${artwork_bitmaps_1x}" "bitmap/2x;${artwork_bitmaps_2x}"
            "icon;${artwork_icons}")
        list(POP_FRONT group prefix)
        string(APPEND text "<qresource prefix=\"/${prefix}\">\n")
        foreach(path IN LISTS group)
            artwork_name(${path} name)
            string(APPEND text "    <file alias=\"${name}\">${path}</file>\n")
        endforeach()
        string(APPEND text "</qresource>\n")
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT "${text}</RCC>\n" @ONLY)
endfunction()

# Writes the Windows resource script `output`: bitmaps of types BITMAP_1X and BITMAP_2X, which,
# being no BITMAP, keep each picture as its packed file is, and icons.
function(quorvane_artwork_rc output)
    set(text "")
    foreach(group "BITMAP_1X;${artwork_bitmaps_1x}" "BITMAP_2X;${artwork_bitmaps_2x}"
            "ICON;${artwork_icons}")
        list(POP_FRONT group type)
        foreach(path IN LISTS group)
            artwork_name(${path} name)
            string(APPEND text "${name} ${type} \"${path}\"\n")
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${output} CONTENT "${text}" @ONLY)
endfunction()
