# Installing the game: `cmake --install build --prefix P` puts the executable in
# P/bin, its content and voice clips in P/share/rilos-house, and what desktops read
# to list it: a desktop entry, the icon in the usual sizes, AppStream metadata.
# The game finds its files relative to its own executable, so the prefix can move;
# the build folder mirrors the same layout (build/share/rilos-house, links into the
# checkout and the build's voices) so that build/app/rilo finds them the same way.
include(GNUInstallDirs)

set(RILO_APP_ID com.riloshouse.RilosHouse)
set(RILO_RELEASE_DATE 2027-01-04)
set(RILO_ICON_SIZES 16 24 32 48 64 128 256 512)

# From bin/ to share/rilos-house/, whatever the install folders are called.
file(RELATIVE_PATH RILO_SHARE_FROM_EXECUTABLE ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/rilos-house)
target_compile_definitions(engine_platform PRIVATE RILO_SHARE_FROM_EXECUTABLE="${RILO_SHARE_FROM_EXECUTABLE}")

cmake_path(ABSOLUTE_PATH RILO_SHARE_FROM_EXECUTABLE BASE_DIRECTORY ${PROJECT_BINARY_DIR}/app NORMALIZE
           OUTPUT_VARIABLE RILO_BUILD_SHARE_DIR)
file(MAKE_DIRECTORY ${RILO_BUILD_SHARE_DIR})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${RILO_BUILD_SHARE_DIR}/content SYMBOLIC)
file(CREATE_LINK ${RILO_VOICES_DIR} ${RILO_BUILD_SHARE_DIR}/voices SYMBOLIC)
file(MAKE_DIRECTORY ${RILO_NAVMESH_DIR})
file(CREATE_LINK ${RILO_NAVMESH_DIR} ${RILO_BUILD_SHARE_DIR}/navmeshes SYMBOLIC)

# The icon, drawn by the game's own code at each size.
add_executable(make_icons ${PROJECT_SOURCE_DIR}/app/desktop/MakeIcons.cpp ${PROJECT_SOURCE_DIR}/app/GameIcon.cpp)
target_include_directories(make_icons PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(make_icons PRIVATE engine_render rilo_warnings)
set(RILO_ICONS_DIR ${PROJECT_BINARY_DIR}/icons)
set(icon_files)
foreach(size IN LISTS RILO_ICON_SIZES)
  list(APPEND icon_files ${RILO_ICONS_DIR}/${size}x${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND make_icons ${RILO_ICONS_DIR} ${RILO_ICON_SIZES}
  DEPENDS make_icons
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${icon_files})

configure_file(${PROJECT_SOURCE_DIR}/app/desktop/rilos-house.desktop.in ${PROJECT_BINARY_DIR}/desktop/${RILO_APP_ID}.desktop
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/rilos-house.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/desktop/${RILO_APP_ID}.metainfo.xml @ONLY)

install(TARGETS rilo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rilos-house/content)
# The voices are made at build time; without espeak-ng there are none, and the game types its lines.
install(DIRECTORY ${RILO_VOICES_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rilos-house/voices OPTIONAL
        FILES_MATCHING PATTERN "*.ogg" PATTERN "*.wav")
install(DIRECTORY ${RILO_NAVMESH_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rilos-house/navmeshes
        FILES_MATCHING PATTERN "*.navmesh")
install(FILES ${PROJECT_BINARY_DIR}/desktop/${RILO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/desktop/${RILO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS RILO_ICON_SIZES)
  install(FILES ${RILO_ICONS_DIR}/${size}x${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${RILO_APP_ID}.png)
endforeach()
