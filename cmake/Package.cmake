# `cpack -G DEB` in the build folder: a Debian package of the installed tree.
set(CPACK_PACKAGE_NAME cellscribe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Cellscribe developers <cellscribe@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ANSI art editor, optimiser and banner plug-in for GBK")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Cellscribe edits ANSI art and animations in the GBK code page; Slimcode shortens their\n"
    "colour escapes and turns them into HTML; cellscribe-cli runs the editor's document\n"
    "operations in batch jobs; the banner plug-in composes large lettering.")
# The build keeps its debugging information; the package does not need it.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The shared libraries the programs link are found by dpkg-shlibdeps; what is
# loaded at run time by name is listed here: Qt's platform plug-ins (in
# libqt6gui6), the CJK fonts behind the editor's faces, Qt's own translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-arphic-uming, fonts-arphic-ukai, fonts-wqy-zenhei, fonts-dejavu-core")
# The VGA console font (console-data) draws CP437 pictures; without it the renderer says so.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils, console-data")
include(CPack)
