# Writes a C++ source holding the given sound texts, found by file name.
# Run as: cmake -DOUTPUT=<file.cpp> -DSOUNDS="<name>=<file.txt>|..." -P embed_sound_texts.cmake
set(body "// Made by embed_sound_texts.cmake from assets/sound; do not edit.\n")
string(APPEND body "#include \"embedded_sound_texts.h\"\n\nnamespace tarvolix {\n\nnamespace {\n")
set(lookup "")
string(REPLACE "|" ";" sounds "${SOUNDS}")
foreach(entry IN LISTS sounds)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  file(READ "${file}" hex HEX)
  # Bytes rather than a raw string: no text in a file can end the literal early.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n  " bytes "${bytes}")
  string(APPEND body "\nconstexpr char k_${name}[] = {\n  ${bytes}\n};\n")
  string(APPEND lookup "  if (name == \"${name}\") return {k_${name}, sizeof k_${name}};\n")
endforeach()
string(APPEND body "\n}  // namespace\n\nstd::string_view EmbeddedSoundText(std::string_view name) {\n${lookup}  return {};\n}\n")
string(APPEND body "\n}  // namespace tarvolix\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
# Only touch the source when the texts changed, so a re-run does not rebuild.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
