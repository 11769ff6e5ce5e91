# The web build's page parts: rally.js and rally.wasm, the fonts and the co-driver's voice packed
# into rally.data, the browser glue of web/prelude.js (saves kept in the browser, sound and tilt
# unlocked by the first touch, a hidden tab silent) and web/library_rally.js (the drawing buffer's
# pixel budget). web/index.html loads them.
set(RALLY_WEB_FONTS /usr/share/fonts/truetype/dejavu)
set(RALLY_WEB_PRELUDE ${PROJECT_SOURCE_DIR}/web/prelude.js)
set(RALLY_WEB_LIBRARY ${PROJECT_SOURCE_DIR}/web/library_rally.js)

# The fonts cut to the characters the game shows: Latin-1 and Latin Extended-A (the two
# languages, and the letters of a driver's name), the typographic marks, and every character in
# the game's texts, screens and records.
file(GLOB_RECURSE RALLY_WEB_TEXTS CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/content/*.cpp
    ${PROJECT_SOURCE_DIR}/content/*.json)
set(RALLY_WEB_TEXT_FILES)
foreach(text ${RALLY_WEB_TEXTS})
    list(APPEND RALLY_WEB_TEXT_FILES --text-file=${text})
endforeach()
set(RALLY_WEB_FONT_DIR ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(RALLY_WEB_FONT_FILES)
foreach(font DejaVuSans DejaVuSans-Bold)
    set(cut ${RALLY_WEB_FONT_DIR}/${font}.ttf)
    add_custom_command(OUTPUT ${cut}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${RALLY_WEB_FONT_DIR}
        COMMAND pyftsubset ${RALLY_WEB_FONTS}/${font}.ttf --output-file=${cut}
            --unicodes=U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+FFFD
            ${RALLY_WEB_TEXT_FILES} --layout-features=kern,liga --no-hinting
        DEPENDS ${RALLY_WEB_FONTS}/${font}.ttf ${RALLY_WEB_TEXTS}
        COMMENT "Cutting ${font} to the game's characters"
        VERBATIM)
    list(APPEND RALLY_WEB_FONT_FILES ${cut})
endforeach()
add_custom_target(rally_web_fonts DEPENDS ${RALLY_WEB_FONT_FILES})
add_dependencies(rally rally_web_fonts)

target_link_options(rally PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1
    "SHELL:--pre-js ${RALLY_WEB_PRELUDE}"
    "SHELL:--js-library ${RALLY_WEB_LIBRARY}"
    "SHELL:--preload-file ${RALLY_WEB_FONT_DIR}/DejaVuSans.ttf@${RALLY_WEB_FONTS}/DejaVuSans.ttf"
    "SHELL:--preload-file ${RALLY_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${RALLY_WEB_FONTS}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${RALLY_VOZ_DIR}@/voz")
set_target_properties(rally PROPERTIES
    LINK_DEPENDS "${RALLY_WEB_PRELUDE};${RALLY_WEB_LIBRARY};${RALLY_WEB_FONT_FILES}")
