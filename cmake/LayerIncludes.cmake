# Each layer sees only itself and the layers below it. A layer's headers are reached as
# "engine/...", "game/..." through a folder of links in the build tree, so engine code that
# tries to include "game/..." does not compile.
function(velm_layer_include_dir layer out_var)
  set(dir ${CMAKE_BINARY_DIR}/layer-include/${layer})
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${dir}/${layer})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer} ${dir}/${layer} SYMBOLIC)
  endif()
  set(${out_var} ${dir} PARENT_SCOPE)
endfunction()

# Collects the .cpp files below a folder, skipping the folders named in EXCLUDE.
function(velm_collect_sources out_var root)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${root}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER found EXCLUDE REGEX "^${root}/${ex}/")
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()
