# velinor_library(<name> FOLDER <folder under src> SOURCES ... [DEPENDS <libraries>...]
#                 [PRIVATE_DEPENDS <libraries>...])
#
# A library of the program whose headers are included as "<folder>/Header.h".
# Each library gets an include root of its own that holds only its folder (a
# link in the build tree), and it sees the roots of the libraries it depends
# on, so a header of a library above it, or of one beside it that it does not
# name, is not found: an upward include fails to compile.
function(velinor_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "SOURCES;DEPENDS;PRIVATE_DEPENDS")
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${arg_FOLDER} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${arg_FOLDER})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${arg_FOLDER} ${root}/${arg_FOLDER} SYMBOLIC)
  endif()
  # The headers too, so that moc sees the classes declared only there.
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${arg_FOLDER}/*.h)
  add_library(${name} STATIC ${arg_SOURCES} ${headers})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS})
endfunction()
