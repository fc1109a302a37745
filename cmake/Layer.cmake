# A layer is one library built from every source under its folder. Classes
# register themselves from their own source files, so a layer is linked whole.
function(bracken_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  bracken_target_defaults(${name})
  bracken_layer_includes(${name} ${dir})
endfunction()

# Sources include each other as "layer/folder/file.h" from src/. A layer sees
# only its own folder and, through what it links, the layers below it, so an
# include that points the wrong way fails to compile. Each layer gets a folder
# of its own in the build tree holding one link, named as the layer, to its
# sources; that folder is the layer's include path.
function(bracken_layer_includes name dir)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(leaf ${dir} NAME)
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${leaf})
    file(CREATE_LINK ${dir} ${root}/${leaf} SYMBOLIC)
  endif()
  target_include_directories(${name} PUBLIC ${root})
endfunction()

function(bracken_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  foreach(lib ${ARGN})
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
  endforeach()
endfunction()
