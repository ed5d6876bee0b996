# The voice clips: made from the language tables by espeak-ng at build time, into
# the build folder (never committed), compressed to Ogg Vorbis by oggenc. Without
# espeak-ng the build goes on with a warning and the game types its lines without
# voices; without oggenc the voices stay WAV, with a warning.
set(RILO_VOICES_DIR ${PROJECT_BINARY_DIR}/voices)
find_program(RILO_ESPEAK_NG espeak-ng)
if(NOT RILO_ESPEAK_NG)
  message(WARNING "espeak-ng not found: the voice clips are not made and lines are only typed "
                  "(scripts/setup installs it)")
  set(RILO_ESPEAK_NG "")
  return()
endif()

find_program(RILO_OGGENC oggenc)
if(NOT RILO_OGGENC)
  message(WARNING "oggenc not found: the voice clips are made as WAV, uncompressed (scripts/setup installs vorbis-tools)")
  set(RILO_OGGENC "")
endif()

file(GLOB RILO_LANGUAGE_TABLES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/localization/*.json)
set(voices_tool ${PROJECT_SOURCE_DIR}/tools/make_voices.cmake)
add_custom_command(
  OUTPUT ${RILO_VOICES_DIR}/voices.stamp
  COMMAND ${CMAKE_COMMAND} -DESPEAK=${RILO_ESPEAK_NG} -DENCODER=${RILO_OGGENC} -DTABLES_DIR=${PROJECT_SOURCE_DIR}/content/localization -DOUT=${RILO_VOICES_DIR}
          -P ${voices_tool}
  DEPENDS ${RILO_LANGUAGE_TABLES} ${voices_tool}
  COMMENT "Making the voice clips"
  VERBATIM)
add_custom_target(voices ALL DEPENDS ${RILO_VOICES_DIR}/voices.stamp)
