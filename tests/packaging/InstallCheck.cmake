# Installs the build into a fresh prefix and checks the installation: the
# files a desktop and the program need are there and, run from the prefix's
# bin folder, the probe finds no source or build folder written into the
# program or its module, finds the module and data files and starts the
# program.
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

get_filename_component(probe_name ${PROBE} NAME)
file(COPY ${PROBE} DESTINATION ${PREFIX}/bin)
# The probe also looks for the source and build folders in the program and
# its module.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ZENT_SOURCE_FOLDER=${SOURCES} ZENT_BUILD_FOLDER=${BUILD}
                        ${PREFIX}/bin/${probe_name}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${probe_name} failed in the installation")
endif()
file(REMOVE_RECURSE ${PREFIX})
