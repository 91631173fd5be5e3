# How every target of the project is declared: the options target that carries
# the compile and link options, and one function per kind of target.

# floodfreq::options: the compile and link options of every target of the
# project, linked PRIVATE by each (the functions below do it).
add_library(floodfreq_options INTERFACE)
add_library(floodfreq::options ALIAS floodfreq_options)
target_compile_features(floodfreq_options INTERFACE cxx_std_20)
# The arithmetic is single precision in a fixed order: the compiler must neither
# fuse multiplications into additions nor reorder them.
target_compile_options(floodfreq_options INTERFACE -ffp-contract=off -fno-fast-math
                                                   -Wall -Wextra -Wpedantic)
# g++ 12 warns, when it inlines at -O3, of overlapping copies inside the
# standard library's own string concatenation ("text" + a std::string) that
# cannot happen; that warning is off with that compiler alone.
target_compile_options(floodfreq_options INTERFACE
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
if(FLOODFREQ_WERROR)
  target_compile_options(floodfreq_options INTERFACE -Werror)
endif()
# The hardening that Debian's packages have, in the optimised builds without
# sanitizers (fortified C library calls need the optimiser): calls with sizes
# known to overflow end the program, and relocations are bound and made
# read-only at start.
if(NOT FLOODFREQ_SANITIZE AND NOT FLOODFREQ_FUZZ)
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  target_compile_options(floodfreq_options INTERFACE
                         $<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
  target_link_options(floodfreq_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
if(FLOODFREQ_SANITIZE)
  target_compile_options(floodfreq_options INTERFACE -fsanitize=${FLOODFREQ_SANITIZE}
                                                     -fno-sanitize-recover=all
                                                     -fno-omit-frame-pointer)
  target_link_options(floodfreq_options INTERFACE -fsanitize=${FLOODFREQ_SANITIZE})
endif()
if(FLOODFREQ_FUZZ)
  # Coverage feedback for the fuzzing engine in all code; only the fuzz targets
  # link the engine itself.
  target_compile_options(floodfreq_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# floodfreq_library(NAME SOURCE...): the static library NAME of one folder, also
# known as floodfreq::NAME. Its headers are included by their path from the top
# of the tree ("textio/channel.h"); its code is position independent, so that a
# shared module may link it.
function(floodfreq_library name)
  add_library(${name} STATIC ${ARGN})
  add_library(floodfreq::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE floodfreq::options)
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# floodfreq_executable(NAME SOURCE...): an executable of the build that is not
# installed (tools, benchmarks, test helpers).
function(floodfreq_executable name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE floodfreq::options)
endfunction()

# floodfreq_program(NAME SOURCE...): a program of the project, built at the top
# of the build folder and installed to bin/. Its manual page is
# packaging/NAME.1.in, which packaging/ installs beside it.
function(floodfreq_program name)
  floodfreq_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  # A program that a narrower build (`make run`) left out is not an install
  # failure: packaging/ says that it was not installed.
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)
  set_property(GLOBAL APPEND PROPERTY FLOODFREQ_PROGRAMS ${name})
  floodfreq_package_part(${name})
endfunction()

# floodfreq_package_part(PART): PART (a program, a module, a page) is configured
# and installs its files; the lines "[PART] PATH" of packaging/package_files.txt
# are then among the files that an install and the package must hold.
function(floodfreq_package_part part)
  set_property(GLOBAL APPEND PROPERTY FLOODFREQ_PACKAGE_PARTS ${part})
endfunction()

# floodfreq_package_depends(PACKAGE DEPENDENCY...): the Debian package depends
# on DEPENDENCY... ("python3 (>= 3.11~)") beyond the libraries its programs
# link, for files that no library dependency covers (a Python module needs
# the interpreter it was built for); PACKAGE is the package they name.
function(floodfreq_package_depends package)
  set_property(GLOBAL APPEND PROPERTY FLOODFREQ_PACKAGE_DEPENDS_PACKAGES ${package})
  set_property(GLOBAL APPEND PROPERTY FLOODFREQ_PACKAGE_DEPENDS ${ARGN})
endfunction()

# floodfreq_skipped(WHAT NEEDS COMMAND): says in one line of the configure step
# that WHAT is left out for want of NEEDS, and the command that adds it.
function(floodfreq_skipped what needs command)
  message(NOTICE "-- ${what} skipped (needs ${needs}); to add: ${command}")
endfunction()

# floodfreq_skipped_program(NAME NEEDS COMMAND): as floodfreq_skipped, for a
# program; the install then says that NAME is not installed, and why.
function(floodfreq_skipped_program name needs command)
  floodfreq_skipped(${name} "${needs}" "${command}")
  set_property(GLOBAL APPEND PROPERTY FLOODFREQ_SKIPPED_PROGRAMS "${name}|${needs}|${command}")
endfunction()

# floodfreq_unit_test(NAME LIBRARY...): the unit test NAME.cpp beside the code
# it tests, linked with the libraries named, run by CTest.
function(floodfreq_unit_test name)
  if(FLOODFREQ_TESTS AND GTest_FOUND)
    floodfreq_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# floodfreq_check_targets(): stops the configure step when a target built from
# the project's sources does not link floodfreq::options; called last.
function(floodfreq_check_targets)
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if(NOT "floodfreq::options" IN_LIST libraries)
          message(FATAL_ERROR "${target} (in ${folder}) does not link floodfreq::options; declare "
                              "it with floodfreq_library, floodfreq_program or "
                              "floodfreq_executable, or link floodfreq::options PRIVATE")
        endif()
      endif()
    endforeach()
  endwhile()
endfunction()
