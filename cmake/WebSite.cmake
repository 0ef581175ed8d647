# The web build's output: build/web (ORBIT_WEB_SITE) holds the page and everything it loads, for any
# static server: orbit-hop.js, .wasm and .data (the scenes and assets), the page's own files and icons.
set(ORBIT_WEB_SITE "${PROJECT_BINARY_DIR}/site" CACHE PATH "Folder of the served web build")
file(MAKE_DIRECTORY ${ORBIT_WEB_SITE})
set_target_properties(orbit-hop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORBIT_WEB_SITE} SUFFIX .js)

file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scenes/* ${PROJECT_SOURCE_DIR}/assets/*)
# SHELL: keeps each --preload-file with its argument (CMake folds repeated options into one).
set(web_packaged "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/scenes@/content/scenes"
                 "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/content/assets")
string(JOIN "," web_exports _main _orbit_hop_dump_ui _orbit_hop_dump_state _orbit_hop_page_hidden _orbit_hop_back)
target_link_options(orbit-hop PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=${web_exports} -sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency
  -lidbfs.js ${web_packaged})
set_property(TARGET orbit-hop APPEND PROPERTY LINK_DEPENDS ${web_content})

file(GLOB web_page CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
# After every link, and whenever the page's own files change.
add_custom_target(web-page ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DSITE=${ORBIT_WEB_SITE}
          -P ${PROJECT_SOURCE_DIR}/cmake/WebSiteFiles.cmake
  DEPENDS orbit-hop ${web_page} ${PROJECT_SOURCE_DIR}/cmake/WebSiteFiles.cmake
  COMMENT "The page beside the game in ${ORBIT_WEB_SITE}")
