# Installation of the data files of both packages, and the two Debian packages built by CPack
# (scripts/package.sh): vnd-server (the server, its systemd unit, account and configuration)
# and vnd-desktop (the desktop host, the module, the framework library, the menu entry).
set(here ${CMAKE_CURRENT_LIST_DIR})

# The systemd unit and the account go under the prefix (/usr/lib/systemd/system and
# /usr/lib/sysusers.d in the package); the configuration is a conffile in /etc.
install(FILES ${here}/server/vnd-server.service
        DESTINATION lib/systemd/system COMPONENT server)
install(FILES ${here}/server/vnd-server.sysusers RENAME vnd-server.conf
        DESTINATION lib/sysusers.d COMPONENT server)
install(FILES ${here}/server/vnd-server.conf
        DESTINATION ${CMAKE_INSTALL_FULL_SYSCONFDIR}/vnd-server COMPONENT server)
install(FILES ${PROJECT_SOURCE_DIR}/docs/operations.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vnd-server COMPONENT server)

install(FILES ${here}/desktop/vnd-desktop.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
install(FILES ${here}/desktop/vnd-desktop-256.png RENAME vnd-desktop.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT desktop)
install(FILES ${here}/desktop/vnd-desktop-48.png RENAME vnd-desktop.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps COMPONENT desktop)

# Each package's doc folder holds its copyright and its Debian changelog (gzipped without a
# time stamp, so the same version packs the same bytes).
set(VND_PACKAGE_CONTACT "Equipe da Retaguarda de Vendas <vendas@retaguarda.example>")
string(TIMESTAMP VND_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(component server desktop)
  set(package vnd-${component})
  set(changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/${package}/changelog.Debian)
  file(READ ${here}/changelog.Debian.in text)
  string(REPLACE "@package@" ${package} text "${text}")
  string(REPLACE "@version@" ${PROJECT_VERSION}-1 text "${text}")
  string(REPLACE "@contact@" "${VND_PACKAGE_CONTACT}" text "${text}")
  string(REPLACE "@date@" "${VND_CHANGELOG_DATE}" text "${text}")
  file(WRITE ${changelog} "${text}")
  execute_process(COMMAND gzip -9nf ${changelog})
  install(FILES ${changelog}.gz ${here}/copyright
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

# Packaging installs what was built; scripts/package.sh builds the programs first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vnd)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian revision 1: the packaging is not part of the program's own version, so the changelog is
# changelog.Debian.gz as Debian names it for such packages.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "Retaguarda de Vendas")
set(CPACK_PACKAGE_CONTACT "${VND_PACKAGE_CONTACT}")
# Binaries as Debian ships them: stripped, their debug symbols left out of the packages.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL server desktop)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The runtime libraries are found by dpkg-shlibdeps from what the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${PROJECT_BINARY_DIR}/framework ${PROJECT_BINARY_DIR}/module)

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME vnd-server)
set(CPACK_DEBIAN_SERVER_DESCRIPTION
    "Servidor de aplicação dos parâmetros de vendas\nvnd-server atende os módulos remotos dos parâmetros de vendas por HTTP(S)\nsobre SQLite ou PostgreSQL, como serviço do systemd.")
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "systemd-sysusers")
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "postgresql")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${here}/server/conffiles ${here}/server/postinst ${here}/server/prerm ${here}/server/postrm)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME vnd-desktop)
set(CPACK_DEBIAN_DESKTOP_DESCRIPTION
    "Retaguarda de Vendas: programa de mesa dos parâmetros de vendas\nvnd-host abre o módulo Parâmetros de Vendas numa janela MDI e conversa com\no vnd-server.")
# The Portuguese texts of Qt's own dialogs.
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS "fonts-dejavu-core")

include(CPack)
