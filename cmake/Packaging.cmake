# "make package": one Debian package with both programs and what make install
# puts beside them. Its dependencies are the Debian packages of the shared
# libraries the programs link (found by dpkg-shlibdeps), plus what those do
# not pull in by themselves.
set(ORVANE_PACKAGE_MAINTAINER "Orvane developers <orvane@example.org>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "translation tool for the scripts of a visual-novel game")
set(CPACK_PACKAGE_DESCRIPTION
  "Orvane extracts the message archive of a Japanese visual-novel game,\n"
  "unpacks its compressed scripts, shows each scene as an HTML page,\n"
  "replaces phrases with Russian ones while every jump address behind a\n"
  "change is corrected, records every change in a change log another\n"
  "translator can replay, checks the scripts for damage and packs\n"
  "everything back into an archive the game loads. It comes as a desktop\n"
  "tool (orvane) and a command-line tool (orvane-cli).")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The package installs where the build was configured to install, so the
# help folder compiled into the desktop tool is where the package puts it.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(ORVANE_BUILD_GUI)
  # Qt loads its X11 and Wayland platform plugins at run time; libqt6gui6 only
  # recommends them. The Japanese font shows the untranslated phrases, and the
  # preview sets Russian and Latin in DejaVu Sans beside it.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, fonts-dejavu-core")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")

include(CPack)
