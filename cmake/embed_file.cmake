# cmake -DINPUT=file -DOUTPUT=source.cpp -DHEADER=header -DFUNCTION=name -P embed_file.cmake
# writes a C++ source whose function vyx::NAME(), declared in HEADER, returns
# the bytes of INPUT, every byte as it is, as a std::string_view.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
# Sixteen bytes a line.
string(REGEX REPLACE "(('[^']*',){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
    "// Generated from ${name} by cmake/embed_file.cmake: do not edit.\n"
    "#include \"${HEADER}\"\n\n"
    "namespace vyx {\n\n"
    "namespace {\n"
    "// One NUL more, so that an empty file makes an array too.\n"
    "constexpr char kBytes[] = {\n    ${bytes}'\\0'};\n"
    "} // namespace\n\n"
    "std::string_view ${FUNCTION}() {\n"
    "    return {kBytes, sizeof kBytes - 1};\n"
    "}\n\n"
    "} // namespace vyx\n")
