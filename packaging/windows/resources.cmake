# Windows resources of a program: version information from project(VERSION),
# the application manifest (asInvoker, per-monitor DPI awareness, long
# paths) and, for the editor, the program icon packed from the icon's SVG.
#
#   vyx_add_windows_resources(<target> DESCRIPTION <text> [ICON <file.ico>])
include_guard(GLOBAL)

set(_vyx_windows_dir "${CMAKE_CURRENT_LIST_DIR}")

function(vyx_add_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;ICON" "")
    set(VYX_RC_NAME "${target}")
    set(VYX_RC_DESCRIPTION "${arg_DESCRIPTION}")
    set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}-resources")
    set(VYX_RC_MANIFEST "${out}/${target}.manifest")
    set(VYX_RC_ICON "")
    if(arg_ICON)
        # The first icon group is the one Explorer and the task bar show.
        set(VYX_RC_ICON "ICON0 ICON \"${arg_ICON}\"")
    endif()
    configure_file("${_vyx_windows_dir}/program.manifest.in" "${VYX_RC_MANIFEST}" @ONLY)
    configure_file("${_vyx_windows_dir}/program.rc.in" "${out}/${target}.rc" @ONLY)
    set_source_files_properties("${out}/${target}.rc" PROPERTIES
                                OBJECT_DEPENDS "${VYX_RC_MANIFEST};${arg_ICON}")
    target_sources(${target} PRIVATE "${out}/${target}.rc")
endfunction()
