# Checks that every repository path a document names in backquotes exists.
#   cmake -DROOT=<repository> -DDOCUMENTS="README.md;ENGINEERS.md" -P DocumentedPaths.cmake
# A name counts as a repository path when it has a folder and its first folder
# is one of the repository's own, or when it is a bare ".md" or ".sh" name (a
# file at the top). Paths into the build folder, patterns ("<x>", "*") and
# host paths are not the repository's and are left alone. The first word of a
# quoted command line ("./run.sh show [slide]") is its path.
if(NOT ROOT OR NOT DOCUMENTS)
  message(FATAL_ERROR "ROOT and DOCUMENTS are needed")
endif()

file(GLOB entries RELATIVE "${ROOT}" "${ROOT}/*")
set(folders "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${ROOT}/${entry}" AND NOT entry MATCHES "^(\\.|build)")
    list(APPEND folders "${entry}")
  endif()
endforeach()

set(missing "")
set(checked 0)
foreach(document IN LISTS DOCUMENTS)
  if(NOT EXISTS "${ROOT}/${document}")
    list(APPEND missing "${document} (the document itself)")
    continue()
  endif()
  file(READ "${ROOT}/${document}" text)
  # Fenced blocks are commands, not names.
  string(REGEX REPLACE "```[^`]*```" "" text "${text}")
  string(REGEX MATCHALL "`[^`\n]+`" spans "${text}")
  foreach(span IN LISTS spans)
    string(REGEX REPLACE "^`([^` ]+).*`$" "\\1" name "${span}")
    string(REGEX REPLACE "^\\./" "" name "${name}")
    string(REGEX REPLACE "[:,;.]+$" "" name "${name}")
    if(name MATCHES "[<>*$~\\\\]" OR name MATCHES "^/" OR name MATCHES "://")
      continue()
    endif()
    if(name MATCHES "^([^/]+)/")
      list(FIND folders "${CMAKE_MATCH_1}" known)
      if(known EQUAL -1)
        continue()
      endif()
    elseif(NOT name MATCHES "^[A-Za-z0-9_.-]+\\.(md|sh)$")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    if(NOT EXISTS "${ROOT}/${name}")
      list(APPEND missing "${document}: ${name}")
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES missing)
if(missing)
  list(JOIN missing "\n  " lines)
  message(FATAL_ERROR "Paths named that the repository does not have:\n  ${lines}")
endif()
message(STATUS "${checked} names checked")
