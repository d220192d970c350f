# Values of a desktop entry's keys, escaped the way desktop files want them, for the
# program's path in Exec and TryExec.

# A string value: a backslash is doubled, and a newline, a tab and a carriage
# return are written as \n, \t and \r.
function(tarvolix_desktop_string value out)
  string(REPLACE "\\" "\\\\" escaped "${value}")
  string(REPLACE "\n" "\\n" escaped "${escaped}")
  string(REPLACE "\t" "\\t" escaped "${escaped}")
  string(REPLACE "\r" "\\r" escaped "${escaped}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# The path as the one argument of an Exec line. An argument holding a reserved
# character (a space, a quote, $ and the like) is quoted, and inside the
# quotes ", `, $ and \ are escaped with a backslash; a % is doubled, since a
# lone one starts a field code. The line is a string value as well, escaped
# once more on top, so a backslash in the path becomes four.
function(tarvolix_desktop_exec path out)
  set(argument "${path}")
  string(REPLACE "\\" "\\\\" argument "${argument}")
  string(REPLACE "\"" "\\\"" argument "${argument}")
  string(REPLACE "`" "\\`" argument "${argument}")
  string(REPLACE "$" "\\$" argument "${argument}")
  string(REPLACE "%" "%%" argument "${argument}")
  if(path MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    set(argument "\"${argument}\"")
  endif()
  tarvolix_desktop_string("${argument}" escaped)
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()
