# The browser build: the game's layers compiled to WebAssembly over the engine/web backend, linked
# into build/web/ as hivestack.js, hivestack.wasm, hivestack.data (the assets) and index.html.
# SQLite, SDL, ImGui and CLI11 are not available here: the preferences and the analytics queue
# use the page's localStorage behind the same seams, and the debug menu and the command line are
# left out. The header-only libraries come from the machine's /usr/include through links, so the
# compiler sees nothing else of the host's headers.
find_path(NLOHMANN_INCLUDE_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(STB_INCLUDE_DIR stb/stb_truetype.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK ${NLOHMANN_INCLUDE_DIR}/nlohmann ${host_headers}/nlohmann SYMBOLIC)
file(CREATE_LINK ${STB_INCLUDE_DIR}/stb ${host_headers}/stb SYMBOLIC)

# Exceptions are part of the game's error handling (InputError, an undone Batch).
add_compile_options(-fwasm-exceptions)
# Routines hand over to each other by tail call (every current browser has them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# EM_ASM's $0 arguments; a field this compiler finds unused where the desktop's says nothing; the
# coroutine support, which this C++ library keeps under std::experimental (see engine/web/compat).
add_compile_options(-Wno-dollar-in-identifier-extension -Wno-unused-private-field
                    -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# Sources of a folder, without the backends and the SQLite-backed stores.
function(hivestack_web_sources out folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/${folder}/(sdl|gl|web)/")
    list(FILTER sources EXCLUDE REGEX "/engine/storage/(Sqlite|PrefsTable|DefaultPrefs)")
    list(FILTER sources EXCLUDE REGEX "/engine/platform/(Sqlite|AnalyticsTable|Platform\\.cpp)")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

hivestack_web_sources(engine_sources engine)
file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/web/*.cpp)
file(GLOB_RECURSE gl_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/gl/*.cpp)
add_library(engine STATIC ${engine_sources} ${gl_sources} ${web_sources})
target_include_directories(engine PUBLIC ${PROJECT_SOURCE_DIR})
target_include_directories(engine SYSTEM PUBLIC ${host_headers} ${PROJECT_SOURCE_DIR}/engine/web/compat)
target_include_directories(engine SYSTEM PRIVATE ${host_headers}/stb)
target_compile_definitions(engine PRIVATE HIVESTACK_ASSETS_DIR="/assets")

foreach(layer codebase game)
    hivestack_web_sources(sources ${layer})
    add_library(${layer} STATIC ${sources})
    target_include_directories(${layer} PUBLIC ${PROJECT_SOURCE_DIR})
endforeach()
target_link_libraries(codebase PUBLIC engine)
target_link_libraries(game PUBLIC codebase)
target_compile_definitions(game PUBLIC HIVESTACK_ASSETS_DIR="/assets" HIVESTACK_NO_DEBUG_MENU)
target_compile_definitions(game PRIVATE HIVESTACK_GAME_VERSION="${PROJECT_VERSION}")

file(GLOB_RECURSE app_web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/web/*.cpp)
add_executable(hivestack ${app_web_sources} ${PROJECT_SOURCE_DIR}/app/GameReport.cpp)
target_link_libraries(hivestack PRIVATE game)
target_link_options(hivestack PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall
    -lopenal
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file *.md")
set_target_properties(hivestack PROPERTIES SUFFIX ".js")
# The page is ours (the packager's own page needs a step this Emscripten lacks).
configure_file(${PROJECT_SOURCE_DIR}/app/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
set_property(TARGET hivestack APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/app/web/index.html)
