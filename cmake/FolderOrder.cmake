# The folders of a layer stand in groups from the ground up. A source file may
# include the folders of its own group and of the groups below it, never one
# above: the build runs this check before it compiles the layer, and a wrong
# include fails it with the file, the line and the rule it breaks.
#
# bracken_folder_order(target GROUPS GROUP... [UPWARD "FILE FOLDER"...])
# declares the order for the layer that `target` builds from the current source
# folder; each GROUP is a list of folder names separated by spaces, lowest
# first. Every folder of the layer must stand in one group. UPWARD names the
# few files, relative to the layer's folder, whose includes of a higher folder
# are still to be turned round; an entry that no longer includes upward fails
# the check too, so that the list only shrinks.
function(bracken_folder_order target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "GROUPS;UPWARD")
  set(order ${CMAKE_CURRENT_BINARY_DIR}/${target}-folder-order.txt)
  set(lines ${arg_GROUPS})
  foreach(entry IN LISTS arg_UPWARD)
    list(APPEND lines "upward ${entry}")
  endforeach()
  string(JOIN "\n" text ${lines})
  file(CONFIGURE OUTPUT ${order} CONTENT "${text}\n" @ONLY)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-folder-order.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_SOURCE_DIR} -DORDER=${order} -DSTAMP=${stamp} -P
            ${PROJECT_SOURCE_DIR}/cmake/CheckFolderOrder.cmake
    DEPENDS ${sources} ${order} ${PROJECT_SOURCE_DIR}/cmake/CheckFolderOrder.cmake
    COMMENT "Checking the order of ${target}'s folders"
    VERBATIM)
  add_custom_target(${target}-folder-order DEPENDS ${stamp})
  add_dependencies(${target} ${target}-folder-order)
endfunction()
