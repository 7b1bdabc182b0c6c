# Where an installation puts the program's files, and what keeps the build
# folder out of the program. Included before the sources; the install rules
# themselves are in Install.cmake, at the end.
#
# The program finds its module and data files relative to its own folder:
# beside it in the build tree, and through these paths (from the installed
# program's folder to the others) once installed. So the prefix may be
# chosen at install time (`cmake --install build --prefix <folder>`) and
# the installation moved, and nothing it loads depends on where it was built.
include(GNUInstallDirs)
set(ZENT_INSTALL_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/zentscreen)
set(ZENT_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zentscreen)
file(RELATIVE_PATH ZENT_MODULE_DIR_FROM_PROGRAM
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${ZENT_INSTALL_MODULE_DIR})
file(RELATIVE_PATH ZENT_DATA_DIR_FROM_PROGRAM
     ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${ZENT_INSTALL_DATA_DIR})

# Source and build folders would otherwise stay in the objects' debug
# information and file names: debug information then names the sources
# from the build folder, as the compiler saw them.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  file(RELATIVE_PATH zent_sources_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  if(NOT zent_sources_from_build)
    set(zent_sources_from_build .)
  endif()
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=${zent_sources_from_build}
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()
