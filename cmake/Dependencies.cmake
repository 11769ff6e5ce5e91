# Every library comes from Debian's packages (scripts/packages.txt).
if(EMSCRIPTEN)
    include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
    return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

# Debian's Bullet config file carries relative paths; module mode finds the float build.
find_package(Bullet MODULE REQUIRED)
add_library(rally_bullet INTERFACE)
target_include_directories(rally_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(rally_bullet INTERFACE ${BULLET_LIBRARIES})

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

# libstb-dev ships a compiled libstb with the implementations inside.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(rally_stb INTERFACE)
target_include_directories(rally_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(rally_stb INTERFACE ${STB_LIBRARY})

if(RALLY_BUILD_TESTS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(RALLY_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
