# Run by CPack after the install into its staging folder, before the package is
# made: strips the program the way dh_strip does, debugging symbols and the
# compiler's notes included.
set(program "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_TARVOLIX_STRIPPED}")
if(NOT EXISTS "${program}")
  message(FATAL_ERROR "no program to strip at ${program}")
endif()
execute_process(
  COMMAND "${CPACK_TARVOLIX_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
  COMMAND_ERROR_IS_FATAL ANY
)
