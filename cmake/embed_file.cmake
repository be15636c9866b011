# Writes OUTPUT, a C++ file that defines `vexlo::embedded::SYMBOL` with the bytes of INPUT.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}
"// Generated from a data file at build time; do not edit.\n"
"#include <string_view>\n"
"namespace vexlo::embedded {\n"
"static const char ${SYMBOL}_bytes[] = {${bytes} '\\0'};\n"
"extern const std::string_view ${SYMBOL};\n"
"const std::string_view ${SYMBOL}(${SYMBOL}_bytes, ${size});\n"
"}\n")
