# Desktop integration and the Debian package: `cmake --install` puts the program, its desktop
# entry, icons, AppStream metainfo, manual page, licence and changelog in their standard places;
# `cpack` builds pelmora_*.deb.
include(GNUInstallDirs)

set(PELMORA_STRONA_DOMOWA "https://pelmora.example.org/" CACHE STRING "Home page of the program")
set(PELMORA_ZRZUT_EKRANU "${PELMORA_STRONA_DOMOWA}docs/pelmora.png" CACHE STRING
    "Address of the published screenshot (docs/pelmora.png)")
foreach(adres PELMORA_STRONA_DOMOWA PELMORA_ZRZUT_EKRANU)
  if(NOT ${adres} MATCHES "^https?://[^\"\\\\<>&' ]+$")
    message(FATAL_ERROR "${adres} must be an http(s) address without quotes, spaces or <>&")
  endif()
endforeach()

set(CPACK_PACKAGE_CONTACT "Pelmora <pelmora@example.org>")
set(PELMORA_GENEROWANE ${PROJECT_BINARY_DIR}/generated/pakiet)
configure_file(${PROJECT_SOURCE_DIR}/resources/${PELMORA_APP_ID}.metainfo.xml.in
               ${PELMORA_GENEROWANE}/${PELMORA_APP_ID}.metainfo.xml @ONLY)

install(FILES ${PROJECT_SOURCE_DIR}/resources/${PELMORA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PELMORA_GENEROWANE}/${PELMORA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/ikona/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PELMORA_APP_ID}.png)
endforeach()

# The copyright file in Debian's machine-readable format, its licence text taken from LICENSE
# (the notice from its fourth line on, each line indented, blank lines written " .").
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licencja ENCODING UTF-8)
list(SUBLIST licencja 4 -1 licencja)
set(PELMORA_TEKST_LICENCJI "")
foreach(wiersz IN LISTS licencja)
  if(wiersz STREQUAL "")
    string(APPEND PELMORA_TEKST_LICENCJI " .\n")
  else()
    string(APPEND PELMORA_TEKST_LICENCJI " ${wiersz}\n")
  endif()
endforeach()
string(STRIP "${PELMORA_TEKST_LICENCJI}" PELMORA_TEKST_LICENCJI)
string(PREPEND PELMORA_TEKST_LICENCJI " ")
configure_file(${PROJECT_SOURCE_DIR}/pakiet/copyright.in ${PELMORA_GENEROWANE}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
install(FILES ${PELMORA_GENEROWANE}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelmora)

# The changelog and the manual page, compressed as Debian wants them (gzip -9, no name or time).
foreach(plik pakiet/changelog docs/pelmora.1)
  get_filename_component(nazwa ${plik} NAME)
  add_custom_command(OUTPUT ${PELMORA_GENEROWANE}/${nazwa}.gz
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/${plik} > ${PELMORA_GENEROWANE}/${nazwa}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/${plik} VERBATIM)
endforeach()
add_custom_target(pelmora_dokumenty ALL DEPENDS ${PELMORA_GENEROWANE}/changelog.gz ${PELMORA_GENEROWANE}/pelmora.1.gz)
install(FILES ${PELMORA_GENEROWANE}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelmora)
install(FILES ${PELMORA_GENEROWANE}/pelmora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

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
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour picker for people who write HTML and programs")
# One string: lines of Debian's extended description stay under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "\
Pelmora picks the colour of the screen pixel under the mouse cursor and
shows it in six notations at once (HTML, Delphi notation, RGB, CMYK, HSB),
with a magnifier, a shade strip and a palette of remembered colours.
Its interface is in Polish.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PELMORA_STRONA_DOMOWA})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# Shared libraries are found by dpkg-shlibdeps; the X11 platform plugin is loaded at run time and
# Qt's Polish translation is read at start, so both are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# PipeWire is opened at run time, on Wayland desktops only, so the library check cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core | fonts-liberation2, libpipewire-0.3-0")
include(CPack)
