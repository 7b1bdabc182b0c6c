# Installs the build into a fresh prefix and checks the installation: the
# files a desktop and the program need are there, no source or build folder
# is written into the program or its module, and, run from the prefix's bin
# folder, the probe finds the module and data files and starts the program.
#   cmake -D BUILD=<build> -D SOURCES=<sources> -D PREFIX=<prefix> -D PROBE=<probe> -P InstallCheck.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "cmake --install failed:\n${log}")
endif()

set(program ${PREFIX}/bin/ZentScreen)
file(GLOB_RECURSE module ${PREFIX}/*/zentscreen/libzentsound.so)
foreach(needed ${program} ${module}
        ${PREFIX}/share/zentscreen/r.nrsc
        ${PREFIX}/share/applications/zentscreen.desktop
        ${PREFIX}/share/icons/hicolor/scalable/apps/zentscreen.svg
        ${PREFIX}/share/icons/hicolor/48x48/apps/zentscreen.png)
  if(NOT EXISTS ${needed})
    message(FATAL_ERROR "not installed: ${needed}")
  endif()
endforeach()
string(FIND "${module}" "${PREFIX}/lib" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "the sound module is not in the library folder: ${module}")
endif()

# What `strings` (and `strings -el`, for Qt's UTF-16 literals) would show.
foreach(binary ${program} ${module})
  foreach(folder ${SOURCES} ${BUILD})
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" pattern "${folder}")
    foreach(encoding UTF-8 UTF-16LE)
      file(STRINGS ${binary} found REGEX "${pattern}" ENCODING ${encoding} LIMIT_COUNT 1)
      if(found)
        message(FATAL_ERROR "${binary} holds the folder ${folder}: ${found}")
      endif()
    endforeach()
  endforeach()
endforeach()

get_filename_component(probe_name ${PROBE} NAME)
file(COPY ${PROBE} DESTINATION ${PREFIX}/bin)
execute_process(COMMAND ${PREFIX}/bin/${probe_name} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${probe_name} failed in the installation")
endif()
file(REMOVE_RECURSE ${PREFIX})
