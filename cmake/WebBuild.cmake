# The web build (emcmake, from scripts/web): the same sources as the native build, linked
# statically against the libraries scripts/web built from Debian's source packages into
# PT_WEB_PREFIX (with links to the header-only GLM, nlohmann-json and stb). Two programs: the page's (WebGL2, the data folder in IndexedDB, content
# preloaded) and a node one for headless runs with the machine's files (tests).
if(NOT PT_WEB_PREFIX)
  message(FATAL_ERROR "PT_WEB_PREFIX (the libraries built for the web) is not set: build through scripts/web")
endif()

set(PT_WEB_COMPAT ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
file(GLOB_RECURSE PT_WEB_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/foundation/*.cpp src/tweening/*.cpp src/loot/*.cpp src/spawning/*.cpp src/world/*.cpp
  src/player/*.cpp src/meta/*.cpp src/ui/*.cpp src/audio/*.cpp src/utilities/*.cpp src/app/*.cpp)
# fontconfig and ALSA do not exist in the browser: the web folder has their counterparts.
list(FILTER PT_WEB_SOURCES EXCLUDE REGEX ".*/(app/main|render/SystemFonts|audio/AlsaMessages)\\.cpp$")

add_library(game_web STATIC ${PT_WEB_SOURCES})
target_include_directories(game_web PUBLIC src)
target_include_directories(game_web SYSTEM PUBLIC ${PT_WEB_COMPAT} ${PT_WEB_PREFIX}/include ${PT_WEB_PREFIX}/include/SDL2
                           ${PT_WEB_PREFIX}/include/bullet)
target_compile_options(game_web PUBLIC -fexceptions "SHELL:-include ${PT_WEB_COMPAT}/Portability.h")
target_compile_definitions(game_web PUBLIC PT_CONTENT_DIR="/content" PT_WEB=1)
set_source_files_properties(src/platform/app/Application.cpp PROPERTIES COMPILE_DEFINITIONS
                            PT_VERSION="${PROJECT_VERSION}")
set(PT_COMMON_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
    <string_view> <typeindex> <unordered_map> <utility> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
target_precompile_headers(game_web PRIVATE ${PT_COMMON_HEADERS})
set(PT_WEB_LIBS ${PT_WEB_PREFIX}/lib/libSDL2_ttf.a ${PT_WEB_PREFIX}/lib/libfreetype.a
    ${PT_WEB_PREFIX}/lib/libSDL2_mixer.a ${PT_WEB_PREFIX}/lib/libSDL2.a
    ${PT_WEB_PREFIX}/lib/libBulletDynamics.a ${PT_WEB_PREFIX}/lib/libBulletCollision.a
    ${PT_WEB_PREFIX}/lib/libLinearMath.a ${PT_WEB_PREFIX}/lib/libsqlite3.a)
# SDL 2.26's audio needs these two of emscripten's JavaScript helpers; a file keeps their '$' from the shell.
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# The game's heap peaks at 19 MB headless through the whole town and stays within 32 MB in the browser: it
# starts at 32 MB and grows when a run needs more.
set(PT_WEB_LINK -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432 -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json)

# The page's program: build-web/site/parcel-town.{js,wasm,data} beside the page from web/.
set(PT_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(parcel-town src/app/main.cpp)
target_link_libraries(parcel-town PRIVATE game_web ${PT_WEB_LIBS})
target_link_options(parcel-town PRIVATE ${PT_WEB_LINK} -sENVIRONMENT=web
                    -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]
                    -sEXPORTED_FUNCTIONS=[_main,_pt_web_commit_prefs,_pt_web_state]
                    -lidbfs.js "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
                    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
                    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
                    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf@/fonts/DejaVuSans-Oblique.ttf"
                    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf@/fonts/DejaVuSans-BoldOblique.ttf")
set_target_properties(parcel-town PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PT_SITE})
file(GLOB PT_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
foreach(page_file ${PT_PAGE_FILES})
  get_filename_component(page_name ${page_file} NAME)
  configure_file(${page_file} ${PT_SITE}/${page_name} COPYONLY)
endforeach()
add_custom_command(OUTPUT ${PT_SITE}/icon-192.png ${PT_SITE}/icon-512.png
                   COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/make_icons.py ${PT_SITE}
                   DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/make_icons.py)
add_custom_target(web_icons ALL DEPENDS ${PT_SITE}/icon-192.png ${PT_SITE}/icon-512.png)

# The node program: headless runs on the machine's own files (NODERAWFS), for tests.
add_executable(parcel-town-node src/app/main.cpp)
target_link_libraries(parcel-town-node PRIVATE game_web ${PT_WEB_LIBS})
target_link_options(parcel-town-node PRIVATE ${PT_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sWASM_ASYNC_COMPILATION=0)
