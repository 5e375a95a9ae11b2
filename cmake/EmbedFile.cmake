# Run in script mode: turns INPUT into a C++ source that defines
#   std::string_view SYMBOL()
# returning the file's bytes, so a program without Qt resources still carries
# its data inside.
file(READ "${INPUT}" content HEX)
string(LENGTH "${content}" hex_length)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
math(EXPR byte_count "${hex_length} / 2")
file(WRITE "${OUTPUT}"
"// Generated from ${INPUT}; do not edit.\n#include <string_view>\n"
"namespace {\nconst unsigned char kBytes[] = {${bytes} 0};\n}\n"
"std::string_view ${SYMBOL}() { return {reinterpret_cast<const char*>(kBytes), ${byte_count}}; }\n")
