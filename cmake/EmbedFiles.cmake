# tarvolix_embed_files(<source.cpp> HEADER <header> NAMESPACE <ns> [LOOKUP <function>]
#                      FILES <name>=<file> ...)
# Makes <source.cpp> at build time from the files (see embed_files.cmake),
# again whenever one of them changes.
set(TARVOLIX_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake)

function(tarvolix_embed_files output)
  cmake_parse_arguments(PARSE_ARGV 1 EMBED "" "HEADER;NAMESPACE;LOOKUP" "FILES")
  set(paths ${EMBED_FILES})
  list(TRANSFORM paths REPLACE "^[^=]+=" "")
  # '|' rather than ';' keeps the list one argument on the command line.
  list(JOIN EMBED_FILES "|" files_arg)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DHEADER=${EMBED_HEADER}" "-DNAMESPACE=${EMBED_NAMESPACE}"
            "-DLOOKUP=${EMBED_LOOKUP}" "-DFILES=${files_arg}" -P ${TARVOLIX_EMBED_SCRIPT}
    DEPENDS ${paths} ${TARVOLIX_EMBED_SCRIPT}
    COMMENT "Embedding ${EMBED_HEADER}"
    VERBATIM
  )
endfunction()
