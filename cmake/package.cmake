# `cpack -G DEB` in the build directory makes a Debian package of what
# `cmake --install` installs: the programs and their manual pages.
set(CPACK_PACKAGE_NAME fleamart-utilities)
set(CPACK_PACKAGE_VERSION 3.0)
set(CPACK_PACKAGE_CONTACT "Board sysop <sysop@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Maintenance, exchange, reader and conversion programs for a classified-ads board")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link (ncurses among them) become Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
