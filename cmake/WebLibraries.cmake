# The web build's libraries: the C ones built by tools/web_libs.sh into ORBIT_WEB_LIBS, the header-only
# ones from Debian's packages through a folder that links only their own include folders, so that the
# host's /usr/include never reaches emcc.
set(ORBIT_WEB_LIBS "" CACHE PATH "Folder of the web build's libraries (tools/web_libs.sh)")
if(NOT ORBIT_WEB_LIBS OR NOT EXISTS ${ORBIT_WEB_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "ORBIT_WEB_LIBS (${ORBIT_WEB_LIBS}) holds no web libraries: run ./build.sh web")
endif()
# Another library folder than last time: what was found in the old one is looked for again.
if(DEFINED ORBIT_WEB_LIBS_FOUND_IN AND NOT ORBIT_WEB_LIBS_FOUND_IN STREQUAL ORBIT_WEB_LIBS)
  foreach(var SDL2_image_DIR SDL2_ttf_DIR box2d_DIR freetype_DIR SQLite3_INCLUDE_DIR SQLite3_LIBRARY
              FREETYPE_INCLUDE_DIR_ft2build FREETYPE_INCLUDE_DIR_freetype2 FREETYPE_LIBRARY_RELEASE
              FREETYPE_LIBRARY_DEBUG)
    unset(${var} CACHE)
  endforeach()
endif()
set(ORBIT_WEB_LIBS_FOUND_IN ${ORBIT_WEB_LIBS} CACHE INTERNAL "The folder the web libraries were found in")
list(APPEND CMAKE_FIND_ROOT_PATH ${ORBIT_WEB_LIBS})
list(PREPEND CMAKE_PREFIX_PATH ${ORBIT_WEB_LIBS})
# Emscripten's sysroot has an SDL2 package file of its own that pulls in its download-only port.
set(SDL2_DIR ${ORBIT_WEB_LIBS}/lib/cmake/SDL2 CACHE PATH "SDL2's package file (the web libraries')" FORCE)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
# The static libraries go by the names the desktop's shared ones have.
foreach(lib SDL2 SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
# Emscripten's own OpenAL, over Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
target_include_directories(OpenAL::OpenAL SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/web-include)
add_library(Threads::Threads INTERFACE IMPORTED)

set(web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
# AL: OpenAL Soft's headers, whose extension header names what the audio device asks for (Web Audio
# has none of those extensions and says so at run time); emscripten's library implements the rest.
foreach(dir nlohmann glm CLI AL)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: ./build.sh web installs its package")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${web_include}/${dir} SYMBOLIC)
endforeach()
foreach(target nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${web_include})
endforeach()
