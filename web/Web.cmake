# The browser build: the libraries come from scripts/web-deps.sh (built once with emscripten
# from Debian's sources), the page from web/shell.html, the game's files in a preloaded package.
# Configure through scripts/web.sh, which passes HF_WEB_DEPS.
set(HF_WEB_DEPS "" CACHE PATH "Folder of the browser's libraries (made by scripts/web-deps.sh)")
if(NOT EXISTS "${HF_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "HF_WEB_DEPS='${HF_WEB_DEPS}' holds no libSDL2.a: build the libraries with scripts/web-deps.sh")
endif()

# One flag set for every object and the link: C++ exceptions, and shared memory with threads.
set(HF_WEB_FLAGS -fexceptions)
if(HF_THREADS)
  list(APPEND HF_WEB_FLAGS -pthread)
endif()
add_compile_options(${HF_WEB_FLAGS})
add_link_options(${HF_WEB_FLAGS})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${HF_WEB_DEPS}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE "${HF_WEB_DEPS}/include")
add_library(fmt::fmt-header-only INTERFACE IMPORTED)
target_include_directories(fmt::fmt-header-only INTERFACE "${HF_WEB_DEPS}/include")
target_compile_definitions(fmt::fmt-header-only INTERFACE FMT_HEADER_ONLY=1)
add_library(FastFloat::fast_float INTERFACE IMPORTED)
target_include_directories(FastFloat::fast_float INTERFACE "${HF_WEB_DEPS}/include")
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${HF_WEB_DEPS}/lib/libsqlite3.a"
                                                 INTERFACE_INCLUDE_DIRECTORIES "${HF_WEB_DEPS}/include")
add_library(Threads::Threads INTERFACE IMPORTED)  # -pthread is in the flags above

# SDL and its libraries by path: `-lSDL2_mixer` would pick emscripten's own port instead.
add_library(hf_web_sdl INTERFACE)
target_include_directories(hf_web_sdl INTERFACE "${HF_WEB_DEPS}/include" "${HF_WEB_DEPS}/include/SDL2")
foreach(lib SDL2_ttf freetype SDL2_image SDL2_mixer SDL2)
  target_link_libraries(hf_web_sdl INTERFACE "${HF_WEB_DEPS}/lib/lib${lib}.a")
endforeach()

set(HF_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The font packaged into the page (Debian's fonts-dejavu-core)")

# The page's options of the game: memory that grows, IndexedDB (the first build's folder is read
# from it), the functions the page calls, the functions SDL's audio and the page's glue need.
function(hf_web_page target)
  set(page "${PROJECT_SOURCE_DIR}/web")
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  # A response file keeps the `$` of the library function names away from every shell.
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/web-library-funcs.rsp"
       "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
  target_link_options(${target} PRIVATE
    "@${CMAKE_CURRENT_BINARY_DIR}/web-library-funcs.rsp"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1 -lidbfs.js -lhtml5
    -sEXPORTED_FUNCTIONS=_main,_hf_console,_hf_page_hidden,_hf_page_shown,_hf_snapshot,_hf_stop,_hf_storage_notice,_hf_file_picked
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS,addRunDependency,removeRunDependency
    -sMINIFY_HTML=0 --shell-file "${page}/shell.html" --pre-js "${page}/pre.js"
    "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets" "--preload-file=${HF_WEB_FONT}@/assets/fonts/DejaVuSans-Bold.ttf"
    --exclude-file "*.md")
  if(HF_THREADS)
    # The workers are made at start: a thread asked for later waits for the page's own loop,
    # which a join on the main thread would never give back.
    target_link_options(${target} PRIVATE -sPTHREAD_POOL_SIZE=12)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${page}/shell.html" "${page}/pre.js"
                                                            "${page}/finish.mjs")
  # Hashed names, the manifest and icons (the desktop's), the service worker, compressed copies.
  find_program(HF_NODE NAMES node nodejs REQUIRED)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND "${HF_NODE}" "${page}/finish.mjs" "$<TARGET_FILE_DIR:${target}>"
                             "${PROJECT_SOURCE_DIR}/desktop/honey-factory.svg")
endfunction()
