# The browser build's libraries under the names the desktop's find_package() gives them, so that the
# rest of the build reads the same on both. The C libraries come from scripts/web_deps.sh (built with
# emcc into DM_WEB_PREFIX); the header-only ones are the host's packages, each through a folder of its
# own there, so no other host header reaches an emcc line.
set(DM_WEB_PREFIX "" CACHE PATH "Folder that scripts/web_deps.sh built the browser build's libraries into")
if(NOT EXISTS "${DM_WEB_PREFIX}/.built-v2")
  message(FATAL_ERROR "DM_WEB_PREFIX (${DM_WEB_PREFIX}) holds no libraries: run scripts/web.sh, which builds them")
endif()
set(p "${DM_WEB_PREFIX}")
function(dm_web_lib name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(A_INCLUDES)
    target_include_directories(${name} SYSTEM INTERFACE ${A_INCLUDES})
  endif()
  if(A_LIBS)
    target_link_libraries(${name} INTERFACE ${A_LIBS})
  endif()
endfunction()
dm_web_lib(glm::glm INCLUDES ${p}/include)
dm_web_lib(nlohmann_json::nlohmann_json INCLUDES ${p}/include)
dm_web_lib(SQLite::SQLite3 INCLUDES ${p}/include LIBS ${p}/lib/libsqlite3.a)
dm_web_lib(SDL2::SDL2 INCLUDES ${p}/include/SDL2 LIBS ${p}/lib/libSDL2.a)
dm_web_lib(SDL2_mixer::SDL2_mixer INCLUDES ${p}/include/SDL2 LIBS ${p}/lib/libSDL2_mixer.a ${p}/lib/libSDL2.a)
dm_web_lib(OpenGL::GL)  # WebGL2 comes with the runtime
dm_web_lib(GLEW::GLEW)  # no loader: the entry points are linked directly
set(BULLET_INCLUDE_DIRS ${p}/include/bullet)
set(BULLET_LIBRARIES ${p}/lib/libBulletDynamics.a ${p}/lib/libBulletCollision.a ${p}/lib/libLinearMath.a)
set(STB_INCLUDE_DIR ${p}/include/stb)
unset(p)

# Every object catches C++ exceptions (the JSON reader and the routines do); clang 14 still warns that
# C++20 coroutines come from <experimental/coroutine> in this libc++. USE_SDL=0 keeps emscripten's own
# SDL 1 headers off the include path, where they would shadow the SDL 2 built above.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -sUSE_SDL=0)
add_link_options(-fexceptions -sUSE_SDL=0)
