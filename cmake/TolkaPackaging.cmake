# The native build's packages: cpack -G DEB (installed with apt) and cpack -G TGZ, from the
# install rules of the tree (the game, its tools, resource files, help pages, desktop entry, icons,
# AppStream metadata, manual pages). The version is the project's.
set(CPACK_PACKAGE_NAME tolka)
set(CPACK_PACKAGE_VENDOR "Tolka developers")
set(CPACK_PACKAGE_CONTACT "Tolka developers <tolka@tolka.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TOLKA_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mancala game against the computer, on a classic toolbox layer")
set(CPACK_PACKAGE_DESCRIPTION
    "Tolka is a mancala game for one player against the computer: a two-row sowing board of twelve pits\n"
    "and 48 stones under two rule sets, four playing levels and a timed expert level, single games or a\n"
    "nine-game match with a score sheet, in French or English.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY tolka)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_GENERATOR DEB TGZ)
# The programs without their debugging information (the build tree keeps it).
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")
# The Debian package installs under /usr (the generator's own prefix); the tarball unpacks into a
# folder of its own name holding bin/ and share/, from where the game finds its data beside it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_FILE_NAME "tolka-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries' own packages, found from the programs (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The help pages open in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
