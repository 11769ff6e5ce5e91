# The web build's page parts: rally.js and rally.wasm, the fonts and the co-driver's voice packed
# into rally.data, and the browser glue of web/prelude.js (saves kept in the browser, sound and
# tilt unlocked by the first touch). web/index.html loads them.
set(RALLY_WEB_FONTS /usr/share/fonts/truetype/dejavu)
set(RALLY_WEB_PRELUDE ${PROJECT_SOURCE_DIR}/web/prelude.js)
target_link_options(rally PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "SHELL:--pre-js ${RALLY_WEB_PRELUDE}"
    "SHELL:--preload-file ${RALLY_WEB_FONTS}/DejaVuSans.ttf@${RALLY_WEB_FONTS}/DejaVuSans.ttf"
    "SHELL:--preload-file ${RALLY_WEB_FONTS}/DejaVuSans-Bold.ttf@${RALLY_WEB_FONTS}/DejaVuSans-Bold.ttf"
    "SHELL:--preload-file ${RALLY_VOZ_DIR}@/voz")
set_target_properties(rally PROPERTIES LINK_DEPENDS ${RALLY_WEB_PRELUDE})
