# The web build (emcmake): SDL2, Bullet and SQLite come from scripts/web.sh's cache
# (RALLY_WEB_PREFIX), GLM, stb and nlohmann-json from Debian's headers, OpenGL ES (WebGL2) and
# OpenAL from the compiler's own libraries. The targets carry the names the desktop build's packages give, so
# the engine links the same way on both.
if(NOT RALLY_WEB_PREFIX)
    message(FATAL_ERROR "RALLY_WEB_PREFIX must name the libraries scripts/web.sh built")
endif()

# Debian's header-only libraries, seen through links so that no other native header comes along.
set(RALLY_WEB_HEADERS ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${RALLY_WEB_HEADERS})
foreach(dir glm stb nlohmann)
    file(CREATE_LINK /usr/include/${dir} ${RALLY_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${RALLY_WEB_HEADERS})

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${RALLY_WEB_HEADERS})

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE ${RALLY_WEB_PREFIX}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${RALLY_WEB_PREFIX}/lib/libsqlite3.a)

add_library(rally_bullet INTERFACE)
target_include_directories(rally_bullet SYSTEM INTERFACE ${RALLY_WEB_PREFIX}/include/bullet)
target_link_libraries(rally_bullet INTERFACE ${RALLY_WEB_PREFIX}/lib/libBulletDynamics.a
    ${RALLY_WEB_PREFIX}/lib/libBulletCollision.a ${RALLY_WEB_PREFIX}/lib/libLinearMath.a)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${RALLY_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${RALLY_WEB_PREFIX}/lib/libSDL2.a)

# WebGL2 offers OpenGL ES 3.0 without a loader.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_link_options(PkgConfig::EPOXY INTERFACE -lGL -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

# Debian's libstb is a native library: its implementations are compiled here instead.
add_library(rally_stb_code STATIC ${PROJECT_SOURCE_DIR}/cmake/web/stb.c)
target_include_directories(rally_stb_code SYSTEM PRIVATE ${RALLY_WEB_HEADERS})
target_compile_options(rally_stb_code PRIVATE -w)
add_library(rally_stb INTERFACE)
target_include_directories(rally_stb SYSTEM INTERFACE ${RALLY_WEB_HEADERS})
target_link_libraries(rally_stb INTERFACE rally_stb_code)

# The web build runs on one thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# The web compiler warns that its experimental coroutines (engine/core/Coroutine.h) leave with its
# next version; the web build is pinned to this one.
add_compile_options(-Wno-deprecated-experimental-coroutine)
