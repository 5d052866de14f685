# Installs the build into a fresh prefix, with the check program, and runs
# the check from there: the installed tree must run on its own.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P RunInstalled.cmake
file(REMOVE_RECURSE "${PREFIX}")
foreach(component "" brevano_install_check)
  set(args --install "${BUILD_DIR}" --prefix "${PREFIX}")
  if(component)
    list(APPEND args --component ${component})
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" ${args} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${component})")
  endif()
endforeach()

file(GLOB libraries "${PREFIX}/lib*/libMx3DLib.so*")
if(NOT libraries)
  message(FATAL_ERROR "libMx3DLib.so is not in the installed tree")
endif()

# The web engine, the media and the printing are modules the programs load
# with their first page, sound, video or printout: they are installed, the
# engine with its probe, and no program links the engine itself, the media
# framework, the streaming library, the print support, nor the MIDI
# synthesizer or the old-picture decoder, loaded with their first use.
file(GLOB modules "${PREFIX}/lib*/libbrevano_webengine.so")
if(NOT modules OR NOT EXISTS "${PREFIX}/bin/webenginecheck")
  message(FATAL_ERROR "the web engine's module or its probe is not in the installed tree")
endif()
# Databases of the older desktop format are read by a helper program.
if(NOT EXISTS "${PREFIX}/bin/mdbconvert")
  message(FATAL_ERROR "the reader of older databases is not in the installed tree")
endif()
file(GLOB modules "${PREFIX}/lib*/libbrevano_media.so")
if(NOT modules)
  message(FATAL_ERROR "the media module is not in the installed tree")
endif()
file(GLOB modules "${PREFIX}/lib*/libbrevano_print.so")
if(NOT modules)
  message(FATAL_ERROR "the print module is not in the installed tree")
endif()
foreach(name OrvPlayer Orvanto text)
  if(EXISTS "${PREFIX}/bin/${name}")
    execute_process(COMMAND readelf -d "${PREFIX}/bin/${name}" OUTPUT_VARIABLE dynamic)
    if(dynamic MATCHES "WebEngine|Multimedia|gstreamer|fluidsynth|Magick|PrintSupport|cups")
      message(FATAL_ERROR "${name} links a library it should load with its first use:\n${dynamic}")
    endif()
  endif()
endforeach()

# Each program's help pages travel with it (the installer packs this folder).
foreach(pair Orvanto:Orvantoh Parcelon:Parcelo show:Show form:Form text:Text)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 help)
  if(EXISTS "${PREFIX}/bin/${name}" AND NOT EXISTS "${PREFIX}/share/brevano/Help/${help}/index.html")
    message(FATAL_ERROR "the help pages of ${name} are not in the installed tree")
  endif()
endforeach()

set(program "${PREFIX}/bin/brevano_install_check")
execute_process(COMMAND readelf -d "${program}" OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "\\$ORIGIN/\\.\\./lib")
  message(FATAL_ERROR "the installed program does not look for its libraries beside it:\n${dynamic}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${program}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^ok Brevano 8")
  message(FATAL_ERROR "the installed program failed (${rc}): ${out}${err}")
endif()
message(STATUS "${out}")
