# The browser's build (emscripten, through scripts/web): the same targets the desktop
# build finds on the system, made from the libraries scripts/web built into
# RILO_WEB_PREFIX, and the page target rilo_web that packs the game with its content.
set(RILO_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the browser")
set(RILO_WEB_OPT "-O1" CACHE STRING "Optimisation of the game's code in the browser")
set(RILO_WEB_NAVMESHES "" CACHE PATH "The scenes' navigation meshes a desktop build baked (empty: baked at load)")
if(NOT IS_DIRECTORY "${RILO_WEB_PREFIX}/include")
  message(FATAL_ERROR "RILO_WEB_PREFIX must name the libraries scripts/web built")
endif()

# One exception model (Debian's emscripten ships its C++ library for JavaScript's
# exceptions) and one set of wasm features for every unit; the frame routines'
# symmetric transfer needs tail calls.
set(RILO_WEB_FLAGS -fexceptions -mtail-call)
add_compile_options(${RILO_WEB_FLAGS})
add_link_options(${RILO_WEB_FLAGS})
set(CMAKE_CXX_FLAGS_RELEASE "${RILO_WEB_OPT} -DNDEBUG")
# What the toolchain's libc++ 13 lacks: <coroutine> and floating-point <charconv>.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(rilo_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "LIBS;INCLUDES")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARG_LIBS PREPEND ${RILO_WEB_PREFIX}/lib/)
  list(TRANSFORM ARG_INCLUDES PREPEND ${RILO_WEB_PREFIX}/)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
endfunction()

rilo_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES include)
rilo_web_library(nlohmann_json::nlohmann_json INCLUDES include)
rilo_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES include/SDL2)
rilo_web_library(box2d::box2d LIBS libbox2d.a INCLUDES include)
rilo_web_library(PkgConfig::STB LIBS libstb.a INCLUDES include/stb)
rilo_web_library(PkgConfig::VORBISFILE LIBS libvorbisfile.a libvorbis.a libogg.a INCLUDES include)
# emscripten's own OpenAL, over Web Audio; its headers are the toolchain's <AL/al.h>.
set(OPENAL_LIBRARY -lopenal)
# The browser has WebGL 2 (GLES 3) and no libepoxy; the renderer includes GLES 3 headers.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
# No sockets in a page: the services' HTTP has no library to link.
add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(BULLET_INCLUDE_DIRS ${RILO_WEB_PREFIX}/include/bullet)
set(BULLET_LIBRARIES ${RILO_WEB_PREFIX}/lib/libBullet.a)
set(RECAST_INCLUDE_DIR ${RILO_WEB_PREFIX}/include/recastnavigation)
set(RECAST_LIB ${RILO_WEB_PREFIX}/lib/libRecast.a)
set(DETOUR_LIB ${RILO_WEB_PREFIX}/lib/libDetour.a)
set(DETOUR_CROWD_LIB ${RILO_WEB_PREFIX}/lib/libDetourCrowd.a)

# The page: the game (rilo.js, rilo.wasm) with the content (and the voices the build
# made) preloaded into the virtual file system as rilo.data, beside our own rilo.html.
# They sit where an installed game keeps them: the page's executable is in /, so its
# shared files are /share/rilos-house, found as on the desktop.
function(rilo_web_page)
  set(out ${PROJECT_BINARY_DIR})
  # SDL's Web Audio back end calls these; in a file, as a shell would read the names' $ itself.
  file(WRITE ${out}/library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set_target_properties(rilo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX .js)
  target_link_options(rilo PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sTOTAL_STACK=1MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1
    -sEXPORTED_RUNTIME_METHODS=callMain,FS,IDBFS,addRunDependency,removeRunDependency
    -sEXPORTED_FUNCTIONS=_main,_rilo_page_hidden,_rilo_page_shown
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${out}/library-functions.json
    --preload-file ${PROJECT_SOURCE_DIR}/content@/share/rilos-house/content
    "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/scripts"
    "SHELL:--exclude-file *.stamp" "SHELL:--exclude-file *.source"
    "$<$<BOOL:${RILO_ESPEAK_NG}>:SHELL:--preload-file ${RILO_VOICES_DIR}@/share/rilos-house/voices>"
    "$<$<BOOL:${RILO_WEB_NAVMESHES}>:SHELL:--preload-file ${RILO_WEB_NAVMESHES}@/share/rilos-house/navmeshes>")
  # The data file is packed at the link: a changed content file (or new voices, or a
  # rebaked mesh) links the page again.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  set_property(TARGET rilo APPEND PROPERTY LINK_DEPENDS ${content_files})
  if(TARGET voices)
    add_dependencies(rilo voices)
    set_property(TARGET rilo APPEND PROPERTY LINK_DEPENDS ${RILO_VOICES_DIR}/voices.stamp)
  endif()
  if(RILO_WEB_NAVMESHES AND EXISTS ${RILO_WEB_NAVMESHES}/navmeshes.stamp)
    set_property(TARGET rilo APPEND PROPERTY LINK_DEPENDS ${RILO_WEB_NAVMESHES}/navmeshes.stamp)
  endif()
  add_custom_target(rilo_web ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/app/web/rilo.html ${out}/rilo.html
    DEPENDS rilo ${PROJECT_SOURCE_DIR}/app/web/rilo.html
    COMMENT "The page: ${out}/rilo.html")
endfunction()
