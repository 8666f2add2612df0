# The program icon, rendered at build time from the one drawing in
# vyx-editor.svg:
#   ${CMAKE_BINARY_DIR}/icons/hicolor/<N>x<N>/apps/vyx-editor.png  (rsvg-convert)
#   ${CMAKE_BINARY_DIR}/icons/vyx-editor.ico  (PNG entries at 16, 32, 48, 256)
#   ${CMAKE_BINARY_DIR}/icons/vyx-editor-icons.qrc  (the PNGs under :/icons/vyx-editor/)
#
#   include(packaging/icon/icon.cmake)
#   vyx_add_icons()        # target vyx_icons; sets the VYX_ICON_* variables below
#   vyx_install_icons()    # the PNGs and the SVG into the hicolor theme
#
# Call vyx_add_icons() once, from the top-level CMakeLists.txt, so the generated
# files are known to every folder of the build.
include_guard(GLOBAL)
include(GNUInstallDirs)

set(VYX_ICON_SOURCE "${CMAKE_CURRENT_LIST_DIR}/vyx-editor.svg")
set(_vyx_make_ico "${CMAKE_CURRENT_LIST_DIR}/make_ico.py")
set(VYX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(VYX_ICON_ICO_SIZES 16 32 48 256)

# Sets in the caller's scope:
#   VYX_ICON_PNGS  the hicolor PNGs, VYX_ICON_ICO  the .ico, VYX_ICON_QRC  the .qrc
# and makes the target vyx_icons (built by default) that renders them. A target
# that compiles the .qrc should also add_dependencies(<it> vyx_icons).
function(vyx_add_icons)
    find_program(VYX_RSVG_CONVERT rsvg-convert REQUIRED)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(out "${CMAKE_BINARY_DIR}/icons")
    set(pngs "")
    set(ico_pngs "")
    set(qrc_files "")
    foreach(n IN LISTS VYX_ICON_SIZES)
        # The drawing keeps its lines at least 1 px (grid) and 1.5 px (sight)
        # wide, and leaves the grid out below 32 px; a small style sheet per
        # size does that to the SVG. Widths are in the SVG's 256-unit space.
        set(css "")
        if(n LESS 32)
            string(APPEND css "#grid { display: none; }\n")
        elseif(n LESS 96)
            math(EXPR w "256000 / ${n}")
            _vyx_milli(grid_width ${w})
            string(APPEND css "#grid { stroke-width: ${grid_width}; }\n")
        endif()
        if(n LESS 21)
            math(EXPR w "384000 / ${n}")
            _vyx_milli(ring_width ${w})
            string(APPEND css "#sight { stroke-width: ${ring_width}; }\n")
        endif()
        set(css_file "${out}/css/${n}.css")
        file(CONFIGURE OUTPUT "${css_file}" CONTENT "${css}" @ONLY)

        set(dir "${out}/hicolor/${n}x${n}/apps")
        set(png "${dir}/vyx-editor.png")
        add_custom_command(
            OUTPUT "${png}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
            COMMAND "${VYX_RSVG_CONVERT}" --width=${n} --height=${n} --keep-aspect-ratio
                    "--stylesheet=${css_file}" "--output=${png}" "${VYX_ICON_SOURCE}"
            DEPENDS "${VYX_ICON_SOURCE}" "${css_file}"
            COMMENT "Rendering the ${n} px program icon"
            VERBATIM)
        list(APPEND pngs "${png}")
        if(n IN_LIST VYX_ICON_ICO_SIZES)
            list(APPEND ico_pngs "${png}")
        endif()
        string(APPEND qrc_files
               "    <file alias=\"vyx-editor/${n}.png\">hicolor/${n}x${n}/apps/vyx-editor.png</file>\n")
    endforeach()

    set(ico "${out}/vyx-editor.ico")
    add_custom_command(
        OUTPUT "${ico}"
        COMMAND "${Python3_EXECUTABLE}" "${_vyx_make_ico}" "${ico}" ${ico_pngs}
        DEPENDS "${_vyx_make_ico}" ${ico_pngs}
        COMMENT "Packing the program icon for Windows"
        VERBATIM)

    set(qrc "${out}/vyx-editor-icons.qrc")
    file(CONFIGURE OUTPUT "${qrc}" CONTENT
         "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/icons\">\n${qrc_files}  </qresource>\n</RCC>\n"
         @ONLY)

    add_custom_target(vyx_icons ALL DEPENDS ${pngs} "${ico}")
    set(VYX_ICON_PNGS "${pngs}" PARENT_SCOPE)
    set(VYX_ICON_ICO "${ico}" PARENT_SCOPE)
    set(VYX_ICON_QRC "${qrc}" PARENT_SCOPE)
endfunction()

# Installs the rendered PNGs and the SVG into the hicolor icon theme.
function(vyx_install_icons)
    foreach(n IN LISTS VYX_ICON_SIZES)
        install(FILES "${CMAKE_BINARY_DIR}/icons/hicolor/${n}x${n}/apps/vyx-editor.png"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${n}x${n}/apps")
    endforeach()
    install(FILES "${VYX_ICON_SOURCE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
endfunction()

# "8000" -> "8.000": CMake's math() has integers only.
function(_vyx_milli var thousandths)
    math(EXPR whole "${thousandths} / 1000")
    math(EXPR rest "${thousandths} % 1000 + 1000")
    string(SUBSTRING "${rest}" 1 3 rest)
    set(${var} "${whole}.${rest}" PARENT_SCOPE)
endfunction()
