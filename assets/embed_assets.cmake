# Writes a C++ source holding the given BMP files as byte arrays, one accessor each.
# Run as: cmake -DOUTPUT=<file.cpp> -DASSETS="<Function>=<file.bmp>|..." -P embed_assets.cmake
set(body "// Made by embed_assets.cmake from the BMP files in assets/; do not edit.\n")
string(APPEND body "#include \"embedded_assets.h\"\n\nnamespace tarvolix::assets {\n\nnamespace {\n")
set(accessors "")
string(REPLACE "|" ";" assets "${ASSETS}")
foreach(entry IN LISTS assets)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 function)
  list(GET parts 1 file)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Break the one long line every 24 bytes so compilers and editors stay happy.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n  " bytes "${bytes}")
  string(APPEND body "\nconstexpr std::uint8_t k${function}[] = {\n  ${bytes}\n};\n")
  string(APPEND accessors "\nstd::span<const std::uint8_t> ${function}() { return k${function}; }\n")
endforeach()
string(APPEND body "\n}  // namespace\n${accessors}\n}  // namespace tarvolix::assets\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
# Only touch the source when the bytes changed, so a re-run does not rebuild.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
