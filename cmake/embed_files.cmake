# Writes a C++ source that holds files as byte arrays, compiled into the program.
# Run as: cmake -DOUTPUT=<file.cpp> -DHEADER=<header> -DNAMESPACE=<ns> -DFILES="<name>=<file>|..."
#               [-DLOOKUP=<function>] -P embed_files.cmake
# Each file gets a function <name>() that returns its bytes; with LOOKUP, one
# function <LOOKUP>(name) finds the bytes of a file by its name instead (empty
# for a name it does not know). The header declares the functions.
set(body "// Made by embed_files.cmake; do not edit.\n")
string(APPEND body "#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n\nnamespace {\n")
string(REPEAT "0x[0-9a-f][0-9a-f]," 24 line_of_bytes)
set(functions "")
set(lookup "")
string(REPLACE "|" ";" files "${FILES}")
foreach(entry IN LISTS files)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # A line of 24 bytes at a time, so compilers and editors stay happy (CMake's
  # expressions have no counted repeats: the pattern is written out 24 times).
  string(REGEX REPLACE "(${line_of_bytes})" "\\1\n  " bytes "${bytes}")
  string(APPEND body "\nconstexpr std::uint8_t k_${name}[] = {\n  ${bytes}\n};\n")
  string(APPEND functions "\nstd::span<const std::uint8_t> ${name}() { return k_${name}; }\n")
  string(APPEND lookup "  if (name == \"${name}\") return k_${name};\n")
endforeach()
string(APPEND body "\n}  // namespace\n")
if(LOOKUP)
  string(APPEND body "\nstd::span<const std::uint8_t> ${LOOKUP}(std::string_view name) {\n${lookup}  return {};\n}\n")
else()
  string(APPEND body "${functions}")
endif()
string(APPEND body "\n}  // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
# Only touch the source when the bytes changed, so a re-run does not rebuild.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
