# vardeno_layer(<target> <folder> [BELOW <layer targets>...] [LINK <libraries>...] SOURCES <files>...)
#
# One layer of the application library: an object library of the sources in
# app/<folder>. It compiles with an include root that holds only its own folder
# and the folders of the layers named in BELOW (links in the build tree), so an
# include of a folder above does not resolve and does not build. LINK names the
# outside libraries the layer itself uses; a layer also takes those of the
# layers below it, so one below the widgets finds no Qt Widgets header either.
# The shared library App is made of every layer's objects.
function(vardeno_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "BELOW;LINK;SOURCES")
  add_library(${target} OBJECT ${LAYER_SOURCES})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON VARDENO_FOLDER ${folder})
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${root})
  set(folders ${folder})
  foreach(below IN LISTS LAYER_BELOW)
    get_target_property(below_folder ${below} VARDENO_FOLDER)
    list(APPEND folders ${below_folder})
  endforeach()
  foreach(allowed IN LISTS folders)
    if(NOT EXISTS ${root}/${allowed})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/app/${allowed} ${root}/${allowed} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${root} ${CMAKE_BINARY_DIR}/generated)
  # Object libraries pass on only what they use, never their objects.
  target_link_libraries(${target} PUBLIC ${LAYER_BELOW} ${LAYER_LINK})
  target_sources(App PRIVATE $<TARGET_OBJECTS:${target}>)
  target_link_libraries(App PUBLIC ${LAYER_LINK})
endfunction()
