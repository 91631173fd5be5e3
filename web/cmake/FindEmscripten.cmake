# Finds the emscripten compiler and what it needs to build the web page:
#   Emscripten_FOUND          em++, its CMake toolchain file and a node that
#                             runs emscripten's JavaScript tools
#   Emscripten_TOOLCHAIN      the toolchain file (Emscripten.cmake)
#   Emscripten_NODE_PATH      the folder of node modules emscripten's tools
#                             need (Debian keeps them in /usr/share/nodejs);
#                             empty when node finds them by itself
# EMSCRIPTEN_ROOT (a cache setting) names emscripten's folder when em++ is not
# on the PATH.
set(EMSCRIPTEN_ROOT "" CACHE PATH "The folder of emscripten (em++, cmake/), when not on the PATH")

find_program(Emscripten_EMXX em++ HINTS ${EMSCRIPTEN_ROOT})
find_program(Emscripten_NODE NAMES node nodejs)
set(Emscripten_TOOLCHAIN Emscripten_TOOLCHAIN-NOTFOUND)
set(Emscripten_NODE_PATH "")
set(_emscripten_node_ok FALSE)

if(Emscripten_EMXX AND Emscripten_NODE)
  # em++ is often a link to the python script in emscripten's own folder.
  get_filename_component(_emscripten_real ${Emscripten_EMXX} REALPATH)
  get_filename_component(_emscripten_dir ${_emscripten_real} DIRECTORY)
  foreach(_root ${EMSCRIPTEN_ROOT} ${_emscripten_dir} /usr/share/emscripten /usr/lib/emscripten)
    if(EXISTS ${_root}/cmake/Modules/Platform/Emscripten.cmake)
      set(Emscripten_TOOLCHAIN ${_root}/cmake/Modules/Platform/Emscripten.cmake)
      break()
    endif()
  endforeach()
  # Emscripten's optimizer needs the node module acorn.
  foreach(_modules "" $ENV{NODE_PATH} /usr/share/nodejs /usr/lib/nodejs)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${_modules}
                            ${Emscripten_NODE} -e "require.resolve('acorn')"
                    RESULT_VARIABLE _found OUTPUT_QUIET ERROR_QUIET)
    if(_found EQUAL 0)
      set(Emscripten_NODE_PATH ${_modules})
      set(_emscripten_node_ok TRUE)
      break()
    endif()
  endforeach()
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Emscripten REQUIRED_VARS Emscripten_EMXX Emscripten_TOOLCHAIN
                                  _emscripten_node_ok)
mark_as_advanced(Emscripten_EMXX Emscripten_NODE)
