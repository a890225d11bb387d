# What `cmake --install` puts beside the three programs (their install rules stand beside their
# targets), and the Debian package that `cpack -G DEB` makes of it for /usr.
set(manFolder ${PROJECT_BINARY_DIR}/man)
configure_file(docs/man/antpath.1.in ${manFolder}/antpath.1 @ONLY)
configure_file(docs/man/antpath-lab.1.in ${manFolder}/antpath-lab.1 @ONLY)
# antpath-batch's page shows its --help, taken from the program built.
add_custom_command(OUTPUT ${manFolder}/antpath-batch.1
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:antpath-batch>
          -DINPUT=${PROJECT_SOURCE_DIR}/docs/man/antpath-batch.1.in
          -DOUTPUT=${manFolder}/antpath-batch.1 -DVERSION=${PROJECT_VERSION}
          -P ${PROJECT_SOURCE_DIR}/cmake/man_page.cmake
  DEPENDS antpath-batch docs/man/antpath-batch.1.in cmake/man_page.cmake
  COMMENT "Man page of antpath-batch")
add_custom_target(antpath_man_pages ALL DEPENDS ${manFolder}/antpath-batch.1)
install(FILES ${manFolder}/antpath.1 ${manFolder}/antpath-batch.1 ${manFolder}/antpath-lab.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES share/applications/antpath.desktop share/applications/antpath-lab.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES share/icons/antpath.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME antpath)
set(CPACK_PACKAGE_VENDOR "the antpath authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "collision-free robot paths planned by an ant colony")
set(CPACK_PACKAGE_DESCRIPTION
    "antpath plans a collision-free path for a square robot among rectangular obstacles with an "
    "ant colony on a visibility graph: a window to build models and run searches, antpath-batch "
    "for studies without a window, and antpath-lab to watch and compare colonies.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the antpath authors")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# dpkg-shlibdeps (dpkg-dev) names the libraries the programs link; Qt loads its platform
# plugins and the window's fonts only at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, fonts-dejavu-extra")
# The lab shows Qt's own dialogs in Czech when Qt's translations are there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
