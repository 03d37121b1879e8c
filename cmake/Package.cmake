# The portable package: `cmake --install` lays out the program folder Ruzovuredu/ under the prefix
# and CPack packs it into Ruzovuredu-<version>-Linux.tar.gz (scripts/package.sh makes it from a
# Release build).

# The program folder under the install prefix. The program finds everything beside itself, so
# the folder runs wherever it is unpacked.
set(RUZ_INSTALL_DIR Ruzovuredu)
install(TARGETS ruzovuredu ruzovuredu-cli RUNTIME DESTINATION "${RUZ_INSTALL_DIR}")
install(FILES ${RUZ_LANGUAGE_FILES} ${RUZ_FLAG_FILES} DESTINATION "${RUZ_INSTALL_DIR}/LANGUAGE")
install(FILES "${RUZ_ICON_FILE}" DESTINATION "${RUZ_INSTALL_DIR}")
# Executable, as file managers launch only trusted, executable .desktop files from a folder.
install(PROGRAMS packaging/ruzovuredu.desktop packaging/install-desktop-entry.sh
    DESTINATION "${RUZ_INSTALL_DIR}")

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME Ruzovuredu)
set(CPACK_PACKAGE_VENDOR Norvanet)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurator for the KT40820 RS232 / RS422 converter")
set(CPACK_PACKAGE_FILE_NAME "Ruzovuredu-${PROJECT_VERSION}-Linux")
# The archive holds Ruzovuredu/ itself, not a folder named after the package around it.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")
include(CPack)
