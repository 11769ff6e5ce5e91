# The co-driver's voice: every word of content/copiloto/voz/palabras.txt spoken by espeak-ng in
# Spanish and English into ${RALLY_VOZ_DIR}/es and /en, one wave file per word. The game reads
# them from there (the web build packs the folder into rally.data as /voz).
find_program(RALLY_ESPEAK espeak-ng REQUIRED)
set(RALLY_VOZ_DIR ${CMAKE_BINARY_DIR}/voz CACHE INTERNAL "the co-driver's word clips")
set(RALLY_VOZ_PALABRAS ${PROJECT_SOURCE_DIR}/content/copiloto/voz/palabras.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RALLY_VOZ_PALABRAS})
file(STRINGS ${RALLY_VOZ_PALABRAS} rally_voz_lineas REGEX "^[^#]")
set(rally_voz_idiomas es en)
set(rally_voz_voces es en-gb)
set(rally_voz_clips)
foreach(linea IN LISTS rally_voz_lineas)
    string(REPLACE "|" ";" campos "${linea}")
    list(GET campos 0 nombre)
    foreach(idioma voz IN ZIP_LISTS rally_voz_idiomas rally_voz_voces)
        if(idioma STREQUAL "es")
            list(GET campos 1 texto)
        else()
            list(GET campos 2 texto)
        endif()
        set(clip ${RALLY_VOZ_DIR}/${idioma}/${nombre}.wav)
        add_custom_command(
            OUTPUT ${clip}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${RALLY_VOZ_DIR}/${idioma}
            COMMAND ${RALLY_ESPEAK} -v ${voz} -s 190 -w ${clip} "${texto}"
            DEPENDS ${RALLY_VOZ_PALABRAS}
            VERBATIM)
        list(APPEND rally_voz_clips ${clip})
    endforeach()
endforeach()
add_custom_target(voz_copiloto ALL DEPENDS ${rally_voz_clips})
