# The installed program as a desktop knows it, and the packages cpack builds:
#   cpack --config build/CPackConfig.cmake   (run in build/)
# gives plumaris_<version>_<arch>.deb and plumaris_<version>_<arch>.tar.gz.
include(GNUInstallDirs)

set(_linux ${CMAKE_CURRENT_LIST_DIR}/linux)
configure_file(${_linux}/pt.plumaris.Plumaris.desktop.in
               ${PROJECT_BINARY_DIR}/packaging/${PLUMARIS_APP_ID}.desktop @ONLY)
configure_file(${_linux}/pt.plumaris.Plumaris.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${PLUMARIS_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${PLUMARIS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${PLUMARIS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Drawn by tools/plumaris_assets, one picture per size of the icon theme.
foreach(_size 16 24 32 48 64 128 256)
  install(FILES ${_linux}/icons/${_size}x${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME ${PLUMARIS_APP_ID}.png)
endforeach()

# The Debian architecture names both packages (amd64, arm64…).
find_program(DPKG_PROGRAM dpkg)
if(DPKG_PROGRAM)
  execute_process(COMMAND ${DPKG_PROGRAM} --print-architecture
                  OUTPUT_VARIABLE PLUMARIS_PACKAGE_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(PLUMARIS_PACKAGE_ARCH ${CMAKE_SYSTEM_PROCESSOR})
endif()

set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME plumaris)
set(CPACK_PACKAGE_VENDOR "Plumaris")
set(CPACK_PACKAGE_CONTACT "Plumaris")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plumaris — Registo de aviário")
set(CPACK_PACKAGE_DESCRIPTION "Os registos de um aviário: aves, casais, posturas e \
nascimentos, alertas, finanças, genealogia, exportações e cópias de segurança diárias, \
em português europeu.")
set(CPACK_PACKAGE_FILE_NAME plumaris_${PROJECT_VERSION}_${PLUMARIS_PACKAGE_ARCH})
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${PLUMARIS_PACKAGE_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the program links come from dpkg-shlibdeps; Qt loads its
# platform plugins (xcb, wayland) at run time, which no linker sees.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-color-emoji, fonts-noto-core | fonts-dejavu-core, qt6-image-formats-plugins, xdg-utils")

include(CPack)
