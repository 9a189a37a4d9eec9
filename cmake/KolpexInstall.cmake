# Where `cmake --install` puts the programs and what ships with them, and the Debian package CPack
# builds from the same rules. Rules name the targets, not the folders they are built in.
include(GNUInstallDirs)

# `cpack` and `cmake --install` install what is built; they need not build every test first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS kolpex-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The user guide, also copied into the build tree (build/<preset>/share/kolpex/guia) so that the
# program run from there finds it the way the installed program does.
set(KOLPEX_GUIDE_SOURCE ${CMAKE_SOURCE_DIR}/docs/guia)
set(KOLPEX_GUIDE_BUILD ${CMAKE_BINARY_DIR}/share/kolpex/guia)
file(GLOB_RECURSE kolpex_guide_files CONFIGURE_DEPENDS ${KOLPEX_GUIDE_SOURCE}/*)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/kolpex_guide.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KOLPEX_GUIDE_BUILD}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KOLPEX_GUIDE_SOURCE} ${KOLPEX_GUIDE_BUILD}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/kolpex_guide.stamp
  DEPENDS ${kolpex_guide_files}
  COMMENT "Copying the user guide into the build tree")
add_custom_target(kolpex_guide ALL DEPENDS ${CMAKE_BINARY_DIR}/kolpex_guide.stamp)
install(DIRECTORY ${KOLPEX_GUIDE_SOURCE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kolpex/guia)

# The examples the guide works through, and the batch reference.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolpex/exemplos)
install(FILES ${CMAKE_SOURCE_DIR}/docs/batch.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kolpex)

# The manual page, compressed as Debian installs manual pages.
set(kolpex_man ${CMAKE_SOURCE_DIR}/docs/man/kolpex-batch.1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kolpex_man})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
file(ARCHIVE_CREATE OUTPUT ${CMAKE_BINARY_DIR}/man/kolpex-batch.1.gz PATHS ${kolpex_man} FORMAT raw
     COMPRESSION GZip)
install(FILES ${CMAKE_BINARY_DIR}/man/kolpex-batch.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET kolpex)
  add_dependencies(kolpex kolpex_guide)
  install(TARGETS kolpex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/kolpex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/kolpex.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# The Debian package: `cpack --config build/release/CPackConfig.cmake` (see README.md).
set(KOLPEX_PACKAGE_MAINTAINER "Equipe Kolpex <equipe@kolpex.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kolpex)
set(CPACK_PACKAGE_VENDOR "Equipe Kolpex")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Análise estatística de experimentos planejados")
# Debian wants the long description in lines of under 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tabelas de dados, análise de variância de experimentos nos delineamentos\n"
       "usuais com comparações múltiplas, contrastes, regressão nos níveis e\n"
       "desdobramentos, planos de casualização, estatísticas descritivas, regressão\n"
       "linear e outras ferramentas, com interface em português. Inclui\n"
       "kolpex-batch, que executa pela linha de comando análises descritas em\n"
       "arquivos JSON, e o guia do usuário em HTML.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KOLPEX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link are found by dpkg-shlibdeps; what Qt loads at run time (the
# platform plugins) and the fonts the reports are laid out in are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
