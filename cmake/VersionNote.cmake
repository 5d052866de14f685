# The version note of the suite's programs and shared libraries: an ELF note
# of owner "Brevano", type 1, holding four 32-bit words (major, minor, build,
# revision), which the installer reads to replace a file only by a newer one.
#
#   brevano_version_note(target [VERSION a.b.c.d])   one target
#   brevano_version_notes()                          every program and shared
#                                                    library of the tree
#
# Targets without a version of their own get BREVANO_FILE_VERSION.

set(BREVANO_FILE_VERSION "${PROJECT_VERSION}" CACHE STRING
    "Version stamped on the suite's programs and shared libraries (a.b.c.d)")

function(brevano_version_note target)
  cmake_parse_arguments(V "" "VERSION" "" ${ARGN})
  if(NOT V_VERSION)
    set(V_VERSION "${BREVANO_FILE_VERSION}")
  endif()
  get_target_property(stamped ${target} BREVANO_VERSION_NOTE)
  if(stamped)
    return()
  endif()
  string(REPLACE "." ";" parts "${V_VERSION}")
  list(LENGTH parts count)
  while(count LESS 4)
    list(APPEND parts 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(GET parts 0 major)
  list(GET parts 1 minor)
  list(GET parts 2 build)
  list(GET parts 3 revision)
  foreach(part ${major} ${minor} ${build} ${revision})
    if(NOT part MATCHES "^[0-9]+$" OR part GREATER 65535)
      message(FATAL_ERROR "version ${V_VERSION} of ${target}: four numbers of 0 to 65535")
    endif()
  endforeach()
  set(source "${CMAKE_BINARY_DIR}/version_notes/note_${major}_${minor}_${build}_${revision}.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}"
"// Written by cmake/VersionNote.cmake: the version note ${major}.${minor}.${build}.${revision}.
__asm__(\".pushsection .note.brevano.version,\\\"a\\\",@note\\n\"
        \".balign 4\\n\"
        \".long 8\\n\"
        \".long 16\\n\"
        \".long 1\\n\"
        \".asciz \\\"Brevano\\\"\\n\"
        \".balign 4\\n\"
        \".long ${major}, ${minor}, ${build}, ${revision}\\n\"
        \".popsection\\n\");
")
  endif()
  target_sources(${target} PRIVATE "${source}")
  set_target_properties(${target} PROPERTIES BREVANO_VERSION_NOTE "${major}.${minor}.${build}.${revision}")
endfunction()

function(brevano_collect_targets var dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    brevano_collect_targets(more "${sub}")
    list(APPEND targets ${more})
  endforeach()
  set(${var} ${targets} PARENT_SCOPE)
endfunction()

function(brevano_version_notes)
  brevano_collect_targets(targets "${PROJECT_SOURCE_DIR}")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      brevano_version_note(${target})
    endif()
  endforeach()
endfunction()
