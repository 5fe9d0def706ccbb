# The web build (Emscripten): build/web/larkspin.html, the game as one page with its scenes, font
# and WebAssembly inside, and build/web/larkspin.js, the headless runner for node. Built by
# scripts/web; LARKSPIN_WEB_DEPS names the prefix that scripts/web-deps fills with SQLite, SDL2
# and SDL2_mixer built for Emscripten.

set(LARKSPIN_WEB_DEPS "" CACHE PATH "Prefix with the Emscripten builds of SQLite, SDL2 and SDL2_mixer")
if(NOT EXISTS "${LARKSPIN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "LARKSPIN_WEB_DEPS (${LARKSPIN_WEB_DEPS}): no lib/libSDL2.a; run scripts/web-deps")
endif()

# Debian's header-only libraries, one folder each: the rest of /usr/include is glibc's, which
# must not shadow Emscripten's own C library.
set(LARKSPIN_WEB_HEADERS ${CMAKE_BINARY_DIR}/debian-headers)
foreach(folder glm nlohmann fmt spdlog CLI)
  file(MAKE_DIRECTORY ${LARKSPIN_WEB_HEADERS})
  if(NOT EXISTS ${LARKSPIN_WEB_HEADERS}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${LARKSPIN_WEB_HEADERS}/${folder} SYMBOLIC)
  endif()
endforeach()

set(LARKSPIN_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(LARKSPIN_WEB_FLAGS -fexceptions)

add_library(larkspin_web_deps INTERFACE)
target_include_directories(larkspin_web_deps SYSTEM INTERFACE ${LARKSPIN_WEB_HEADERS}
  ${LARKSPIN_WEB_DEPS}/include ${LARKSPIN_WEB_DEPS}/include/SDL2 /usr/include/stb)
target_compile_definitions(larkspin_web_deps INTERFACE FMT_HEADER_ONLY)
target_compile_options(larkspin_web_deps INTERFACE ${LARKSPIN_WEB_FLAGS}
  # libc++ 14 keeps the coroutine names in std::experimental (see platform/sequences/coroutine.h).
  -Wno-deprecated-experimental-coroutine)
target_link_libraries(larkspin_web_deps INTERFACE ${LARKSPIN_WEB_DEPS}/lib/libsqlite3.a)

# The engine, the game and the headless runner, as in the native build, without the process
# spawner (the browser opens links itself).
file(GLOB_RECURSE LARKSPIN_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
list(APPEND LARKSPIN_CORE_SOURCES ${LARKSPIN_APP_SOURCES})
list(REMOVE_ITEM LARKSPIN_CORE_SOURCES ${PROJECT_SOURCE_DIR}/src/app/main.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/services/posix_spawner.cpp)
list(FILTER LARKSPIN_CORE_SOURCES EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/app/(desktop|web)/")
add_library(larkspin_core STATIC ${LARKSPIN_CORE_SOURCES})
target_include_directories(larkspin_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(larkspin_core PUBLIC
  LARKSPIN_VERSION="${PROJECT_VERSION}"
  LARKSPIN_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
  SPDLOG_FMT_EXTERNAL GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(larkspin_core PUBLIC larkspin_web_deps)
larkspin_warnings(larkspin_core)
larkspin_unity(larkspin_core)

# The windowed game on SDL2 and WebGL 2, with the page's own pieces from src/app/web.
file(GLOB_RECURSE LARKSPIN_DESKTOP_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/app/desktop/*.cpp ${PROJECT_SOURCE_DIR}/src/app/web/*.cpp)
add_library(larkspin_desktop STATIC ${LARKSPIN_DESKTOP_SOURCES})
target_include_directories(larkspin_desktop SYSTEM PUBLIC ${PROJECT_SOURCE_DIR}/src/app/web/gl)
target_link_libraries(larkspin_desktop PUBLIC larkspin_core
  ${LARKSPIN_WEB_DEPS}/lib/libSDL2_mixer.a ${LARKSPIN_WEB_DEPS}/lib/libSDL2.a)
larkspin_warnings(larkspin_desktop)
larkspin_unity(larkspin_desktop)

# Debian's stb ships its implementations compiled for the machine; the web build compiles them
# here, as the library's own code, without the game's warnings. The font packs its glyphs with
# the rectangle packer, as Debian's build does, so that the page's atlas is the desktop's.
file(WRITE ${CMAKE_BINARY_DIR}/stb_implementations.cpp
  "#define STB_RECT_PACK_IMPLEMENTATION\n#include <stb_rect_pack.h>\n"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb_truetype.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(larkspin_web_stb STATIC ${CMAKE_BINARY_DIR}/stb_implementations.cpp)
target_include_directories(larkspin_web_stb SYSTEM PRIVATE /usr/include/stb)
target_compile_options(larkspin_web_stb PRIVATE -w)
target_link_libraries(larkspin_desktop PUBLIC larkspin_web_stb)

# SDL's audio and timers call these from JavaScript; a file keeps their '$' from the shell.
file(WRITE ${CMAKE_BINARY_DIR}/library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(LARKSPIN_WEB_LINK ${LARKSPIN_WEB_FLAGS} -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_functions.json
  --js-library ${PROJECT_SOURCE_DIR}/web/page_library.js)

# The page: its shell (whose style fits the canvas to the screen), the script that keeps the
# saves, and the files the game reads, at the paths it reads them from.
set(LARKSPIN_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/web)
add_executable(larkspin_page ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
set_target_properties(larkspin_page PROPERTIES OUTPUT_NAME larkspin SUFFIX .html
  LINK_DEPENDS "${LARKSPIN_WEB_PAGE_DIR}/shell.html;${LARKSPIN_WEB_PAGE_DIR}/page.js;${LARKSPIN_WEB_PAGE_DIR}/page_library.js")
target_link_libraries(larkspin_page PRIVATE larkspin_desktop)
target_link_options(larkspin_page PRIVATE ${LARKSPIN_WEB_LINK} -sMINIFY_HTML=0 -lidbfs.js
  --shell-file ${LARKSPIN_WEB_PAGE_DIR}/shell.html --pre-js ${LARKSPIN_WEB_PAGE_DIR}/page.js
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,UTF8ToString]"
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/assets@${PROJECT_SOURCE_DIR}/assets"
  "SHELL:--embed-file ${LARKSPIN_FONT}@${LARKSPIN_FONT}")
larkspin_warnings(larkspin_page)

# The headless runner: node reads the scenes and writes traces on the real file system.
add_executable(larkspin_node ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
set_target_properties(larkspin_node PROPERTIES OUTPUT_NAME larkspin SUFFIX .js
  LINK_DEPENDS ${LARKSPIN_WEB_PAGE_DIR}/page_library.js)
target_link_libraries(larkspin_node PRIVATE larkspin_desktop)
target_link_options(larkspin_node PRIVATE ${LARKSPIN_WEB_LINK} -sENVIRONMENT=node -sNODERAWFS=1
  -sEXIT_RUNTIME=1)
larkspin_warnings(larkspin_node)
# Both links pass through build/web/larkspin.wasm before it goes inside the output: one at a time.
add_dependencies(larkspin_node larkspin_page)
