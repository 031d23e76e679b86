# Desktop integration and the Debian package: `cmake --install` puts the program, its desktop
# entry, icons and AppStream metainfo in their standard places; `cpack` builds pelmora_*.deb.
include(GNUInstallDirs)

set(PELMORA_APP_ID org.example.pelmora)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${PELMORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/${PELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/ikona/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PELMORA_APP_ID}.png)
endforeach()

# The committed wheel and icon pictures are what the generator draws.
add_test(NAME resources/kolo COMMAND pelmora_generuj_kolo sprawdz ${PROJECT_SOURCE_DIR}/resources)
set_tests_properties(resources/kolo PROPERTIES LABELS resources ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The installed desktop files pass their validators (installed into a temporary folder).
add_test(NAME install/pliki COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-install ${PROJECT_BINARY_DIR})
set_tests_properties(install/pliki PROPERTIES LABELS install TIMEOUT 120)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pelmora")
set(CPACK_PACKAGE_CONTACT "Pelmora <pelmora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour picker for people who write HTML and programs")
set(CPACK_PACKAGE_DESCRIPTION
    "Pelmora picks the colour of the screen pixel under the mouse cursor and shows it in six\n"
    "notations at once (HTML, Delphi notation, RGB, CMYK, HSB), with a magnifier, a shade strip\n"
    "and a palette of remembered colours. Its interface is in Polish.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Shared libraries are found by dpkg-shlibdeps; the X11 platform plugin is loaded at run time, so
# it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# PipeWire is opened at run time, on Wayland desktops only, so the library check cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core | fonts-liberation2, libpipewire-0.3-0")
include(CPack)
